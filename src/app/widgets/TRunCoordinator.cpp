#include "TRunCoordinator.h"

#include "TMeasurementTab.h"
#include "TSpinnerPicture.h"
#include "TfDatabaseWait.h"
#include "core/QuietErrorLog.h"
#include "core/TextLines.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "database/IWorkProgress.h"
#include "database/TDbOutage.h"
#include "measurement/MeasName.h"
#include "measurement/ScanDeviceList.h"
#include "measurement/WatchDeviceList.h"
#include "measurement/widgets/VybranyPanel.h"
#include "recording/EventWait.h"
#include "recording/IRunStorage.h"
#include "recording/TStatusTimer.h"
#include "recording/TWorkerSupervisor.h"
#include "scanner/TMikrotikController.h"
#include "settings/TNastaveni.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

// How long a stop waits for the radio to leave its display.
constexpr int kStopWaitStepMs = 100;
constexpr int kStopWaitSteps = 100;

// The timer is off for the whole action and on again however it ends.
class TTimerPause
{
public:
    explicit TTimerPause(TStatusTimer& timer)
        : FTimer(timer)
    {
        FTimer.DisableTimer();
    }
    ~TTimerPause() { FTimer.EnableTimer(); }
    TTimerPause(const TTimerPause&) = delete;
    TTimerPause& operator=(const TTimerPause&) = delete;

private:
    TStatusTimer& FTimer;
};

} // namespace

TRunCoordinator::TRunCoordinator(TNastaveni& settings, TWorkerSupervisor& supervisor, TStatusTimer& timer,
    ScanDeviceList& liveTable, WatchDeviceList& watchList, TMeasurementTab& tab, QWidget* mainWindow,
    QObject* parent)
    : QObject(parent)
    , FSettings(settings)
    , FSupervisor(supervisor)
    , FTimer(timer)
    , FLiveTable(liveTable)
    , FWatchList(watchList)
    , FTab(tab)
    , FMainWindow(mainWindow)
{
    connect(FTab.btnRunMeasurement, &QPushButton::clicked, this, [this] { ButtonPressed(msScan); });
    connect(FTab.btnSnooper, &QPushButton::clicked, this, [this] { ButtonPressed(msSnoop); });
}

void TRunCoordinator::SetStorage(IRunStorage* storage)
{
    FStorage = storage;
}

void TRunCoordinator::WatchOutage(TDbOutage& outage)
{
    FOutage = &outage;
    // Queued: the database's own reactions to its return (the live writes
    // sent again) come first.
    connect(
        &outage, &TDbOutage::Restored, this,
        [this] {
            if (FWaitsToBeSaved && !FStopping)
                ButtonPressed(FRunning);
        },
        Qt::QueuedConnection);
}

bool TRunCoordinator::RunActive() const
{
    // Disabled by a run, not by a disabled main window.
    return !FTab.btnRunMeasurement->isEnabledTo(&FTab) || !FTab.btnSnooper->isEnabledTo(&FTab);
}

void TRunCoordinator::ShowButtonCaptions() const
{
    ShowButtonCaption(msScan, FRunning == msScan);
    ShowButtonCaption(msSnoop, FRunning == msSnoop);
}

void TRunCoordinator::ShowButtonCaption(TMikrotikControllerState kind, bool running) const
{
    if (kind == msScan)
        ButtonOf(kind)->setText(
            TrText(running ? QStringLiteral("Ukončit SCAN") : QStringLiteral("Spustit SCAN")));
    else
        ButtonOf(kind)->setText(
            TrText(running ? QStringLiteral("Ukončit SNOOPER") : QStringLiteral("Spustit SNOOPER")));
}

QPushButton* TRunCoordinator::ButtonOf(TMikrotikControllerState kind) const
{
    return kind == msScan ? FTab.btnRunMeasurement : FTab.btnSnooper;
}

QPushButton* TRunCoordinator::OtherButton(TMikrotikControllerState kind) const
{
    return kind == msScan ? FTab.btnSnooper : FTab.btnRunMeasurement;
}

void TRunCoordinator::ButtonPressed(TMikrotikControllerState kind)
{
    // A start or a stop waits for the radio processing events: a second
    // press then is neither a new start nor a second stop.
    if (FStarting || FStopping)
        return;
    try {
        if (FRunning == kind)
            StopRun(kind);
        else if (FRunning == msConnected)
            StartRun(kind);
    } catch (const std::exception& error) {
        // Whatever failed, the window is left usable and no run is under way;
        // what the run stored stays in the temporary tables for the next start.
        const QString text = QString::fromUtf8(error.what());
        WriteErrorLogQuietly(text);
        ShowIdle(kind);
        ShowErrorBox(text);
    }
}

bool TRunCoordinator::ConfirmMeasurementOnServer() const
{
    if (FSettings.DbConnectionKind != dckServer)
        return true;
    const QString question = TrText(QStringLiteral("Jsi připojen k SERVERU!")) + kCrLf
        + TrText(QStringLiteral("Měření by se mělo spouštět pouze při použití místní databáze.")) + kCrLf
        + kCrLf + TrText(QStringLiteral("Opravdu chceš spustit měření?"));
    return ShowMessageDialog(question, mtConfirmation, { mbYes, mbNo }, mbNo) == mrYes;
}

void TRunCoordinator::StartRun(TMikrotikControllerState kind)
{
    const bool scan = kind == msScan;
    QPushButton* other = OtherButton(kind);
    other->setEnabled(false);
    const TTimerPause pause(FTimer);
    TMikrotikController* controller = FSupervisor.Scanner().Controller();
    if (!controller || !ConfirmMeasurementOnServer()) {
        other->setEnabled(true);
        return;
    }
    if (controller->ActualState() != msConnected) {
        FSupervisor.SetWantedMikrotikState(msConnected);
        FTab.imgAnimMeas->Stop();
        other->setEnabled(true);
        // A refused host key or passphrase is named; the next tick connects again.
        ShowErrorBox(
            TrText(QStringLiteral("Mikrotik není připojen!")) + FSupervisor.Scanner().TakeLinkRefusal());
        return;
    }
    FLiveTable.Clear();
    FSupervisor.ResetMikrotikFreezCounter();
    FSupervisor.Scanner().ApplyRescanCount();
    if (FStorage)
        FStorage->CommitWork();
    if (!scan)
        FSupervisor.SetStatusMessageText(TrText(QStringLiteral("Spouštím snooper ...")));
    bool started = false;
    {
        const QScopedValueRollback starting(FStarting, true);
        started = scan ? controller->StartScan(FSettings.SelFreqBand, FSettings.SelFreqRange, true)
                       : controller->StartSnoop(FSettings.SelFreqBand, FSettings.SelFreqRange, true);
    }
    if (!started) {
        other->setEnabled(true);
        // Closed, or the controller replaced, while the radio answered: nothing to tell.
        if (FSupervisor.Scanner().Controller() == controller)
            ShowWarningBox(TrText(scan ? QStringLiteral("Nepodařilo se spustit scan. Zkus to znovu")
                                       : QStringLiteral("Nepodařilo se spustit snoopers. Zkus to znovu")));
        return;
    }
    other->setEnabled(false);
    ShowButtonCaption(kind, true);
    if (!scan)
        FSupervisor.SetStatusMessageText(TrText(QStringLiteral("Snooper spuštěn ...")));
    FRunning = kind;
    FTab.edtMeasName->setEnabled(false);
    FTab.edtMeasName->setText(
        NameMeasurementRun(FTab.edtMeasName->text(), FSettings.MeasCounter, FSettings.AllDataToOneMeas));
    if (FStorage)
        FStorage->BeginRun(FTab.edtMeasName->text());
    FSupervisor.SetWantedMikrotikState(kind);
    FWatchList.Model().SetMeasurementRunning(true);
    FTab.imgAnimMeas->Start();
}

void TRunCoordinator::ShowStopped(TMikrotikControllerState kind)
{
    ShowButtonCaption(kind, false);
    FTab.imgAnimMeas->Stop();
}

void TRunCoordinator::ShowIdle(TMikrotikControllerState kind)
{
    ShowStopped(kind);
    FTab.edtMeasName->setEnabled(true);
    ButtonOf(kind)->setEnabled(true);
    OtherButton(kind)->setEnabled(true);
    if (FRunning != msConnected && FStorage)
        FStorage->EndRun();
    FRunning = msConnected;
    FWaitsToBeSaved = false;
    FTab.lblRunWaiting->hide();
    FSupervisor.SetWantedMikrotikState(msConnected);
    FWatchList.Model().SetMeasurementRunning(false);
}

void TRunCoordinator::StopRun(TMikrotikControllerState kind)
{
    const QScopedValueRollback stopping(FStopping, true);
    // Enabled again by ShowIdle, or by KeepRunForLater, however the stop ends.
    ButtonOf(kind)->setEnabled(false);
    const TTimerPause pause(FTimer);
    // A radio that went away ends the run all the same, and what it heard is
    // saved under the run's own name: the observations still buffered in the
    // live table would be dropped by the next start, and the temporary rows
    // would go into the next run's measurement.
    const std::unique_ptr<IWorkProgress> progress = FStorage ? FStorage->BeginSaving() : nullptr;
    if (!FWaitsToBeSaved)
        StopRadio(kind, progress.get());
    SaveRun(kind, progress.get());
}

bool TRunCoordinator::RadioConnected() const
{
    const TMikrotikControllerState state = FSupervisor.Scanner().ActualState();
    return state != msUnknown && state != msDisconnected;
}

void TRunCoordinator::StopRadio(TMikrotikControllerState kind, IWorkProgress* progress)
{
    // No restart of the run from here on, whatever the radio does meanwhile.
    FSupervisor.SetWantedMikrotikState(msConnected);
    // Without the radio the run ends all the same: what it heard is saved.
    TMikrotikController* controller = RadioConnected() ? FSupervisor.Scanner().Controller() : nullptr;
    if (kind == msSnoop)
        FSupervisor.SetStatusMessageText(TrText(QStringLiteral("Ukončuji snooper ...")));
    if (controller)
        controller->Stop();
    ShowStopped(kind);
    if (FSettings.HideNonactiveScanListDevices)
        FLiveTable.ShowAllScanDevices();
    FTab.Panel()->Reset();
    if (!controller)
        return;
    if (progress)
        progress->SetInfoText(TrText(QStringLiteral("Čekám na ukončení měření ...")));
    // Bounded: a radio still in its display after that is logged out by the
    // next status tick, which wants no run any more.
    WaitProcessingEvents(
        [controller] {
            const TMikrotikControllerState now = controller->ActualState();
            return now == msScan || now == msSnoop;
        },
        kStopWaitStepMs, kStopWaitSteps);
}

void TRunCoordinator::SaveRun(TMikrotikControllerState kind, IWorkProgress* progress)
{
    while (progress) {
        const TRunSave save = FStorage->SaveAllMeasurementData(*progress, FTab.edtMeasName->text());
        if (save.Outcome != TRunSaveOutcome::DatabaseAway) {
            if (!save.StatusText.isEmpty())
                FSupervisor.SetStatusMessageText(save.StatusText);
            break;
        }
        if (!WaitForDatabase()) {
            KeepRunForLater(kind);
            return;
        }
    }
    ++FSettings.MeasCounter;
    if (FSettings.HideNonactiveScanListDevices)
        FLiveTable.ShowAllScanDevices();
    ShowIdle(kind);
    emit RunStored();
}

bool TRunCoordinator::WaitForDatabase()
{
    if (!FOutage)
        return false;
    const QString question
        = TrText(QStringLiteral("Databáze je nedostupná, měření teď nelze uložit. Nic z něj "
                                "není ztraceno."))
        + kCrLf + kCrLf + TrText(QStringLiteral("Chceš počkat, až bude databáze opět dostupná?")) + kCrLf
        + TrText(QStringLiteral("Ne: měření počká v programu a uloží se samo, jakmile databáze odpoví, nebo "
                                "dalším stiskem tlačítka pro ukončení měření."));
    if (ShowMessageDialog(question, mtWarning, { mbYes, mbNo }, mbYes) != mrYes)
        return false;
    return TfDatabaseWait::WaitFor(*FOutage);
}

void TRunCoordinator::KeepRunForLater(TMikrotikControllerState kind)
{
    // The radio stays stopped; the run's button saves it, and no other run
    // can start over its entries.
    FWaitsToBeSaved = true;
    FWatchList.Model().SetMeasurementRunning(false);
    ShowButtonCaption(kind, true);
    ButtonOf(kind)->setEnabled(true);
    OtherButton(kind)->setEnabled(false);
    FTab.lblRunWaiting->setText(TrFormat(QStringLiteral("Měření \"%s\" čeká na uložení do databáze. Uloží se "
                                                        "samo, jakmile bude databáze dostupná."),
        { FTab.edtMeasName->text() }));
    FTab.lblRunWaiting->show();
}
