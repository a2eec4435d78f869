/*
 * Runs the work on its own thread through std::async. Meanwhile the calling thread processes
 * events in rounds of 20 ms and fires the optional tick.
 */
#include "TBackgroundJob.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <future>

namespace {

// How long the calling thread sleeps between two rounds of window messages.
constexpr std::chrono::milliseconds kMessageRound { 20 };

} // namespace

void TBackgroundJob::Run(const std::function<void()>& work, const std::function<void()>& tick, int tickMs)
{
    std::future<void> done = std::async(std::launch::async, work);
    QElapsedTimer sinceTick;
    sinceTick.start();
    while (done.wait_for(kMessageRound) != std::future_status::ready) {
        QCoreApplication::processEvents();
        // This is checked once per round. With tickMs 200, tick comes about every 200 to 220 ms
        // plus event time, and work that ends within the first round never ticks.
        if (tick && sinceTick.elapsed() >= tickMs) {
            sinceTick.restart();
            tick();
        }
    }
    // Rethrows any exception the work threw.
    done.get();
}
