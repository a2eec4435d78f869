#pragma once

#include "IUserMessages.h"
#include "TStatusPair.h"
#include "core/MonotonicClock.h"

#include <QString>
#include <memory>
#include <optional>

class TInstrumentWorker;
class TNastaveni;
class TInstrumentSnapshotStore;

// The texts that tell the three serial instruments apart.
struct TInstrumentTexts
{
    QString SetupMissing;
    QString SetupMissingHint;
    QString SetupFailure;
    QString StoppingNote;
    QString WorkerMissing;
    QString ReconnectFailure;
};

// What one status tick made of an instrument: its new status and whether the
// failure check applies (the failure sound plays when the instrument worked
// before this tick).
struct TInstrumentTick
{
    TStatusPair Status;
    bool FailureCheck = false;
};

// Creates, destroys, reconnects and watches one instrument worker.
// UI thread only; the worker's update callback, installed by the subclass,
// copies its value into the instrument snapshot on the worker thread.
class TInstrumentSupervisor
{
public:
    // Replaced after this many failed reconnects in a row.
    static constexpr int kReconnectLimit = 10;

    TInstrumentSupervisor(TNastaveni& settings, TInstrumentSnapshotStore& snapshot, IUserMessages& messages,
        QString& statusMessageText);
    virtual ~TInstrumentSupervisor();
    TInstrumentSupervisor(const TInstrumentSupervisor&) = delete;
    TInstrumentSupervisor& operator=(const TInstrumentSupervisor&) = delete;

    bool Exists() const;
    TInstrumentWorker* Worker() const;
    int ReconnectCounter() const;

    // Nothing when the worker exists. Opens the source of the setup and
    // starts the worker (also when the source could not be opened). A setup
    // that is empty or names a port the machine does not have opens nothing
    // and shows no box; neither does an open that goes on in the background.
    // With showBoxes false a failure goes to the status message.
    void Create(bool showBoxes = true);
    // Asks the worker to end, waits for it while processing events, frees it.
    void Destroy();
    // Closes and reopens the source with the current setup; a worker of
    // another kind than the settings now name is replaced.
    void Reconnect();
    // One status tick for this instrument; previous is what the last tick showed.
    TInstrumentTick Tick(const TStatusPair& previous);

protected:
    virtual std::unique_ptr<TInstrumentWorker> NewWorker() = 0;
    // The worker reads the kind of source the settings name.
    virtual bool WorkerFitsSettings() const { return true; }
    virtual QString SetupText() const = 0;
    virtual void SetExistFlag(bool exists) = 0;
    virtual void ResetSnapshot() = 0;
    virtual const TInstrumentTexts& Texts() const = 0;
    // The value of a running worker with an open port.
    virtual TInstrumentTick ReadValue(const TStatusPair& previous) = 0;
    // The port is closed or the worker does not run.
    virtual void PortNotWorking() { }
    // What the status bar shows while the source cannot be opened.
    virtual TStatusPair DisconnectedStatus() const;

    static TInstrumentTick NoData();
    // "Late" when the newest reading with a value arrived more than limitMs ago.
    static std::optional<TInstrumentTick> Late(std::optional<TMonotonicMs> arrival, int limitMs);
    // Every subclass calls this in its destructor: the worker's callback
    // reaches into the subclass, so the worker must end before it does.
    void StopWorker();

    TNastaveni& FSettings;
    TInstrumentSnapshotStore& FSnapshot;

private:
    void Report(bool showBox, TMsgDlgType type, const QString& text);

    IUserMessages& FMessages;
    QString& FStatusMessageText;
    std::unique_ptr<TInstrumentWorker> FWorker;
    int FReconnectCounter = 0;
    // Once the port was open, a missing port is a dropped instrument, not
    // one that was never configured.
    bool FWasConnected = false;
};
