#pragma once

#include <QColor>

// The colour arithmetic of the map's points. An invalid colour (none) counts
// as white.
//
// Each channel becomes Round(p * channel / 100) + Round(255 - p / 100 * 255),
// modulo 256: p = 40 gives 0.4 * channel + 153.
QColor LightenColor(const QColor& color, int percent);
// d = Round(p * 2.55); each channel becomes c2 + ((c1 - c2) * d >> 8), low 8
// bits kept: c1 and c2 weighed by p and 100 - p.
QColor BlendColors(const QColor& first, const QColor& second, int percent);
