#pragma once

#include <mutex>

class QThread;

// Guards the connection to the radio. The controller's loop holds it for one
// pass (keep-alive, or read and process one screen); the owner's thread holds
// it while a start, stop or log-out talks to the radio. So the two never use
// the connection at the same time.
//
// Recursive, because a step taken under the lock may log out, which takes it
// again. On the owner's thread lock() waits in short steps and processes
// events in between, so a hand-over from the loop to the owner's thread (an
// update callback that waits for the UI, say) can never deadlock against it.
class TLinkLock
{
public:
    TLinkLock();
    TLinkLock(const TLinkLock&) = delete;
    TLinkLock& operator=(const TLinkLock&) = delete;

    void lock();
    void unlock();

private:
    QThread* FOwnerThread;
    std::recursive_timed_mutex FMutex;
};
