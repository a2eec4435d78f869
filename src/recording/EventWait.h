#pragma once

#include <functional>

// Waits on the UI thread without freezing it: sleeps stepMs, processes the
// pending events, and repeats while keepWaiting() holds, at most maxSteps
// times (-1: no limit). True when keepWaiting() turned false.
bool WaitProcessingEvents(const std::function<bool()>& keepWaiting, int stepMs = 100, int maxSteps = -1);
