/*
 * Drives the status tick from a single-shot-style QTimer: each timeout stops the timer, runs the
 * tick and restarts the timer afterwards only while the timer is enabled. FStatusTimerBusy marks a
 * running tick, so DisableTimer can wait for it and EnableTimer does not start a second one.
 */
#include "TStatusTimer.h"

#include "EventWait.h"
#include "core/QuietErrorLog.h"

namespace {
constexpr int kDisableWaitStepMs = 20;
constexpr int kDisableWaitSteps = 100;
}

TStatusTimer::TStatusTimer(std::function<void()> tick, QObject* parent)
    : QObject(parent)
    , FTick(std::move(tick))
{
    tmrAplicationStatus.setObjectName(QStringLiteral("tmrAplicationStatus"));
    tmrAplicationStatus.setInterval(kIntervalMs);
    connect(&tmrAplicationStatus, &QTimer::timeout, this, &TStatusTimer::OnTimer);
}

void TStatusTimer::OnTimer()
{
    FStatusTimerBusy = true;
    // Stopped during the tick, so events processed inside it cannot start another tick.
    tmrAplicationStatus.stop();
    // A failing tick must not stop the timer for good.
    struct TTickEnd
    {
        TStatusTimer& Timer;
        ~TTickEnd()
        {
            // The guard's destructor also runs when the tick throws. A DisableTimer call made
            // during the tick leaves the timer stopped.
            if (Timer.FEnabled)
                Timer.tmrAplicationStatus.start();
            Timer.FStatusTimerBusy = false;
        }
    } tickEnd { *this };
    FTick();
}

void TStatusTimer::DisableTimer()
{
    const bool ended
        = WaitProcessingEvents([this] { return FStatusTimerBusy; }, kDisableWaitStepMs, kDisableWaitSteps);
    if (!ended)
        WriteErrorLogQuietly(QStringLiteral("Časovač se do 2 vteřin nevypnul (DisableTimer), déle nečekám!"));
    FEnabled = false;
    tmrAplicationStatus.stop();
}

void TStatusTimer::EnableTimer()
{
    FEnabled = true;
    // During a tick the timer is not started here; the tick's end starts it because FEnabled is
    // now true.
    if (!FStatusTimerBusy)
        tmrAplicationStatus.start();
}

bool TStatusTimer::IsActive() const
{
    return tmrAplicationStatus.isActive();
}

int TStatusTimer::Interval() const
{
    return tmrAplicationStatus.interval();
}

void TStatusTimer::SetIntervalForTesting(int milliseconds)
{
    tmrAplicationStatus.setInterval(milliseconds);
}
