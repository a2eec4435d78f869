#pragma once

#include <QtGlobal>
#include <optional>

// When a changed text is tested: only after it has stayed unchanged for the
// quiet period, so that typing is not slowed down by test runs.
class TQuietPeriod
{
public:
    explicit TQuietPeriod(qint64 periodMs);

    void MarkChanged(qint64 nowMs);
    // True when a change is older than the period; the mark is then cleared.
    bool TakeDue(qint64 nowMs);
    bool IsPending() const { return FChangedAt.has_value(); }

private:
    qint64 FPeriodMs;
    std::optional<qint64> FChangedAt;
};
