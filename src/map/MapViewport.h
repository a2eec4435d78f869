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
    // The same of a point of the projection's plane: its tile coordinates at
    // zoom 0, which a map object keeps, so that placing it in a view needs
    // no logarithm. kGeodesyFailure for either is no position.
    QPoint PixelOfPlane(double planeX, double planeY) const;
};
