/*
 * Runs the compass worker under the shared instrument supervisor, which it gives the worker, the
 * setup text, the texts and the snapshot reset, and reads the stored heading at each status tick.
 */
#pragma once

#include "TInstrumentSupervisor.h"

class TCompasReader;

// The compass worker: its heading goes into the snapshot.
class TCompasSupervisor final : public TInstrumentSupervisor
{
public:
    using TInstrumentSupervisor::TInstrumentSupervisor;
    ~TCompasSupervisor() override;

protected:
    std::unique_ptr<TInstrumentWorker> NewWorker() override;
    QString SetupText() const override;
    void SetExistFlag(bool exists) override;
    void ResetSnapshot() override;
    const TInstrumentTexts& Texts() const override;
    TInstrumentTick ReadValue(const TStatusPair& previous) override;
};
