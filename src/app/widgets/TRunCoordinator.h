#pragma once

#include "scanner/TMikrotikControllerState.h"

#include <QObject>

class IRunStorage;
class IWorkProgress;
class TDbOutage;
class QPushButton;
class QWidget;
class ScanDeviceList;
class TMeasurementTab;
class TNastaveni;
class TStatusTimer;
class TWorkerSupervisor;
class WatchDeviceList;

// Starting, naming and stopping scan and snooper runs from the two buttons
// of the measurement tab. The status timer is off while a start or stop
// runs. UI thread only.
class TRunCoordinator : public QObject
{
    Q_OBJECT

public:
    TRunCoordinator(TNastaveni& settings, TWorkerSupervisor& supervisor, TStatusTimer& timer,
        ScanDeviceList& liveTable, WatchDeviceList& watchList, TMeasurementTab& tab, QWidget* mainWindow,
        QObject* parent = nullptr);

    void SetStorage(IRunStorage* storage);
    // The database's outage: a run that waits for the database is saved
    // when it answers again.
    void WatchOutage(TDbOutage& outage);

    // The button of that kind was pressed: starts a run, or stops the running one.
    void ButtonPressed(TMikrotikControllerState kind);
    // True while a start button is disabled: a run (or its start) is under way.
    bool RunActive() const;
    // A stopped run could not be saved (the database was out of reach) and
    // waits in the program: its stop button saves it, and so does the
    // database's return.
    bool RunWaitsToBeSaved() const { return FWaitsToBeSaved; }
    // The kind of the run under way or waiting; msConnected when none.
    TMikrotikControllerState RunKind() const { return FRunning; }
    // Both buttons' captions again, in the language now chosen.
    void ShowButtonCaptions() const;

signals:
    // A run ended and its data were handed to the storage.
    void RunStored();

private:
    void StartRun(TMikrotikControllerState kind);
    void StopRun(TMikrotikControllerState kind);
    bool RadioConnected() const;
    // The run ends: no longer wanted, the radio (when connected) leaves its
    // display, the tab shows it stopped.
    void StopRadio(TMikrotikControllerState kind, IWorkProgress* progress);
    // Saves the stopped run; with the database out of reach the user waits
    // for it or keeps the run for later.
    void SaveRun(TMikrotikControllerState kind, IWorkProgress* progress);
    bool WaitForDatabase();
    void KeepRunForLater(TMikrotikControllerState kind);
    bool ConfirmMeasurementOnServer() const;
    // Caption back, picture off.
    void ShowStopped(TMikrotikControllerState kind);
    // Also the other button and the name field usable, no run wanted.
    void ShowIdle(TMikrotikControllerState kind);
    // "Ukončit …" on the button of a run under way or waiting, else "Spustit …".
    void ShowButtonCaption(TMikrotikControllerState kind, bool running) const;
    QPushButton* ButtonOf(TMikrotikControllerState kind) const;
    QPushButton* OtherButton(TMikrotikControllerState kind) const;

    TNastaveni& FSettings;
    TWorkerSupervisor& FSupervisor;
    TStatusTimer& FTimer;
    ScanDeviceList& FLiveTable;
    WatchDeviceList& FWatchList;
    TMeasurementTab& FTab;
    QWidget* FMainWindow;
    IRunStorage* FStorage = nullptr;
    TDbOutage* FOutage = nullptr;
    // The kind of the run under way; msConnected when idle.
    TMikrotikControllerState FRunning = msConnected;
    // A start is waiting for the radio.
    bool FStarting = false;
    // A stop is waiting for the radio or saving the run.
    bool FStopping = false;
    // The run of FRunning is stopped and waits for the database.
    bool FWaitsToBeSaved = false;
};
