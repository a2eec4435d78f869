/*
 * Opens the settings dialog from the main menu and applies what it changed. ShowSettings pauses
 * the status timer, hands itself to the dialog and forwards the dialog's synchronise-now request.
 * On acceptance it calls ApplyChanges, which first saves the settings and then reacts only to the
 * flagged groups of changes: rebuilt frequency rules, map proxy and sources through the window,
 * reconnected instruments and scanner, rewritten scripts and a reconnected database.
 * MeasurementInProgress and StopMeasurement both treat a run that waits for the database as still
 * running.
 */
#include "TSettingsCommands.h"

#include "ISettingsReactions.h"
#include "TRunCoordinator.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "measurement/ScanDeviceList.h"
#include "measurement/WatchDeviceList.h"
#include "recording/EventWait.h"
#include "recording/TStatusTimer.h"
#include "recording/TWorkerSupervisor.h"
#include "scanner/TMikrotikController.h"
#include "session/TSession.h"
#include "settings/FreqRules.h"
#include "settings/widgets/TfNastChov.h"

#include <QAction>
#include <QMenu>

namespace {
// StopMeasurement polls every 50 ms, up to kStopWaitMs divided by this step.
constexpr int kStopPollStepMs = 50;
}

TSettingsCommands::TSettingsCommands(
    const TSettingsServices& services, ISettingsReactions& window, QWidget* mainWindow)
    : QObject(mainWindow)
    , FServices(services)
    , FWindow(window)
    , FMainWindow(mainWindow)
{
}

void TSettingsCommands::AddAction(QMenu* menu)
{
    QAction* settings = menu->addAction(TrText(QStringLiteral("Nastavení")));
    settings->setObjectName(QStringLiteral("mniNastaveni"));
    // The lambda drops triggered's checked flag, so ShowSettings gets its default page instead of
    // that bool.
    connect(settings, &QAction::triggered, this, [this] { ShowSettings(); });
}

bool TSettingsCommands::ShowSettings(int page)
{
    TNastaveni& settings = FServices.Session.Settings();
    // Read before the dialog, so ApplyChanges can tell whether the option went from on to off.
    const bool hideWasOn = settings.HideNonactiveScanListDevices;
    FServices.StatusTimer.DisableTimer();
    TfNastChov dialog(settings, *this, FMainWindow);
    connect(&dialog, &TfNastChov::SynchronizeNowRequested, this, &TSettingsCommands::SynchronizeNowRequested);
    // The int is taken as the dialog's page enum; OfferFirstProfile passes npMikrotik.
    dialog.ShowPage(static_cast<TfNastChov::TPage>(page));
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    if (confirmed)
        ApplyChanges(dialog, dialog.Changes(), hideWasOn);
    FServices.StatusTimer.EnableTimer();
    return confirmed;
}

void TSettingsCommands::OfferFirstProfile()
{
    // The offer is made only while no profile exists.
    if (!FServices.Session.Settings().MikrotikList.isEmpty())
        return;
    const QString question = TrText(QStringLiteral("Není nastaven žádný MIKROTIK.")) + QStringLiteral("\r\n")
        + TrText(QStringLiteral("Chceš teď přidat nastavení komunikace s MIKROTIKem?"));
    if (AskQuestion(question))
        ShowSettings(TfNastChov::npMikrotik);
}

void TSettingsCommands::ApplyChanges(
    const TfNastChov& dialog, const TNastChovChanges& changes, bool hideWasOn)
{
    TNastaveni& settings = FServices.Session.Settings();
    TWorkerSupervisor& workers = FServices.Workers;
    // The settings are saved before any reaction, so the reconnects below work from the saved
    // state.
    FWindow.SaveSettings();
    if (changes.ExtraFreqColorChanged) {
        // The rules are rebuilt from ExtraColorsDef before the live table receives them.
        BuildFreqRuleList(FServices.FreqRules, settings.ExtraColorsDef);
        FServices.LiveTable.SetFreqRuleList(FServices.FreqRules);
    }
    if (changes.ProxySettingsChanged)
        FWindow.MapProxyChanged();
    if (changes.MapSourcesChanged)
        FWindow.MapSourcesChanged();
    if (changes.GpsSettingsChanged)
        workers.Gps().Reconnect();
    if (changes.KompasSettingsChanged)
        workers.Compas().Reconnect();
    if (changes.RotatorSettingsChanged)
        workers.Rotator().Reconnect();
    if (changes.MikrotikSettingsChanged) {
        // The list is reloaded before the first-profile choice and the combo refill, so both see
        // the new profiles.
        settings.LoadMikrotikList();
        // A first profile is the one to use.
        if (settings.SelMikDevName.isEmpty() && !settings.MikrotikList.isEmpty())
            settings.SelMikDevName = settings.MikrotikList.first().Name;
        FWindow.FillMikrotikCombo();
        workers.MuteMikrotikFailureSound();
        // As with a choice in the combo, the failure sound is muted before the scanner reconnects.
        workers.Scanner().ReconectMikrotikThread();
    }
    if (changes.ScriptsEdited) {
        settings.WriteScanScript(dialog.NewScanScript());
        settings.WriteSnooperScript(dialog.NewScnooperScript());
    }
    // The scanner reloads its parse scripts when they were edited or when their use was switched.
    if (changes.ScriptsEdited || changes.ScriptUseChanged)
        workers.Scanner().SetMikrotikParseScripts();
    if (changes.DbSettingsChangedNeedReconnect) {
        // The kind is remembered so a switch to the local database during Reconnect can be
        // detected and saved.
        const TDbConnectionKind kind = settings.DbConnectionKind;
        FServices.Session.Reconnect(
            [this](const QString& question) { return FWindow.UseLocalDatabaseInstead(question); });
        // The user took the local database instead of the server.
        if (settings.DbConnectionKind != kind)
            FWindow.SaveSettings();
    }
    // Only a switch from on to off shows all devices again; switching the option on changes
    // nothing here.
    if (hideWasOn && !settings.HideNonactiveScanListDevices)
        FServices.LiveTable.ShowAllScanDevices();
    // A run waiting for its database also counts here, because MeasurementInProgress includes it.
    if (settings.WatchListAutoHide && MeasurementInProgress())
        FServices.WatchList.HideAllFilledDevices();
    FWindow.ShowRecordCountColumn();
}

bool TSettingsCommands::MeasurementInProgress() const
{
    // A run that waits for its database counts: a changed database or
    // profile would take it elsewhere.
    return FServices.Workers.MeasurementInProgress() || FServices.Runs.RunWaitsToBeSaved();
}

bool TSettingsCommands::StopMeasurement()
{
    // A waiting run's wanted state was already set back to msConnected by StopRadio, so the
    // coordinator's own kind is used instead.
    const TMikrotikControllerState wanted = FServices.Runs.RunWaitsToBeSaved()
        ? FServices.Runs.RunKind()
        : FServices.Workers.WantedMikrotikState();
    // Pressing the run's button stops a running run or saves a waiting one; ButtonPressed ignores
    // the press while a start or stop is under way.
    if (wanted == msScan || wanted == msSnoop)
        FServices.Runs.ButtonPressed(wanted);
    // A scanner that does not leave its display in time is left to the
    // status tick; the settings are not saved over a run.
    return WaitProcessingEvents(
        [this] { return MeasurementInProgress(); }, kStopPollStepMs, kStopWaitMs / kStopPollStepMs);
}

bool TSettingsCommands::DbOnServerExists(const QString& database)
{
    // The check goes through the session's current connection.
    return FServices.Session.Connection().DbOnServerExists(database);
}
