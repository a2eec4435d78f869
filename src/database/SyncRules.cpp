/*
 * Decides from a main copy's database info and the clock whether its upgrade lock is free, fresh
 * or stale, which way a whole-database sync goes, and whether a station may release the lock it
 * took.
 */
#include "database/SyncRules.h"

namespace {

constexpr int kFreshLockSeconds = 3600;

} // namespace

TLockState LockStateOf(const TDbInfo& main, const QDateTime& now)
{
    if (!main.In_Upgrade)
        return TLockState::Free;
    const QDate today = now.date();
    if (main.UpgradeDate.isValid() && main.UpgradeDate > today)
        return TLockState::Fresh;
    if (main.UpgradeDate != today)
        return TLockState::Stale;
    // A time of day before the lock's counts as fresh too.
    const QTime taken = main.UpgradeTime.isValid() ? main.UpgradeTime : QTime(0, 0);
    // Lock taken 09:00 today: at 10:00 secsTo gives 3600, still fresh; at 10:00:01 it is stale. A
    // current time before the taken time gives a negative count, so it stays fresh, and a missing
    // time counts as midnight.
    return taken.secsTo(now.time()) <= kFreshLockSeconds ? TLockState::Fresh : TLockState::Stale;
}

TSyncDirection SyncDirectionOf(int localVersion, int mainVersion)
{
    if (localVersion == mainVersion)
        return TSyncDirection::None;
    return localVersion < mainVersion ? TSyncDirection::Download : TSyncDirection::Upload;
}

bool MayReleaseLock(const TDbInfo& mainNow, const QString& ownToken)
{
    return !ownToken.isEmpty() && mainNow.In_Upgrade && mainNow.LockOwner == ownToken;
}
