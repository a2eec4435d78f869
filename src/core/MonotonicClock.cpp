/*
 * Converts steady_clock's time since its own epoch to whole milliseconds.
 */
#include "MonotonicClock.h"

#include <chrono>

TMonotonicMs MonotonicNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
