#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// The status timer tmrAplicationStatus: every 1500 ms it runs the status
// tick with itself switched off. Modal actions that touch the workers run
// between DisableTimer and EnableTimer. UI thread only.
class TStatusTimer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 1500;

    explicit TStatusTimer(std::function<void()> tick, QObject* parent = nullptr);

    // Waits (20 ms steps, processing events, at most 100 of them) for a
    // running tick, then switches the timer off. A tick that is still
    // running is noted in the error log; it does not switch the timer on
    // again when it ends.
    void DisableTimer();
    void EnableTimer();

    bool StatusTimerBusy() const { return FStatusTimerBusy; }
    bool IsActive() const;
    int Interval() const;
    // Tests shorten the interval so that many ticks pass quickly.
    void SetIntervalForTesting(int milliseconds);

private:
    void OnTimer();

    std::function<void()> FTick;
    QTimer tmrAplicationStatus;
    bool FStatusTimerBusy = false;
    bool FEnabled = false;
};
