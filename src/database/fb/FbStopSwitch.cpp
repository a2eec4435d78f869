#include "database/fb/FbStopSwitch.h"

#include "database/fb/FbAttachment.h"
#include "database/fb/FbError.h"

#include <ibase.h>

namespace {

TFbError Cancelled()
{
    return TFbError(QStringLiteral("operation was cancelled"), { isc_cancelled });
}

} // namespace

void TFbStopSwitch::Stop()
{
    // Under the lock: the watched connection cannot close meanwhile.
    const std::lock_guard<std::mutex> lock(FMutex);
    FStopped = true;
    if (FWatched)
        FWatched->CancelRunningStatement();
}

bool TFbStopSwitch::Stopped() const
{
    const std::lock_guard<std::mutex> lock(FMutex);
    return FStopped;
}

void TFbStopSwitch::Check() const
{
    if (Stopped())
        throw Cancelled();
}

TFbStopSwitch::TWatch::TWatch(TFbStopSwitch& stop, TFbAttachment& attachment)
    : FStop(stop)
{
    const std::lock_guard<std::mutex> lock(stop.FMutex);
    if (stop.FStopped)
        throw Cancelled();
    stop.FWatched = &attachment;
}

TFbStopSwitch::TWatch::~TWatch()
{
    const std::lock_guard<std::mutex> lock(FStop.FMutex);
    FStop.FWatched = nullptr;
}
