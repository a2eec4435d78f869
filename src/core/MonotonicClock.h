#pragma once

#include <QtGlobal>

// Milliseconds of the machine's monotonic clock: the same on every thread and
// never set back, so arrival times taken on different workers compare.
using TMonotonicMs = qint64;

TMonotonicMs MonotonicNowMs();
