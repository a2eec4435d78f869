#include "database/TDeviceBlockMove.h"

#include "database/ObservationRowSql.h"
#include "database/fb/FbStatement.h"

#include <QStringList>
#include <stdexcept>

namespace {

// ":k0, :k1, ...": the block's temporary keys, markers 0 to kDevices - 1;
// an empty slot is NULL, which matches no row.
QString KeyList()
{
    QStringList keys;
    for (int slot = 0; slot < TDeviceBlockMove::kDevices; ++slot)
        keys << QStringLiteral(":k%1").arg(slot);
    return keys.join(QStringLiteral(", "));
}

// Markers: the measurement, the operator, then each slot's SEZNAM key and
// TMP_SEZNAM key.
QString CopyDevicesSql()
{
    QStringList parameters { QStringLiteral("m BIGINT = :m"), QStringLiteral("p BIGINT = :p") };
    QStringList copies;
    for (int slot = 0; slot < TDeviceBlockMove::kDevices; ++slot) {
        parameters << QStringLiteral("k%1 BIGINT = :k%1").arg(slot)
                   << QStringLiteral("t%1 BIGINT = :t%1").arg(slot);
        copies << QStringLiteral(
            "IF (t%1 IS NOT NULL) THEN INSERT INTO seznam (id, mereni_id, provozovatel_id, %2) "
            "SELECT :k%1, :m, :p, %2 FROM tmp_seznam WHERE id = :t%1;")
                      .arg(slot)
                      .arg(TDeviceBlockMove::kCopiedColumns);
    }
    return QStringLiteral("EXECUTE BLOCK (%1) AS BEGIN %2 END")
        .arg(parameters.join(QStringLiteral(", ")), copies.join(QLatin1Char(' ')));
}

void BindKeys(TFbStatement& statement, std::span<const int64_t> temporaryKeys)
{
    for (int slot = 0; slot < TDeviceBlockMove::kDevices; ++slot)
        statement.SetParamAt(slot,
            slot < static_cast<int>(temporaryKeys.size()) ? QVariant(static_cast<qint64>(temporaryKeys[slot]))
                                                          : QVariant());
}

} // namespace

const QString TDeviceBlockMove::kCopiedColumns = QStringLiteral(
    "ref_id, mac, mac_attrib, note, last_ssid, last_radioname, last_freq, last_level, last_noise, last_snr, "
    "last_date, last_time, last_long, last_lat, azimut, last_long_char, last_lat_char");

TDeviceBlockMove::TDeviceBlockMove(TFbTransaction& transaction, int64_t measurementId, int64_t operatorId)
    : FCopyDevices(std::make_unique<TFbStatement>(transaction, CopyDevicesSql()))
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
    FCopyDevices->SetParamAt(0, static_cast<qint64>(measurementId));
    FCopyDevices->SetParamAt(1, static_cast<qint64>(operatorId));
}

TDeviceBlockMove::~TDeviceBlockMove() = default;

void TDeviceBlockMove::Move(std::span<const int64_t> temporaryKeys, std::span<const int64_t> keys)
{
    if (temporaryKeys.size() > static_cast<size_t>(kDevices) || keys.size() != temporaryKeys.size())
        throw std::logic_error("a block of devices of the wrong size");
    if (temporaryKeys.empty())
        return;
    for (int slot = 0; slot < kDevices; ++slot) {
        const bool used = slot < static_cast<int>(temporaryKeys.size());
        FCopyDevices->SetParamAt(2 + 2 * slot, used ? QVariant(static_cast<qint64>(keys[slot])) : QVariant());
        FCopyDevices->SetParamAt(
            3 + 2 * slot, used ? QVariant(static_cast<qint64>(temporaryKeys[slot])) : QVariant());
    }
    FCopyDevices->Execute();
    MoveObservations(temporaryKeys, keys);
    BindKeys(*FDeleteObservations, temporaryKeys);
    FDeleteObservations->Execute();
    BindKeys(*FDeleteDevices, temporaryKeys);
    FDeleteDevices->Execute();
}

void TDeviceBlockMove::MoveObservations(std::span<const int64_t> temporaryKeys, std::span<const int64_t> keys)
{
    BindKeys(*FObservations, temporaryKeys);
    FObservations->Execute();
    // The rows come grouped by device in the order of the keys.
    size_t device = 0;
    TDevicePlaces places;
    const auto storeDevice = [&] {
        for (const TObservationRow& cluster : ThinToClusters(places.Take()))
            FInsert.Add(keys[device], cluster);
    };
    bool any = false;
    while (FObservations->Fetch()) {
        const TReadObservation observation = ReadObservation(*FObservations);
        if (any && observation.MacId != temporaryKeys[device])
            storeDevice();
        while (device < temporaryKeys.size() && temporaryKeys[device] != observation.MacId)
            ++device;
        if (device == temporaryKeys.size())
            throw std::logic_error("an observation outside the block of devices");
        places.Add(observation);
        any = true;
    }
    if (any)
        storeDevice();
    FInsert.Flush();
}
