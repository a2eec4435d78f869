#pragma once

#include "database/TDbBackup.h"
#include "database/TDbConnection.h"
#include "database/TDbOutage.h"
#include "database/TDbSynchronizer.h"
#include "database/TMeasurementStore.h"
#include "settings/TNastaveni.h"

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class IDbUserInterface;
class ISyncFileCopy;
class IWorkProgress;

// The services of one program folder (ProgramFolder()): its settings, the
// main database they name (a local file or a server database) with its
// measurement store, outage watch and backups, and the synchronisation with
// the main copy; also the steps of the program's start and close that need
// no window. Questions, messages and progress reach the user through the
// interface the front end gives. UI thread only; the connection closes with
// the session.
class TSession
{
public:
    // Reads the settings of the program folder; nothing is connected yet.
    explicit TSession(IDbUserInterface& ui);
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    // Opens (or, when missing, creates) the database the settings name,
    // without falling back to another kind and without repairs. False with
    // the reason in LastError; a database another process holds is refused
    // the same way.
    bool Connect();
    QString LastError() const { return FLastError; }
    // The database the settings name is there (the local file exists, the
    // server database opens), so that Connect would not make it.
    bool DatabaseExists();
    // The close of the program: commits and closes the connection; a
    // failure is only logged (committed work is safe in the database).
    void DisconnectQuietly();

    // Connects without fading. A server that cannot be reached offers the
    // local database instead: useLocalInstead asks the user with the question
    // text. A local database that cannot be opened is named with the
    // engine's reason, and the user may restore the newest backup of
    // "db_backup" or start a new database; the broken file is kept beside it.
    // A local database that another program has open (another window,
    // skarvo-cli) is sound: the user is told so and nothing is changed.
    // False: the program cannot run and ends (the user was told why).
    bool ConnectAtStartup(const std::function<bool(const QString&)>& useLocalInstead);
    // After the database settings changed: closes the connection and opens
    // the one the settings name now, with fading. An unreachable server
    // offers the local database as at start-up; a failure that remains is
    // shown. An outage in progress ends when the new database opens, and
    // otherwise waits for the new one from now on. False: the program has no
    // database connection.
    bool Reconnect(const std::function<bool(const QString&)>& useLocalInstead);
    // Leftovers of an interrupted run: saved as "dd.mm.yyyy - neuloženo" when
    // the user says so (the name shown in the name field meanwhile), else
    // deleted. While another station records into the same database the
    // rows are its live run: the user is told and nothing is touched. The
    // result is the text for the status bar, empty when there is none.
    QString RecoverLeftovers(const std::function<void(const QString&)>& showName);
    // Today's automatic backup of a local database, when the settings ask
    // for it and the user agrees.
    void DailyBackup();

    // Synchronises the local database with the main copy in mainDbPath's
    // folder, with its lock rules; failures are always shown.
    TSyncOutcome Synchronize(ISyncFileCopy& copier, bool hideSuccessMessages, const QString& mainDbPath);
    // The same with the main folder of the settings and every message.
    TSyncOutcome Synchronize(ISyncFileCopy& copier);
    // The start-up and close synchronisations, success messages hidden: only
    // with the local database and the setting on (nothing when they do not run).
    std::optional<TSyncOutcome> SynchronizeAtStartup(ISyncFileCopy& copier);
    std::optional<TSyncOutcome> SynchronizeAtClose(ISyncFileCopy& copier);

    // The progress of saving a run's data.
    std::unique_ptr<IWorkProgress> BeginSaving();
    // A failure of database work, told to the user.
    void ReportFailure(const std::exception& error);
    // Stored data changed: the synchronisation with the main copy must carry it.
    void RaiseDataVersion();

    TNastaveni& Settings() { return FSettings; }
    TDbConnection& Connection() { return FConnection; }
    TDbOutage& Outage() { return FOutage; }
    TMeasurementStore& Store() { return FStore; }
    TDbBackup& Backup() { return FBackup; }
    IDbUserInterface& Ui() { return FUi; }

private:
    bool Open(bool fade);
    bool LocalKind() const;
    QString UseLocalQuestion() const;
    // The last open failed because another process has the local file.
    bool HeldElsewhere() const;
    // Why the last open failed, in the user's words where there are some.
    QString OpenFailure() const;
    bool LocalDatabaseFailed();
    bool RepairLocalDatabase();

    IDbUserInterface& FUi;
    TNastaveni FSettings;
    TDbConnection FConnection;
    TDbOutage FOutage;
    TMeasurementStore FStore;
    TDbBackup FBackup;
    QString FLastError;
};
