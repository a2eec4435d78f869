/*
 * Copies a block of up to kDevices devices from the temporary tables with a fixed set of prepared
 * statements, each built for all kDevices slots and bound by marker position, with unused slots
 * left NULL so one statement serves blocks of any size. Move runs them in a fixed order: new
 * devices are copied to SEZNAM and earlier-stored ones refreshed, the block's observations are
 * read, thinned per device and inserted, the temporary observations are deleted, and the
 * TMP_SEZNAM rows are deleted or, with Stay, marked. The refresh and lookup statements are
 * prepared on first use, the mark statement only for Stay.
 */
#include "database/TDeviceBlockMove.h"

#include "core/CrashPoint.h"
#include "database/ObservationRowSql.h"
#include "database/fb/FbStatement.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace {

// ":k0, :k1, ...": the block's temporary keys, markers 0 to kDevices - 1;
// an empty slot is NULL, which matches no row.
QString KeyList()
{
    // With kDevices 64 this gives ":k0, :k1, ..., :k63"; SetParamAt fills markers by position, so
    // the list takes whatever values are bound there, as MarkStored binds temporary keys to it.
    QStringList keys;
    for (int slot = 0; slot < TDeviceBlockMove::kDevices; ++slot)
        keys << QStringLiteral(":k%1").arg(slot);
    return keys.join(QStringLiteral(", "));
}

// Markers: the measurement, the operator, then each slot's SEZNAM key and
// TMP_SEZNAM key.
QString CopyDevicesSql()
{
    // Binding positions: m at 0, p at 1, then k and t of slot s at 2+2s and 3+2s, matching the
    // SetParamAt calls in the constructor, SetMeasurement and Move.
    QStringList parameters { QStringLiteral("m BIGINT = :m"), QStringLiteral("p BIGINT = :p") };
    QStringList copies;
    for (int slot = 0; slot < TDeviceBlockMove::kDevices; ++slot) {
        parameters << QStringLiteral("k%1 BIGINT = :k%1").arg(slot)
                   << QStringLiteral("t%1 BIGINT = :t%1").arg(slot);
        // A slot whose TMP_SEZNAM key is NULL inserts nothing, which skips both empty slots and
        // already stored devices (Move gives those NULL); the new row's id is the given k.
        copies << QStringLiteral(
            "IF (t%1 IS NOT NULL) THEN INSERT INTO seznam (id, mereni_id, provozovatel_id, %2) "
            "SELECT :k%1, :m, :p, %2 FROM tmp_seznam WHERE id = :t%1;")
                      .arg(slot)
                      .arg(TDeviceBlockMove::kCopiedColumns);
    }
    return QStringLiteral("EXECUTE BLOCK (%1) AS BEGIN %2 END")
        .arg(parameters.join(QStringLiteral(", ")), copies.join(QLatin1Char(' ')));
}

// Markers: each slot's SEZNAM key and TMP_SEZNAM key. The SEZNAM row of a
// device stored earlier in the run takes the best values again; each row by
// its key (a MERGE here would read the whole table for every slot).
QString RefreshStoredSql()
{
    // Split on ", ", so kCopiedColumns must keep exactly that separator. For ref_id and mac this
    // gives "DECLARE VARIABLE v0 TYPE OF COLUMN tmp_seznam.ref_id;", into ":v0,:v1" and updates
    // "ref_id = :v0,mac = :v1".
    const QStringList columns = TDeviceBlockMove::kCopiedColumns.split(QStringLiteral(", "));
    QStringList variables;
    QStringList into;
    QStringList updates;
    for (int column = 0; column < columns.size(); ++column) {
        variables << QStringLiteral("DECLARE VARIABLE v%1 TYPE OF COLUMN tmp_seznam.%2;")
                         .arg(column)
                         .arg(columns[column]);
        into << QStringLiteral(":v%1").arg(column);
        updates << QStringLiteral("%1 = :v%2").arg(columns[column]).arg(column);
    }
    QStringList parameters;
    QStringList refreshes;
    for (int slot = 0; slot < TDeviceBlockMove::kDevices; ++slot) {
        // Positions start at 0 here: slot s takes k at 2s and t at 2s+1; the update leaves the
        // SEZNAM row's measurement and operator as they are.
        parameters << QStringLiteral("k%1 BIGINT = :k%1").arg(slot)
                   << QStringLiteral("t%1 BIGINT = :t%1").arg(slot);
        refreshes << QStringLiteral("IF (t%1 IS NOT NULL) THEN FOR SELECT %2 FROM tmp_seznam WHERE id = :t%1 "
                                    "INTO %3 DO UPDATE seznam SET %4 WHERE id = :k%1;")
                         .arg(slot)
                         .arg(TDeviceBlockMove::kCopiedColumns, into.join(QLatin1Char(',')),
                             updates.join(QLatin1Char(',')));
    }
    return QStringLiteral("EXECUTE BLOCK (%1) AS %2 BEGIN %3 END")
        .arg(parameters.join(QStringLiteral(", ")), variables.join(QLatin1Char(' ')),
            refreshes.join(QLatin1Char(' ')));
}

// Markers: the measurement, then each slot's TMP_SEZNAM and SEZNAM key, then
// the TMP_SEZNAM keys again.
QString MarkStoredSql()
{
    QStringList cases;
    for (int slot = 0; slot < TDeviceBlockMove::kDevices; ++slot)
        cases << QStringLiteral("WHEN CAST(:t%1 AS BIGINT) THEN CAST(:k%1 AS BIGINT)").arg(slot);
    // Positions: m at 0, t and k of slot s at 1+2s and 2+2s, and the IN list at 129+s
    // (1+2*kDevices+s). A NULL t matches no WHEN and a NULL in the IN list matches no row, so
    // empty slots change nothing.
    return QStringLiteral("UPDATE tmp_seznam SET mereni_id = :m, seznam_id = CASE id %1 END WHERE id IN (%2)")
        .arg(cases.join(QLatin1Char(' ')), KeyList());
}

void BindKeys(TFbStatement& statement, std::span<const int64_t> temporaryKeys)
{
    // Fills positions 0 to kDevices-1, so it fits only statements whose first markers are the key
    // list: the row lookup, the observation select and the two deletes. Slots past the span become
    // NULL.
    for (int slot = 0; slot < TDeviceBlockMove::kDevices; ++slot)
        statement.SetParamAt(slot,
            slot < static_cast<int>(temporaryKeys.size()) ? QVariant(static_cast<qint64>(temporaryKeys[slot]))
                                                          : QVariant());
}

} // namespace

const QString TDeviceBlockMove::kCopiedColumns = QStringLiteral(
    "ref_id, mac, mac_attrib, note, last_ssid, last_radioname, last_freq, last_level, last_noise, last_snr, "
    "last_date, last_time, last_long, last_lat, azimut, last_long_char, last_lat_char");

TDeviceBlockMove::TDeviceBlockMove(
    TFbTransaction& transaction, int64_t measurementId, int64_t operatorId, TTemporaryRows temporaryRows)
    : FTransaction(transaction)
    , FCopyDevices(std::make_unique<TFbStatement>(transaction, CopyDevicesSql()))
    // Each device's rows newest first, as ReadPlaces takes them.
    , FObservations(std::make_unique<TFbStatement>(transaction,
          QStringLiteral("SELECT %1 FROM tmp_zaznamy WHERE mac_id IN (%2) ORDER BY mac_id, id DESC")
              .arg(kObservationSelectColumns, KeyList())))
    , FDeleteObservations(std::make_unique<TFbStatement>(
          transaction, QStringLiteral("DELETE FROM tmp_zaznamy WHERE mac_id IN (%1)").arg(KeyList())))
    , FDeleteDevices(std::make_unique<TFbStatement>(
          transaction, QStringLiteral("DELETE FROM tmp_seznam WHERE id IN (%1)").arg(KeyList())))
    , FInsert(transaction, QStringLiteral("zaznamy"))
{
    // The operator stays fixed for the object's life; the measurement at position 0 is set through
    // SetMeasurement and may change between blocks.
    FCopyDevices->SetParamAt(1, static_cast<qint64>(operatorId));
    if (temporaryRows == TTemporaryRows::Stay)
        FMarkStored = std::make_unique<TFbStatement>(transaction, MarkStoredSql());
    SetMeasurement(measurementId);
}

TDeviceBlockMove::~TDeviceBlockMove() = default;

void TDeviceBlockMove::SetMeasurement(int64_t measurementId)
{
    FCopyDevices->SetParamAt(0, static_cast<qint64>(measurementId));
    if (FMarkStored)
        FMarkStored->SetParamAt(0, static_cast<qint64>(measurementId));
}

std::vector<TDeviceBlockMove::TTemporaryRow> TDeviceBlockMove::TemporaryRows(std::span<const int64_t> keys)
{
    // More keys than slots cannot be bound; fewer are fine, as BindKeys pads the rest with NULL.
    if (keys.size() > static_cast<size_t>(kDevices))
        throw std::logic_error("a block of devices of the wrong size");
    if (!FTemporaryRows)
        FTemporaryRows = std::make_unique<TFbStatement>(FTransaction,
            QStringLiteral("SELECT id, seznam_id, mereni_id FROM tmp_seznam WHERE id IN (%1) ORDER BY id")
                .arg(KeyList()));
    TFbStatement& rows = *FTemporaryRows;
    BindKeys(rows, keys);
    rows.Execute();
    std::vector<TTemporaryRow> found;
    while (rows.Fetch()) {
        // A NULL SEZNAM_ID marks a device not yet stored in the run; both stored fields are then
        // -1, which Move reads as "copy it anew".
        const bool stored = !rows.IsNull(QStringLiteral("seznam_id"));
        found.push_back(
            { rows.AsInt64(QStringLiteral("id")), stored ? rows.AsInt64(QStringLiteral("seznam_id")) : -1,
                stored ? rows.AsInt64(QStringLiteral("mereni_id")) : -1 });
    }
    return found;
}

void TDeviceBlockMove::Move(std::span<const TTemporaryRow> devices, std::span<const int64_t> keys)
{
    // Each device needs its own SEZNAM key, so the spans must match in length; an empty block
    // returns before any statement runs.
    if (devices.size() > static_cast<size_t>(kDevices) || keys.size() != devices.size())
        throw std::logic_error("a block of devices of the wrong size");
    if (devices.empty())
        return;
    const bool anyStored = std::any_of(
        devices.begin(), devices.end(), [](const TTemporaryRow& device) { return device.StoredKey >= 0; });
    // Kept once prepared: a later block without stored devices still rebinds its parameters but
    // does not execute it.
    if (anyStored && !FRefreshStored)
        FRefreshStored = std::make_unique<TFbStatement>(FTransaction, RefreshStoredSql());
    std::vector<int64_t> temporaryKeys;
    for (int slot = 0; slot < kDevices; ++slot) {
        const bool used = slot < static_cast<int>(devices.size());
        const bool stored = used && devices[slot].StoredKey >= 0;
        const QVariant key = used ? QVariant(static_cast<qint64>(keys[slot])) : QVariant();
        const QVariant temporary = used ? QVariant(static_cast<qint64>(devices[slot].Key)) : QVariant();
        // A stored device is NULL in the copy and a new one NULL in the refresh, so each device is
        // handled by exactly one of the two statements.
        FCopyDevices->SetParamAt(2 + 2 * slot, stored ? QVariant() : key);
        FCopyDevices->SetParamAt(3 + 2 * slot, stored ? QVariant() : temporary);
        if (FRefreshStored) {
            FRefreshStored->SetParamAt(2 * slot, stored ? key : QVariant());
            FRefreshStored->SetParamAt(2 * slot + 1, stored ? temporary : QVariant());
        }
        if (used)
            temporaryKeys.push_back(devices[slot].Key);
    }
    FCopyDevices->Execute();
    if (anyStored)
        FRefreshStored->Execute();
    CrashPoint("block-copied");
    // Observations are read before their deletion; the SEZNAM keys go along so each thinned row
    // lands under its device's SEZNAM key.
    MoveObservations(temporaryKeys, keys);
    BindKeys(*FDeleteObservations, temporaryKeys);
    FDeleteObservations->Execute();
    // With Stay the TMP_SEZNAM rows remain and record their SEZNAM key and measurement, which
    // TemporaryRows later reports as stored; otherwise they are deleted.
    if (FMarkStored) {
        MarkStored(temporaryKeys, keys);
        return;
    }
    BindKeys(*FDeleteDevices, temporaryKeys);
    FDeleteDevices->Execute();
}

void TDeviceBlockMove::MarkStored(std::span<const int64_t> temporaryKeys, std::span<const int64_t> keys)
{
    for (int slot = 0; slot < kDevices; ++slot) {
        const bool used = slot < static_cast<int>(temporaryKeys.size());
        const QVariant temporary = used ? QVariant(static_cast<qint64>(temporaryKeys[slot])) : QVariant();
        // Positions mirror MarkStoredSql; position 0 keeps the measurement set by SetMeasurement.
        FMarkStored->SetParamAt(1 + 2 * slot, temporary);
        FMarkStored->SetParamAt(2 + 2 * slot, used ? QVariant(static_cast<qint64>(keys[slot])) : QVariant());
        FMarkStored->SetParamAt(1 + 2 * kDevices + slot, temporary);
    }
    FMarkStored->Execute();
}

void TDeviceBlockMove::MoveObservations(std::span<const int64_t> temporaryKeys, std::span<const int64_t> keys)
{
    BindKeys(*FObservations, temporaryKeys);
    FObservations->Execute();
    // The rows come grouped by device in the order of the keys.
    size_t device = 0;
    TDevicePlaces places;
    const auto storeDevice = [&] {
        // Take hands over the gathered places; ThinToClusters reduces them to the rows added under
        // the device's SEZNAM key.
        for (const TObservationRow& cluster : ThinToClusters(places.Take()))
            FInsert.Add(keys[device], cluster);
    };
    bool any = false;
    while (FObservations->Fetch()) {
        const TReadObservation observation = ReadObservation(*FObservations);
        // The previous device is stored before device advances, so keys[device] still names it.
        // Example: temporaryKeys 5, 9, 12 and rows with mac_id 5, 5, 12: both 5 rows gather at
        // slot 0, the 12 row stores them under keys[0], skips 9, which has no rows, and lands on
        // slot 2; the end stores slot 2.
        if (any && observation.MacId != temporaryKeys[device])
            storeDevice();
        while (device < temporaryKeys.size() && temporaryKeys[device] != observation.MacId)
            ++device;
        // Also reached when keys are not ascending: with 12, 5 the row for 5 moves device past 12,
        // and the later row for 12 finds no slot left.
        if (device == temporaryKeys.size())
            throw std::logic_error("an observation outside the block of devices");
        places.Add(observation);
        any = true;
    }
    if (any)
        storeDevice();
    FInsert.Flush();
}
