/*
 * Controls the life of one instrument worker on the UI thread. Create builds the worker through
 * NewWorker and opens its source. Tick runs once per status tick and reconnects or replaces a
 * worker that has lost its source. Destroy ends the worker while events keep being processed. The
 * subclasses supply the worker kind, setup text, texts, exist flag and value reading;
 * FWasConnected and FReconnectCounter keep their state from one tick to the next.
 */
#include "TInstrumentSupervisor.h"

#include "EventWait.h"
#include "core/TWaitCursor.h"
#include "core/TextLines.h"
#include "core/Translation.h"
#include "instruments/TInstrumentWorker.h"

#include <exception>

namespace {
} // namespace

TInstrumentSupervisor::TInstrumentSupervisor(TNastaveni& settings, TInstrumentSnapshotStore& snapshot,
    IUserMessages& messages, QString& statusMessageText)
    : FSettings(settings)
    , FSnapshot(snapshot)
    , FMessages(messages)
    , FStatusMessageText(statusMessageText)
{
}

TInstrumentSupervisor::~TInstrumentSupervisor() = default;

void TInstrumentSupervisor::StopWorker()
{
    // Frees the worker at once, without the wait that Destroy performs.
    FWorker.reset();
}

bool TInstrumentSupervisor::Exists() const
{
    return FWorker != nullptr;
}

TInstrumentWorker* TInstrumentSupervisor::Worker() const
{
    return FWorker.get();
}

int TInstrumentSupervisor::ReconnectCounter() const
{
    return FReconnectCounter;
}

void TInstrumentSupervisor::Report(bool showBox, TMsgDlgType type, const QString& text)
{
    if (showBox)
        FMessages.ShowMessage(type, text);
    else
        FStatusMessageText = text;
}

void TInstrumentSupervisor::Create(bool showBoxes)
{
    if (FWorker)
        return;
    FWorker = NewWorker();
    // The exist flag is set as soon as a worker exists, before the open can fail.
    SetExistFlag(true);
    const TInstrumentTexts& texts = Texts();
    const QString setup = SetupText();
    // An instrument without a setup, or with a port this machine does not
    // have (the defaults of a first start), shows as not configured in the
    // status bar instead of a box.
    if (FWorker->SourcePresent(setup)) {
        try {
            FWorker->Open(setup);
            if (FWorker->OpensAtOnce() && !FWorker->Connected())
                Report(showBoxes, mtError, TrText(texts.SetupFailure));
        } catch (const std::exception&) {
            Report(showBoxes, mtError, TrText(texts.SetupFailure));
        }
    }
    // The worker is started even when the open failed or was skipped, so later ticks can reconnect
    // it.
    FWorker->Start();
}

void TInstrumentSupervisor::Destroy()
{
    if (!FWorker)
        return;
    const TWaitCursor cursor;
    FWorker->Terminate();
    FStatusMessageText = TrText(Texts().StoppingNote);
    // The ended instrument's readings are forgotten before the wait begins.
    ResetSnapshot();
    // Each pass of the predicate asks the worker again to terminate and reports whether it still
    // runs; the worker is freed only after it has stopped.
    WaitProcessingEvents([this] {
        FWorker->Terminate();
        return FWorker->IsRunning();
    });
    FWorker.reset();
    SetExistFlag(false);
    // The exist flag is cleared only after the worker has been freed.
    FStatusMessageText = QStringLiteral("...");
}

void TInstrumentSupervisor::Reconnect()
{
    const TInstrumentTexts& texts = Texts();
    if (!FWorker) {
        FMessages.ShowMessage(
            mtError, TrText(texts.WorkerMissing) + kCrLf + TrText(QStringLiteral("Restartuj aplikaci.")));
        return;
    }
    // A worker of the wrong kind is rebuilt rather than reopened, with failures reported in the
    // status bar instead of a box.
    if (!WorkerFitsSettings()) {
        Destroy();
        Create(false);
        return;
    }
    try {
        // An open source is closed first, and the code waits until it reports disconnected, so
        // Open starts from a closed state.
        if (FWorker->Connected()) {
            FWorker->Close();
            WaitProcessingEvents([this] { return FWorker->Connected(); });
        }
        const QString setup = SetupText();
        // A setup that is not configured opens nothing and leaves only the status message.
        if (!FWorker->SourceConfigured(setup)) {
            FStatusMessageText = TrText(texts.SetupMissing);
            return;
        }
        // A port that is not there (an unplugged adapter) is not tried.
        if (!FWorker->SourcePresent(setup))
            return;
        FWorker->Open(setup);
        // Only a worker that opens at once can be judged here; an open that runs in the background
        // is judged by later ticks.
        if (FWorker->OpensAtOnce() && !FWorker->Connected())
            FStatusMessageText = TrText(texts.SetupFailure);
    } catch (const std::exception&) {
        FMessages.ShowMessage(
            mtError, TrText(texts.ReconnectFailure) + kCrLf + TrText(QStringLiteral("Restartuj aplikaci.")));
    }
}

TInstrumentTick TInstrumentSupervisor::NoData()
{
    return { { scNoData, TrText(QStringLiteral("žádná data")) }, true };
}

std::optional<TInstrumentTick> TInstrumentSupervisor::Late(std::optional<TMonotonicMs> arrival, int limitMs)
{
    // A missing arrival counts as age 0, so an instrument with no reading yet is never late. For
    // example, with a limit of 3000 ms and an arrival 5400 ms ago, 5400 exceeds 3000 and the text
    // shows 5 s after integer division.
    const TMonotonicMs age = arrival ? MonotonicNowMs() - *arrival : 0;
    if (age <= limitMs)
        return std::nullopt;
    return TInstrumentTick {
        { scNoData, TrFormat(QStringLiteral("zpožděno %d s"), { static_cast<int>(age / 1000) }) }, true
    };
}

TStatusPair TInstrumentSupervisor::DisconnectedStatus() const
{
    return { scDisconnected, TrText(QStringLiteral("odpojeno")) };
}

TInstrumentTick TInstrumentSupervisor::Tick(const TStatusPair& previous)
{
    if (!FWorker)
        return { DisconnectedStatus(), true };
    // Before the first connection, a missing source means the instrument is not configured: the
    // tick says so, makes no reconnect attempt and leaves the failure check off.
    if (!FWorker->Connected() && !FWasConnected && !FWorker->SourcePresent(SetupText())) {
        PortNotWorking();
        return { { scDisconnected, TrText(QStringLiteral("nenastaveno")) }, false };
    }
    if (FWorker->Connected())
        FWasConnected = true;
    if (!FWorker->Connected()) {
        PortNotWorking();
        // A tick that finds the counter at kReconnectLimit, after ten failed ticks in a row,
        // rebuilds the worker and resets the count; other ticks only reopen the source.
        if (FReconnectCounter == kReconnectLimit) {
            Destroy();
            Create(false);
            FReconnectCounter = 0;
        } else {
            Reconnect();
        }
        if (FWorker->Connected()) {
            // Counted are failures in a row.
            FReconnectCounter = 0;
            return NoData();
        }
        // A failed attempt raises the count, and the status shows disconnected with the failure
        // check on.
        ++FReconnectCounter;
        return { DisconnectedStatus(), true };
    }
    // A connected worker whose thread has stopped counts as not working and shows no data.
    if (FWorker->IsRunning())
        return ReadValue(previous);
    PortNotWorking();
    return NoData();
}
