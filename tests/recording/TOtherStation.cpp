/*
 * Reads the database through a connection of its own, the way a second program would see it. Each
 * public query first calls CommitWork on that connection's main transaction and only then reads.
 * Count returns column "n" of the first row. StoredRows turns devices and observations into
 * sorted, pipe-joined lines built from each query's own select list. MeasurementNames lists the
 * measurement names in id order.
 */
#include "TOtherStation.h"

#include "database/DbWork.h"
#include "database/fb/FbStatement.h"

TOtherStation::TOtherStation(TNastaveni& settings)
    : FConnection(settings, FUi)
{
    // The connection is opened once, here, so every query can use ibtrHlavni directly.
    FConnection.ConnectToDatabase(false);
}

int64_t TOtherStation::Count(const QString& sql)
{
    CommitWork(&FConnection.ibtrHlavni, true);
    TFbStatement query(FConnection.ibtrHlavni, sql);
    query.Execute();
    // A query that returns no row gives -1 rather than 0, so an expected count of zero fails
    // instead of passing silently.
    return query.Fetch() ? query.AsInt64(QStringLiteral("n")) : -1;
}

QStringList TOtherStation::StoredRows()
{
    CommitWork(&FConnection.ibtrHlavni, true);
    QStringList rows;
    Read(QStringLiteral(
             "SELECT s.mac, s.last_ssid, s.last_radioname, s.last_freq, s.last_level, s.last_noise, "
             "s.last_snr, s.last_long, s.last_lat, s.azimut, s.last_long_char, s.last_lat_char, "
             "s.provozovatel_id, m.pocitac FROM seznam s JOIN mereni m ON m.id = s.mereni_id"),
        QStringLiteral("device"), rows);
    Read(QStringLiteral(
             "SELECT s.mac, s.last_freq, z.ssid, z.radioname, z.freq, z.azimut, z.z_level, z.z_noise, "
             "z.z_snr, z.z_long, z.z_lat, z.z_long_char, z.z_lat_char "
             "FROM zaznamy z JOIN seznam s ON s.id = z.mac_id"),
        QStringLiteral("observation"), rows);
    // Sorting removes the order in which the rows came back, so two databases filled in a
    // different order still give equal lists.
    rows.sort();
    return rows;
}

QStringList TOtherStation::MeasurementNames()
{
    CommitWork(&FConnection.ibtrHlavni, true);
    QStringList names;
    TFbStatement query(FConnection.ibtrHlavni, QStringLiteral("SELECT nazev FROM mereni ORDER BY id"));
    query.Execute();
    while (query.Fetch())
        names << query.AsString(QStringLiteral("nazev"));
    return names;
}

void TOtherStation::Read(const QString& sql, const QString& kind, QStringList& rows)
{
    TFbStatement query(FConnection.ibtrHlavni, sql);
    query.Execute();
    // The column names come from the SQL text: whatever lies between the first "SELECT " and the
    // first " FROM", split on ", ". For example, "SELECT s.mac, z.ssid FROM ..." gives "s.mac" and
    // "z.ssid", so the select list must not contain " FROM" and must use ", " between columns.
    const QStringList columns = sql.section(QStringLiteral("SELECT "), 1)
                                    .section(QStringLiteral(" FROM"), 0, 0)
                                    .split(QStringLiteral(", "));
    while (query.Fetch()) {
        QStringList values { kind };
        for (const QString& column : columns)
            values << query.AsString(column.section(u'.', 1));
        // Each line starts with its kind, "device" or "observation", followed by the values, all
        // joined with '|'.
        rows << values.join(u'|');
    }
}
