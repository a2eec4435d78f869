/*
 * Turns a resolution into a scale bar whose length is the 100-pixel ground length, rounded down to
 * 1, 3 or 5 times a power of ten.
 */
#include "map/MapScaleBar.h"

#include <cmath>

TMapScaleBar MapScaleBar(double metersPerPixel)
{
    TMapScaleBar bar;
    const int meters = metersPerPixel > 0 ? int(std::trunc(metersPerPixel * 100)) : 0;
    if (meters <= 0)
        return bar;
    // Keeps the first digit's 5, 3 or 1 and zeros for the rest.
    const QString digits = QString::number(meters);
    const int first = digits.at(0).digitValue();
    // Example: 2.5 m per pixel gives 250, lead 1, so 100 m over 40 px.
    const int lead = first >= 5 ? 5 : (first >= 3 ? 3 : 1);
    bar.Meters = lead * int(std::pow(10, digits.size() - 1));
    bar.LengthPx = int(std::trunc(bar.Meters / metersPerPixel));
    bar.Label = bar.Meters < 1000 ? QStringLiteral("%1 m").arg(bar.Meters)
                                  : QStringLiteral("%1 km").arg(std::lround(bar.Meters / 1000.0));
    return bar;
}
