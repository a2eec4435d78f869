#pragma once

#include "locate/BearingObservation.h"

#include <QString>
#include <cstdint>
#include <vector>

class TFbTransaction;

// The stored observations of a device as bearings: those of one SEZNAM row
// (one measurement) or of every row of its MAC (all measurements).
// Observations without a position are left out. The reads run inside the
// caller's piece of work on the given transaction; errors are raised as TFbError.
class TStoredBearings
{
public:
    explicit TStoredBearings(TFbTransaction& transaction);

    std::vector<TBearingObservation> OfDevice(int64_t MacID);
    // MACs are stored as the radio writes them: the text as given and in either case.
    std::vector<TBearingObservation> OfMac(const QString& mac);

private:
    TFbTransaction& FTransaction;
};
