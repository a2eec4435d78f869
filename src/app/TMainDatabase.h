#pragma once

#include "IRunStorage.h"
#include "database/TDbBackup.h"
#include "database/TDbConnection.h"
#include "database/TDbOutage.h"
#include "database/TMeasurementStore.h"
#include "measurement/DbDevicePersistence.h"
#include "measurement/TLiveWriter.h"

#include <functional>

class IDbUserInterface;
class ScanDeviceList;
class TNastaveni;

// The main database as the application uses it: connecting at start-up with
// the server-kind fallback, recovering the leftovers of an interrupted run,
// the daily backup, storing the runs of the live table, and the backups,
// restores and emptying of the Program menu. UI thread only.
class TMainDatabase final : public IRunStorage
{
public:
    TMainDatabase(TNastaveni& settings, IDbUserInterface& ui, ScanDeviceList& liveTable);
    ~TMainDatabase() override;

    TDbConnection& Connection() { return FConnection; }
    TMeasurementStore& Store() { return FStore; }
    TDbOutage& Outage() { return FOutage; }
    IDevicePersistence& LivePersistence() { return FLiveWriter; }
    // Waits until the live table's writes are committed; the entries whose
    // rows did not make it are stored again.
    void FinishLiveWrites();
    TDbBackup& Backup() { return FBackup; }

    // Connects without fading. A server that cannot be reached offers the
    // local database instead: useLocalInstead asks the user with the question
    // text. A local database that cannot be opened is named with the
    // engine's reason, and the user may restore the newest backup of
    // "db_backup" or start a new database; the broken file is kept beside it.
    // False: the program cannot run and ends (the user was told why).
    bool ConnectAtStartup(const std::function<bool(const QString&)>& useLocalInstead);
    // After the database settings changed: closes the connection and opens
    // the one the settings name now, with fading. An unreachable server
    // offers the local database as at start-up; a failure that remains is
    // shown. False: the program has no database connection.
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

    void CommitWork() override;
    void MarkRunInProgress(bool running) override;
    std::unique_ptr<IWorkProgress> BeginSaving() override;
    TRunSave SaveAllMeasurementData(IWorkProgress& progress, const QString& measName) override;

private:
    bool Connect(bool fade = false);
    QString UseLocalQuestion() const;
    bool RepairLocalDatabase();
    // A failure of database work, told to the user.
    void ReportFailure(const std::exception& error);
    void RaiseDataVersion();

    TNastaveni& FSettings;
    IDbUserInterface& FUi;
    ScanDeviceList& FLiveTable;
    TDbConnection FConnection;
    TDbOutage FOutage;
    TMeasurementStore FStore;
    DbDevicePersistence FLivePersistence;
    TLiveWriter FLiveWriter;
    TDbBackup FBackup;
    // A run records into the temporary tables.
    bool FRunMarked = false;
};
