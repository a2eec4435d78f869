#pragma once

#include "database/DbInfoFile.h"

#include <QString>

class ISyncFileCopy;
class TDbBackup;
class TDbConnection;

// How a synchronisation ended.
enum class TSyncOutcome {
    // The main folder setting names no existing folder.
    NoMainFolder,
    // Another station works on the main copy, or the user declined.
    Refused,
    Equal,
    Downloaded,
    Uploaded,
    // The main folder had no database yet and got this one.
    FirstUpload,
    Failed,
};

// Keeps the local database in step with the main copy in the main folder
// (setting parametry/maindbpath): a ".dbb" backup named by the folder's
// "db-info.ini", which also carries the main copy's data version and a lock.
// The side with the higher data version replaces the other as a whole;
// before the main copy replaces the local database, the local database is
// backed up into "db_backup" so that runs not yet synchronised can be got
// back. A station works on the main copy only while it holds the lock, and
// only the station that took a lock releases it. Files reach the main folder
// under a temporary name and are renamed when whole. UI thread only; every
// failure is logged and, unless the caller hides messages, shown.
class TDbSynchronizer
{
public:
    TDbSynchronizer(TDbConnection& connection, TDbBackup& backup, ISyncFileCopy& copier);

    // With the main folder of the settings.
    TSyncOutcome SychronizeLocalAndMainDatabases(bool HideSuccesfullMessages);
    // With the main folder of a value not yet saved (the settings dialog's).
    TSyncOutcome SychronizeLocalAndMainDatabases(bool HideSuccesfullMessages, const QString& mainDbPath);

    // Where the local database was kept before the last download; empty when none.
    QString LastLocalBackup() const { return FLocalBackup; }
    // The main folder of a setting value: the folder itself, or the folder of
    // a ".dbb" file named there; empty when it is neither.
    static QString MainFolderOf(const QString& setting);

private:
    struct TRun;
    TSyncOutcome FirstUpload(TRun& run);
    TSyncOutcome Exchange(TRun& run);
    TSyncOutcome Download(TRun& run);
    // The local database backed up in the working folder and copied to the
    // main folder; on failure the error is shown
    // and the lock released.
    bool SendLocalCopy(TRun& run);
    TSyncOutcome Upload(TRun& run, const TDbInfo& local);
    TDbInfo ReadLocalValues();
    bool TakeLock(TRun& run);
    // Writes the release when this station holds the lock; false when that failed.
    bool ReleaseLock(TRun& run);
    void Error(const QString& first, bool logged = true);

    TDbConnection& FConnection;
    TDbBackup& FBackup;
    ISyncFileCopy& FCopier;
    QString FLocalBackup;
};
