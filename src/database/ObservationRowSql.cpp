/*
 * Holds the SQL text and row mapping of the observation tables. The column-name array drives both
 * the insert text and ObservationValues, so their orders must match. ReadObservation reads
 * kObservationSelectColumns by position, so that string and its indices must change together.
 * TDevicePlaces gathers the rows of kPlacesOfDevice, read newest first, into one row per exact
 * position, and ReadPlaces runs it over a fetched query.
 */
#include "database/ObservationRowSql.h"

#include "database/DbSchema.h"
#include "database/fb/FbStatement.h"

#include <QStringList>
#include <algorithm>

// This order is the parameter order of ObservationValues and of the block insert's slots. mac_id
// must stay first, because the block's IF tests parameter 0 of each slot.
const char* const kObservationColumnNames[kObservationColumnCount]
    = { "mac_id", "ssid", "radioname", "freq", "azimut", "z_level", "z_noise", "z_snr", "z_date", "z_time",
          "z_long", "z_lat", "z_long_char", "z_lat_char" };

// Yields " (mac_id, ssid, ...) VALUES(:mac_id, :ssid, ...)", each value a named parameter with its
// column's name, which BindObservation fills.
const QString kObservationColumns = [] {
    QStringList columns;
    QStringList markers;
    for (const char* column : kObservationColumnNames) {
        columns << QString::fromLatin1(column);
        markers << QLatin1Char(':') + QString::fromLatin1(column);
    }
    return QStringLiteral(" (%1) VALUES(%2)").arg(columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
}();

// This order differs from kObservationColumnNames: coordinates and letters come after the SNR,
// with date and time last. ReadObservation's indices 0 to 14 follow this string.
const QString kObservationSelectColumns
    = QStringLiteral("id, mac_id, ssid, radioname, freq, azimut, z_level, z_noise, z_snr, z_long, z_lat, "
                     "z_long_char, z_lat_char, z_date, z_time");

// Newest first: the first row of a place is the one that stands for it.
const QString kPlacesOfDevice = QStringLiteral("SELECT ") + kObservationSelectColumns
    + QStringLiteral(" FROM tmp_zaznamy WHERE (mac_id = :mac_id) ORDER BY id DESC");

std::array<QVariant, kObservationColumnCount> ObservationValues(int64_t macId, const TObservationRow& row)
{
    // The initializer must match kObservationColumnNames one for one; date and time sit between
    // SNR and the coordinates here, just as there.
    return { static_cast<qint64>(macId), row.Ssid.left(kSsidColumnSize),
        row.RadioName.left(kRadioNameColumnSize), row.Freq, row.Azimut, row.Level, row.Noise, row.Snr,
        row.Date, row.Time, row.LongCoord, row.LatCoord, row.LongChar.left(kCharColumnSize),
        row.LatChar.left(kCharColumnSize) };
}

void BindObservation(TFbStatement& statement, int64_t macId, const TObservationRow& row)
{
    const auto values = ObservationValues(macId, row);
    for (int column = 0; column < kObservationColumnCount; ++column)
        statement.SetParam(
            QString::fromLatin1(kObservationColumnNames[column]), values[static_cast<size_t>(column)]);
}

TObservationRow ObservationOf(const TFbStatement& query)
{
    TObservationRow row;
    // Reads columns by name, so any query that selects these columns along with id works; the MAC
    // id is not read.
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

namespace {

// A whole number as TFbStatement::AsInt64 reads it (NULL is 0).
qint64 WholeNumber(const QVariant& value)
{
    // A double is rounded (41.6 gives 42); any other value goes through toLongLong, which gives 0
    // for NULL.
    return value.typeId() == QMetaType::Double ? qRound64(value.toDouble()) : value.toLongLong();
}

} // namespace

TReadObservation ReadObservation(const TFbStatement& query)
{
    // The columns of kObservationSelectColumns by their place.
    const auto at = [&query](int index) { return query.Value(index); };
    TReadObservation read;
    TObservationRow& row = read.Row;
    row.LevelId = WholeNumber(at(0));
    read.MacId = WholeNumber(at(1));
    row.Ssid = at(2).toString();
    row.RadioName = at(3).toString();
    row.Freq = static_cast<int>(WholeNumber(at(4)));
    row.Azimut = static_cast<int>(WholeNumber(at(5)));
    row.Level = static_cast<int>(WholeNumber(at(6)));
    row.Noise = static_cast<int>(WholeNumber(at(7)));
    row.Snr = static_cast<int>(WholeNumber(at(8)));
    // Reordered as letters, then coordinates: bit 0 is a NULL long letter, bit 1 lat letter, bit 2
    // long, bit 3 lat. For example, only z_lat NULL gives 8.
    const QVariant position[] = { at(11), at(12), at(9), at(10) };
    for (int i = 0; i < 4; ++i)
        if (position[i].isNull())
            read.PositionNulls |= 1 << i;
    // A NULL reads as empty text or 0.0, so only PositionNulls tells a NULL coordinate from a
    // stored 0.
    row.LongChar = position[0].toString();
    row.LatChar = position[1].toString();
    row.LongCoord = position[2].toDouble();
    row.LatCoord = position[3].toDouble();
    row.Date = at(13).toDate();
    row.Time = at(14).toTime();
    return read;
}

void TDevicePlaces::Add(const TReadObservation& observation)
{
    // The newest observation of each place with the level, azimuth and
    // frequency of its strongest one (the newer of equal levels: rows come
    // newest first, so an equal level found later is older).
    const TObservationRow& row = observation.Row;
    // The key compares letters, exact coordinates and NULL bits, so positions that differ by any
    // amount are separate places.
    const TPlaceKey key { row.LongChar, row.LatChar, row.LongCoord, row.LatCoord, observation.PositionNulls };
    const auto slot = FIndexOf.constFind(key);
    if (slot == FIndexOf.cend()) {
        // A new place keeps the newest row whole, including SSID, noise, date and time; later
        // (older) rows only raise level, azimuth, frequency and LevelId.
        FIndexOf.insert(key, FFound.size());
        FFound.append(row);
        return;
    }
    TObservationRow& place = FFound[*slot];
    // A tie keeps the row seen first, which is the newer one.
    if (row.Level <= place.Level)
        return;
    place.Level = row.Level;
    place.Azimut = row.Azimut;
    place.Freq = row.Freq;
    place.LevelId = row.LevelId;
}

QList<TObservationRow> TDevicePlaces::Take()
{
    // In the order they were last heard in; the thinning walks them so.
    std::reverse(FFound.begin(), FFound.end());
    // Clearing the index and exchanging the list leave the collector empty for the next device.
    FIndexOf.clear();
    return std::exchange(FFound, {});
}

QList<TObservationRow> ReadPlaces(TFbStatement& places)
{
    TDevicePlaces device;
    // The query must already be executed with mac_id bound; no rows give an empty list.
    while (places.Fetch())
        device.Add(ReadObservation(places));
    return device.Take();
}
