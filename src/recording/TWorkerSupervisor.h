#pragma once

#include "TCompasSupervisor.h"
#include "TGpsSupervisor.h"
#include "TInstrumentSnapshotStore.h"
#include "TMapUpdate.h"
#include "TRotatorSupervisor.h"
#include "TScannerSupervisor.h"
#include "TStatusPair.h"

#include <QObject>

class ISoundPlayer;

// The four long-lived workers and what the status bar shows of them. The
// status tick (AktualizujUkazateleStavu) reconnects instruments that dropped
// out, replaces a worker after ten failed reconnects, notices a scanner that
// stopped delivering cycles and restores the run the user wants. The
// workers' messages (1125, 1126) arrive here and leave as signals. UI thread
// only, except the workers' callbacks.
class TWorkerSupervisor : public QObject
{
    Q_OBJECT

public:
    // Ticks without a scan cycle after which the scanner counts as frozen.
    static constexpr int kFreezeTicks = 10;

    TWorkerSupervisor(TNastaveni& settings, IUserMessages& messages, ISoundPlayer& sounds,
        TScannerSupervisor::TParserFactory parserFactory, QObject* parent = nullptr);
    ~TWorkerSupervisor() override;

    // In the order GPS, scanner, compass, rotator.
    void CreateWorkers();
    // In the order scanner, GPS, compass, rotator.
    void DestroyWorkers();

    TGpsSupervisor& Gps() { return FGps; }
    TCompasSupervisor& Compas() { return FCompas; }
    TRotatorSupervisor& Rotator() { return FRotator; }
    TScannerSupervisor& Scanner() { return FScanner; }
    const TInstrumentSnapshotStore& Snapshot() const { return FSnapshot; }
    // The instruments at a screen's arrival, readings further from it than
    // the settings' limits left out; without a moment the latest values.
    TInstrumentSnapshot InstrumentsAt(std::optional<TMonotonicMs> moment) const;

    // The controller exists and runs a scan or a snooper display.
    bool MeasurementInProgress() const;

    void AktualizujUkazateleStavu();
    // Counts a tick without data; at kFreezeTicks reconnects the scanner and
    // reports a freeze.
    bool CheckMikrotikFreez();

    TStatusPair GpsStatus() const { return FGpsStatus; }
    TStatusPair CompasStatus() const { return FCompasStatus; }
    TStatusPair RotatorStatus() const { return FRotatorStatus; }
    TStatusPair MikrotikStatus() const { return FMikrotikStatus; }
    QString StatusMessageText() const { return FStatusMessageText; }
    void SetStatusMessageText(const QString& text);

    TMikrotikControllerState WantedMikrotikState() const { return FWantedMikrotikState; }
    void SetWantedMikrotikState(TMikrotikControllerState state);
    TMikrotikControllerState LastMikrotikState() const { return FLastMikrotikState; }
    int MikrotikFreezCounter() const { return FMikrotikFreezCounter; }
    void ResetMikrotikFreezCounter();
    // The next scanner failure sound is skipped (a reconnect the user asked for).
    void MuteMikrotikFailureSound();

    // The failure sound, when switched on and its file exists.
    void PlayFailureSound();

signals:
    // Message 1126 arrived with a cycle that has text.
    void ScanCycle(const TScanCycle& cycle);
    // Message 1125 arrived: the GPS marker moves.
    void GpsMarkerMoved(const TMapUpdate& update);
    // A status tick ran in a running scan or snooper display that is not frozen.
    void MeasurementTick(TMikrotikControllerState state);
    // The status texts changed; the status bar repaints once.
    void StatusChanged();

protected:
    void customEvent(QEvent* event) override;

private:
    void TickInstrument(TInstrumentSupervisor& supervisor, TStatusPair& status);
    void TickScanner();
    void RestoreWantedState(TMikrotikControllerState state);
    void ReconnectStep();
    void ScannerFailureCheck();

    TNastaveni& FSettings;
    ISoundPlayer& FSounds;
    QString FStatusMessageText = QStringLiteral("...");
    TInstrumentSnapshotStore FSnapshot;
    TGpsSupervisor FGps;
    TCompasSupervisor FCompas;
    TRotatorSupervisor FRotator;
    TScannerSupervisor FScanner;
    TStatusPair FGpsStatus;
    TStatusPair FCompasStatus;
    TStatusPair FRotatorStatus;
    TStatusPair FMikrotikStatus;
    TMikrotikControllerState FWantedMikrotikState = msConnected;
    TMikrotikControllerState FLastMikrotikState = msUnknown;
    int FMikrotikFreezCounter = 0;
    bool FMuteMikrotikFailureSound = false;
};
