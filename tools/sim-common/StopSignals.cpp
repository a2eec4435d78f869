/*
 * Blocks SIGINT and SIGTERM in the calling thread, and threads started afterwards inherit that
 * mask, so a later sigwait on the returned set is the only place they are received.
 */
#include "StopSignals.h"

#include <pthread.h>

sigset_t BlockStopSignals()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    return stopSignals;
}

void WaitForStopSignal(const sigset_t& stopSignals)
{
    int received = 0;
    sigwait(&stopSignals, &received);
}
