#include "WholeDegrees.h"

#include <cmath>

bool ToWholeDegrees(const QString& text, int32_t& degrees)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Far beyond any angle; keeps the conversion to an integer defined.
    constexpr double kLimit = 1e9;
    if (!ok || !std::isfinite(value) || std::fabs(value) > kLimit)
        return false;
    // nearbyint rounds halves to even in the default rounding mode.
    degrees = static_cast<int32_t>(std::nearbyint(value));
    return true;
}
