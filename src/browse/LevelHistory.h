#pragma once

#include <QDateTime>
#include <cstdint>
#include <optional>
#include <vector>

class TFbTransaction;

// One observation of a device row as the level plot shows it: when it was
// heard, how strongly, the signal-to-noise ratio where the radio gave one and
// where the car stood (signed decimal degrees) where it had a fix.
struct TLevelSample
{
    QDateTime Time;
    int Level = 0;
    std::optional<int> Snr;
    std::optional<double> Lat;
    std::optional<double> Lon;
};

// The observations of one SEZNAM row (one measurement) in the order they
// were stored; rows without a date and time are left out, as they have no
// place on a time axis. Runs inside the caller's piece of work; errors are
// raised as TFbError.
std::vector<TLevelSample> ReadLevelHistory(TFbTransaction& transaction, int64_t MacID);
