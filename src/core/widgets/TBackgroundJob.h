#pragma once

#include <functional>

// Blocking work (opening a database, counting a large table) done on a
// thread of its own while the calling user-interface thread keeps
// processing window messages, so the window repaints and its timers run.
// Run returns when the work has ended and raises what the work raised. The
// caller keeps its window from starting other work meanwhile (disabled,
// dimmed) and must not touch what the work uses until Run returns.
class TBackgroundJob
{
public:
    // tick runs on the calling thread every tickMs while the work goes on.
    static void Run(
        const std::function<void()>& work, const std::function<void()>& tick = {}, int tickMs = 200);
};
