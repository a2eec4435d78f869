#include "locate/EstimateShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kLat = 50.1;
constexpr double kLon = 14.4;

double Length(const TPlanePoint& p)
{
    return std::hypot(p.X, p.Y);
}

// Compass bearing of a plane point from the origin, 0..360.
double BearingOf(const TPlanePoint& p)
{
    const double bearing = std::atan2(p.X, p.Y) / kRadiansPerDegree;
    return bearing < 0 ? bearing + 360 : bearing;
}

TPlanePoint Start(const TMapStroke& stroke, const TLocalFrame& frame)
{
    return frame.ToPlane(stroke.Lat, stroke.Lon);
}

TPlanePoint End(const TMapStroke& stroke, const TLocalFrame& frame)
{
    const TPlanePoint start = Start(stroke, frame);
    return { start.X + stroke.LengthMetres * std::sin(stroke.Azimuth * kRadiansPerDegree),
        start.Y + stroke.LengthMetres * std::cos(stroke.Azimuth * kRadiansPerDegree) };
}

void ExpectNear(const TPlanePoint& actual, const TPlanePoint& expected, double tolerance = 0.01)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
}

TBearingObservation At(const TLocalFrame& frame, double x, double y, int azimut)
{
    TBearingObservation observation;
    frame.ToDegrees({ x, y }, observation.Lat, observation.Lon);
    observation.Azimut = azimut;
    return observation;
}

} // namespace

// Every point lies on the ellipse whose major axis runs along the bearing
// given; the first one at its end in that bearing, a quarter round at the
// minor axis's end a right angle clockwise.
TEST(EstimateShapes, EllipseOutlineFollowsTheAxesAndTheirBearing)
{
    struct TCase
    {
        double Major, Minor, Bearing;
    };
    for (const TCase& c : { TCase { 100, 100, 0 }, TCase { 100, 100, 73 }, TCase { 200, 50, 0 },
             TCase { 200, 50, 30 }, TCase { 200, 50, 135 }, TCase { 300, 20, 179.5 } }) {
        SCOPED_TRACE(testing::Message() << c.Major << " x " << c.Minor << " at " << c.Bearing);
        const std::vector<TPlanePoint> outline = EllipseOutline(c.Major, c.Minor, c.Bearing, 36);
        ASSERT_EQ(outline.size(), 36u);
        const TPlanePoint along { std::sin(c.Bearing * kRadiansPerDegree), std::cos(c.Bearing * kRadiansPerDegree) };
        for (const TPlanePoint& p : outline) {
            const double u = p.X * along.X + p.Y * along.Y;
            const double v = p.X * along.Y - p.Y * along.X;
            EXPECT_NEAR(u * u / (c.Major * c.Major) + v * v / (c.Minor * c.Minor), 1.0, 1e-9);
            if (c.Major == c.Minor) {
                EXPECT_NEAR(Length(p), c.Major, 1e-9);
            }
        }
        EXPECT_NEAR(Length(outline[0]), c.Major, 1e-9);
        EXPECT_NEAR(BearingOf(outline[0]), c.Bearing, 1e-9);
        EXPECT_NEAR(Length(outline[9]), c.Minor, 1e-9);
        EXPECT_NEAR(BearingOf(outline[9]), std::fmod(c.Bearing + 90, 360), 1e-9);
        ExpectNear(outline[18], { -outline[0].X, -outline[0].Y }, 1e-9);
    }
}

// A bearing line runs from the car along its bearing a quarter past the
// estimate's distance, at least 100 m, whichever way the estimate lies.
TEST(EstimateShapes, BearingLineEndsPastTheEstimateAtTheBearing)
{
    struct TCase
    {
        TPlanePoint Car;
        double Bearing;
        TPlanePoint Estimate;
        TPlanePoint End;
    };
    const double diagonal = 1.25 * std::hypot(125, 125);
    for (const TCase& c : {
             TCase { { 0, -300 }, 0, { 0, 0 }, { 0, 75 } }, TCase { { 400, 0 }, 270, { 0, 0 }, { -100, 0 } },
             TCase { { 100, 100 }, 225, { -25, -25 },
                 { 100 - diagonal / std::sqrt(2.0), 100 - diagonal / std::sqrt(2.0) } },
             TCase { { 0, -40 }, 0, { 0, 0 }, { 0, 60 } }, // close by: 100 m
             TCase { { 0, 0 }, 90, { 0, 0 }, { 100, 0 } }, // at the estimate
             TCase { { 0, 0 }, 180, { 0, 1000 }, { 0, -1250 } }, // set by the bearing, not the estimate
         }) {
        SCOPED_TRACE(testing::Message() << "from " << c.Car.X << "/" << c.Car.Y << " at " << c.Bearing);
        ExpectNear(BearingLineEnd(c.Car, c.Bearing, c.Estimate), c.End);
    }
}

// Each stroke starts at its point and ends at the next; a closed chain comes
// back to the first.
TEST(EstimateShapes, StrokesJoinThePointsInOrder)
{
    const TLocalFrame frame(kLat, kLon);
    const std::vector<TPlanePoint> square { { 0, 0 }, { 100, 0 }, { 100, -100 }, { 0, -100 } };
    const std::vector<TMapStroke> closed = StrokesThrough(square, frame, true);
    ASSERT_EQ(closed.size(), 4u);
    const double azimuths[] { 90, 180, 270, 0 };
    for (size_t i = 0; i < closed.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(Start(closed[i], frame), square[i]);
        ExpectNear(End(closed[i], frame), square[(i + 1) % 4]);
        EXPECT_NEAR(closed[i].Azimuth, azimuths[i], 1e-6);
        EXPECT_NEAR(closed[i].LengthMetres, 100, 1e-6);
    }
    EXPECT_EQ(StrokesThrough(square, frame, false).size(), 3u);
    EXPECT_TRUE(StrokesThrough({ { 5, 5 } }, frame, true).empty());
}

TEST(EstimateShapes, AnEstimateFromBearingsHasItsEllipseAndUsedBearingLines)
{
    const TLocalFrame frame(kLat, kLon);
    const std::vector<TBearingObservation> observations {
        At(frame, 0, -300, 0), At(frame, 900, 900, 10), // set aside
        At(frame, -400, 0, 90), At(frame, 350, 0, -270), // compass only: bearing 270
    };
    TTransmitterEstimate estimate;
    estimate.Kind = TEstimateKind::Bearings;
    estimate.Lat = kLat;
    estimate.Lon = kLon;
    estimate.SemiMajor = 80;
    estimate.SemiMinor = 30;
    estimate.MajorAxisBearing = 60;
    estimate.UsedBearings = { 0, 2, 3 };

    const TEstimateShapes shapes = EstimateShapes(estimate, observations);
    EXPECT_EQ(shapes.Lat, kLat);
    EXPECT_EQ(shapes.Lon, kLon);
    ASSERT_EQ(shapes.Ellipse.size(), static_cast<size_t>(kEllipseStrokes));
    ExpectNear(Start(shapes.Ellipse.front(), frame), EllipseOutline(80, 30, 60, kEllipseStrokes).front());
    ExpectNear(End(shapes.Ellipse.back(), frame), Start(shapes.Ellipse.front(), frame));
    ASSERT_EQ(shapes.Bearings.size(), 3u);
    const TPlanePoint ends[] { { 0, 75 }, { 100, 0 }, { -87.5, 0 } };
    const int used[] { 0, 2, 3 };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TBearingObservation& car = observations[static_cast<size_t>(used[i])];
        ExpectNear(Start(shapes.Bearings[i], frame), frame.ToPlane(car.Lat, car.Lon));
        ExpectNear(End(shapes.Bearings[i], frame), ends[i]);
    }
    EXPECT_NEAR(shapes.ReachMetres, 400, 0.01);

    // An ellipse under a metre is no wider than the point.
    estimate.SemiMajor = 0.4;
    estimate.SemiMinor = 0.1;
    EXPECT_TRUE(EstimateShapes(estimate, observations).Ellipse.empty());
}

TEST(EstimateShapes, ACentreOfTheStrongestIsOnlyAPoint)
{
    const TLocalFrame frame(kLat, kLon);
    TTransmitterEstimate estimate;
    estimate.Kind = TEstimateKind::StrongestCentre;
    estimate.Quality = TEstimateQuality::TooFewBearings;
    estimate.Lat = kLat;
    estimate.Lon = kLon;
    estimate.UsedBearings = { 0 };
    const TEstimateShapes shapes = EstimateShapes(estimate, { At(frame, 0, -300, 0) });
    EXPECT_EQ(shapes.Lat, kLat);
    EXPECT_EQ(shapes.Lon, kLon);
    EXPECT_TRUE(shapes.Ellipse.empty());
    EXPECT_TRUE(shapes.Bearings.empty());
    EXPECT_EQ(shapes.ReachMetres, 0);
}

// A transmitter ahead of the drive: the point is the drive's end and an
// arrow runs from it along the direction, its head's barbs pointing back
// either side of it; no ellipse and no bearing lines.
TEST(EstimateShapes, ATransmitterAheadOfTheDriveIsAnArrowFromTheDrivesEnd)
{
    const TLocalFrame frame(kLat, kLon);
    for (const double bearing : { 0.0, 30.0, 200.0, 359.6 }) {
        SCOPED_TRACE(bearing);
        TTransmitterEstimate estimate;
        estimate.Kind = TEstimateKind::AheadOfDrive;
        estimate.Quality = TEstimateQuality::NearlyParallel;
        estimate.Lat = kLat;
        estimate.Lon = kLon;
        estimate.AheadBearing = bearing;
        estimate.UsedBearings = { 0 };
        const TEstimateShapes shapes = EstimateShapes(estimate, { At(frame, 0, -300, 0) });
        EXPECT_EQ(shapes.Lat, kLat);
        EXPECT_EQ(shapes.Lon, kLon);
        EXPECT_TRUE(shapes.Ellipse.empty());
        EXPECT_TRUE(shapes.Bearings.empty());
        ASSERT_EQ(shapes.Direction.size(), 3u) << "shaft and the head's two barbs";
        const TPlanePoint tip { kDirectionArrowMetres * std::sin(bearing * kRadiansPerDegree),
            kDirectionArrowMetres * std::cos(bearing * kRadiansPerDegree) };
        ExpectNear(Start(shapes.Direction[0], frame), {});
        ExpectNear(End(shapes.Direction[0], frame), tip);
        ExpectNear(End(shapes.Direction[1], frame), tip);
        ExpectNear(Start(shapes.Direction[2], frame), tip);
        // Each barb's end lies behind the tip, 25 degrees off straight back, on either side.
        const TPlanePoint barbs[] { Start(shapes.Direction[1], frame), End(shapes.Direction[2], frame) };
        double sides = 0;
        for (const TPlanePoint& barb : barbs) {
            const double back = BearingOf({ barb.X - tip.X, barb.Y - tip.Y });
            const double off = std::remainder(back - (bearing + 180), 360.0);
            EXPECT_NEAR(std::abs(off), 25, 0.01);
            sides += off;
        }
        EXPECT_NEAR(sides, 0, 0.01);
        EXPECT_EQ(shapes.ReachMetres, kDirectionArrowMetres);
    }
}
