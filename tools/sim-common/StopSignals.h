#pragma once

#include <csignal>

// Blocks SIGINT and SIGTERM for this thread and the threads it starts later;
// call before any thread starts, then wait for one with WaitForStopSignal.
sigset_t BlockStopSignals();
void WaitForStopSignal(const sigset_t& stopSignals);
