#pragma once

#include "settings/TFreqRule.h"
#include "settings/TNastaveni.h"
#include "settings/widgets/INastChovHost.h"

#include <QObject>

class ISettingsReactions;
class QMenu;
class QWidget;
class ScanDeviceList;
class TfNastChov;
class TRunCoordinator;
class TSession;
class TStatusTimer;
class TWorkerSupervisor;
class WatchDeviceList;
struct TNastChovChanges;

// What the settings take effect on.
struct TSettingsServices
{
    TSession& Session;
    TWorkerSupervisor& Workers;
    TStatusTimer& StatusTimer;
    TRunCoordinator& Runs;
    ScanDeviceList& LiveTable;
    WatchDeviceList& WatchList;
    TFreqRuleList& FreqRules;
};

// "Nastavení" of the Program menu: the settings dialog with the status timer
// off, then the reactions to exactly what the dialog changed.
// Also the offer of a first start without any scanner profile.
class TSettingsCommands : public QObject, public INastChovHost
{
    Q_OBJECT

public:
    // Longest wait for a run to end before settings that need it are saved.
    static constexpr int kStopWaitMs = 10000;

    // The dialog opens over mainWindow, which also owns the commands.
    TSettingsCommands(const TSettingsServices& services, ISettingsReactions& window, QWidget* mainWindow);

    void AddAction(QMenu* menu);
    // Opens the dialog on that page (TfNastChov::TPage); true when confirmed.
    bool ShowSettings(int page = 0);
    // Without any scanner profile: offers to create one on the profile page.
    void OfferFirstProfile();
    // What the main window does after "Uložit".
    void ApplyChanges(const TfNastChov& dialog, const TNastChovChanges& changes, bool hideWasOn);

    bool MeasurementInProgress() const override;
    bool StopMeasurement() override;
    bool DbOnServerExists(const QString& database) override;

signals:
    // "Synchronizuj teď" of the database page: the main database
    // synchronisation, with its messages, runs on this signal for the main
    // folder and connection kind the dialog shows.
    void SynchronizeNowRequested(const QString& mainDbPath, TDbConnectionKind kind);

private:
    TSettingsServices FServices;
    ISettingsReactions& FWindow;
    QWidget* FMainWindow;
};
