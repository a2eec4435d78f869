#pragma once

#include "database/GbakRunner.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

class IWorkProgress;
class TDbConnection;

// Backups, restores and emptying of the main database. Each operation is
// refused while a run is active, disconnects the database for its duration
// and connects again at the end; when that fails the program ends (the user
// is told). Local databases use the ".dbb" format, server databases the
// server's backup tool.
class TDbBackup
{
public:
    explicit TDbBackup(TDbConnection& connection);

    // AutomaticBackup: today's "db_backup/dd-mm-yyyy.dbb", once a day and
    // only after the user agreed. Otherwise aFileName with ".dbb" (every
    // ".dbb" in the name is removed first). True when the backup was written;
    // a failed backup leaves no file behind.
    bool CreateDatabaseBackupLocal(const QString& aFileName, bool AutomaticBackup);
    // Decompresses the backup into a new file, opens it and reads its schema
    // version; only a database of this program replaces the local database,
    // and the old file is put back when the program cannot connect to the
    // new one. A damaged or foreign backup leaves the database as it was.
    bool ReadDatabaseBackupLocal(const QString& aFileName);
    // The restore of ReadDatabaseBackupLocal with its dialog, for a database
    // that is disconnected (or cannot be opened at all): connected to the
    // restored database when true; otherwise nothing is connected and the
    // local database file is as it was.
    bool RestoreLocalDatabase(const QString& aFileName);
    // aFileName with ".fbk" (every ".fbk" removed first); true when the tool
    // succeeded and the file exists.
    bool CreateDatabaseBackupServer(const QString& aFileName);
    // True when the tool restored the database. The tool drops the database
    // before it reads the backup, so the current database is backed up first
    // and put back when the restore fails (the user is told how that went);
    // when it cannot be backed up, nothing is restored.
    bool ReadDatabaseBackupServer(const QString& aFileName);
    // Drops (server) or deletes (local) the database; connecting again creates
    // a new one with the full schema.
    bool ClearDatabase();

    // Progress of the running compression in FDlgProgress.
    void ZlibProgress(qint64 StreamSize, qint64 StreamPos);

    // Where the daily backup of that day goes.
    static QString DailyBackupPath(const QDate& day);

private:
    bool RefusedDuringRun(const QString& warning) const;
    void ConnectAgain();
    bool CompressLocalDatabase(const QString& target);
    bool ReplaceLocalDatabase(const QString& aFileName);
    bool UnpackLocalBackup(const QString& aFileName, const QString& target);
    bool IsDatabaseOfThisProgram(const QString& file) const;
    bool ConnectToRestored();
    // Runs the tool in FDlgProgress; its output is added to log, the text of
    // the dialog's log.
    TGbakRunner::TResult RunGbak(const QStringList& arguments, QString& log);
    bool RestoreServerDatabase(const QString& aFileName);
    bool GbakMissing(const QString& gbak);

    TDbConnection& FConnection;
    IWorkProgress* FDlgProgress = nullptr;
};
