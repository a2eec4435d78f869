#pragma once

#include "ISettingsReactions.h"
#include "TMessageBoxes.h"
#include "core/MonotonicClock.h"
#include "measurement/WavSoundPlayer.h"
#include "settings/TFreqRule.h"
#include "settings/TNastaveni.h"

#include <QMainWindow>
#include <memory>

class QTabWidget;
class TDatabaseCommands;
class TMapCommands;
class TMainDbSync;
class TDbUserInterface;
class TLanguageCommands;
class TSettingsCommands;
class TMainDatabase;
class TMeasDataPage;
class TSearchPage;
class TSession;
class ScanDeviceList;
class TMeasurementTab;
class TRunCoordinator;
class TStatusBarPanels;
class TStatusTimer;
class TSweepCommand;
class TTerminationSignals;
class TWorkerSupervisor;
class WatchDeviceList;

// The main window: it builds on the program folder's session (settings,
// database, store, backups, synchronisation) and owns the program's
// long-lived window objects (live table, watch list, the four workers and
// their supervision, the status timer), creates them in a fixed order, hands
// scan cycles to the live table and the watch list, and takes everything
// down in order when it closes.
class TfHlavni : public QMainWindow, private ISettingsReactions
{
    Q_OBJECT

public:
    explicit TfHlavni(QWidget* parent = nullptr);
    ~TfHlavni() override;

    TNastaveni& Nastaveni() { return FNastaveni; }
    TWorkerSupervisor& Supervisor() { return *FSupervisor; }
    TStatusTimer& StatusTimer() { return *FStatusTimer; }
    ScanDeviceList& LiveTable() { return *FScanList; }
    WatchDeviceList& WatchList() { return *FWatchList; }
    TMeasurementTab& MeasurementTab() { return *FMeasurementTab; }
    TMeasDataPage& MeasDataPage() { return *FMeasDataPage; }
    TSearchPage& SearchPage() { return *FSearchPage; }
    QTabWidget& Pages() { return *pcHlavni; }
    TStatusBarPanels& StatusPanels() { return *FStatusPanels; }
    TRunCoordinator& Runs() { return *FRuns; }
    TSweepCommand& Sweep() { return *FSweep; }
    TMainDatabase& Database() { return *FDatabase; }
    TDatabaseCommands& DatabaseCommands() { return *FDatabaseCommands; }
    TMapCommands& MapCommands() { return *FMapCommands; }
    TLanguageCommands& Language() { return *FLanguage; }
    TSettingsCommands& SettingsCommands() { return *FSettingsCommands; }
    TFreqRuleList& FreqRuleList() { return FFreqRuleList; }
    // The program ends without showing the window: the database could not
    // be opened (exit code 1), or a termination signal came while start-up
    // asked a question (exit code 0, as for a close in order).
    bool StartFailed() const { return FStartFailed; }
    int StartExitCode() const { return FSignalledAtStart ? 0 : 1; }

    // The controller exists and runs a scan or snooper display.
    bool MeasurementInProgress() const;
    void DisableTimer();
    void EnableTimer();
    // Refills the profile combo, keeping the selected name when it is still there.
    void FillMikrotikCombo() override;
    // Retranslates the window and the texts it composes at run time.
    void ChangeLanguage();
    // The settings file, the profiles and the watch list.
    void SaveSettings() override;
    // The server cannot be reached (at start or after the settings changed):
    // true when the user takes the local database instead.
    bool UseLocalDatabaseInstead(const QString& question) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void customEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MapProxyChanged() override;
    void ShowRecordCountColumn() override;

    void BuildWindow();
    void BuildMenus();
    void LoadSettings();
    void ApplyWindowBounds();
    void FillBandCombos();
    void ConnectSignals();

    void StartupContinuation();
    void ShowDatabaseEmptied();
    void PageChanged(int index);
    void ShowOperators();
    void ShowVendors();
    void AddSearchResultsToMap();
    void ProcessScanCycle(const QString& preparedLines, TMonotonicMs screenArrival);
    void OnMeasurementTick();
    void UpdateStatusBar();
    void MikrotikComboSelected();
    void ShowRotatorMenu(const QPoint& globalPos);
    void ShowAzimuthMenu(const QPoint& pos);
    void ToggleScannerDataLogging();
    void ShowAbout();
    // The database cannot be opened again: the window closes without questions.
    void EndProgram();
    bool RotatorWheel(bool towardsUser);
    // Shutdown; false when the user kept the program running.
    bool CloseProgram();
    // What closing costs while a stopped run waits for the database.
    static QString RunWaitingText();
    // SIGTERM, SIGINT or SIGHUP: the shutdown without questions (a run under
    // way stays in the temporary tables for the next start), exit status 0.
    // Work in progress ends first; open questions are dismissed.
    void CloseOnSignal();

    std::unique_ptr<TDbUserInterface> FDbUi;
    std::unique_ptr<TSession> FSession;
    TNastaveni& FNastaveni;
    TMessageBoxes FMessages;
    WavSoundPlayer FSounds;
    TFreqRuleList FFreqRuleList;
    ScanDeviceList* FScanList;
    WatchDeviceList* FWatchList;
    TWorkerSupervisor* FSupervisor;
    TStatusTimer* FStatusTimer;
    std::unique_ptr<TMainDatabase> FDatabase;
    QTabWidget* pcHlavni = nullptr;
    TMeasurementTab* FMeasurementTab = nullptr;
    TMeasDataPage* FMeasDataPage = nullptr;
    TSearchPage* FSearchPage = nullptr;
    TStatusBarPanels* FStatusPanels = nullptr;
    TRunCoordinator* FRuns = nullptr;
    TSweepCommand* FSweep = nullptr;
    TDatabaseCommands* FDatabaseCommands = nullptr;
    TTerminationSignals* FSignals = nullptr;
    TMapCommands* FMapCommands = nullptr;
    TLanguageCommands* FLanguage = nullptr;
    TSettingsCommands* FSettingsCommands = nullptr;
    TMainDbSync* FMainDbSync = nullptr;
    bool FirstFormShow = false;
    bool IsClosing = false;
    bool FClosed = false;
    bool FStartFailed = false;
    bool FStarting = true;
    bool FSignalledAtStart = false;
    bool FNoQuestions = false;
};
