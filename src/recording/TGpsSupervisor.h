#pragma once

#include "TInstrumentSupervisor.h"

#include <atomic>

class QObject;
class TGPSReader;

// The GPS worker: its fixes go into the snapshot and, while the map shows the
// GPS position, to the map as message 1125.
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
    std::unique_ptr<TComThread> NewWorker() override;
    QString SetupText() const override;
    void SetExistFlag(bool exists) override;
    void ResetSnapshot() override;
    const TInstrumentTexts& Texts() const override;
    TInstrumentTick ReadValue(const TStatusPair& previous) override;

private:
    void UpdateDataGpsThread(const TGPSReader& reader);

    QObject* FMapUpdateTarget;
    std::atomic<bool> FPostMapUpdates { false };
};
