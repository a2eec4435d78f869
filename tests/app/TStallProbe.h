#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

// The longest time between two firings of a 50 ms timer: how long the
// window could not react.
class TStallProbe
{
public:
    TStallProbe()
    {
        FTimer.setInterval(50);
        QObject::connect(
            &FTimer, &QTimer::timeout, [this] { FLongest = std::max(FLongest, FClock.restart()); });
        FClock.start();
        FTimer.start();
    }
    qint64 LongestMs() const { return std::max(FLongest, FClock.elapsed()); }

private:
    QTimer FTimer;
    QElapsedTimer FClock;
    qint64 FLongest = 0;
};
