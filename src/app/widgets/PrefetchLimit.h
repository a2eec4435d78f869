#pragma once

class TCachingThread;

// A pre-fetch defined on the thread goes ahead: a large one only once the
// user agrees, as every pre-fetch of the map asks the same way.
bool ConfirmPrefetchSize(const TCachingThread& thread);
