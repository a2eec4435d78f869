#pragma once

#include "locate/BearingObservation.h"
#include "locate/TransmitterEstimate.h"

#include <vector>

class ScanDeviceList;

// Every observation with a position of each live-table entry during a run,
// kept beside the table (whose buffer goes to the database every 30
// observations), so the selected device's estimate can be renewed each
// cycle. UI thread only.
class TLiveBearings
{
public:
    void Clear();
    // After a scan cycle: an entry online now took this cycle's observation
    // into its newest buffer slot. A table emptied for a new run empties this too.
    void TakeCycle(const ScanDeviceList& table);
    const std::vector<TBearingObservation>& Observations(int ArrayID) const;
    TTransmitterEstimate Estimate(int ArrayID) const;

private:
    std::vector<std::vector<TBearingObservation>> FByEntry;
};
