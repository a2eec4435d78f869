#pragma once

#include <mutex>
#include <vector>

class TFbAttachment;

// Stops database work that runs on connections of its own on other threads.
// The work watches its connections while their statements run and checks the
// switch between engine calls; Stop, from any thread, cancels the statement
// running then (it raises TFbError with isc_cancelled), and every later check
// raises the same. A call that started just before Stop runs to its end, so
// the work stops at the latest when its current engine call returns.
class TFbStopSwitch
{
public:
    void Stop();
    bool Stopped() const;
    // Raises the cancelled error once Stop was called.
    void Check() const;

    // While it lives, Stop cancels what the connection runs; the connection
    // outlives the watch. Several connections can be watched at once.
    class TWatch
    {
    public:
        TWatch(TFbStopSwitch& stop, TFbAttachment& attachment);
        ~TWatch();
        TWatch(const TWatch&) = delete;
        TWatch& operator=(const TWatch&) = delete;

    private:
        TFbStopSwitch& FStop;
        TFbAttachment& FAttachment;
    };

private:
    mutable std::mutex FMutex;
    bool FStopped = false;
    std::vector<TFbAttachment*> FWatched;
};
