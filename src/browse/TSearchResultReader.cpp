/*
 * Turns search matches into TVyhledavani rows by one of two paths. The criteria constructor opens
 * one query in FQuery, and Next fetches from it row by row. The key constructor reads the rows of
 * given keys in blocks right away, keeps them in FKeyedRows in the keys' order, and Next hands
 * them out. Both paths select kColumns and build each row with RowOf, which takes the vendor from
 * the shared TVendorLookup.
 */
#include "browse/TSearchResultReader.h"

#include "browse/SearchCriteria.h"
#include "core/Coordinates.h"
#include "database/DbWork.h"
#include "database/TDbConnection.h"
#include "database/TVendorLookup.h"
#include "database/fb/FbStatement.h"

#include <QHash>
#include <QStringList>

namespace {

// Keys asked for by one statement (prepared once per page; the last part
// repeats its last key).
constexpr size_t kKeysPerStatement = 100;

// The aliases sez_id, mer_id and prov_id tell apart the three id columns that RowOf reads by name.
const QString kColumns = QStringLiteral(
    "SELECT sez.id AS sez_id, sez.mac, sez.mac_attrib, sez.last_ssid, sez.last_radioname, sez.azimut, sez.last_freq,"
    " sez.last_level, sez.last_date, sez.last_noise, sez.last_snr, sez.last_long, sez.last_lat,"
    " sez.last_long_char, sez.last_lat_char, mer.id AS mer_id, mer.nazev, prov.id AS prov_id, prov.name");
const QString kJoinMereni = QStringLiteral(" LEFT JOIN mereni mer ON (mer.id = sez.mereni_id)");
const QString kJoinProvozovatel = QStringLiteral(" LEFT JOIN provozovatel prov ON (prov.id = sez.provozovatel_id)");

// The outer joins of the tables the conditions do not name.
QString OtherJoins(const TSearchCriteria& criteria)
{
    // A table the conditions already join is not joined again; it would otherwise appear twice
    // under the same alias.
    return (criteria.UsesProvozovatel ? QString() : kJoinProvozovatel)
        + (criteria.UsesMereni ? QString() : kJoinMereni);
}

// Markers :k0 .. :k<n - 1>.
QString KeyList(size_t count)
{
    // For example, a count of 3 gives ":k0,:k1,:k2".
    QStringList markers;
    for (size_t i = 0; i < count; ++i)
        markers << QStringLiteral(":k%1").arg(i);
    return markers.join(u',');
}

} // namespace

TSearchResultReader::TSearchResultReader(
    TFbTransaction& transaction, TVendorLookup& vendors, const TSearchCriteria& criteria)
    : FVendors(vendors)
{
    // The vendor table is read before the rows are opened: its first read
    // commits on this transaction.
    FVendors.VendorOf(QString());
    // The other tables are joined after the conditions' own, so that they
    // are joined only for the rows that match.
    FQuery = std::make_unique<TFbStatement>(
        transaction, kColumns + criteria.MatchingRows(transaction, OtherJoins(criteria)) + SearchOrder());
    criteria.Bind(*FQuery);
    FQuery->Execute();
}

TSearchResultReader::TSearchResultReader(
    TFbTransaction& transaction, TVendorLookup& vendors, std::span<const int64_t> keys)
    : FVendors(vendors)
{
    // The vendor table is read first, as in the other constructor.
    FVendors.VendorOf(QString());
    // With no keys, no query runs, and Next returns false at once.
    if (keys.empty())
        return;
    QHash<int64_t, TVyhledavani> rows;
    rows.reserve(qsizetype(keys.size()));
    // The statement always has kKeysPerStatement markers, so it is prepared once and executed once
    // per block.
    TFbStatement query(transaction,
        kColumns + QStringLiteral(" FROM seznam sez") + kJoinMereni + kJoinProvozovatel
            + QStringLiteral(" WHERE sez.id IN (%1)").arg(KeyList(kKeysPerStatement)));
    for (size_t first = 0; first < keys.size(); first += kKeysPerStatement) {
        // For example, 250 keys make blocks starting at 0, 100 and 200. The last block binds keys
        // 200 to 249 and fills markers k50 to k99 with key 249 again, which IN matches only once.
        for (size_t i = 0; i < kKeysPerStatement; ++i)
            query.SetParam(QStringLiteral("k%1").arg(i),
                QVariant::fromValue<qint64>(keys[std::min(first + i, keys.size() - 1)]));
        query.Execute();
        while (query.Fetch()) {
            TVyhledavani row = RowOf(query);
            // Rows are collected by key, so the fetch order does not matter; the loop below puts
            // them in key order.
            rows.insert(row.MacDbId, std::move(row));
        }
    }
    FKeyedRows.reserve(size_t(rows.size()));
    // A key with no fetched row (deleted meanwhile) is skipped, so the result may be shorter than
    // the keys.
    for (const int64_t key : keys) {
        const auto found = rows.constFind(key);
        if (found != rows.constEnd())
            FKeyedRows.push_back(*found);
    }
}

TSearchResultReader::~TSearchResultReader() = default;

bool TSearchResultReader::Next(TVyhledavani& row)
{
    // No query means the reader was made from keys.
    if (!FQuery) {
        if (FNextKeyed >= FKeyedRows.size())
            return false;
        row = FKeyedRows[FNextKeyed++];
        return true;
    }
    if (!FQuery->Fetch())
        return false;
    row = RowOf(*FQuery);
    return true;
}

TVyhledavani TSearchResultReader::RowOf(const TFbStatement& q) const
{
    TVyhledavani row;
    row.MacDbId = q.AsInt64(QStringLiteral("sez_id"));
    row.Mac = q.AsString(QStringLiteral("mac"));
    row.MacVendor = FVendors.VendorOf(row.Mac);
    row.Attributes = q.AsString(QStringLiteral("mac_attrib"));
    row.Ssid = q.AsString(QStringLiteral("last_ssid"));
    row.RadioName = q.AsString(QStringLiteral("last_radioname"));
    row.Freq = q.AsInt(QStringLiteral("last_freq"));
    row.Level = q.AsInt(QStringLiteral("last_level"));
    row.Noise = q.AsInt(QStringLiteral("last_noise"));
    row.Snr = q.AsInt(QStringLiteral("last_snr"));
    row.Azimut = q.AsInt(QStringLiteral("azimut"));
    row.Datum = q.AsDate(QStringLiteral("last_date"));
    row.LongCoord = q.AsDouble(QStringLiteral("last_long"));
    row.LatCoord = q.AsDouble(QStringLiteral("last_lat"));
    row.LongChar = LetterOf(q.AsString(QStringLiteral("last_long_char")));
    row.LatChar = LetterOf(q.AsString(QStringLiteral("last_lat_char")));
    row.MereniID = q.IsNull(QStringLiteral("mer_id")) ? -1 : q.AsInt64(QStringLiteral("mer_id"));
    row.NazevMereni = q.AsString(QStringLiteral("nazev"));
    row.ProvozovatelID = q.IsNull(QStringLiteral("prov_id")) ? -1 : q.AsInt64(QStringLiteral("prov_id"));
    row.Provozovatel = q.AsString(QStringLiteral("name"));
    return row;
}

std::unique_ptr<TSearchResultReader> OpenSearchResults(
    TDbConnection& connection, const TSearchCriteria& criteria)
{
    return std::make_unique<TSearchResultReader>(connection.ibtrHlavni, connection.Vendors, criteria);
}

std::vector<TVyhledavani> ReadSearchResults(TDbConnection& connection, const TSearchCriteria& criteria)
{
    // The reader and its open query are destroyed when the lambda returns, inside ReadWork.
    return ReadWork(connection.ibtrHlavni, [&] {
        std::vector<TVyhledavani> rows;
        const std::unique_ptr<TSearchResultReader> reader = OpenSearchResults(connection, criteria);
        TVyhledavani row;
        while (reader->Next(row))
            rows.push_back(row);
        return rows;
    });
}
