#include "database/ObservationRowSql.h"

#include "database/DbSchema.h"
#include "database/fb/FbStatement.h"

const QString kObservationColumns = QStringLiteral(
    " (MAC_ID, SSID, RADIONAME, FREQ, AZIMUT, Z_LEVEL, Z_NOISE, Z_SNR, Z_DATE, Z_TIME, Z_LONG, Z_LAT, Z_LONG_CHAR, "
    "Z_LAT_CHAR) VALUES(:mac_id, :ssid, :radioname, :freq, :azimut, :z_level, :z_noise, :z_snr, :z_date, :z_time, "
    ":z_long, :z_lat, :z_long_char, :z_lat_char)");

// Two rows per place at most: the newest (id = max_id) and the strongest
// (level_rank 1), which may be the same row; the strongest never comes after
// the newest.
const QString kPlacesOfDevice = QStringLiteral(
    "SELECT w.* FROM (SELECT z.*, "
    "MAX(z.id) OVER (PARTITION BY z.z_long_char, z.z_lat_char, z.z_long, z.z_lat) AS max_id, "
    "ROW_NUMBER() OVER (PARTITION BY z.z_long_char, z.z_lat_char, z.z_long, z.z_lat "
    "ORDER BY z.z_level DESC, z.id DESC) AS level_rank "
    "FROM tmp_zaznamy z WHERE (z.mac_id = :mac_id)) w "
    "WHERE (w.id = w.max_id) OR (w.level_rank = 1) ORDER BY w.max_id, w.id");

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
    QList<TObservationRow> found;
    TObservationRow strongest;
    while (places.Fetch()) {
        // A row that is not the newest of its place is the strongest there.
        if (places.AsInt64(QStringLiteral("id")) != places.AsInt64(QStringLiteral("max_id"))) {
            strongest = ObservationOf(places);
            continue;
        }
        TObservationRow place = ObservationOf(places);
        if (places.AsInt64(QStringLiteral("level_rank")) != 1) {
            place.Level = strongest.Level;
            place.Azimut = strongest.Azimut;
            place.Freq = strongest.Freq;
            place.LevelId = strongest.LevelId;
        }
        found.append(place);
    }
    return found;
}
