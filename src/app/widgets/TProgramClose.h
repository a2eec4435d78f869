#pragma once

#include <QObject>
#include <functional>

class QWidget;
class TMainDbSync;
class TRecording;
class TRunCoordinator;
class TSession;

// The close of the main window and the program: the status timer off, the
// question while a run is under way, "Ukončování ..." over the dimmed window,
// the workers ended, the settings saved, the close synchronisation and the
// database closed. A close the user takes back, or one that fails, leaves
// the window as it was.
class TProgramClose : public QObject
{
    Q_OBJECT

public:
    TProgramClose(TRecording& recording, TRunCoordinator& runs, TMainDbSync& sync, TSession& session,
        std::function<void()> saveSettings, QWidget* mainWindow);

    // The window's close event: true when the window may close (closed
    // already, or the shutdown ran).
    bool MayClose();
    // The database cannot be opened again: the window closes without
    // questions, exit code 1.
    void EndProgram();
    // SIGTERM, SIGINT or SIGHUP: the shutdown without questions (a run under
    // way stays in the temporary tables for the next start), exit status 0.
    // Work in progress ends first; open questions are dismissed.
    void CloseOnSignal();
    // The start-up asked its questions; a signal meanwhile ended it.
    void StartupEnded() { FStarting = false; }
    bool SignalledAtStart() const { return FSignalledAtStart; }

private:
    // The shutdown; false when the user kept the program running (or it is
    // already under way).
    bool Shutdown();
    // What closing costs while a stopped run waits for the database.
    static QString RunWaitingText();

    TRecording& FRecording;
    TRunCoordinator& FRuns;
    TMainDbSync& FSync;
    TSession& FSession;
    std::function<void()> FSaveSettings;
    QWidget* FMainWindow;
    bool FClosing = false;
    bool FClosed = false;
    bool FStarting = true;
    bool FSignalledAtStart = false;
    // A termination signal: no questions, no synchronisation.
    bool FNoQuestions = false;
};
