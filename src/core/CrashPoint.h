#pragma once

// A place where storing a run can be cut off by a crash: the tests that kill
// the program there set SKARVO_CRASH_AT to its name, and the process ends at
// once (SIGKILL, no clean-up) the first time it gets there. Otherwise it
// costs one comparison.
void CrashPoint(const char* name);
