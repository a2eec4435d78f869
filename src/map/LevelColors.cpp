/*
 * Maps a level in dBm to a colour by clamping it to the fixed scale and interpolating linearly
 * between the nine neighbouring stops.
 */
#include "map/LevelColors.h"

#include <algorithm>
#include <array>

namespace {

// Nine evenly spaced stops of viridis; the colours between are mixed linearly.
constexpr std::array<QRgb, 9> kViridis { 0x440154, 0x472d7b, 0x3b528b, 0x2c728e, 0x21918c, 0x28ae80, 0x5ec962,
    0xaddc30, 0xfde725 };

int Mix(int from, int to, double share)
{
    return qRound(from + (to - from) * share);
}

} // namespace

QColor LevelColor(int levelDbm)
{
    // For example, -65 dBm gives 35 / 70 · 8 = 4.0, which is stop 4 with share 0.
    const double position = double(std::clamp(levelDbm, kLevelScaleLow, kLevelScaleHigh) - kLevelScaleLow)
        / (kLevelScaleHigh - kLevelScaleLow) * (kViridis.size() - 1);
    // The cap at size - 2 keeps stop + 1 inside the table. At -30 dBm, position 8 becomes stop 7
    // with share 1, which is the last colour.
    const size_t stop = std::min(size_t(position), kViridis.size() - 2);
    const double share = position - double(stop);
    const QRgb from = kViridis[stop];
    const QRgb to = kViridis[stop + 1];
    return QColor(Mix(qRed(from), qRed(to), share), Mix(qGreen(from), qGreen(to), share),
        Mix(qBlue(from), qBlue(to), share));
}
