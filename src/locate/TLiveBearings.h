#pragma once

#include "locate/BearingObservation.h"
#include "locate/TransmitterEstimate.h"

#include <vector>

class ScanDeviceList;

// The observations with a position of each live-table entry during a run
// (the newest 10,000 to 20,000 of a device), kept beside the table, whose
// buffer goes to the database every 30 observations, so that the selected
// device's estimate can be renewed each cycle. UI thread only.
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
