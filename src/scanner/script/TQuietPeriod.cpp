/*
 * Remembers the latest change time and reports the change once, after the quiet period has passed.
 */
#include "TQuietPeriod.h"

TQuietPeriod::TQuietPeriod(qint64 periodMs)
    : FPeriodMs(periodMs)
{
}

void TQuietPeriod::MarkChanged(qint64 nowMs)
{
    FChangedAt = nowMs;
}

bool TQuietPeriod::TakeDue(qint64 nowMs)
{
    // The period must be strictly exceeded. With a period of 500 and a change at 1000, the change
    // is due at 1501.
    if (!FChangedAt || nowMs - *FChangedAt <= FPeriodMs)
        return false;
    FChangedAt.reset();
    return true;
}
