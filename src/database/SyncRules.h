#pragma once

#include "database/DbInfoFile.h"

#include <QDateTime>

// The lock of a main copy as a station finds it.
enum class TLockState {
    Free,
    // Taken less than an hour ago today (or at a later time or day): wait.
    Fresh,
    // Older: the station that took it probably ended without releasing it.
    Stale,
};

TLockState LockStateOf(const TDbInfo& main, const QDateTime& now);

// Which side replaces the other as a whole: only the data versions count.
enum class TSyncDirection {
    // Equal versions: nothing moves, even when the contents differ.
    None,
    // The main copy is newer: it replaces the local database.
    Download,
    // The local database is newer: it replaces the main copy.
    Upload,
};

TSyncDirection SyncDirectionOf(int localVersion, int mainVersion);

// A station releases a lock only when it holds it: the main folder's file
// still names it as the owner. A station that refused because of another
// station's lock, or whose stale lock was taken over, leaves the file alone.
bool MayReleaseLock(const TDbInfo& mainNow, const QString& ownToken);
