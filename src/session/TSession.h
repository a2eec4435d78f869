#pragma once

#include "database/TDbBackup.h"
#include "database/TDbConnection.h"
#include "database/TDbSynchronizer.h"
#include "database/TMeasurementStore.h"
#include "settings/TNastaveni.h"

#include <QString>

class IDbUserInterface;
class ISyncFileCopy;

// The services of one program folder (ProgramFolder()): its settings, the
// main database they name (a local file or a server database) with its
// measurement store and backups, and the synchronisation with the main copy.
// Questions, messages and progress reach the user through the interface the
// front end gives. UI thread only; the connection closes with the session.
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
    // Commits and closes the connection; the failure, if any, is raised.
    void Disconnect();

    // Synchronises the local database with the main copy of the settings'
    // main folder, with its lock rules. Only the local kind has a main copy.
    TSyncOutcome Synchronize(ISyncFileCopy& copier);

    TNastaveni& Settings() { return FSettings; }
    TDbConnection& Connection() { return FConnection; }
    TMeasurementStore& Store() { return FStore; }
    TDbBackup& Backup() { return FBackup; }
    IDbUserInterface& Ui() { return FUi; }

private:
    IDbUserInterface& FUi;
    TNastaveni FSettings;
    TDbConnection FConnection;
    TMeasurementStore FStore;
    TDbBackup FBackup;
    QString FLastError;
};
