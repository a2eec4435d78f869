#include "MapViewport.h"

#include <cmath>

bool TMapViewport::Defined() const
{
    return XTile != kGeodesyFailure && YTile != kGeodesyFailure && IsValidZoom(Zoom);
}

QPoint TMapViewport::PixelOf(double lonDec, double latDec) const
{
    if (!IsValidLonDec(lonDec) || !IsValidLatDec(latDec))
        return { kUndefinedInt, kUndefinedInt };
    return PixelOfPlane(LonDecToTileX(0, lonDec), LatDecToTileY(0, latDec));
}

QPoint TMapViewport::PixelOfPlane(double planeX, double planeY) const
{
    if (!Defined() || planeX == kGeodesyFailure || planeY == kGeodesyFailure)
        return { kUndefinedInt, kUndefinedInt };
    // Scaling by a power of two is exact: the tile coordinates at the zoom
    // come out as the zoom's own formula gives them.
    return { int(std::trunc(Width / 2.0 - (XTile - std::ldexp(planeX, Zoom)) * kTileSize)),
        int(std::trunc(Height / 2.0 - (YTile - std::ldexp(planeY, Zoom)) * kTileSize)) };
}
