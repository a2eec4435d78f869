#pragma once

#include "ISettingsReactions.h"
#include "TMessageBoxes.h"
#include "measurement/WavSoundPlayer.h"
#include "recording/TRecording.h"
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
class TMeasurementTab;
class TProgramClose;
class TRadioChoice;
class TRotatorCommands;
class TRunCoordinator;
class TStatusBarPanels;
class TStatusTimer;
class TSweepCommand;
class TWorkerSupervisor;
class WatchDeviceList;

// The main window: it builds on the program folder's session (settings,
// database, store, backups, synchronisation) and its recording (live table,
// watch list, the four workers and their supervision, the status timer, the
// run storage), builds the pages and menus over them and wires them
// together, and takes everything down in order when it closes.
class TfHlavni : public QMainWindow, private ISettingsReactions
{
    Q_OBJECT

public:
    explicit TfHlavni(QWidget* parent = nullptr);
    ~TfHlavni() override;

    TNastaveni& Nastaveni() { return FNastaveni; }
    TRecording& Recording() { return *FRecording; }
    TWorkerSupervisor& Supervisor() { return FRecording->Supervisor(); }
    TStatusTimer& StatusTimer() { return FRecording->StatusTimer(); }
    ScanDeviceList& LiveTable() { return FRecording->LiveTable(); }
    WatchDeviceList& WatchList() { return FRecording->WatchList(); }
    TMeasurementTab& MeasurementTab() { return *FMeasurementTab; }
    TMeasDataPage& MeasDataPage() { return *FMeasDataPage; }
    TSearchPage& SearchPage() { return *FSearchPage; }
    QTabWidget& Pages() { return *pcHlavni; }
    TStatusBarPanels& StatusPanels() { return *FStatusPanels; }
    TRunCoordinator& Runs() { return *FRuns; }
    TSweepCommand& Sweep() { return *FSweep; }
    TMainDatabase& Database() { return FRecording->Storage(); }
    TDatabaseCommands& DatabaseCommands() { return *FDatabaseCommands; }
    TMapCommands& MapCommands() { return *FMapCommands; }
    TLanguageCommands& Language() { return *FLanguage; }
    TSettingsCommands& SettingsCommands() { return *FSettingsCommands; }
    TFreqRuleList& FreqRuleList() { return FRecording->FreqRules(); }
    // The program ends without showing the window: the database could not
    // be opened (exit code 1), or a termination signal came while start-up
    // asked a question (exit code 0, as for a close in order).
    bool StartFailed() const { return FStartFailed; }
    int StartExitCode() const;

    // The controller exists and runs a scan or snooper display.
    bool MeasurementInProgress() const;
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

private:
    void MapProxyChanged() override;
    void MapSourcesChanged() override;
    void ShowRecordCountColumn() override;

    void BuildWindow();
    void BuildMenus();
    void ConnectSignals();

    void StartupContinuation();
    void ShowDatabaseEmptied();
    void PageChanged(int index);
    void OnMeasurementTick();
    void UpdateStatusBar();
    void ShowAbout();

    std::unique_ptr<TDbUserInterface> FDbUi;
    std::unique_ptr<TSession> FSession;
    TNastaveni& FNastaveni;
    TMessageBoxes FMessages;
    WavSoundPlayer FSounds;
    // Declared after the session, so gone before it: the run storage closes
    // the database while the live writer can still finish.
    std::unique_ptr<TRecording> FRecording;
    QTabWidget* pcHlavni = nullptr;
    TMeasurementTab* FMeasurementTab = nullptr;
    TMeasDataPage* FMeasDataPage = nullptr;
    TSearchPage* FSearchPage = nullptr;
    TStatusBarPanels* FStatusPanels = nullptr;
    TRunCoordinator* FRuns = nullptr;
    TSweepCommand* FSweep = nullptr;
    TDatabaseCommands* FDatabaseCommands = nullptr;
    TMapCommands* FMapCommands = nullptr;
    TLanguageCommands* FLanguage = nullptr;
    TSettingsCommands* FSettingsCommands = nullptr;
    TMainDbSync* FMainDbSync = nullptr;
    TRadioChoice* FRadioChoice = nullptr;
    TRotatorCommands* FRotatorCommands = nullptr;
    TProgramClose* FProgramClose = nullptr;
    bool FirstFormShow = false;
    bool FStartFailed = false;
};
