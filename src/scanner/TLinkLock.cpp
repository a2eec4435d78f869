/*
 * Implements the link lock's thread-dependent waiting: other threads block on the recursive timed
 * mutex, while the creating thread polls it and processes events in between.
 */
#include "TLinkLock.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>

TLinkLock::TLinkLock()
    : FOwnerThread(QThread::currentThread())
{
}

void TLinkLock::lock()
{
    if (QThread::currentThread() != FOwnerThread) {
        FMutex.lock();
        return;
    }
    while (!FMutex.try_lock_for(std::chrono::milliseconds(10)))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void TLinkLock::unlock()
{
    FMutex.unlock();
}
