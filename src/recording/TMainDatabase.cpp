#include "TMainDatabase.h"

#include "core/QuietErrorLog.h"
#include "database/DbWork.h"
#include "database/IWorkProgress.h"
#include "measurement/ScanDeviceList.h"
#include "measurement/ScanListEntries.h"
#include "session/TSession.h"

#include <exception>

TMainDatabase::TMainDatabase(TSession& session, ScanDeviceList& liveTable)
    : FSession(session)
    , FLiveTable(liveTable)
    , FConnection(session.Connection())
    , FOutage(session.Outage())
    , FStore(session.Store())
    , FLivePersistence(FConnection, FStore)
    , FLiveWriter(FConnection, FStore, FLivePersistence, FOutage)
    , FFinishBeforeDisconnect(FConnection.AddBeforeDisconnect([this] { FinishLiveWrites(); }))
{
    // What waited for the database goes first, in the order it came.
    QObject::connect(&FOutage, &TDbOutage::Restored, &FOutage, [this] {
        // The run's mark belonged to the connection that was lost.
        if (FRunMarked)
            MarkRunInProgress(true);
        FLiveWriter.Resume();
        FLiveTable.StoreUnstored();
    });
}

void TMainDatabase::FinishLiveWrites()
{
    const std::vector<int64_t> lost = FLiveWriter.Finish();
    if (!lost.empty())
        FLiveTable.ForgetRows(lost);
}

TMainDatabase::~TMainDatabase()
{
    // Closed while the writer can still finish its rows.
    FSession.DisconnectQuietly();
}

void TMainDatabase::CommitWork()
{
    ::CommitWork(&FConnection.ibtrPracovni, true);
}

void TMainDatabase::BeginRun(const QString& measName)
{
    FLiveWriter.BeginRun(measName);
    MarkRunInProgress(true);
    try {
        FDriveSnapshot = std::make_unique<TFbTransaction>(FConnection.ibdTovrelDb);
        FDriveSnapshot->Start();
    } catch (const std::exception& error) {
        FDriveSnapshot.reset();
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
}

void TMainDatabase::EndRun()
{
    FLiveWriter.EndRun();
    MarkRunInProgress(false);
    EndDriveSnapshot();
}

void TMainDatabase::EndDriveSnapshot()
{
    if (!FDriveSnapshot)
        return;
    try {
        // Ended already when its connection was lost.
        if (FDriveSnapshot->IsActive())
            FDriveSnapshot->Commit();
    } catch (const std::exception& error) {
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
    FDriveSnapshot.reset();
}

void TMainDatabase::MarkRunInProgress(bool running)
{
    FRunMarked = running;
    try {
        FStore.MarkRunInProgress(running);
    } catch (const std::exception& error) {
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
}

std::unique_ptr<IWorkProgress> TMainDatabase::BeginSaving()
{
    return FSession.BeginSaving();
}

TRunSave TMainDatabase::SaveAllMeasurementData(IWorkProgress& progress, const QString& measName)
{
    const TRunSave away { TRunSaveOutcome::DatabaseAway, QString() };
    if (FOutage.IsLost())
        return away;
    TScanListEntries entries(FLiveTable, [this] { FinishLiveWrites(); });
    TRunSave result;
    try {
        FLiveTable.StoreUnstored();
        FinishLiveWrites();
        // Rows the writer still keeps would be missing from the move.
        if (FOutage.IsLost() || FLiveWriter.HoldsUnwritten())
            return away;
        const TMeasurementSaveResult saved = FStore.SaveAllMeasurementData(progress, entries, measName);
        EndDriveSnapshot();
        result.StatusText = saved.StatusMessageText;
        result.MeasurementId = saved.MeasurementId;
        result.NewDevices = saved.NewDevices;
    } catch (const std::exception& error) {
        // A move cut off by the outage was not committed: the next try
        // starts from what the temporary tables and the live table hold.
        if (FOutage.Notice(error))
            return away;
        FSession.ReportFailure(error);
        result.Outcome = TRunSaveOutcome::Failed;
    }
    FSession.RaiseDataVersion();
    return result;
}
