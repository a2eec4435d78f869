#pragma once

// Long work off the user-interface thread (a grid over a million stored
// observations) runs at a lower scheduling priority: on a busy machine the
// window's thread gets the processor first whenever it wants it, and the
// work takes what is left. Called on the worker thread; only that thread is
// lowered, once and for good (a thread cannot raise itself again), so it
// belongs to a thread that does only such work.
void LowerThisThreadsPriority();
