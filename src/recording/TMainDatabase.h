#pragma once

#include "IRunStorage.h"
#include "database/TDbConnection.h"
#include "database/TDbOutage.h"
#include "database/TMeasurementStore.h"
#include "database/fb/FbTransaction.h"
#include "measurement/DbDevicePersistence.h"
#include "measurement/TLiveWriter.h"

class ScanDeviceList;
class TSession;

// The live table's side of the main database: its rows written as the scans
// come (and again after an outage) and the runs stored from it. The
// connection, store and outage watch are the session's. UI thread only.
class TMainDatabase final : public IRunStorage
{
public:
    TMainDatabase(TSession& session, ScanDeviceList& liveTable);
    ~TMainDatabase() override;

    TDbConnection& Connection() { return FConnection; }
    TMeasurementStore& Store() { return FStore; }
    IDevicePersistence& LivePersistence() { return FLiveWriter; }
    // Waits until the live table's writes are committed; the entries whose
    // rows did not make it are stored again.
    void FinishLiveWrites();
    // Cycles handed to the live writer are not all committed yet.
    bool LiveWritesPending() { return FLiveWriter.HoldsUnwritten(); }

    void CommitWork() override;
    void BeginRun(const QString& measName) override;
    void EndRun() override;
    std::unique_ptr<IWorkProgress> BeginSaving() override;
    TRunSave SaveAllMeasurementData(IWorkProgress& progress, const QString& measName) override;

private:
    void MarkRunInProgress(bool running);
    // Ends the transaction that keeps the drive's deleted temporary rows.
    void EndDriveSnapshot();

    TSession& FSession;
    ScanDeviceList& FLiveTable;
    TDbConnection& FConnection;
    TDbOutage& FOutage;
    TMeasurementStore& FStore;
    DbDevicePersistence FLivePersistence;
    TLiveWriter FLiveWriter;
    // A run records into the temporary tables.
    bool FRunMarked = false;
    // Begun with the run, ended after its stop: the engine clears the rows
    // the drive deleted from the temporary tables once the stop is done,
    // not while the stop's own work runs beside it.
    std::unique_ptr<TFbTransaction> FDriveSnapshot;
    // Declared last, so dropped first: the writer stays until the hook is gone.
    TDbConnection::THook FFinishBeforeDisconnect;
};
