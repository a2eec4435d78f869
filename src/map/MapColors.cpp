/*
 * Does per-channel RGB arithmetic for lightening a colour and for blending two colours. An invalid
 * colour is read as white, and results wrap to 0–255.
 */
#include "MapColors.h"

#include <cmath>

namespace {

QRgb RgbOf(const QColor& color)
{
    return color.isValid() ? color.rgb() : qRgb(255, 255, 255);
}

int Lighten(int channel, int percent)
{
    // For example, channel 200 at 40 % gives lround(80) + lround(153) = 233.
    const int value = int(std::lround(percent * channel / 100.0)) + int(std::lround(255 - percent / 100.0 * 255));
    return value % 256;
}

int Blend(int c1, int c2, int weight)
{
    // An arithmetic shift of a negative difference rounds down, as the
    // original's did.
    return (c2 + ((c1 - c2) * weight >> 8)) & 0xFF;
}

} // namespace

QColor LightenColor(const QColor& color, int percent)
{
    const QRgb rgb = RgbOf(color);
    return QColor(Lighten(qRed(rgb), percent), Lighten(qGreen(rgb), percent), Lighten(qBlue(rgb), percent));
}

QColor BlendColors(const QColor& first, const QColor& second, int percent)
{
    const QRgb a = RgbOf(first);
    const QRgb b = RgbOf(second);
    // The percent becomes a 0–255 weight. For example, 50 % gives 128, so c1 = 200 and c2 = 100
    // give 100 + (100 · 128 >> 8) = 150.
    const int weight = int(std::lround(percent * 2.55));
    return QColor(Blend(qRed(a), qRed(b), weight), Blend(qGreen(a), qGreen(b), weight),
        Blend(qBlue(a), qBlue(b), weight));
}
