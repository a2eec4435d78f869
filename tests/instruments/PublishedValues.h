#pragma once

#include "instruments/TComThread.h"

#include <QElapsedTimer>
#include <QString>
#include <QThread>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// Polls a condition until it holds or the deadline passes.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(2);
    }
    return true;
}

// Records, through the worker's update callback, every handled line with the
// value the worker published after it.
template <typename TValue>
class PublishedValues
{
public:
    struct Entry
    {
        QString Line;
        TValue Value;
    };

    // The records are shared with the callback, so either side may go first.
    PublishedValues(TComThread& worker, std::function<TValue()> read)
        : state_(std::make_shared<State>())
    {
        worker.SetUpdateDataProcedure([state = state_, &worker, read = std::move(read)] {
            std::lock_guard lock(state->mutex);
            state->entries.push_back(Entry { worker.ComStringData(), read() });
            state->changed.notify_all();
        });
    }

    // Index of the next entry to come.
    size_t Mark()
    {
        std::lock_guard lock(state_->mutex);
        return state_->entries.size();
    }

    // The first entry from `from` on whose line is `line`.
    std::optional<TValue> WaitForLine(const QString& line, size_t from, int timeoutMs = 10000)
    {
        const std::optional<Entry> entry = WaitFor([&line](const Entry& e) { return e.Line == line; }, from, timeoutMs);
        return entry ? std::optional<TValue>(entry->Value) : std::nullopt;
    }

    std::optional<Entry> WaitFor(const std::function<bool(const Entry&)>& match, size_t from, int timeoutMs = 10000)
    {
        std::unique_lock lock(state_->mutex);
        std::optional<Entry> found;
        state_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            for (size_t i = from; i < state_->entries.size(); ++i)
                if (match(state_->entries[i])) {
                    found = state_->entries[i];
                    return true;
                }
            return false;
        });
        return found;
    }

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<Entry> entries;
    };
    std::shared_ptr<State> state_;
};
