#pragma once

#include "TPeriodicTicker.h"

#include <QByteArrayList>
#include <optional>

enum class TCompassMode {
    Fixed, // always the start heading
    Turning, // from the start heading at a constant rate
    FollowCourse, // the course the GPS drives
};

struct TCompassSimOptions
{
    TCompassMode Mode = TCompassMode::Fixed;
    double Heading = 0;
    // Degrees per simulated second, clockwise when positive.
    double TurnRate = 10;
};

// An electronic compass sending one $IIHDG sentence per simulated second.
class TCompassSimulator
{
public:
    explicit TCompassSimulator(const TCompassSimOptions& options);

    // Moves simulated time on; course is what the GPS drives now.
    QByteArrayList Advance(double seconds, double course);
    // The heading last sent; nothing before the first sentence.
    std::optional<double> LastHeading() const { return FLastHeading; }

private:
    TCompassSimOptions FOptions;
    TPeriodicTicker FTicker { 1.0 };
    std::optional<double> FLastHeading;
};
