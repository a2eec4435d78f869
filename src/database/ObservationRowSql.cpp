#include "database/ObservationRowSql.h"

#include "database/DbSchema.h"
#include "database/fb/FbStatement.h"

#include <QHash>
#include <algorithm>

const QString kObservationColumns = QStringLiteral(
    " (MAC_ID, SSID, RADIONAME, FREQ, AZIMUT, Z_LEVEL, Z_NOISE, Z_SNR, Z_DATE, Z_TIME, Z_LONG, Z_LAT, Z_LONG_CHAR, "
    "Z_LAT_CHAR) VALUES(:mac_id, :ssid, :radioname, :freq, :azimut, :z_level, :z_noise, :z_snr, :z_date, :z_time, "
    ":z_long, :z_lat, :z_long_char, :z_lat_char)");

// Newest first: the first row of a place is the one that stands for it.
const QString kPlacesOfDevice =
    QStringLiteral("SELECT * FROM tmp_zaznamy WHERE (mac_id = :mac_id) ORDER BY id DESC");

namespace {

// An exact position as the database tells positions apart (NULL apart from
// any value).
struct TPlaceKey
{
    QString LongChar;
    QString LatChar;
    double Long = 0;
    double Lat = 0;
    int Nulls = 0;

    bool operator==(const TPlaceKey&) const = default;
};

size_t qHash(const TPlaceKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.LongChar, key.LatChar, key.Long, key.Lat, key.Nulls);
}

TPlaceKey PlaceKeyOf(const TFbStatement& query)
{
    static const QString columns[] = { QStringLiteral("z_long_char"), QStringLiteral("z_lat_char"),
        QStringLiteral("z_long"), QStringLiteral("z_lat") };
    TPlaceKey key;
    for (int i = 0; i < 4; ++i)
        if (query.IsNull(columns[i]))
            key.Nulls |= 1 << i;
    key.LongChar = query.AsString(columns[0]);
    key.LatChar = query.AsString(columns[1]);
    key.Long = query.AsDouble(columns[2]);
    key.Lat = query.AsDouble(columns[3]);
    return key;
}

} // namespace

void BindObservation(TFbStatement& statement, int64_t macId, const TObservationRow& row)
{
    statement.SetParam(QStringLiteral("mac_id"), static_cast<qint64>(macId));
    statement.SetParam(QStringLiteral("ssid"), row.Ssid.left(kSsidColumnSize));
    statement.SetParam(QStringLiteral("radioname"), row.RadioName.left(kRadioNameColumnSize));
    statement.SetParam(QStringLiteral("freq"), row.Freq);
    statement.SetParam(QStringLiteral("azimut"), row.Azimut);
    statement.SetParam(QStringLiteral("z_level"), row.Level);
    statement.SetParam(QStringLiteral("z_noise"), row.Noise);
    statement.SetParam(QStringLiteral("z_snr"), row.Snr);
    statement.SetParam(QStringLiteral("z_date"), row.Date);
    statement.SetParam(QStringLiteral("z_time"), row.Time);
    statement.SetParam(QStringLiteral("z_long"), row.LongCoord);
    statement.SetParam(QStringLiteral("z_lat"), row.LatCoord);
    statement.SetParam(QStringLiteral("z_long_char"), row.LongChar.left(kCharColumnSize));
    statement.SetParam(QStringLiteral("z_lat_char"), row.LatChar.left(kCharColumnSize));
}

TObservationRow ObservationOf(const TFbStatement& query)
{
    TObservationRow row;
    row.LevelId = query.AsInt64(QStringLiteral("id"));
    row.Ssid = query.AsString(QStringLiteral("ssid"));
    row.RadioName = query.AsString(QStringLiteral("radioname"));
    row.Freq = query.AsInt(QStringLiteral("freq"));
    row.Azimut = query.AsInt(QStringLiteral("azimut"));
    row.Level = query.AsInt(QStringLiteral("z_level"));
    row.Noise = query.AsInt(QStringLiteral("z_noise"));
    row.Snr = query.AsInt(QStringLiteral("z_snr"));
    row.LongCoord = query.AsDouble(QStringLiteral("z_long"));
    row.LatCoord = query.AsDouble(QStringLiteral("z_lat"));
    row.LongChar = query.AsString(QStringLiteral("z_long_char"));
    row.LatChar = query.AsString(QStringLiteral("z_lat_char"));
    row.Date = query.AsDate(QStringLiteral("z_date"));
    row.Time = query.AsTime(QStringLiteral("z_time"));
    return row;
}

QList<TObservationRow> ReadPlaces(TFbStatement& places)
{
    // The newest observation of each place with the level, azimuth and
    // frequency of its strongest one (the newer of equal levels: rows come
    // newest first, so an equal level found later is older).
    QList<TObservationRow> found;
    QHash<TPlaceKey, qsizetype> indexOf;
    while (places.Fetch()) {
        const TPlaceKey key = PlaceKeyOf(places);
        const auto slot = indexOf.constFind(key);
        if (slot == indexOf.cend()) {
            indexOf.insert(key, found.size());
            found.append(ObservationOf(places));
            continue;
        }
        TObservationRow& place = found[*slot];
        const int level = places.AsInt(QStringLiteral("z_level"));
        if (level <= place.Level)
            continue;
        place.Level = level;
        place.Azimut = places.AsInt(QStringLiteral("azimut"));
        place.Freq = places.AsInt(QStringLiteral("freq"));
        place.LevelId = places.AsInt64(QStringLiteral("id"));
    }
    // In the order they were last heard in; the thinning walks them so.
    std::reverse(found.begin(), found.end());
    return found;
}
