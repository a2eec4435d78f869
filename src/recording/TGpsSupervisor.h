#pragma once

#include "TInstrumentSupervisor.h"

#include <atomic>

class QObject;
struct TGPRMCData;

// The GPS worker, on the serial port or on gpsd as the settings say: its
// fixes go into the snapshot and, while the map shows the GPS position, to
// the map as message 1125. Both kinds of worker hand the same fix on, so
// nothing after this knows which one read it.
class TGpsSupervisor final : public TInstrumentSupervisor
{
public:
    TGpsSupervisor(TNastaveni& settings, TInstrumentSnapshotStore& snapshot, IUserMessages& messages,
        QString& statusMessageText, QObject* mapUpdateTarget);
    ~TGpsSupervisor() override;

    // Follows the setting parametry / mapshowgps; the callback reads it on
    // the worker thread.
    void SetPostMapUpdates(bool post);

protected:
    std::unique_ptr<TInstrumentWorker> NewWorker() override;
    bool WorkerFitsSettings() const override;
    QString SetupText() const override;
    void SetExistFlag(bool exists) override;
    void ResetSnapshot() override;
    const TInstrumentTexts& Texts() const override;
    TInstrumentTick ReadValue(const TStatusPair& previous) override;
    TStatusPair DisconnectedStatus() const override;

private:
    void UpdateDataGpsThread(const TGPRMCData& fix);

    QObject* FMapUpdateTarget;
    // The worker made last reads gpsd.
    bool FWorkerReadsGpsd = false;
    std::atomic<bool> FPostMapUpdates { false };
};
