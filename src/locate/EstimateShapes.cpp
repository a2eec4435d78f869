/*
 * Builds the map strokes of a transmitter estimate in a flat frame centred on the estimate: the
 * error ellipse, one line per used bearing from the car's position, or an arrow for a transmitter
 * ahead of the drive. Shapes are first worked out as points in metres east and north of the
 * estimate. StrokesThrough then turns each chain of points into strokes with a start in degrees, a
 * bearing and a length. ReachMetres grows to the farthest shape.
 */
#include "locate/EstimateShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// Below this the ellipse is no wider than the point drawn for the estimate.
constexpr double kLeastSemiMajor = 1.0;
constexpr double kBearingOvershoot = 1.25;
constexpr double kLeastBearingLine = 100.0;
// The arrow's barbs: this long, this far either side of straight back.
constexpr double kBarbMetres = 60.0;
constexpr double kBarbDegrees = 25.0;

double Distance(const TPlanePoint& a, const TPlanePoint& b)
{
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

// Compass bearing from a to b, 0..360.
double BearingTo(const TPlanePoint& a, const TPlanePoint& b)
{
    // atan2 takes (east, north) rather than (north, east), so the angle counts clockwise from
    // north: a point due east gives 90.
    const double bearing = std::atan2(b.X - a.X, b.Y - a.Y) / kRadiansPerDegree;
    return bearing < 0 ? bearing + 360 : bearing;
}

// The point that far from a point along the compass bearing.
TPlanePoint Along(const TPlanePoint& from, double bearing, double metres)
{
    // Sine feeds east and cosine north, matching BearingTo; bearing 90 gives (metres, 0) from the
    // start point.
    return { from.X + metres * std::sin(bearing * kRadiansPerDegree), from.Y + metres * std::cos(bearing * kRadiansPerDegree) };
}

} // namespace

std::vector<TPlanePoint> EllipseOutline(
    double semiMajor, double semiMinor, double majorAxisBearing, int points)
{
    // Unit vectors of the major axis and of the minor axis a right angle clockwise from it.
    const double major = majorAxisBearing * kRadiansPerDegree;
    const TPlanePoint along { std::sin(major), std::cos(major) };
    const TPlanePoint across { std::cos(major), -std::sin(major) };
    std::vector<TPlanePoint> outline;
    // A negative count would turn into a huge size_t, so it is clamped to zero; with zero or fewer
    // points the loop does not run and the outline is empty.
    outline.reserve(static_cast<size_t>(std::max(points, 0)));
    for (int i = 0; i < points; ++i) {
        // Equal steps of the parameter angle; at t = 0 the point is (semiMajor, 0) in axis terms,
        // the major axis's end.
        const double t = 2 * std::numbers::pi * i / points;
        const double u = semiMajor * std::cos(t);
        const double v = semiMinor * std::sin(t);
        // Rotates the axis coordinates u and v into east and north.
        outline.push_back({ u * along.X + v * across.X, u * along.Y + v * across.Y });
    }
    return outline;
}

TPlanePoint BearingLineEnd(const TPlanePoint& car, double bearing, const TPlanePoint& estimate)
{
    // Example: a car 400 m from the estimate gets a 500 m line, and one 40 m away gets the 100 m
    // minimum.
    return Along(car, bearing, std::max(kLeastBearingLine, kBearingOvershoot * Distance(car, estimate)));
}

TArrowOutline DirectionArrow(double bearing)
{
    // The arrow starts at the frame's origin, which EstimateShapes sets to the estimate's
    // position, the drive's end for this kind.
    const TPlanePoint tip = Along(TPlanePoint(), bearing, kDirectionArrowMetres);
    // The barbs point back from the tip, 25 degrees either side of the reverse bearing; bearing 0
    // gives barbs towards 155 and 205.
    const double back = bearing + 180;
    return { { TPlanePoint(), tip },
        { Along(tip, back - kBarbDegrees, kBarbMetres), tip, Along(tip, back + kBarbDegrees, kBarbMetres) } };
}

std::vector<TMapStroke> StrokesThrough(
    const std::vector<TPlanePoint>& points, const TLocalFrame& frame, bool closed)
{
    std::vector<TMapStroke> strokes;
    const size_t count = points.size();
    if (count < 2)
        return strokes;
    // An open chain gives count - 1 strokes and a closed one gives count, the modulo joining the
    // last point back to point 0; fewer than two points give none.
    const size_t last = closed ? count : count - 1;
    for (size_t i = 0; i < last; ++i) {
        const TPlanePoint& from = points[i];
        const TPlanePoint& to = points[(i + 1) % count];
        TMapStroke stroke;
        // Each stroke starts at its first point, converted back to degrees.
        frame.ToDegrees(from, stroke.Lat, stroke.Lon);
        stroke.Azimuth = BearingTo(from, to);
        stroke.LengthMetres = Distance(from, to);
        strokes.push_back(stroke);
    }
    return strokes;
}

TEstimateShapes EstimateShapes(
    const TTransmitterEstimate& estimate, const std::vector<TBearingObservation>& observations)
{
    TEstimateShapes shapes;
    shapes.Lat = estimate.Lat;
    shapes.Lon = estimate.Lon;
    const TLocalFrame frame(estimate.Lat, estimate.Lon);
    // The arrow's shaft strokes come before its head strokes; the kind check below then returns
    // for this kind.
    if (estimate.Kind == TEstimateKind::AheadOfDrive) {
        const TArrowOutline arrow = DirectionArrow(estimate.AheadBearing);
        shapes.Direction = StrokesThrough(arrow.Shaft, frame, false);
        for (const TMapStroke& stroke : StrokesThrough(arrow.Head, frame, false))
            shapes.Direction.push_back(stroke);
        shapes.ReachMetres = kDirectionArrowMetres;
    }
    if (estimate.Kind != TEstimateKind::Bearings)
        return shapes;
    // The estimate is the frame's origin, so a default point is its plane position.
    const TPlanePoint centre;
    // An ellipse under 1 m leaves Ellipse empty and ReachMetres unchanged.
    if (estimate.SemiMajor >= kLeastSemiMajor) {
        shapes.Ellipse = StrokesThrough(EllipseOutline(estimate.SemiMajor, estimate.SemiMinor,
                                            estimate.MajorAxisBearing, kEllipseStrokes),
            frame, true);
        shapes.ReachMetres = estimate.SemiMajor;
    }
    for (const int index : estimate.UsedBearings) {
        // Indices outside the observations are skipped, not treated as errors.
        if (index < 0 || index >= static_cast<int>(observations.size()))
            continue;
        const TBearingObservation& observation = observations[static_cast<size_t>(index)];
        const TPlanePoint car = frame.ToPlane(observation.Lat, observation.Lon);
        const TPlanePoint end = BearingLineEnd(car, BearingDegrees(observation.Azimut), centre);
        // A two-point open chain yields exactly one stroke, so front() has an element.
        shapes.Bearings.push_back(StrokesThrough({ car, end }, frame, false).front());
        // The reach counts the car's distance from the estimate, not the line's far end.
        shapes.ReachMetres = std::max(shapes.ReachMetres, Distance(car, centre));
    }
    return shapes;
}
