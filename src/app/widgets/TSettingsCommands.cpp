#include "TSettingsCommands.h"

#include "TMapCommands.h"
#include "TRunCoordinator.h"
#include "TfHlavni.h"
#include "app/EventWait.h"
#include "app/TMainDatabase.h"
#include "app/TWorkerSupervisor.h"
#include "browse/widgets/TMeasDataPage.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "measurement/ScanDeviceList.h"
#include "measurement/WatchDeviceList.h"
#include "scanner/TMikrotikController.h"
#include "settings/FreqRules.h"
#include "settings/widgets/TfNastChov.h"

#include <QAction>
#include <QMenu>

namespace {
constexpr int kStopWaitStepMs = 50;
}

TSettingsCommands::TSettingsCommands(TfHlavni& window)
    : QObject(&window)
    , FWindow(window)
{
}

void TSettingsCommands::AddAction(QMenu* menu)
{
    QAction* settings = menu->addAction(TrText(QStringLiteral("Nastavení")));
    settings->setObjectName(QStringLiteral("mniNastaveni"));
    connect(settings, &QAction::triggered, this, [this] { ShowSettings(); });
}

bool TSettingsCommands::ShowSettings(int page)
{
    TNastaveni& settings = FWindow.Nastaveni();
    const bool hideWasOn = settings.HideNonactiveScanListDevices;
    FWindow.DisableTimer();
    TfNastChov dialog(settings, *this, &FWindow);
    connect(&dialog, &TfNastChov::SynchronizeNowRequested, this, &TSettingsCommands::SynchronizeNowRequested);
    dialog.ShowPage(static_cast<TfNastChov::TPage>(page));
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    if (confirmed)
        ApplyChanges(dialog, dialog.Changes(), hideWasOn);
    FWindow.EnableTimer();
    return confirmed;
}

void TSettingsCommands::OfferFirstProfile()
{
    if (!FWindow.Nastaveni().MikrotikList.isEmpty())
        return;
    const QString question = TrText(QStringLiteral("Není nastaven žádný MIKROTIK.")) + QStringLiteral("\r\n")
        + TrText(QStringLiteral("Chceš teď přidat nastavení komunikace s MIKROTIKem?"));
    if (AskQuestion(question))
        ShowSettings(TfNastChov::npMikrotik);
}

void TSettingsCommands::ApplyChanges(
    const TfNastChov& dialog, const TNastChovChanges& changes, bool hideWasOn)
{
    TNastaveni& settings = FWindow.Nastaveni();
    TWorkerSupervisor& workers = FWindow.Supervisor();
    FWindow.SaveSettings();
    if (changes.ExtraFreqColorChanged) {
        BuildFreqRuleList(FWindow.FreqRuleList(), settings.ExtraColorsDef);
        FWindow.LiveTable().SetFreqRuleList(FWindow.FreqRuleList());
    }
    if (changes.ProxySettingsChanged)
        FWindow.MapCommands().NastavProxyMapy();
    if (changes.GpsSettingsChanged)
        workers.Gps().Reconnect();
    if (changes.KompasSettingsChanged)
        workers.Compas().Reconnect();
    if (changes.RotatorSettingsChanged)
        workers.Rotator().Reconnect();
    if (changes.MikrotikSettingsChanged) {
        settings.LoadMikrotikList();
        // A first profile is the one to use.
        if (settings.SelMikDevName.isEmpty() && !settings.MikrotikList.isEmpty())
            settings.SelMikDevName = settings.MikrotikList.first().Name;
        FWindow.FillMikrotikCombo();
        workers.MuteMikrotikFailureSound();
        workers.Scanner().ReconectMikrotikThread();
    }
    if (changes.ScriptsEdited) {
        settings.WriteScanScript(dialog.NewScanScript());
        settings.WriteSnooperScript(dialog.NewScnooperScript());
    }
    if (changes.ScriptsEdited || changes.ScriptUseChanged)
        workers.Scanner().SetMikrotikParseScripts();
    if (changes.DbSettingsChangedNeedReconnect) {
        const TDbConnectionKind kind = settings.DbConnectionKind;
        FWindow.Database().Reconnect(
            [this](const QString& question) { return FWindow.UseLocalDatabaseInstead(question); });
        // The user took the local database instead of the server.
        if (settings.DbConnectionKind != kind)
            FWindow.SaveSettings();
    }
    if (hideWasOn && !settings.HideNonactiveScanListDevices)
        FWindow.LiveTable().ShowAllScanDevices();
    if (settings.WatchListAutoHide && MeasurementInProgress())
        FWindow.WatchList().HideAllFilledDevices();
    FWindow.MeasDataPage().ShowRecordCountColumn();
}

bool TSettingsCommands::MeasurementInProgress() const
{
    // A run that waits for its database counts: a changed database or
    // profile would take it elsewhere.
    return FWindow.MeasurementInProgress() || FWindow.Runs().RunWaitsToBeSaved();
}

bool TSettingsCommands::StopMeasurement()
{
    const TMikrotikControllerState wanted = FWindow.Runs().RunWaitsToBeSaved()
        ? FWindow.Runs().RunKind()
        : FWindow.Supervisor().WantedMikrotikState();
    if (wanted == msScan || wanted == msSnoop)
        FWindow.Runs().ButtonPressed(wanted);
    // A scanner that does not leave its display in time is left to the
    // status tick; the settings are not saved over a run.
    return WaitProcessingEvents(
        [this] { return MeasurementInProgress(); }, kStopWaitStepMs, kStopWaitMs / kStopWaitStepMs);
}

bool TSettingsCommands::DbOnServerExists(const QString& database)
{
    return FWindow.Database().Connection().DbOnServerExists(database);
}
