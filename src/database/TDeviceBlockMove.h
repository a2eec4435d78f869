#pragma once

#include "database/ObservationBlockInsert.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <span>

class TFbStatement;
class TFbTransaction;

// Moves new devices of a save out of the temporary tables a block at a
// time: each device's TMP_SEZNAM row becomes a SEZNAM row of the
// measurement, its observations go to ZAZNAMY thinned to one row per place
// (ReadPlaces and ThinToClusters, as the rows of one device), and its
// temporary rows are deleted. Every step is one statement for the whole
// block, so a server hears a handful of round trips per block instead of
// several per device. The caller keeps a block whole (a savepoint): a block
// that fails part-way must be rolled back.
class TDeviceBlockMove
{
public:
    static constexpr int kDevices = 64;
    // Columns copied from a TMP_SEZNAM row to its SEZNAM row.
    static const QString kCopiedColumns;

    TDeviceBlockMove(TFbTransaction& transaction, int64_t measurementId, int64_t operatorId);
    ~TDeviceBlockMove();
    TDeviceBlockMove(const TDeviceBlockMove&) = delete;
    TDeviceBlockMove& operator=(const TDeviceBlockMove&) = delete;

    // temporaryKeys: at most kDevices TMP_SEZNAM keys in ascending order;
    // keys: the SEZNAM key of each.
    void Move(std::span<const int64_t> temporaryKeys, std::span<const int64_t> keys);

private:
    void MoveObservations(std::span<const int64_t> temporaryKeys, std::span<const int64_t> keys);

    std::unique_ptr<TFbStatement> FCopyDevices;
    std::unique_ptr<TFbStatement> FObservations;
    std::unique_ptr<TFbStatement> FDeleteObservations;
    std::unique_ptr<TFbStatement> FDeleteDevices;
    TObservationBlockInsert FInsert;
};
