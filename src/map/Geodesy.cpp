/*
 * Checks coordinate ranges and measures great-circle distance on a sphere. DistanceMeters refuses
 * any coordinate that fails the checks and any result that is not finite, answering
 * kGeodesyFailure in both cases.
 */
#include "map/Geodesy.h"

#include "core/Coordinates.h"

#include <cmath>

namespace {

constexpr double kEarthRadiusMeters = 6372797.560856;
constexpr double kDegreesToRadians = 0.017453292519943295769;

} // namespace

bool IsValidLonDec(double value)
{
    return std::fabs(value) <= kMaxLongitude;
}

bool IsValidLatDec(double value)
{
    return std::fabs(value) <= kMaxMapLatitude;
}

double DistanceMeters(double lat1, double lon1, double lat2, double lon2)
{
    if (!IsValidLatDec(lat1) || !IsValidLatDec(lat2) || !IsValidLonDec(lon1) || !IsValidLonDec(lon2))
        return kGeodesyFailure;
    const double sinLat = std::sin((lat1 - lat2) * kDegreesToRadians / 2);
    const double sinLon = std::sin((lon1 - lon2) * kDegreesToRadians / 2);
    const double a = sinLat * sinLat
        + sinLon * sinLon * std::cos(lat2 * kDegreesToRadians) * std::cos(lat1 * kDegreesToRadians);
    // For example, points 1° apart in longitude on the equator give a = sin²(0.5°), so the
    // distance is 0.0174533 · 6372797.56 ≈ 111226 m.
    const double distance = 2 * std::asin(std::sqrt(a)) * kEarthRadiusMeters;
    return std::isfinite(distance) ? distance : kGeodesyFailure;
}
