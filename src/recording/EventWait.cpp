/*
 * Checks keepWaiting before each sleep; if it is already false, returns true at once, and with
 * maxSteps 0 while it holds, returns false.
 */
#include "EventWait.h"

#include <QCoreApplication>
#include <QThread>

bool WaitProcessingEvents(const std::function<bool()>& keepWaiting, int stepMs, int maxSteps)
{
    for (int step = 0; keepWaiting(); ++step) {
        if (maxSteps >= 0 && step >= maxSteps)
            return false;
        QThread::msleep(static_cast<unsigned long>(stepMs));
        QCoreApplication::processEvents();
    }
    return true;
}
