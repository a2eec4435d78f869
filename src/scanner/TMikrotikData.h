#pragma once

#include "core/MonotonicClock.h"

#include <QString>

// One finished cycle of the radio's display: its prepared device lines joined
// with CR LF, and when the screen's terminator arrived on the link thread (the
// moment its observations are stamped for). The owner posts it to the main
// window.
struct TMikrotikData
{
    QString PreparedRlanListText;
    TMonotonicMs ScreenArrival = 0;
};
