/*
 * Ties the three instrument supervisors and the scanner supervisor together with one snapshot
 * store and one status text. The status tick updates each worker's status pair, then drives the
 * scanner toward the wanted state: it reconnects, replaces the controller after the reconnect
 * limit, requests scans or snooping, and detects freezes. Events posted by the workers arrive in
 * customEvent and leave as signals. The failure sound plays when a worker that was working stops.
 */
#include "TWorkerSupervisor.h"

#include "core/ProgramFolder.h"
#include "core/Translation.h"
#include "measurement/ISoundPlayer.h"
#include "scanner/ConsoleArgument.h"
#include "scanner/TMikrotikController.h"
#include "settings/TNastaveni.h"

#include <QFileInfo>
#include <exception>

// FSnapshot and FStatusMessageText are declared before the supervisors, so they exist when the
// supervisors take references to them. This object is the event target for the GPS and the
// scanner.
TWorkerSupervisor::TWorkerSupervisor(TNastaveni& settings, IUserMessages& messages, ISoundPlayer& sounds,
    TScannerSupervisor::TParserFactory parserFactory, QObject* parent)
    : QObject(parent)
    , FSettings(settings)
    , FSounds(sounds)
    , FGps(settings, FSnapshot, messages, FStatusMessageText, this)
    , FCompas(settings, FSnapshot, messages, FStatusMessageText)
    , FRotator(settings, FSnapshot, messages, FStatusMessageText)
    , FScanner(settings, messages, FStatusMessageText, this, std::move(parserFactory))
{
    const QString disconnected = TrText(QStringLiteral("odpojeno"));
    for (TStatusPair* status : { &FGpsStatus, &FCompasStatus, &FRotatorStatus, &FMikrotikStatus })
        *status = { scDisconnected, disconnected };
}

TWorkerSupervisor::~TWorkerSupervisor()
{
    DestroyWorkers();
}

void TWorkerSupervisor::CreateWorkers()
{
    FGps.Create();
    FScanner.CreateMikrotikThread();
    FCompas.Create();
    FRotator.Create();
}

void TWorkerSupervisor::DestroyWorkers()
{
    FScanner.DestroyMikrotikThread();
    // The scanner goes first; the three instruments follow, each through its own supervisor.
    FGps.Destroy();
    FCompas.Destroy();
    FRotator.Destroy();
}

bool TWorkerSupervisor::MeasurementInProgress() const
{
    const TMikrotikControllerState state = FScanner.ActualState();
    return FScanner.Exists() && (state == msScan || state == msSnoop);
}

void TWorkerSupervisor::SetStatusMessageText(const QString& text)
{
    FStatusMessageText = text;
    emit StatusChanged();
}

void TWorkerSupervisor::SetWantedMikrotikState(TMikrotikControllerState state)
{
    FWantedMikrotikState = state;
}

void TWorkerSupervisor::ResetMikrotikFreezCounter()
{
    FMikrotikFreezCounter = 0;
}

void TWorkerSupervisor::MuteMikrotikFailureSound()
{
    FMuteMikrotikFailureSound = true;
}

void TWorkerSupervisor::PlayFailureSound()
{
    if (!FSettings.PlayFailureInfo || FSettings.FailureSound.isEmpty())
        return;
    // A relative path is resolved against the program folder, and nothing plays when the file is
    // missing.
    const QString path = QFileInfo(FSettings.FailureSound).isAbsolute() ? FSettings.FailureSound
                                                                        : ProgramPath(FSettings.FailureSound);
    if (QFileInfo(path).isFile())
        FSounds.Play(path);
}

TInstrumentSnapshot TWorkerSupervisor::InstrumentsAt(std::optional<TMonotonicMs> moment) const
{
    if (!moment)
        return FSnapshot.Snapshot();
    // The limits are passed in the order compass, rotator, GPS.
    const TReadingLimits limits { FSettings.CompasReadingLimitMs, FSettings.RotatorReadingLimitMs,
        FSettings.GpsReadingLimitMs };
    return FSnapshot.SnapshotAt(*moment, limits);
}

void TWorkerSupervisor::customEvent(QEvent* event)
{
    if (event->type() == TScanCycleEvent::kType) {
        // Any cycle, even one without text, proves that the scanner is alive and resets the freeze
        // count.
        FMikrotikFreezCounter = 0;
        const auto* cycle = static_cast<TScanCycleEvent*>(event);
        if (cycle->Record && cycle->Record->HasText())
            emit ScanCycle(*cycle->Record);
    } else if (event->type() == TMapUpdateEvent::kType) {
        const auto* update = static_cast<TMapUpdateEvent*>(event);
        if (update->Record)
            emit GpsMarkerMoved(*update->Record);
    }
}

void TWorkerSupervisor::AktualizujUkazateleStavu()
{
    TickInstrument(FGps, FGpsStatus);
    TickInstrument(FCompas, FCompasStatus);
    TickInstrument(FRotator, FRotatorStatus);
    // A scanner exception only marks the scanner panel; StatusChanged is still emitted.
    try {
        TickScanner();
    } catch (const std::exception&) {
        FMikrotikStatus = { scDisconnected, TrText(QStringLiteral("neznámá chyba")) };
    }
    emit StatusChanged();
}

void TWorkerSupervisor::TickInstrument(TInstrumentSupervisor& supervisor, TStatusPair& status)
{
    try {
        const TInstrumentTick tick = supervisor.Tick(status);
        // The check reads status before it is overwritten, so the sound plays only when the
        // previous tick showed scWorking.
        if (tick.FailureCheck && status.Code == scWorking)
            PlayFailureSound();
        status = tick.Status;
    } catch (const std::exception&) {
        status = { scDisconnected, TrText(QStringLiteral("neznámá chyba")) };
    }
}

void TWorkerSupervisor::ReconnectStep()
{
    // The comparison uses equality, so the controller is replaced when the count reaches exactly
    // the limit. The new controller reports into the status text, and the count starts again at 0.
    if (FScanner.ReconnectCounter() == TInstrumentSupervisor::kReconnectLimit) {
        FScanner.DestroyMikrotikThread();
        FScanner.CreateMikrotikThread(false);
        FScanner.SetReconnectCounter(0);
    } else {
        FScanner.ReconectMikrotikThread();
    }
}

void TWorkerSupervisor::RestoreWantedState(TMikrotikControllerState state)
{
    // Until the profile or the settings change, the status bar says why.
    if (FScanner.LoginRefused()) {
        FStatusMessageText = RefusedInterfaceOrCountryText();
        return;
    }
    // Asking again about a key or a passphrase the user refused waits for the user.
    if (FScanner.LinkRefused())
        return;
    switch (FWantedMikrotikState) {
    case msConnected:
        // While a connection is under way, no new attempt starts.
        if (state != msConnecting)
            ReconnectStep();
        break;
    case msScan:
    case msSnoop:
        // A radio that refuses the band keeps a start busy for seconds: it
        // runs on the controller's thread, one attempt at a time.
        if (FScanner.Controller()->StartInProgress())
            break;
        // Reconnects only from a state that is neither connecting nor connected; a start is
        // requested once the state is connected, which may be right after the reconnect.
        if (state != msConnecting && state != msConnected)
            ReconnectStep();
        if (FScanner.ActualState() == msConnected)
            FScanner.Controller()->RequestStart(
                FWantedMikrotikState, FSettings.SelFreqBand, FSettings.SelFreqRange, false);
        break;
    default:
        break;
    }
}

void TWorkerSupervisor::ScannerFailureCheck()
{
    // Only a drop from a working state sounds; a tick that was already disconnected stays quiet.
    if (FLastMikrotikState != msConnected && FLastMikrotikState != msScan && FLastMikrotikState != msSnoop)
        return;
    // A mute skips one failure sound and is then used up.
    if (FMuteMikrotikFailureSound)
        FMuteMikrotikFailureSound = false;
    else
        PlayFailureSound();
}

bool TWorkerSupervisor::CheckMikrotikFreez()
{
    ++FMikrotikFreezCounter;
    // Example: ten scan ticks without a cycle event reach kFreezeTicks. The sound plays if the
    // panel showed scWorking, the count resets and a reconnect starts.
    if (FMikrotikFreezCounter < kFreezeTicks)
        return false;
    if (FMikrotikStatus.Code == scWorking)
        PlayFailureSound();
    FMikrotikFreezCounter = 0;
    FScanner.ReconectMikrotikThread();
    return true;
}

void TWorkerSupervisor::TickScanner()
{
    if (!FScanner.Exists()) {
        FMikrotikStatus = { scDisconnected, TrText(QStringLiteral("odpojeno")) };
        FLastMikrotikState = msDisconnected;
        return;
    }
    TMikrotikControllerState state = FScanner.ActualState();
    // RestoreWantedState may change the state, so it is read again before the panel is set.
    if (state != FWantedMikrotikState)
        RestoreWantedState(state);
    state = FScanner.ActualState();
    switch (state) {
    case msUnknown:
    case msDisconnected:
        ScannerFailureCheck();
        FMikrotikStatus = FScanner.LinkRefused()
            ? FScanner.LinkRefusalStatus()
            : TStatusPair { scDisconnected, TrText(QStringLiteral("odpojeno")) };
        break;
    case msConnecting:
        ScannerFailureCheck();
        FMikrotikStatus = { scNoData, TrText(QStringLiteral("připojuji")) };
        break;
    case msConnected:
        FMuteMikrotikFailureSound = false;
        FMikrotikStatus = { scWorking, TrText(QStringLiteral("připojeno")) };
        break;
    case msScan:
    case msSnoop:
        // A freeze triggers a reconnect, and the panel shows connecting instead of emitting
        // MeasurementTick.
        if (CheckMikrotikFreez()) {
            FMikrotikStatus = { scNoData, TrText(QStringLiteral("připojuji")) };
        } else {
            FMikrotikStatus = { scWorking,
                TrText(state == msScan ? QStringLiteral("skenuji") : QStringLiteral("hledám klienty")) };
            emit MeasurementTick(state);
        }
        break;
    }
    // The suffix is added after every state, as long as the controller logs data to a file.
    if (TMikrotikController* controller = FScanner.Controller(); controller && controller->LogDataToFile())
        FMikrotikStatus.Text += QStringLiteral("+[DBG]");
    // Stored for the next tick's ScannerFailureCheck.
    FLastMikrotikState = state;
}
