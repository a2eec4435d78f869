/*
 * One mutex guards both the stop flag and the list of watched connections. Stop sets the flag and
 * cancels each listed connection in one locked step, and TWatch adds and removes connections under
 * the same lock.
 */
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
    // Under the lock: no watched connection can close meanwhile.
    const std::lock_guard<std::mutex> lock(FMutex);
    FStopped = true;
    for (TFbAttachment* watched : FWatched)
        watched->CancelRunningStatement();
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
    , FAttachment(attachment)
{
    const std::lock_guard<std::mutex> lock(stop.FMutex);
    // Checked under the same lock as Stop, so a watch begun after Stop throws instead of
    // registering a connection that nothing would cancel.
    if (stop.FStopped)
        throw Cancelled();
    stop.FWatched.push_back(&attachment);
}

TFbStopSwitch::TWatch::~TWatch()
{
    const std::lock_guard<std::mutex> lock(FStop.FMutex);
    // Removing the connection under the lock means Stop never cancels a connection whose watch has
    // ended.
    std::erase(FStop.FWatched, &FAttachment);
}
