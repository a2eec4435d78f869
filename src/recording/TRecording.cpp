/*
 * Assembles one recording on top of the session. It builds the live table, the watch list and the
 * frequency rules, and optionally the worker supervisor and status timer, whose scan cycles reach
 * TakeScanCycle. The run storage is built last, on the live table, and runs the begin, store and
 * end steps of a run.
 */
#include "TRecording.h"

#include "TMainDatabase.h"
#include "TStatusTimer.h"
#include "TWorkerSupervisor.h"
#include "database/IWorkProgress.h"
#include "measurement/WatchDeviceList.h"
#include "session/TSession.h"
#include "settings/FreqRules.h"

TRecording::TRecording(TSession& session)
    : TRecording(session, std::nullopt)
{
}

TRecording::TRecording(TSession& session, TWorkerServices workers)
    : TRecording(session, std::optional<TWorkerServices>(std::move(workers)))
{
}

// Both public constructors delegate here; an empty optional means no workers, no timer and no
// sound players.
TRecording::TRecording(TSession& session, std::optional<TWorkerServices> workers)
    : FSession(session)
    , FLiveTable(new ScanDeviceList(session.Settings(), this))
    , FWatchList(new WatchDeviceList(session.Settings(), this))
{
    TNastaveni& settings = session.Settings();
    if (workers) {
        FSupervisor = new TWorkerSupervisor(
            settings, workers->Messages, workers->Sounds, std::move(workers->ParserFactory), this);
        // Each timer tick updates the supervisor's status indicators.
        FStatusTimer = new TStatusTimer([this] { FSupervisor->AktualizujUkazateleStavu(); }, this);
        FLiveTable->SetSoundPlayer(&workers->Sounds);
        FWatchList->SetSoundPlayer(&workers->Sounds);
        // With workers, each screen's instruments come from the supervisor.
        SetInstrumentSource(
            [this](std::optional<TMonotonicMs> moment) { return FSupervisor->InstrumentsAt(moment); });
        // The supervisor's scan cycles go straight into TakeScanCycle.
        connect(FSupervisor, &TWorkerSupervisor::ScanCycle, this, &TRecording::TakeScanCycle);
    }
    // The session has read the settings file.
    FWatchList->LoadWatchList();
    BuildFreqRuleList(FFreqRules, settings.ExtraColorsDef);
    FLiveTable->SetFreqRuleList(FFreqRules);
    // Built last, because it takes the finished live table and its connection hooks.
    FStorage = std::make_unique<TMainDatabase>(session, *FLiveTable);
}

TRecording::~TRecording()
{
    // FStorage is destroyed as a member before the QObject base deletes the child lists, so the
    // database closes while the live table still exists.
    StopWorkers();
}

void TRecording::SetInstrumentSource(ScanDeviceList::TInstrumentSource source)
{
    FInstruments = std::move(source);
    FLiveTable->SetInstrumentSource(FInstruments);
}

void TRecording::AttachDatabase()
{
    FLiveTable->SetPersistence(&FStorage->LivePersistence());
    if (FSupervisor)
        connect(&FSession.Outage(), &TDbOutage::StatusTextChanged, FSupervisor,
            &TWorkerSupervisor::SetStatusMessageText);
}

void TRecording::TakeScanCycle(const TScanCycle& cycle)
{
    FLiveTable->BeginUpdate();
    FLiveTable->UpdateScanList(cycle);
    FLiveTable->EndUpdate();
    emit LiveTableUpdated();
    if (FWatchList->WatchListEdit())
        return;
    // A nullopt moment asks for the latest values, so the watch check uses the newest GPS fix;
    // without workers the default source gives an empty snapshot.
    FWatchList->CheckWatchList(*FLiveTable, FInstruments(std::nullopt).Gps);
}

void TRecording::StopWorkers()
{
    if (!FSupervisor)
        return;
    FStatusTimer->DisableTimer();
    FSupervisor->DestroyWorkers();
}

void TRecording::BeginRun(const QString& measName)
{
    FLiveTable->Clear();
    // The live table is cleared and the working transaction committed before the run is marked in
    // progress.
    FStorage->CommitWork();
    FStorage->BeginRun(measName);
}

TRunSave TRecording::StoreRun(const QString& measName)
{
    // The progress object lives until the save returns.
    const std::unique_ptr<IWorkProgress> progress = FStorage->BeginSaving();
    return FStorage->SaveAllMeasurementData(*progress, measName);
}

void TRecording::EndRun()
{
    FStorage->EndRun();
}
