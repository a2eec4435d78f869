#pragma once

#include "core/Geodesy.h"

#include <QPoint>

// What places a position on the screen: the centre's fractional tile
// coordinates at the zoom, and the control's size.
struct TMapViewport
{
    double XTile = kGeodesyFailure;
    double YTile = kGeodesyFailure;
    int Zoom = kUndefinedInt;
    int Width = 0;
    int Height = 0;
    // Ground metres per pixel at the centre.
    double MetersPerPixel = kGeodesyFailure;

    bool Defined() const;
    // The pixel of a position; kUndefinedInt for both while the view or the
    // position is undefined.
    QPoint PixelOf(double lonDec, double latDec) const;
};
