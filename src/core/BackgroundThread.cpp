#include "core/BackgroundThread.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The nice value of such a thread; the window's thread stays at 0.
constexpr int kBackgroundNice = 10;

} // namespace

void LowerThisThreadsPriority()
{
    // On Linux a thread id in place of a process id sets that thread alone.
    // Failing to lower it costs only responsiveness, so the result is not checked.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBackgroundNice);
}
