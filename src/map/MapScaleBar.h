#pragma once

#include <QString>

// The map's scale bar: a round ground length near the width of 100 pixels.
struct TMapScaleBar
{
    int Meters = 0;
    int LengthPx = 0;
    QString Label;
};

// The bar for a resolution in metres per pixel; Meters is 0 (no bar) when
// the resolution is undefined or under a centimetre per pixel.
TMapScaleBar MapScaleBar(double metersPerPixel);
