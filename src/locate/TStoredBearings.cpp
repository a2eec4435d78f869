#include "locate/TStoredBearings.h"

#include "core/Coordinates.h"
#include "database/fb/FbStatement.h"

namespace {

const QString kColumns = QStringLiteral(
    "SELECT z.azimut, z.z_level, z.z_lat, z.z_lat_char, z.z_long, z.z_long_char FROM zaznamy z ");

// By the columns' places in kColumns: a device's trail reads tens of
// thousands of rows, and a look-up by name costs more than the row does.
enum TColumn { cAzimut, cLevel, cLat, cLatChar, cLong, cLongChar };

std::vector<TBearingObservation> ReadAll(TFbStatement& query)
{
    query.Execute();
    std::vector<TBearingObservation> observations;
    while (query.Fetch()) {
        const QVariant azimut = query.Value(cAzimut);
        const auto observation
            = MakeBearingObservation(query.Value(cLat).toDouble(), LetterOf(query.Value(cLatChar).toString()),
                query.Value(cLong).toDouble(), LetterOf(query.Value(cLongChar).toString()),
                azimut.isNull() ? kNoAzimuth : azimut.toInt(), query.Value(cLevel).toInt());
        if (observation)
            observations.push_back(*observation);
    }
    return observations;
}

} // namespace

TStoredBearings::TStoredBearings(TFbTransaction& transaction)
    : FTransaction(transaction)
{
}

// Ordered by "z.id + 0": ordering by the key itself would walk the whole key
// index of ZAZNAMY and test each row against the device's index.
std::vector<TBearingObservation> TStoredBearings::OfDevice(int64_t MacID)
{
    TFbStatement query(FTransaction, kColumns + QStringLiteral("WHERE (z.mac_id=:mac_id) ORDER BY z.id + 0"));
    query.SetParam(QStringLiteral("mac_id"), static_cast<qint64>(MacID));
    return ReadAll(query);
}

std::vector<TBearingObservation> TStoredBearings::OfMac(const QString& mac)
{
    TFbStatement query(FTransaction,
        kColumns
            + QStringLiteral("JOIN seznam s ON (z.mac_id = s.id) WHERE s.mac IN (:mac, :mac_upper, :mac_lower) "
                             "ORDER BY z.id + 0"));
    query.SetParam(QStringLiteral("mac"), mac);
    query.SetParam(QStringLiteral("mac_upper"), mac.toUpper());
    query.SetParam(QStringLiteral("mac_lower"), mac.toLower());
    return ReadAll(query);
}
