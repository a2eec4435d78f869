#pragma once

#include "IRunStorage.h"
#include "TScannerSupervisor.h"
#include "core/MonotonicClock.h"
#include "core/ScanCycle.h"
#include "measurement/ScanDeviceList.h"
#include "settings/TFreqRule.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class ISoundPlayer;
class IUserMessages;
class TMainDatabase;
class TSession;
class TStatusTimer;
class TWorkerSupervisor;
class WatchDeviceList;

// A run's machinery on the session's database: the live table with its
// frequency colours, the watch list, the live writer and the run storage
// (TMainDatabase), and for the program the radio and instrument workers with
// their supervision and status timer, whose scan cycles it takes as they
// come. Without workers (a station simulator, a benchmark) the caller feeds
// the scan cycles and names the instruments itself. UI thread only.
class TRecording : public QObject
{
    Q_OBJECT

public:
    // What the workers and the lists' alerts need from the program.
    struct TWorkerServices
    {
        IUserMessages& Messages;
        ISoundPlayer& Sounds;
        TScannerSupervisor::TParserFactory ParserFactory;
    };

    // Without workers: the cycles come through TakeScanCycle.
    explicit TRecording(TSession& session);
    // With the workers, created later by Supervisor().CreateWorkers().
    TRecording(TSession& session, TWorkerServices workers);
    // The status timer stops and the workers end before the database closes.
    ~TRecording() override;

    ScanDeviceList& LiveTable() { return *FLiveTable; }
    WatchDeviceList& WatchList() { return *FWatchList; }
    TFreqRuleList& FreqRules() { return FFreqRules; }
    TMainDatabase& Storage() { return *FStorage; }
    // Only with workers.
    TWorkerSupervisor& Supervisor() { return *FSupervisor; }
    TStatusTimer& StatusTimer() { return *FStatusTimer; }

    // Without workers: the instruments at a screen's arrival, or their
    // latest values without a moment.
    void SetInstrumentSource(ScanDeviceList::TInstrumentSource source);
    // The session's database is connected: the live table writes its rows
    // as the cycles come, and the outage's texts reach the status bar.
    void AttachDatabase();
    // One screen's device lines into the live table; then the watch list
    // checks them against the latest GPS fix (not while it is edited).
    void TakeScanCycle(const TScanCycle& cycle);
    // The status timer off and the workers ended; again harmless.
    void StopWorkers();

    // A run without a window begins: the working transaction committed and
    // the run marked in progress for the other stations (TMainDatabase::BeginRun).
    void BeginRun(const QString& measName);
    // The run stored as the window stores it: moved into the measurement of
    // that name (TMainDatabase::SaveAllMeasurementData).
    TRunSave StoreRun(const QString& measName);
    // The run no longer marked in progress.
    void EndRun();

signals:
    // A cycle reached the live table; the watch list is checked after it.
    void LiveTableUpdated();

private:
    TRecording(TSession& session, std::optional<TWorkerServices> workers);

    TSession& FSession;
    TFreqRuleList FFreqRules;
    ScanDeviceList* FLiveTable;
    WatchDeviceList* FWatchList;
    TWorkerSupervisor* FSupervisor = nullptr;
    TStatusTimer* FStatusTimer = nullptr;
    ScanDeviceList::TInstrumentSource FInstruments
        = [](std::optional<TMonotonicMs>) { return TInstrumentSnapshot(); };
    std::unique_ptr<TMainDatabase> FStorage;
};
