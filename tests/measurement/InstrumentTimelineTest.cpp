/*
 * Tests TInstrumentTimeline, which keeps GPS, compass and rotator readings with their monotonic
 * arrival times and tells what each showed at a given moment. Angles are interpolated the short
 * way round north between the readings around the moment, within an age limit per instrument. GPS
 * fixes are carried along their course at their speed from arrival to the moment. Latest and the
 * arrival getters ignore the limits.
 */
#include "measurement/TInstrumentTimeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct TAngleReading
{
    int Degrees;
    TMonotonicMs Arrival;
};

struct THeadingCase
{
    const char* Name;
    std::vector<TAngleReading> Readings;
    TMonotonicMs Moment;
    int Expected; // kNoCompassHeading: none
};

TGPRMCData Fix(double lat, QChar latChar, double lon, QChar lonChar, double knots, double course)
{
    TGPRMCData fix;
    fix.LatCoord = lat;
    fix.LatChar = latChar;
    fix.LongCoord = lon;
    fix.LongChar = lonChar;
    fix.Valid = true;
    // A negative speed makes a fix without course and speed, and its stored speed is clamped to
    // zero.
    fix.HasMotion = knots >= 0;
    fix.SpeedKnots = std::max(0.0, knots);
    fix.CourseDegrees = course;
    return fix;
}

// 10 m/s in knots.
constexpr double kTenMetresPerSecond = 10 / (1852.0 / 3600);
// Metres per degree of latitude; a degree of longitude is this times the cosine of the latitude.
constexpr double kMetresPerDegree = 111320;

} // namespace

// Compass headings at their arrival times and the heading a screen arriving
// at Moment gets (2 s limit). The rotator goes through the same steps.
TEST(InstrumentTimeline, HeadingOfAScreensMoment)
{
    // Across north the short arc is taken: 350 at 1000 to 10 at 2000 is 20 degrees clockwise, so
    // 1250 gives 355 and 1500 gives 0, not 180. Between 104 at 1100 and 107 at 1200, the middle
    // 105.5 is expected as 106. The default limit is 2 s, so a lone reading at 1000 lasts to 3000
    // and is gone at 3001.
    const THeadingCase cases[] = {
        { "between two readings", { { 10, 1000 }, { 30, 2000 } }, 1500, 20 },
        { "across north, clockwise", { { 350, 1000 }, { 10, 2000 } }, 1250, 355 },
        { "across north at the middle", { { 350, 1000 }, { 10, 2000 } }, 1500, 0 },
        { "across north, anticlockwise", { { 10, 1000 }, { 350, 2000 } }, 1750, 355 },
        { "an antenna turning 36 degrees a second, read 10 times a second",
            { { 100, 1000 }, { 104, 1100 }, { 107, 1200 }, { 111, 1300 } }, 1150, 106 },
        { "at a reading's own time", { { 10, 1000 }, { 30, 2000 } }, 2000, 30 },
        { "no later reading yet: the last one holds", { { 90, 1000 } }, 2500, 90 },
        { "exactly at the limit", { { 90, 1000 } }, 3000, 90 },
        { "beyond the limit: none", { { 90, 1000 } }, 3001, kNoCompassHeading },
        { "only a later reading, near enough", { { 45, 2000 } }, 1000, 45 },
        { "only a later reading, too far", { { 45, 5000 } }, 1000, kNoCompassHeading },
        { "the earlier reading too old: the later one", { { 10, 0 }, { 50, 3000 } }, 2500, 50 },
        { "the compass lost its heading before the moment", { { 90, 1000 }, { kNoCompassHeading, 1500 } },
            1600, kNoCompassHeading },
        { "nothing read", {}, 1000, kNoCompassHeading },
    };
    for (const THeadingCase& c : cases) {
        TInstrumentTimeline timeline;
        for (const TAngleReading& reading : c.Readings) {
            timeline.AddCompas(reading.Degrees, reading.Arrival);
            // The rotator gets the same angles, with -1 where the compass lost its heading.
            timeline.AddRotator(reading.Degrees == kNoCompassHeading ? -1 : reading.Degrees, reading.Arrival);
        }
        const TInstrumentSnapshot snapshot = timeline.At(c.Moment, TReadingLimits {});
        EXPECT_EQ(snapshot.CompasAzimut, c.Expected) << c.Name;
        const bool none = c.Expected == kNoCompassHeading;
        EXPECT_EQ(snapshot.RotatorPosition, none ? kNoRotatorPosition : c.Expected) << c.Name;
        // A rotator that reports, but not near the moment, is late; one that
        // never reported is simply not there.
        EXPECT_EQ(snapshot.RotatorLate, none && !c.Readings.empty()) << c.Name;
    }
}

TEST(InstrumentTimeline, EachInstrumentHasItsOwnLimit)
{
    TInstrumentTimeline timeline;
    timeline.AddGps(Fix(50, 'N', 14, 'E', 0, 0), 1000);
    timeline.AddCompas(120, 1000);
    timeline.AddRotator(40, 1000);
    // In effect the compass lasts 500 ms, the rotator 1500 ms and the fix 2500 ms here: at 2000
    // only the compass is gone, at 3000 the rotator is late, and after 3500 the fix is gone too.
    const TReadingLimits limits { 500, 1500, 2500 };
    const TInstrumentSnapshot at1400 = timeline.At(1400, limits);
    EXPECT_EQ(at1400.CompasAzimut, 120);
    const TInstrumentSnapshot at2000 = timeline.At(2000, limits);
    EXPECT_EQ(at2000.CompasAzimut, kNoCompassHeading);
    EXPECT_EQ(at2000.RotatorPosition, 40);
    EXPECT_TRUE(at2000.Gps.Valid);
    const TInstrumentSnapshot at3000 = timeline.At(3000, limits);
    EXPECT_TRUE(at3000.RotatorLate);
    EXPECT_TRUE(at3000.Gps.Valid);
    EXPECT_FALSE(timeline.At(3501, limits).Gps.Valid);
    // The latest values stay whatever their age, for the status bar and imports.
    EXPECT_EQ(timeline.Latest().CompasAzimut, 120);
    EXPECT_EQ(timeline.CompasArrival(), 1000);
    timeline.ClearCompas();
    EXPECT_EQ(timeline.Latest().CompasAzimut, kNoCompassHeading);
    EXPECT_FALSE(timeline.CompasArrival());
}

// A fix is carried along its course at its speed to the screen's moment.
TEST(InstrumentTimeline, PositionOfAScreensMoment)
{
    struct TCase
    {
        const char* Name;
        TGPRMCData Fix;
        TMonotonicMs FixArrival;
        TMonotonicMs Moment;
        double NorthMetres; // expected move; NAN: no position
        double EastMetres;
    };
    // Metres per degree of longitude at 50 degrees north, for turning the expected eastward move
    // into degrees.
    const double lon50 = kMetresPerDegree * std::cos(50 * 3.14159265358979323846 / 180);
    // At 10 m/s, course 225 for half a second covers 5 m, split equally south and west as -5/√2
    // each; an age of 3001 ms is past the default GPS limit.
    const TCase cases[] = {
        { "east at 10 m/s, 2 s on", Fix(50, 'N', 14, 'E', kTenMetresPerSecond, 90), 1000, 3000, 0, 20 },
        { "north, 1 s on", Fix(50, 'N', 14, 'E', kTenMetresPerSecond, 0), 1000, 2000, 10, 0 },
        { "south-west, half a second on", Fix(50, 'N', 14, 'E', kTenMetresPerSecond, 225), 1000, 1500,
            -5 / std::sqrt(2.0), -5 / std::sqrt(2.0) },
        { "a fix after the moment goes back", Fix(50, 'N', 14, 'E', kTenMetresPerSecond, 90), 2000, 1000, 0,
            -10 },
        { "without course and speed it stays", Fix(50, 'N', 14, 'E', -1, 0), 1000, 3000, 0, 0 },
        { "too old", Fix(50, 'N', 14, 'E', kTenMetresPerSecond, 90), 1000, 4001, NAN, NAN },
    };
    for (const TCase& c : cases) {
        TInstrumentTimeline timeline;
        timeline.AddGps(c.Fix, c.FixArrival);
        const TGPRMCData fix = timeline.At(c.Moment, TReadingLimits {}).Gps;
        if (std::isnan(c.NorthMetres)) {
            EXPECT_FALSE(fix.Valid) << c.Name;
            continue;
        }
        ASSERT_TRUE(fix.Valid) << c.Name;
        EXPECT_EQ(fix.LatChar, QLatin1Char('N')) << c.Name;
        EXPECT_NEAR((fix.LatCoord - 50) * kMetresPerDegree, c.NorthMetres, 0.05) << c.Name;
        EXPECT_NEAR((fix.LongCoord - 14) * lon50, c.EastMetres, 0.05) << c.Name;
    }
}

TEST(InstrumentTimeline, APositionMovedAcrossTheEquatorAndThePrimeMeridianChangesItsLetters)
{
    TInstrumentTimeline timeline;
    // 5.6 m south of the equator and west of Greenwich, heading north-east.
    timeline.AddGps(Fix(0.00005, 'S', 0.00005, 'W', kTenMetresPerSecond, 45), 1000);
    const TGPRMCData fix = timeline.At(2000, TReadingLimits {}).Gps;
    EXPECT_EQ(fix.LatChar, QLatin1Char('N'));
    EXPECT_EQ(fix.LongChar, QLatin1Char('E'));
    EXPECT_NEAR(fix.LatCoord * kMetresPerDegree, 10 / std::sqrt(2.0) - 0.00005 * kMetresPerDegree, 0.05);
}

TEST(InstrumentTimeline, ALostFixBeforeTheMomentGivesNoPosition)
{
    TInstrumentTimeline timeline;
    timeline.AddGps(Fix(50, 'N', 14, 'E', 0, 0), 1000);
    // An empty fix arriving at 1500 ends the position from then on, while moments before it still
    // use the earlier fix, and GpsArrival keeps the arrival of the last valid fix.
    timeline.AddGps(TGPRMCData(), 1500);
    EXPECT_FALSE(timeline.At(1600, TReadingLimits {}).Gps.Valid);
    EXPECT_TRUE(timeline.At(1400, TReadingLimits {}).Gps.Valid);
    EXPECT_EQ(timeline.GpsArrival(), 1000);
}
