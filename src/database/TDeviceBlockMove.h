#pragma once

#include "database/ObservationBlockInsert.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class TFbStatement;
class TFbTransaction;

// Moves new devices of a save out of the temporary tables a block at a
// time: each device's TMP_SEZNAM row becomes a SEZNAM row of the
// measurement (or, for a device stored earlier in the same run, gives its
// SEZNAM row the best values again), its observations go to ZAZNAMY thinned
// to one row per place (ReadPlaces and ThinToClusters, as the rows of one
// device), and its temporary observations are deleted. The TMP_SEZNAM rows
// are deleted too, or, while the run goes on, stay and name their stored
// rows (TMP_SEZNAM.SEZNAM_ID). Every step is one statement for the whole
// block, so a server hears a handful of round trips per block instead of
// several per device. The caller keeps a block whole (a savepoint): a block
// that fails part-way must be rolled back.
class TDeviceBlockMove
{
public:
    static constexpr int kDevices = 64;
    // Columns copied from a TMP_SEZNAM row to its SEZNAM row.
    static const QString kCopiedColumns;

    enum class TTemporaryRows { Go, Stay };
    TDeviceBlockMove(TFbTransaction& transaction, int64_t measurementId, int64_t operatorId,
        TTemporaryRows temporaryRows = TTemporaryRows::Go);
    ~TDeviceBlockMove();
    TDeviceBlockMove(const TDeviceBlockMove&) = delete;
    TDeviceBlockMove& operator=(const TDeviceBlockMove&) = delete;

    // The TMP_SEZNAM rows under these keys (at most kDevices), ascending:
    // each key with the SEZNAM row and measurement of a device stored
    // earlier in the run, -1 for one not stored yet. Keys without a row are
    // left out.
    struct TTemporaryRow
    {
        int64_t Key;
        int64_t StoredKey;
        int64_t MeasurementId;
    };
    std::vector<TTemporaryRow> TemporaryRows(std::span<const int64_t> keys);

    // The measurement new devices go to from the next Move on.
    void SetMeasurement(int64_t measurementId);

    // devices: at most kDevices TMP_SEZNAM rows in ascending order of their
    // keys; keys: the SEZNAM key of each (the stored row's, for a device
    // stored earlier in the run).
    void Move(std::span<const TTemporaryRow> devices, std::span<const int64_t> keys);

private:
    void MoveObservations(std::span<const int64_t> temporaryKeys, std::span<const int64_t> keys);
    void MarkStored(std::span<const int64_t> temporaryKeys, std::span<const int64_t> keys);

    TFbTransaction& FTransaction;
    std::unique_ptr<TFbStatement> FCopyDevices;
    // Prepared when a block first holds a device stored earlier in the run.
    std::unique_ptr<TFbStatement> FRefreshStored;
    std::unique_ptr<TFbStatement> FTemporaryRows;
    std::unique_ptr<TFbStatement> FObservations;
    std::unique_ptr<TFbStatement> FDeleteObservations;
    std::unique_ptr<TFbStatement> FDeleteDevices;
    TObservationBlockInsert FInsert;
    // Stay: the temporary rows name their stored rows.
    std::unique_ptr<TFbStatement> FMarkStored;
};
