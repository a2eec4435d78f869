#pragma once

#include "IScriptParser.h"
#include "ISshPrompts.h"
#include "TError.h"
#include "TLinkLock.h"
#include "TMikrotikControllerState.h"
#include "TMikrotikIntefaceInforation.h"
#include "TSshClient.h"
#include "TTelnetClient.h"
#include "core/ScanCycle.h"
#include "profiles/TConsoleLinkKind.h"

#include <QObject>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// The link to the radio: a worker thread that owns one connection to the
// radio's console (Telnet or SSH, as the profile says). It logs in, prepares the wireless interface, runs the
// scan or snooper display, turns every screen into prepared device lines
// (built-in parsers, or the injected script parsers) and hands each cycle to
// the owner.
//
// Threads. Create the controller on the owner's (UI) thread, set the callbacks,
// then Start(). LoginToMikrotik, Logout, StartScan, StartSnoop, Stop and the
// setters run on the owner's thread; the loop runs on its own.
// - A start (band check, its quiet retries, the display command) takes
//   seconds with a slow or refusing radio, so it runs on the loop's thread:
//   RequestStart hands it over and returns at once; StartScan and StartSnoop
//   hand it over and wait for the result processing events. One start at a
//   time; Logout, Stop and Terminate cut the retries short.
// - UpdateDataProcedure runs on the loop's thread after every processed cycle.
// - ErrorProcedure runs on the owner's thread; a message raised on the loop's
//   thread is handed over there and the loop waits for it. So whoever waits
//   for the controller on the owner's thread (a stop, a log-out, shutting it
//   down) must keep processing events; the controller's own waits do.
// - The connection is shared through TLinkLock: the loop holds it for a whole
//   pass, the owner's operations for their whole talk with the radio.
//   Logout() first shuts the socket down, so a loop blocked on a silent radio
//   lets go at once.
// - Needs a Qt event dispatcher on the owner's thread (a QCoreApplication).
class TMikrotikController
{
public:
    using TUpdateDataProcedure = std::function<void(const TScanCycle&)>;
    using TErrorProcedure = std::function<void()>;

    // Null parsers: scripts are unavailable and the built-in parsers do all.
    explicit TMikrotikController(std::unique_ptr<IScriptParser> scanParser = nullptr,
                                 std::unique_ptr<IScriptParser> snooperParser = nullptr);
    // Ends the loop (processing events while it winds down) and closes the link.
    ~TMikrotikController();
    TMikrotikController(const TMikrotikController&) = delete;
    TMikrotikController& operator=(const TMikrotikController&) = delete;

    // Starts the loop thread; a controller runs it once.
    void Start();
    // Asks the loop to end; IsRunnign() turns false when it has.
    void Terminate();

    // What carries the console from the next log-in on (Telnet until set);
    // keyFile: SSH only, empty logs in with the password.
    void SetConsoleLink(TConsoleLinkKind kind, const QString& keyFile = QString());
    // Answers the SSH link's questions on the owner's thread; null refuses
    // every unknown host key and asks no passphrase. Must outlive the controller.
    void SetSshPrompts(ISshPrompts* prompts);
    void LoginToMikrotik(const QString& aIP, const QString& aPort, const QString& aLogin,
                         const QString& aPassword, const QString& aScanSnoopInterface,
                         const QString& aCountry);
    void Logout();
    // Only from msConnected; false when the band or range check failed, or
    // another start is under way. Waits for the loop, processing events.
    bool StartScan(const QString& Band, const QString& FreqRange, bool ShowErrors);
    bool StartSnoop(const QString& Band, const QString& FreqRange, bool ShowErrors);
    // Hands a start of the scan (msScan) or snooper (msSnoop) display to the
    // loop and returns at once; false when a start is already under way.
    bool RequestStart(TMikrotikControllerState mode, const QString& Band, const QString& FreqRange,
                      bool ShowErrors);
    // A requested start has not finished yet.
    bool StartInProgress() const;
    // Leaves the display; wins over a start requested before it.
    void Stop();
    bool CheckFreqBand(const QString& ActInterface, const QString& Band, const QString& FreqRange,
                       bool ShowErrors);

    TMikrotikControllerState ActualState() const;
    bool IsRunnign() const;
    TError Error() const;
    QStringList PreparedRlanList() const;

    TUpdateDataProcedure UpdateDataProcedure() const;
    void SetUpdateDataProcedure(TUpdateDataProcedure procedure);
    TErrorProcedure ErrorProcedure() const;
    void SetErrorProcedure(TErrorProcedure procedure);
    bool DoBandAndFreqControl() const;
    void SetDoBandAndFreqControl(bool value);
    int32_t RescanCount() const;
    void SetRescanCount(int32_t value);
    bool LogDataToFile() const;
    // Turning it on writes a header and what was received so far.
    void SetLogDataToFile(bool value);
    bool UseParsingScripts() const;
    void SetUseParsingScripts(bool value);
    QString ScanParserScript() const;
    void SetScanParserScript(const QString& script);
    QString SnooperParserScript() const;
    void SetSnooperParserScript(const QString& script);
    bool DisableConnectionBreakUpControl() const;
    void SetDisableConnectionBreakUpControl(bool value);

private:
    using TBuiltInParser = void (*)(const QStringList&, TSectionBegins&, QStringList&);

    // Shared with a waiting StartScan, so that it outlives a controller freed
    // while the owner processes events (the start then counts as failed).
    struct TStartOutcome
    {
        std::atomic<bool> Done { false };
        std::atomic<bool> Started { false };
    };
    struct TStartRequest
    {
        TMikrotikControllerState Mode = msScan;
        QString Band;
        QString FreqRange;
        bool ShowErrors = false;
    };

    void Execute();
    void ExecutePass();
    void ConnectAndLogin();
    void SetupInterface();
    bool StartAndWait(TMikrotikControllerState mode, const QString& Band, const QString& FreqRange,
                      bool ShowErrors);
    std::shared_ptr<TStartOutcome> QueueStart(const TStartRequest& request);
    // On the loop's thread, under FLinkCS: the start that waits, if any.
    bool RunRequestedStart();
    void FinishStart(bool started);
    // Under FMyCS: the start's waiting owner learns its outcome.
    void EndStart(bool started);
    // A requested start that has not begun never does; one under way makes
    // no further attempts.
    void WithdrawStart();
    bool StartDisplay(TMikrotikControllerState mode, const QString& Band, const QString& FreqRange,
                      bool ShowErrors);
    // Sleeps before a quiet retry; false when a log-out or the end cut it short.
    bool PauseBeforeRetry();
    QString DisplayCommand(TMikrotikControllerState mode) const;
    void GetMikrotikData();
    void ProcessMikrotikData();
    void ProcessCycle(bool logging);
    void ParseCycle(IScriptParser* parser, TBuiltInParser builtIn);
    void SwitchSnooperToStations(bool logging);
    void ResetMeasurement();
    bool CheckConnection(bool keepAlive);
    void ClearReceiveLog();
    QString ReceiveAnswer(const QString& terminator);
    void SetError(
        bool show, TMsgDlgType type, const QString& text, TLinkRefusal refusal = TLinkRefusal::None);
    QString TrTextOnOwnerThread(const QString& text);
    QString TrFormatOnOwnerThread(const QString& format, const QVariantList& arguments);
    // Why the link could not be opened, in the user's language; empty when the link has no words for it.
    QString LinkFailureText();
    // Runs question on the owner's thread and waits for its answer.
    template <class T>
    T AskOnOwnerThread(const std::function<T()>& question);
    void AbortLinks();
    ISshPrompts* SshPrompts() const;
    void LogToFile(const QString& text, bool header = false);
    // Under FLinkCS.
    TConsoleLinkKind LinkKind() const;
    void SetActualState(TMikrotikControllerState state);
    bool Terminated() const;

    // Lives on the owner's thread: the target of hand-overs from the loop.
    QObject FOwnerContext;
    mutable TLinkLock FLinkCS;
    mutable std::mutex FMyCS;
    mutable std::mutex FScriptCS;
    std::condition_variable FWakeUp;
    std::thread FThread;

    // Under FLinkCS: both carriers, and the one the profile chose.
    TTelnetClient FTelnetLink;
    TSshClient FSshLink;
    TConsoleLink* FLink = &FTelnetLink;
    QStringList FTelnetResultList;
    // When the terminator of the screen in FTelnetResultList arrived.
    TMonotonicMs FScreenArrival = 0;
    QStringList FPreparedRlanList;
    TMikrotikIntefaceInforation FScanSnoopInterface;
    QString FIP;
    QString FPort = QStringLiteral("22");
    QString FLogin;
    QString FPassword;

    // Under FMyCS.
    ISshPrompts* FSshPrompts = nullptr;
    bool FIsRunnig = false;
    bool FTerminated = false;
    TMikrotikControllerState FActualState = msUnknown;
    TUpdateDataProcedure FUpdateDataProcedure;
    TErrorProcedure FErrorProcedure;
    TError FError;
    bool FDoBandAndFreqControl = true;
    int32_t FRescanCount = 17;
    bool FDisableConnectionBreakUpControl = false;
    bool FLogDataToFile = false;
    bool FUseParsingScripts = false;
    std::optional<TStartRequest> FStartRequest;
    std::shared_ptr<TStartOutcome> FStartOutcome;
    bool FStartCancelled = false;

    // Under FScriptCS.
    std::unique_ptr<IScriptParser> FScanParser;
    std::unique_ptr<IScriptParser> FSnooperParser;
};
