/*
 * Drives one radio over a Telnet or SSH console from a worker thread. Each pass of Execute holds
 * the link lock and, depending on the state, runs a queued start, logs in and sets up the
 * interface, reads and parses one scan or snooper screen for the update callback, or sends a
 * keep-alive. The owner's thread calls LoginToMikrotik, the starts, Stop and Logout; a start is
 * queued with a shared outcome that the loop fills. FMyCS guards flags and state and wakes the
 * loop. Messages, translations and SSH questions go to the owner's thread and are waited for.
 */
#include "TMikrotikController.h"

#include "ConsoleArgument.h"
#include "ScanOutputParsers.h"
#include "SocketErrors.h"
#include "TTelnetLog.h"
#include "TerminalCodes.h"
#include "core/TextLines.h"
#include "profiles/BandLists.h"
#include "core/ProgramFolder.h"
#include "core/Translation.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>

namespace {

// Receive timeout for every answer; the drain before the band check lowers it to kDrainTimeout and
// restores it afterwards.
constexpr int kReceiveTimeout = 5000;
constexpr int kDrainTimeout = 1000;
// Quiet starts (ShowErrors false) repeat a refused band check up to this many more times, with a
// kRetryPause before each.
constexpr int kQuietRetries = 4;
// Pause between loop passes; a queued start or termination cuts it short.
constexpr auto kPassPause = std::chrono::milliseconds(100);
constexpr auto kRetryPause = std::chrono::milliseconds(1000);

// True when any line holds any of the texts; used to spot the radio's refusal phrases in a
// command's answer.
bool AnyLineContains(const QStringList& lines, std::initializer_list<const char*> texts)
{
    for (const QString& line : lines)
        for (const char* text : texts)
            if (line.contains(QLatin1String(text)))
                return true;
    return false;
}

} // namespace

TMikrotikController::TMikrotikController(std::unique_ptr<IScriptParser> scanParser,
                                         std::unique_ptr<IScriptParser> snooperParser)
    : FScanParser(std::move(scanParser))
    , FSnooperParser(std::move(snooperParser))
{
    // Both links get the timeout because SetConsoleLink may switch to either one later.
    FTelnetLink.SetTimeout(kReceiveTimeout);
    FSshLink.SetTimeout(kReceiveTimeout);
    FSshLink.SetKnownHostsFile(ProgramPath(QStringLiteral("known_hosts")));
    // The callbacks run on the link's thread during Open and are handed to the owner's thread;
    // with no prompts set, a new host key is refused and no passphrase is given.
    FSshLink.SetQuestions(
        [this](const QString& host, const QString& fingerprint) {
            return AskOnOwnerThread<bool>([&] {
                ISshPrompts* prompts = SshPrompts();
                return prompts && prompts->TrustNewHostKey(host, fingerprint);
            });
        },
        [this](const QString& keyFile, bool retry) {
            return AskOnOwnerThread<std::optional<QString>>([&]() -> std::optional<QString> {
                ISshPrompts* prompts = SshPrompts();
                return prompts ? prompts->KeyPassphrase(keyFile, retry) : std::nullopt;
            });
        });
    // Mode is not taken from the profile: it is set here once and sent by SetupInterface.
    FScanSnoopInterface.Init();
    FScanSnoopInterface.Mode = QStringLiteral("nstreme-dual-slave");
    SetActualState(msDisconnected);
}

TMikrotikController::~TMikrotikController()
{
    // Terminate ends the loop after its pass, and AbortLinks frees a pass that is blocked on a
    // silent radio.
    Terminate();
    AbortLinks();
    // On the owner's thread, events are processed while the loop finishes, because the loop may be
    // blocked handing a message or question to this thread; joining at once could deadlock.
    if (QThread::currentThread() == FOwnerContext.thread()) {
        while (IsRunnign()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (FThread.joinable())
        FThread.join();
    // Releases any outcome still pending and marks it not started.
    FinishStart(false);
    FLink->Close();
}

void TMikrotikController::Start()
{
    // While the thread object is joinable, even after the loop has ended, Start does nothing.
    if (FThread.joinable())
        return;
    {
        const std::lock_guard lock(FMyCS);
        // Marked running before the thread starts, so IsRunnign is true as soon as Start returns.
        FIsRunnig = true;
    }
    FThread = std::thread(&TMikrotikController::Execute, this);
}

void TMikrotikController::Terminate()
{
    {
        const std::lock_guard lock(FMyCS);
        FTerminated = true;
    }
    // Wakes the loop's pause so it sees the flag without waiting out kPassPause.
    FWakeUp.notify_all();
}

bool TMikrotikController::Terminated() const
{
    const std::lock_guard lock(FMyCS);
    return FTerminated;
}

void TMikrotikController::Execute()
{
    // The guard clears the running flag however Execute leaves, an exception included;
    // StartAndWait and the destructor wait on that flag.
    struct RunningMark
    {
        TMikrotikController& owner;
        ~RunningMark()
        {
            const std::lock_guard lock(owner.FMyCS);
            owner.FIsRunnig = false;
        }
    } runningMark { *this };

    while (!Terminated()) {
        try {
            ExecutePass();
        } catch (...) {
            SetError(true, mtError,
                     TrTextOnOwnerThread(QStringLiteral("Neznámá chyba v metodě \"Execute\" vlákna Mikrotiku!")));
        }
        std::unique_lock lock(FMyCS);
        // Waits kPassPause between passes; termination or a queued start cuts the wait short, so a
        // start runs promptly.
        FWakeUp.wait_for(lock, kPassPause, [this] { return FTerminated || FStartRequest.has_value(); });
    }
}

void TMikrotikController::ExecutePass()
{
    // The whole pass holds the link lock, so owner-thread calls that talk to the radio wait until
    // it ends.
    const std::lock_guard link(FLinkCS);
    // A queued start takes the whole pass; the work chosen by state resumes on the next pass.
    if (RunRequestedStart())
        return;
    switch (ActualState()) {
    case msConnecting:
        ConnectAndLogin();
        break;
    case msScan:
    case msSnoop:
        GetMikrotikData();
        // After the read, a broken link ends in Logout instead of parsing whatever partial screen
        // came.
        if (CheckConnection(false))
            ProcessMikrotikData();
        else
            Logout();
        break;
    default:
        // In any other state a keep-alive CR LF is sent; an error that counts as broken logs out.
        if (!CheckConnection(true))
            Logout();
        break;
    }
}

void TMikrotikController::ConnectAndLogin()
{
    FTelnetLink.SetTerminalType("dumb");
    // Appends fixed console log-in options after "+" to the user name.
    if (!FLink->Open(FLogin + QStringLiteral("+tc300w300h"), FPassword)) {
        // A refused host key or log-in says why in the status bar; the owner
        // decides whether a refusal is worth a box and another attempt.
        if (const QString why = LinkFailureText(); !why.isEmpty())
            SetError(false, mtError, why, FLink->LastRefusal());
        SetActualState(msDisconnected);
        return;
    }
    // The first "> " must arrive with text before it; otherwise the log-in is treated as failed
    // and the link is closed.
    if (!FLink->WaitFor(QStringLiteral("> "))) {
        FLink->Close();
        SetActualState(msDisconnected);
        return;
    }
    SetupInterface();
    // The set-up may have found the link broken and logged out.
    if (ActualState() == msConnecting)
        SetActualState(msConnected);
}

void TMikrotikController::SetupInterface()
{
    // ClearReceiveLog also checks the link and may log out, which changes the state that
    // ConnectAndLogin tests afterwards.
    ClearReceiveLog();
    const QString name = FScanSnoopInterface.Name;
    // A blank interface name skips the set-up, because the commands would have no target.
    if (name.trimmed().isEmpty())
        return;
    const QString wirelessPrompt = QStringLiteral("wireless> ");
    FLink->Send(QStringLiteral("/interface wireless") + kCrLf);
    // Each command must be answered by the wireless prompt. The first one that is not answered
    // stops the rest, and the console is still returned to its root.
    if (!FLink->WaitFor(wirelessPrompt))
        return;
    // The name goes in unquoted and the country quoted, which is why LoginToMikrotik checks them
    // without and with blanks allowed.
    const QString commands[] = {
        QStringLiteral("set %1 scan-list=default").arg(name),
        QStringLiteral("set %1  country=\"%2\"").arg(name, FScanSnoopInterface.Country),
        QStringLiteral("set %1  mode=\"%2\"").arg(name, FScanSnoopInterface.Mode),
        QStringLiteral("snooper set multiple-channels=\"yes\""),
        QStringLiteral("snooper set channel-time=\"40ms\""),
        QStringLiteral("set %1 frequency-mode=\"superchannel\"").arg(name),
    };
    for (const QString& command : commands) {
        FLink->Send(command + kCrLf);
        if (!FLink->WaitFor(wirelessPrompt))
            break;
    }
    // Returns to the root menu so that later full-path commands and waits for " > " match.
    FLink->Send(QStringLiteral("/") + kCrLf);
    FLink->WaitFor(QStringLiteral(" > "));
}

void TMikrotikController::LoginToMikrotik(const QString& aIP, const QString& aPort, const QString& aLogin,
                                          const QString& aPassword, const QString& aScanSnoopInterface,
                                          const QString& aCountry)
{
    // Only stores the profile and sets msConnecting; the loop's next pass does the connecting.
    const std::lock_guard link(FLinkCS);
    // Ignored unless disconnected, so a second log-in cannot replace the target of a live link.
    if (ActualState() != msDisconnected)
        return;
    // Both go into console commands; a character that could end the argument
    // would let a profile run commands of its own on the radio.
    if (!AreSafeInterfaceAndCountry(aScanSnoopInterface, aCountry)) {
        SetError(true, mtError, RefusedInterfaceOrCountryText());
        return;
    }
    FIP = aIP;
    FPort = aPort;
    FScanSnoopInterface.Name = aScanSnoopInterface.trimmed();
    FScanSnoopInterface.Country = aCountry;
    FLogin = aLogin;
    FPassword = aPassword;
    FLink->SetTarget(FIP, FPort);
    SetActualState(msConnecting);
}

void TMikrotikController::Logout()
{
    {
        const std::lock_guard lock(FMyCS);
        // Cancels a start's retry pause, so a start under way gives up and the link lock comes
        // free.
        FStartCancelled = true;
    }
    FWakeUp.notify_all();
    // Wakes a loop that waits for a silent radio, so the lock comes free.
    AbortLinks();
    const std::lock_guard link(FLinkCS);
    if (ActualState() > msDisconnected)
        FLink->Close();
    // The last screen's device lines are dropped, so PreparedRlanList returns nothing after a
    // log-out.
    FPreparedRlanList.clear();
    SetActualState(msDisconnected);
}

bool TMikrotikController::StartScan(const QString& Band, const QString& FreqRange, bool ShowErrors)
{
    return StartAndWait(msScan, Band, FreqRange, ShowErrors);
}

bool TMikrotikController::StartSnoop(const QString& Band, const QString& FreqRange, bool ShowErrors)
{
    return StartAndWait(msSnoop, Band, FreqRange, ShowErrors);
}

bool TMikrotikController::StartAndWait(TMikrotikControllerState mode, const QString& Band,
                                       const QString& FreqRange, bool ShowErrors)
{
    // Without a loop there is no other thread to talk to the radio.
    if (!IsRunnign()) {
        const std::lock_guard link(FLinkCS);
        // Without a loop the start runs right here on the caller's thread, under the link lock.
        return StartDisplay(mode, Band, FreqRange, ShowErrors);
    }
    // nullptr means the mode is neither scan nor snoop, another start is pending, or the
    // controller is terminating.
    const std::shared_ptr<TStartOutcome> outcome = QueueStart({ mode, Band, FreqRange, ShowErrors });
    if (!outcome)
        return false;
    // The events processed here may free the controller: only the outcome is used.
    while (!outcome->Done) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return outcome->Started;
}

bool TMikrotikController::RequestStart(TMikrotikControllerState mode, const QString& Band,
                                       const QString& FreqRange, bool ShowErrors)
{
    // Queues a start without waiting; its result is not returned, but StartInProgress shows when
    // it is over.
    return QueueStart({ mode, Band, FreqRange, ShowErrors }) != nullptr;
}

std::shared_ptr<TMikrotikController::TStartOutcome>
TMikrotikController::QueueStart(const TStartRequest& request)
{
    if (request.Mode != msScan && request.Mode != msSnoop)
        return nullptr;
    std::shared_ptr<TStartOutcome> outcome;
    {
        const std::lock_guard lock(FMyCS);
        // Only one start at a time: FStartOutcome stays set until the loop or WithdrawStart ends
        // it.
        if (FStartOutcome || FTerminated)
            return nullptr;
        outcome = std::make_shared<TStartOutcome>();
        FStartOutcome = outcome;
        FStartRequest = request;
        // A new request clears an earlier cancel so that its retries are not cut short.
        FStartCancelled = false;
    }
    FWakeUp.notify_all();
    return outcome;
}

bool TMikrotikController::StartInProgress() const
{
    const std::lock_guard lock(FMyCS);
    return FStartOutcome != nullptr;
}

bool TMikrotikController::RunRequestedStart()
{
    std::optional<TStartRequest> request;
    {
        const std::lock_guard lock(FMyCS);
        // Swapping leaves FStartRequest empty, so WithdrawStart no longer sees the request as
        // waiting and lets it finish.
        request.swap(FStartRequest);
    }
    if (!request)
        return false;
    // The waiting owner learns the end also when the start throws.
    struct TFinish
    {
        TMikrotikController& Owner;
        bool Started = false;
        ~TFinish() { Owner.FinishStart(Started); }
    } finish { *this };
    finish.Started = StartDisplay(request->Mode, request->Band, request->FreqRange, request->ShowErrors);
    return true;
}

void TMikrotikController::FinishStart(bool started)
{
    const std::lock_guard lock(FMyCS);
    EndStart(started);
}

void TMikrotikController::EndStart(bool started)
{
    // Callers hold FMyCS.
    FStartRequest.reset();
    if (!FStartOutcome)
        return;
    FStartOutcome->Started = started;
    FStartOutcome->Done = true;
    // Released after filling, so the outcome lives on only in the waiting owner and a later
    // QueueStart can succeed.
    FStartOutcome.reset();
}

void TMikrotikController::WithdrawStart()
{
    {
        const std::lock_guard lock(FMyCS);
        FStartCancelled = true;
        // Not yet taken by the loop: it never begins.
        if (FStartRequest)
            EndStart(false);
    }
    FWakeUp.notify_all();
}

bool TMikrotikController::PauseBeforeRetry()
{
    std::unique_lock lock(FMyCS);
    // True when the whole pause passed; false when termination or a cancelled start woke it, which
    // ends the retries in StartDisplay.
    return !FWakeUp.wait_for(lock, kRetryPause, [this] { return FTerminated || FStartCancelled; });
}

QString TMikrotikController::DisplayCommand(TMikrotikControllerState mode) const
{
    const QString format = mode == msScan ? QStringLiteral("/interface wireless scan %1\r\n")
                                          : QStringLiteral("/interface wireless snooper snoop %1\r\n");
    // Uses the interface name checked in LoginToMikrotik.
    return format.arg(FScanSnoopInterface.Name);
}

bool TMikrotikController::StartDisplay(TMikrotikControllerState mode, const QString& Band,
                                       const QString& FreqRange, bool ShowErrors)
{
    // Both callers, RunRequestedStart's pass and StartAndWait, already hold this lock, so it is
    // taken nested here.
    const std::lock_guard link(FLinkCS);
    // A start works only after a finished log-in; during a display or while connecting it fails at
    // once.
    if (ActualState() != msConnected)
        return false;
    const bool scan = mode == msScan;
    // Range lists carry a description after the value.
    const QString range = ScanListOfRangeItem(FreqRange);
    FScanSnoopInterface.ClearBegings();
    SetError(false, mtCustom,
             TrTextOnOwnerThread(scan ? QStringLiteral("Pokouším se spustit scan...")
                                      : QStringLiteral("Pokouším se spustit snooper ...")));
    bool accepted = CheckFreqBand(FScanSnoopInterface.Name, Band, range, ShowErrors);
    // Retries happen only for quiet starts: if every check is refused there are up to five checks
    // and four one-second pauses, fewer if a stop or termination cuts a pause short.
    for (int attempt = 1; !accepted && !ShowErrors && attempt <= kQuietRetries && PauseBeforeRetry();
         ++attempt) {
        SetError(false, mtCustom,
                 TrTextOnOwnerThread(QStringLiteral("Pokus ")) + QString::number(attempt)
                     + QStringLiteral(" ..."));
        accepted = CheckFreqBand(FScanSnoopInterface.Name, Band, range, ShowErrors);
    }
    if (!accepted)
        return false;
    SetError(false, mtCustom,
             TrTextOnOwnerThread(scan ? QStringLiteral("Spouštím scan...")
                                      : QStringLiteral("Spouštím snooper ...")));
    // The display command is sent without waiting for an answer; the loop's next pass reads its
    // first screen.
    FLink->Send(DisplayCommand(mode));
    SetActualState(mode);
    return true;
}

QString TMikrotikController::ReceiveAnswer(const QString& terminator)
{
    // Terminal codes are stripped before anything parses the answer; a timeout gives empty text.
    return StripTerminalCodes(FLink->RecvTerminated(terminator));
}

bool TMikrotikController::CheckFreqBand(const QString& ActInterface, const QString& Band,
                                        const QString& FreqRange, bool ShowErrors)
{
    // With the check switched off, every band and range counts as accepted and nothing is sent.
    if (!DoBandAndFreqControl())
        return true;
    const std::lock_guard link(FLinkCS);
    bool result = false;
    // While this is set, CheckConnection sends no keep-alive CR LF.
    SetDisableConnectionBreakUpControl(true);
    ClearReceiveLog();
    // Swallow the prompts the keep-alive lines left behind.
    FLink->SetTimeout(kDrainTimeout);
    // Loops while each prompt arrives with text before it; a bare prompt or the one-second timeout
    // ends the drain.
    while (FLink->WaitFor(QStringLiteral(" > "))) {
    }
    FLink->SetTimeout(kReceiveTimeout);
    const bool logging = LogDataToFile();
    if (logging)
        LogToFile(QStringLiteral("Provadim kontrolu pasma ..."));

    // The socket's error text follows as a note; usually there is none.
    const auto report = [&](const QString& text) {
        SetError(ShowErrors, mtError, TrTextOnOwnerThread(text));
        if (const QString socketError = FLink->LastErrorDesc(); !socketError.isEmpty())
            SetError(false, mtCustom, socketError);
    };
    const auto reportBand = [&] { report(QStringLiteral("Karta nepodporuje toto pásmo!")); };
    const auto reportRange = [&] { report(QStringLiteral("Rozsah frekvencí není správně zadán!")); };
    QStringList answers;
    FLink->Send(QStringLiteral("/interface wireless set %1 scan-list=\"default\"\r\n").arg(ActInterface));
    if (FLink->WaitFor(QStringLiteral(" > "))) {
        // Accepted once the console answers; the band and range steps below can still refuse.
        result = true;
        // A value that could leave its quotes is refused unsent.
        bool bandRefused = !IsSafeConsoleValue(Band, false);
        if (!bandRefused) {
            FLink->Send(QStringLiteral("/interface wireless set %1 band=\"%2\"\r\n").arg(ActInterface, Band));
            const QStringList answer = SplitTextLines(ReceiveAnswer(QStringLiteral(" > ")));
            answers += answer;
            // The band is refused by text in the radio's answer, not by an error code.
            bandRefused = AnyLineContains(answer, { "bad band and/or channel" });
        }
        if (bandRefused) {
            result = false;
            reportBand();
        } else if (!FreqRange.isEmpty()) {
            bool rangeRefused = !IsSafeConsoleValue(FreqRange, false);
            if (!rangeRefused) {
                FLink->Send(
                    QStringLiteral("/interface wireless set %1 scan-list=\"%2\"\r\n").arg(ActInterface, FreqRange));
                const QStringList answer = SplitTextLines(ReceiveAnswer(QStringLiteral(" > ")));
                answers += answer;
                rangeRefused = AnyLineContains(answer, { "range bad", "does not include supported channels" });
            }
            if (rangeRefused) {
                result = false;
                reportRange();
            }
        } else {
            // No range chosen: said so, but the run starts on the default scan list.
            reportRange();
        }
    }
    FTelnetResultList.clear();
    // Restored on every path, because nothing returns early between setting it and here.
    SetDisableConnectionBreakUpControl(false);
    if (logging) {
        LogToFile(JoinTextLines(answers));
        LogToFile(QStringLiteral("Kontrola pasma skoncena ..."));
    }
    return result;
}

void TMikrotikController::Stop()
{
    // A start requested before the stop (the owner restoring a run) must not
    // enter the display after it: one still waiting is withdrawn, one under
    // way skips its retries and is waited for, and its display left below.
    WithdrawStart();
    // Waits for a start under way, which holds the link lock for its pass, so the state read below
    // is final.
    const std::lock_guard link(FLinkCS);
    const TMikrotikControllerState state = ActualState();
    if (state == msScan || state == msSnoop) {
        // q leaves the display on the radio; the answer is not waited for, and the ClearReceiveLog
        // below drops it when it purges pending bytes.
        FLink->Send(QStringLiteral("q") + kCrLf);
        ClearReceiveLog();
        // ClearReceiveLog may have logged out, so the state goes back to connected only if it did
        // not.
        if (ActualState() == state)
            SetActualState(msConnected);
    } else if (state <= msDisconnected) {
        // At or below msDisconnected only the old device lines are dropped.
        FPreparedRlanList.clear();
    }
}

void TMikrotikController::GetMikrotikData()
{
    const bool logging = LogDataToFile();
    if (logging)
        LogToFile(QStringLiteral("GetMikrotikData ----- [begin]"));
    FTelnetResultList.clear();
    QString text;
    if (ActualState() == msScan) {
        // A scan screen is read up to the "pause]" that closes it; a snooper screen up to
        // "networks" and then to the next "]".
        text = ReceiveAnswer(QStringLiteral("pause]"));
    } else {
        text = ReceiveAnswer(QStringLiteral("networks"));
        // A screen that did not come in time is not waited for twice.
        if (FLink->LastError() == 0)
            text += ReceiveAnswer(QStringLiteral("]"));
    }
    // Stamped when the read ends, and passed with the lines to the update callback.
    FScreenArrival = MonotonicNowMs();
    FTelnetResultList = SplitTextLines(text);
    if (!logging)
        return;
    if (FTelnetResultList.isEmpty()) {
        LogToFile(QStringLiteral("TelnetResultList neobsahuje zadna data ..."));
    } else {
        LogToFile(QStringLiteral("TelnetResultList ma [%1] radku ...").arg(FTelnetResultList.size()));
        LogToFile(QStringLiteral("===[begin]"));
        LogToFile(JoinTextLines(FTelnetResultList));
        LogToFile(QStringLiteral("===[end]"));
    }
    LogToFile(QStringLiteral("GetMikrotikData ----- [end]"));
}

void TMikrotikController::ProcessMikrotikData()
{
    const bool logging = LogDataToFile();
    if (logging)
        LogToFile(QStringLiteral("ProcessMikrotikData ----- [begin]"));
    // Cleared first, so an empty read gives an empty list instead of the previous screen.
    FPreparedRlanList.clear();
    if (!FTelnetResultList.isEmpty())
        ProcessCycle(logging);
    if (logging)
        LogToFile(QStringLiteral("ProcessMikrotikData ----- [end]"));
}

void TMikrotikController::ProcessCycle(bool logging)
{
    if (ActualState() == msScan) {
        if (logging)
            LogToFile(QStringLiteral("SCAN\r\nParsuji data z Mikrotiku ..."));
        ParseCycle(FScanParser.get(), &ParseScanOutput);
    } else {
        if (logging)
            LogToFile(QStringLiteral("SNOOPER"));
        // A snooper screen of fewer than two lines is left unprocessed, and the callback is not
        // called.
        if (FTelnetResultList.size() < 2) {
            if (logging)
                LogToFile(QStringLiteral("Mam jen %1 radku v ResultListu .. cekam az budu mit alespon %2 ...")
                              .arg(FTelnetResultList.size())
                              .arg(2));
            return;
        }
        // Without an ADDRESS header the snooper is in another view: "s" switches it, and this
        // screen is dropped.
        if (!JoinTextLines(FTelnetResultList).trimmed().contains(QLatin1String("ADDRESS"))) {
            SwitchSnooperToStations(logging);
            return;
        }
        if (logging)
            LogToFile(QStringLiteral("Parsuji data z Mikrotiku ..."));
        ParseCycle(FSnooperParser.get(), &ParseSnooperOutput);
    }
    const int32_t rescanCount = RescanCount();
    // -1 turns the reset off; e.g. with 50, a screen of 50 or more device lines restarts the
    // display, and those lines are still delivered.
    if (rescanCount != -1 && FPreparedRlanList.size() >= rescanCount)
        ResetMeasurement();
    // Called on the loop's thread with the lines and their arrival time.
    if (const TUpdateDataProcedure procedure = UpdateDataProcedure())
        procedure(TScanCycle { FPreparedRlanList, FScreenArrival });
}

void TMikrotikController::ParseCycle(IScriptParser* parser, TBuiltInParser builtIn)
{
    // A user script runs only when scripts are enabled and its text is not empty; a failed run
    // falls back to the built-in parser on the same lines.
    if (parser && UseParsingScripts()) {
        // Holding FScriptCS keeps the owner's thread from changing the script during the run.
        const std::lock_guard scripts(FScriptCS);
        QString data = JoinTextLines(FTelnetResultList);
        if (!parser->Script().isEmpty() && parser->ParseMikrotikData(data, QString())) {
            FPreparedRlanList = SplitTextLines(data);
            return;
        }
    }
    // Both displays keep their column positions in FScanSnoopInterface.ScanBegins.
    builtIn(FTelnetResultList, FScanSnoopInterface.ScanBegins, FPreparedRlanList);
}

void TMikrotikController::SwitchSnooperToStations(bool logging)
{
    if (logging)
        LogToFile(QStringLiteral("Prepinam SNOOPER do station modu ..."));
    FLink->Send(QStringLiteral("s") + kCrLf);
    // Reads off the answer to the switch so that the next pass begins with the new view's screen.
    QString rest = ReceiveAnswer(QStringLiteral("f frequencies"));
    if (FLink->LastError() == 0)
        rest += ReceiveAnswer(QStringLiteral("]"));
    FTelnetResultList.clear();
    if (logging) {
        LogToFile(QStringLiteral("Zbytek dat po prepnuti do station modu - [begin]"));
        LogToFile(rest);
        LogToFile(QStringLiteral("Zbytek dat po prepnuti do station modu - [end]"));
    }
}

void TMikrotikController::ResetMeasurement()
{
    const bool logging = LogDataToFile();
    if (logging)
        LogToFile(QStringLiteral("Provadim reset mereni ..."));
    // Quits the display and waits for the prompt, then sends the same display command again.
    FLink->Send(QStringLiteral("q") + kCrLf);
    const QString answer = ReceiveAnswer(QStringLiteral(" > "));
    if (logging)
        LogToFile(answer);
    FScanSnoopInterface.ClearBegings();
    const TMikrotikControllerState state = ActualState();
    if (logging)
        LogToFile(state == msScan ? QStringLiteral("Resetuji scan ...") : QStringLiteral("Resetuji snooper ..."));
    FLink->Send(DisplayCommand(state));
    if (logging)
        LogToFile(QStringLiteral("Reset mereni proveden ..."));
}

bool TMikrotikController::CheckConnection(bool keepAlive)
{
    // The keep-alive is skipped while a band check runs.
    if (keepAlive && !DisableConnectionBreakUpControl())
        FLink->Send(kCrLf);
    const int error = FLink->LastError();
    const bool broken = IsBrokenConnectionError(error);
    if (broken && LogDataToFile())
        LogToFile(QStringLiteral("Chyba [%1] -> %2").arg(error).arg(FLink->LastErrorDesc()), true);
    // Purge clears the error, so it must be read before this; the next call starts with no error.
    FLink->Purge();
    return !broken;
}

void TMikrotikController::ClearReceiveLog()
{
    FLink->ClearReceiveLog();
    // Clearing the log is also a point where a broken link is noticed and ends in Logout.
    if (!CheckConnection(false))
        Logout();
}

void TMikrotikController::SetError(bool show, TMsgDlgType type, const QString& text, TLinkRefusal refusal)
{
    TErrorProcedure procedure;
    {
        const std::lock_guard lock(FMyCS);
        FError = TError { show, type, text, refusal };
        // The callback is copied under the lock and called after releasing it, so it can call
        // Error() without deadlocking.
        procedure = FErrorProcedure;
    }
    if (!procedure)
        return;
    // Off the owner's thread the callback runs there, and the calling thread blocks until it
    // returns.
    if (QThread::currentThread() == FOwnerContext.thread())
        procedure();
    else
        QMetaObject::invokeMethod(&FOwnerContext, procedure, Qt::BlockingQueuedConnection);
}

template <class T>
T TMikrotikController::AskOnOwnerThread(const std::function<T()>& question)
{
    if (QThread::currentThread() == FOwnerContext.thread())
        return question();
    // answer is written on the owner's thread before the blocking call returns.
    T answer {};
    // The calling thread waits here, so the destructor on the owner's thread must keep processing
    // events while the loop ends.
    QMetaObject::invokeMethod(&FOwnerContext, [&] { answer = question(); }, Qt::BlockingQueuedConnection);
    return answer;
}

// The translation engine lives on the owner's thread.
QString TMikrotikController::TrTextOnOwnerThread(const QString& text)
{
    return AskOnOwnerThread<QString>([&] { return TrText(text); });
}

QString TMikrotikController::TrFormatOnOwnerThread(const QString& format, const QVariantList& arguments)
{
    return AskOnOwnerThread<QString>([&] { return TrFormat(format, arguments); });
}

QString TMikrotikController::LinkFailureText()
{
    const QString format = FLink->LastErrorFormat();
    // Empty when the carrier gave no words of its own; ConnectAndLogin then reports nothing.
    return format.isEmpty() ? QString() : TrFormatOnOwnerThread(format, FLink->LastErrorArguments());
}

void TMikrotikController::AbortLinks()
{
    FTelnetLink.Abort();
    FSshLink.Abort();
}

void TMikrotikController::SetConsoleLink(TConsoleLinkKind kind, const QString& keyFile)
{
    const std::lock_guard link(FLinkCS);
    // Switching carriers closes the old one; choosing the current one keeps it open.
    TConsoleLink* chosen = kind == TConsoleLinkKind::Ssh ? static_cast<TConsoleLink*>(&FSshLink) : &FTelnetLink;
    if (chosen != FLink)
        FLink->Close();
    FLink = chosen;
    // The key file is passed on whichever carrier is chosen.
    FSshLink.SetKeyFile(keyFile);
}

void TMikrotikController::SetSshPrompts(ISshPrompts* prompts)
{
    const std::lock_guard lock(FMyCS);
    FSshPrompts = prompts;
}

// The question itself is asked without the lock: its window lets the owner's
// thread run on, and that takes the lock.
ISshPrompts* TMikrotikController::SshPrompts() const
{
    const std::lock_guard lock(FMyCS);
    return FSshPrompts;
}

void TMikrotikController::LogToFile(const QString& text, bool header)
{
    // The password and the carrier kind go to the log along with the text.
    TTelnetLog::Append(text, header, FPassword, LinkKind());
}

TConsoleLinkKind TMikrotikController::LinkKind() const
{
    return FLink == &FSshLink ? TConsoleLinkKind::Ssh : TConsoleLinkKind::Telnet;
}

TMikrotikControllerState TMikrotikController::ActualState() const
{
    const std::lock_guard lock(FMyCS);
    return FActualState;
}

void TMikrotikController::SetActualState(TMikrotikControllerState state)
{
    const std::lock_guard lock(FMyCS);
    FActualState = state;
}

bool TMikrotikController::IsRunnign() const
{
    const std::lock_guard lock(FMyCS);
    return FIsRunnig;
}

TError TMikrotikController::Error() const
{
    const std::lock_guard lock(FMyCS);
    return FError;
}

QStringList TMikrotikController::PreparedRlanList() const
{
    const std::lock_guard link(FLinkCS);
    // Takes the link lock because the loop fills this list during its pass, so the owner gets a
    // copy of a complete screen.
    return FPreparedRlanList;
}

TMikrotikController::TUpdateDataProcedure TMikrotikController::UpdateDataProcedure() const
{
    const std::lock_guard lock(FMyCS);
    return FUpdateDataProcedure;
}

void TMikrotikController::SetUpdateDataProcedure(TUpdateDataProcedure procedure)
{
    const std::lock_guard lock(FMyCS);
    FUpdateDataProcedure = std::move(procedure);
}

TMikrotikController::TErrorProcedure TMikrotikController::ErrorProcedure() const
{
    const std::lock_guard lock(FMyCS);
    return FErrorProcedure;
}

void TMikrotikController::SetErrorProcedure(TErrorProcedure procedure)
{
    const std::lock_guard lock(FMyCS);
    FErrorProcedure = std::move(procedure);
}

bool TMikrotikController::DoBandAndFreqControl() const
{
    const std::lock_guard lock(FMyCS);
    return FDoBandAndFreqControl;
}

void TMikrotikController::SetDoBandAndFreqControl(bool value)
{
    const std::lock_guard lock(FMyCS);
    FDoBandAndFreqControl = value;
}

int32_t TMikrotikController::RescanCount() const
{
    const std::lock_guard lock(FMyCS);
    return FRescanCount;
}

void TMikrotikController::SetRescanCount(int32_t value)
{
    const std::lock_guard lock(FMyCS);
    FRescanCount = value;
}

bool TMikrotikController::LogDataToFile() const
{
    const std::lock_guard lock(FMyCS);
    return FLogDataToFile;
}

void TMikrotikController::SetLogDataToFile(bool value)
{
    {
        const std::lock_guard lock(FMyCS);
        FLogDataToFile = value;
    }
    // Switching logging on also writes out what was received so far.
    if (!value)
        return;
    const std::lock_guard link(FLinkCS);
    // Written under the link lock so the loop cannot add to the receive log meanwhile.
    TTelnetLog::Append(StripTerminalCodes(FLink->ReceiveLog()), true, FPassword, LinkKind());
    FLink->ClearReceiveLog();
}

bool TMikrotikController::UseParsingScripts() const
{
    const std::lock_guard lock(FMyCS);
    return FUseParsingScripts;
}

void TMikrotikController::SetUseParsingScripts(bool value)
{
    const std::lock_guard lock(FMyCS);
    FUseParsingScripts = value;
}

QString TMikrotikController::ScanParserScript() const
{
    const std::lock_guard scripts(FScriptCS);
    return FScanParser ? FScanParser->Script() : QString();
}

void TMikrotikController::SetScanParserScript(const QString& script)
{
    const std::lock_guard scripts(FScriptCS);
    // Without a parser the script is dropped without notice.
    if (FScanParser)
        FScanParser->SetScript(script);
}

QString TMikrotikController::SnooperParserScript() const
{
    const std::lock_guard scripts(FScriptCS);
    return FSnooperParser ? FSnooperParser->Script() : QString();
}

void TMikrotikController::SetSnooperParserScript(const QString& script)
{
    const std::lock_guard scripts(FScriptCS);
    if (FSnooperParser)
        FSnooperParser->SetScript(script);
}

bool TMikrotikController::DisableConnectionBreakUpControl() const
{
    const std::lock_guard lock(FMyCS);
    return FDisableConnectionBreakUpControl;
}

void TMikrotikController::SetDisableConnectionBreakUpControl(bool value)
{
    const std::lock_guard lock(FMyCS);
    FDisableConnectionBreakUpControl = value;
}
