#include "MapViewport.h"

#include <cmath>

bool TMapViewport::Defined() const
{
    return XTile != kGeodesyFailure && YTile != kGeodesyFailure && IsValidZoom(Zoom);
}

QPoint TMapViewport::PixelOf(double lonDec, double latDec) const
{
    if (!Defined() || !IsValidLonDec(lonDec) || !IsValidLatDec(latDec))
        return { kUndefinedInt, kUndefinedInt };
    return { int(std::trunc(Width / 2.0 - (XTile - LonDecToTileX(Zoom, lonDec)) * kTileSize)),
        int(std::trunc(Height / 2.0 - (YTile - LatDecToTileY(Zoom, latDec)) * kTileSize)) };
}
