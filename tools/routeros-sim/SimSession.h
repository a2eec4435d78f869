#pragma once

#include "SimConsole.h"
#include "SimRadioPath.h"
#include "SimRecorder.h"
#include "SimScenario.h"
#include "SimScreens.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

struct telnet_t;
union telnet_event_t;

// One client of the simulator: Telnet negotiation (server side), the log-in
// dialogue, the command line with echo, and the displays redrawn on the
// scenario's refresh period with the scenario's faults. Or, behind an SSH
// server that runs the simulator as its command, the console on standard
// input and output: the server has checked the log-in, the name (with its
// console options) comes from it and the window size from the terminal.
class SimSession
{
public:
    SimSession(int socket, const SimScenario& scenario, SimRecorder& recorder);
    struct TStdio
    {
        int Input = 0;
        int Output = 1;
        QString Login;
    };
    SimSession(const TStdio& stdio, const SimScenario& scenario, SimRecorder& recorder);
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // Serves the client until it leaves, a drop fault or Abort().
    void Run();
    // Any thread: ends Run() soon.
    void Abort();
    bool Finished() const;

private:
    using Clock = std::chrono::steady_clock;
    enum class Stage { Login, Password, Command, Display };

    static void OnTelnetEvent(telnet_t* telnet, telnet_event_t* event, void* self);
    void HandleEvent(telnet_event_t* event);
    void StartTelnet();
    void StartLoggedIn(const QString& login);
    ssize_t ReadInput(char* buffer, size_t size);
    void WriteRaw(const char* data, size_t size);
    void Write(const QByteArray& bytes);
    void Write(const QString& text);
    void Receive(const char* data, size_t size);
    void TypeChar(char c);
    void LineEntered();
    void PressKey(char key);
    void FinishLogin();
    void FailLogin();
    void OpenDisplay(SimView view);
    void Tick();
    void Redraw(bool firstDraw);
    double DisplaySecond() const;
    std::vector<SimRow> VisibleRows(double second);
    // The first fault of the kind due at second; once marks it fired.
    const SimFault* DueFault(SimFaultKind kind, double second, bool once);
    QByteArray Garbage(double second) const;
    void Close();

    const SimScenario& FScenario;
    SimRecorder& FRecorder;
    SimRadioPath FRadioPath;
    SimConsole FConsole;
    // The socket, or standard input; -1 once closed.
    int FSocket;
    // The socket, or standard output.
    int FOutput;
    const bool FTelnetFraming;
    QString FStdioLogin;
    mutable std::mutex FSocketLock;
    telnet_t* FTelnet = nullptr;
    std::atomic<bool> FAborted { false };
    std::atomic<bool> FFinished { false };

    Stage FStage = Stage::Login;
    QByteArray FLine;
    bool FLastWasCr = false;
    QString FLogin;
    QString FUser;
    SimTerminal FWindow;
    SimTerminal FTerminal;
    int FFailedLogins = 0;

    std::optional<SimView> FView;
    std::optional<Clock::time_point> FClockStart;
    Clock::time_point FNextDraw;
    std::vector<const SimDevice*> FSeen;
    std::set<size_t> FFiredFaults;
};
