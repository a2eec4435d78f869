#pragma once

#include "core/MonotonicClock.h"

#include <QStringList>
#include <algorithm>
#include <optional>

// One finished cycle of the radio's display: its prepared device lines in the
// order of the screen, and when the screen's terminator arrived on the link
// thread (the moment its observations are stamped for). Cycles fed without a
// radio have no moment and take the instruments' latest values. Empty lines
// are no devices.
struct TScanCycle
{
    QStringList Lines;
    std::optional<TMonotonicMs> ScreenArrival = std::nullopt;

    // False when every line is blank: such a screen is no cycle at all.
    bool HasText() const
    {
        return std::any_of(
            Lines.begin(), Lines.end(), [](const QString& line) { return !line.trimmed().isEmpty(); });
    }
};
