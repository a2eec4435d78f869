/*
 * Converts between signed degrees and metres east and north of a fixed origin with a flat
 * equirectangular projection. Latitude scales by a constant number of metres per degree, and
 * longitude by that constant times the cosine of the origin's latitude, fixed once in the
 * constructor.
 */
#include "locate/LocalFrame.h"

#include <cmath>
#include <numbers>

namespace {

// Mean earth radius.
constexpr double kEarthRadius = 6371008.8;
constexpr double kMetresPerDegreeLat = kEarthRadius * std::numbers::pi / 180.0;

// A longitude difference folded into -180..180, so a frame across the
// antimeridian stays continuous.
double LonDifference(double lon, double origin)
{
    // fmod keeps the sign of lon - origin, so the difference starts in -360..360; for example lon
    // 179 and origin -179 give 358, which folds to -2.
    double difference = std::fmod(lon - origin, 360.0);
    if (difference > 180)
        difference -= 360;
    else if (difference < -180)
        difference += 360;
    return difference;
}

} // namespace

TLocalFrame::TLocalFrame(double originLat, double originLon)
    : FOriginLat(originLat)
    , FOriginLon(originLon)
    , FMetresPerDegreeLon(kMetresPerDegreeLat * std::cos(originLat * std::numbers::pi / 180.0))
{
}

TPlanePoint TLocalFrame::ToPlane(double lat, double lon) const
{
    return { LonDifference(lon, FOriginLon) * FMetresPerDegreeLon, (lat - FOriginLat) * kMetresPerDegreeLat };
}

void TLocalFrame::ToDegrees(const TPlanePoint& point, double& lat, double& lon) const
{
    lat = FOriginLat + point.Y / kMetresPerDegreeLat;
    // A scale that is not positive leaves the longitude at the origin's, instead of dividing by
    // zero.
    lon = FMetresPerDegreeLon > 0 ? FOriginLon + point.X / FMetresPerDegreeLon : FOriginLon;
    // Wraps a result that crossed the antimeridian back into -180..180.
    if (lon > 180)
        lon -= 360;
    else if (lon < -180)
        lon += 360;
}
