/*
 * Standalone conversions between degrees, tile coordinates and ground distances on a spherical
 * Mercator web map. Each function checks its inputs first and returns kGeodesyFailure rather than
 * computing on an invalid one.
 */
#include "core/Geodesy.h"

#include "core/Coordinates.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kEarthRadiusMeters = 6372797.560856;
constexpr double kDegreesToRadians = 0.017453292519943295769;
constexpr double kEquatorMeters = 40075016.68557849;
constexpr double kMeridianMeters = 39940652.65274004;

double TileCount(int zoom)
{
    // ldexp(1, zoom) gives 2^zoom exactly as a double: zoom 3 gives 8 tiles per axis.
    return std::ldexp(1.0, zoom);
}

} // namespace

bool IsValidLonDec(double value)
{
    return std::fabs(value) <= kMaxLongitude;
}

bool IsValidLatDec(double value)
{
    return std::fabs(value) <= kMaxMapLatitude;
}

bool IsValidZoom(int zoom)
{
    return zoom >= 0 && zoom <= kMaxZoom;
}

bool IsValidAngle(double value)
{
    return value >= 0 && value <= 360;
}

int MaxTileIndex(int zoom)
{
    return IsValidZoom(zoom) ? (1 << zoom) - 1 : kUndefinedInt;
}

double LonDecToTileX(int zoom, double lonDec)
{
    if (!IsValidZoom(zoom) || !IsValidLonDec(lonDec))
        return kGeodesyFailure;
    // Longitude maps linearly to x. At zoom 1 (2 tiles), longitude 0 gives 2 * 180 / 360 = 1.0,
    // the left edge of the eastern tile.
    return TileCount(zoom) * ((lonDec + 180) / 360);
}

double LatDecToTileY(int zoom, double latDec)
{
    if (!IsValidZoom(zoom) || !IsValidLatDec(latDec))
        return kGeodesyFailure;
    const double phi = latDec * kDegreesToRadians;
    // Mercator y is ln(tan phi + sec phi), scaled so the northern limit lands near 0 and the
    // equator at half the tile count. Latitude 0 at zoom 1 gives (1 - 0) / 2 * 2 = 1.0.
    return (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / std::numbers::pi) / 2 * TileCount(zoom);
}

double TileXToLonDec(int zoom, double tileX)
{
    // !(tileX >= 0) also rejects NaN, because NaN fails every comparison.
    if (!IsValidZoom(zoom) || !(tileX >= 0))
        return kGeodesyFailure;
    return tileX / TileCount(zoom) * 360 - 180;
}

double TileYToLatDec(int zoom, double tileY)
{
    if (!IsValidZoom(zoom) || !(tileY >= 0))
        return kGeodesyFailure;
    return std::atan(std::sinh((1 - 2 * tileY / TileCount(zoom)) * std::numbers::pi)) * 180
        / std::numbers::pi;
}

double MetersPerPixel(int zoom, double latDec)
{
    if (!IsValidZoom(zoom) || !IsValidLatDec(latDec))
        return kGeodesyFailure;
    // The equator's length divided by the pixels across the world, shrunk by cos(latitude). At
    // zoom 0 on the equator this gives 40075016.69 / 256, about 156543 m per pixel.
    return kEquatorMeters / (TileCount(zoom) * kTileSize) * std::cos(latDec * kDegreesToRadians);
}

double ShiftLatDecByMeters(int meters, double latDec)
{
    if (meters == kUndefinedInt || !IsValidLatDec(latDec))
        return kGeodesyFailure;
    // One degree of latitude spans kMeridianMeters / 360, about 110946 m.
    const double shifted = latDec + meters / (kMeridianMeters / 360);
    if (IsValidLatDec(shifted))
        return shifted;
    return latDec >= 0 ? kMaxMapLatitude : -kMaxMapLatitude;
}

double ShiftLonDecByMeters(int meters, double lonDec, double latDec)
{
    if (meters == kUndefinedInt || !IsValidLonDec(lonDec) || !IsValidLatDec(latDec))
        return kGeodesyFailure;
    const double shifted = lonDec + meters / (std::cos(latDec * kDegreesToRadians) * kEquatorMeters / 360);
    if (IsValidLonDec(shifted))
        return shifted;
    return lonDec >= 0 ? kMaxLongitude : -kMaxLongitude;
}

double DistanceMeters(double lat1, double lon1, double lat2, double lon2)
{
    if (!IsValidLatDec(lat1) || !IsValidLatDec(lat2) || !IsValidLonDec(lon1) || !IsValidLonDec(lon2))
        return kGeodesyFailure;
    const double sinLat = std::sin((lat1 - lat2) * kDegreesToRadians / 2);
    const double sinLon = std::sin((lon1 - lon2) * kDegreesToRadians / 2);
    const double a = sinLat * sinLat
        + sinLon * sinLon * std::cos(lat2 * kDegreesToRadians) * std::cos(lat1 * kDegreesToRadians);
    const double distance = 2 * std::asin(std::sqrt(a)) * kEarthRadiusMeters;
    // A non-finite result is reported as failure, for example the NaN that asin gives when
    // rounding pushes its argument past 1.
    return std::isfinite(distance) ? distance : kGeodesyFailure;
}

double ZoomScaleFactor(int fromZoom, int toZoom)
{
    if (!IsValidZoom(fromZoom) || !IsValidZoom(toZoom))
        return kGeodesyFailure;
    return TileCount(toZoom) / TileCount(fromZoom);
}
