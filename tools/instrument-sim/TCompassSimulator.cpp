/*
 * Sends one heading sentence each time the ticker reports one due, with the heading fixed, turning
 * at a set rate, or copied from the GPS course.
 */
#include "TCompassSimulator.h"

#include "NmeaSentence.h"

#include <cmath>

TCompassSimulator::TCompassSimulator(const TCompassSimOptions& options)
    : FOptions(options)
{
}

QByteArrayList TCompassSimulator::Advance(double seconds, double course)
{
    const std::optional<double> due = FTicker.Advance(seconds);
    if (!due)
        return {};
    double heading = FOptions.Heading;
    if (FOptions.Mode == TCompassMode::Turning)
        heading += FOptions.TurnRate * *due;
    else if (FOptions.Mode == TCompassMode::FollowCourse)
        heading = course;
    // fmod keeps the sign, so -30 stays -30 and becomes 330 on the next line, while 370 becomes
    // 10.
    heading = std::fmod(heading, 360.0);
    if (heading < 0)
        heading += 360;
    FLastHeading = heading;
    return { NmeaSentence("IIHDG," + QByteArray::number(heading, 'f', 1) + ",,,,") };
}
