#pragma once

#include "TInstrumentSupervisor.h"

class TRotator;

// The rotator worker: its position goes into the snapshot. Under mouse
// control the status code tells how the rotator moves.
class TRotatorSupervisor final : public TInstrumentSupervisor
{
public:
    using TInstrumentSupervisor::TInstrumentSupervisor;
    ~TRotatorSupervisor() override;

    // The worker, or nullptr.
    TRotator* Rotator() const;

protected:
    std::unique_ptr<TInstrumentWorker> NewWorker() override;
    QString SetupText() const override;
    void SetExistFlag(bool exists) override;
    void ResetSnapshot() override;
    const TInstrumentTexts& Texts() const override;
    TInstrumentTick ReadValue(const TStatusPair& previous) override;
    void PortNotWorking() override;
};
