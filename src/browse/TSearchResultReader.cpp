#include "browse/TSearchResultReader.h"

#include "browse/SearchCriteria.h"
#include "database/TVendorLookup.h"
#include "database/fb/FbStatement.h"

namespace {

const QString kJoinMereni = QStringLiteral(" LEFT JOIN mereni mer ON (mer.id = sez.mereni_id)");
const QString kJoinProvozovatel = QStringLiteral(" LEFT JOIN provozovatel prov ON (prov.id = sez.provozovatel_id)");
const QString kJoins = kJoinMereni + kJoinProvozovatel;

// The joins that the conditions name; with the others after them when
// every column is wanted. Joins run in the order written, and a condition
// is tested as soon as its tables are joined: a table the conditions need
// goes first, so that the other is joined only for the rows that match.
QString Joins(const TSearchCriteria& criteria, bool all)
{
    QString used;
    QString others;
    (criteria.UsesProvozovatel ? used : others) += kJoinProvozovatel;
    (criteria.UsesMereni ? used : others) += kJoinMereni;
    return all ? used + others : used;
}
const QString kOrder = QStringLiteral(" ORDER BY sez.last_date DESC, sez.last_time DESC, sez.id DESC");

const QString kColumns = QStringLiteral(
    " sez.id AS sez_id, sez.mac, sez.mac_attrib, sez.last_ssid, sez.last_radioname, sez.azimut, sez.last_freq,"
    " sez.last_level, sez.last_date, sez.last_noise, sez.last_snr, sez.last_long, sez.last_lat,"
    " sez.last_long_char, sez.last_lat_char, mer.id AS mer_id, mer.nazev, prov.id AS prov_id, prov.name");

QString WhereClause(const TSearchCriteria& criteria)
{
    return criteria.IsEmpty() ? QString() : QStringLiteral(" WHERE ") + criteria.Where;
}

QChar Letter(const QString& text)
{
    return text.isEmpty() ? QChar() : text.at(0);
}

} // namespace

TSearchResultReader::TSearchResultReader(TFbTransaction& transaction, TVendorLookup& vendors,
    const TSearchCriteria& criteria, int first, int skip)
    : FVendors(vendors)
    , FPaged(first > 0)
{
    // The vendor table is read before the rows are opened: its first read
    // commits on this transaction.
    FVendors.VendorOf(QString());
    const QString matching = QStringLiteral(" FROM seznam sez") + Joins(criteria, false) + WhereClause(criteria);
    // A page sorts and skips only the keys of the matching rows (narrow sort
    // records) and reads its rows whole by key. The count over the window
    // costs little; measured, the page query without it runs slower.
    const QString sql = FPaged
        ? QStringLiteral("SELECT%1, page.pocet FROM (SELECT FIRST %2 SKIP %3 sez.id AS page_id,"
                         " COUNT(*) OVER () AS pocet%4%5) page JOIN seznam sez ON (sez.id = page.page_id)%6%5")
              .arg(kColumns)
              .arg(first)
              .arg(skip)
              .arg(matching, kOrder, kJoins)
        : QStringLiteral("SELECT") + kColumns + QStringLiteral(" FROM seznam sez") + Joins(criteria, true)
            + WhereClause(criteria) + kOrder;
    FQuery = std::make_unique<TFbStatement>(transaction, sql);
    criteria.Bind(*FQuery);
    FQuery->Execute();
}

TSearchResultReader::~TSearchResultReader() = default;

bool TSearchResultReader::Next(TVyhledavani& row)
{
    TFbStatement& q = *FQuery;
    if (!q.Fetch())
        return false;
    if (FPaged)
        FTotal = q.AsInt64(QStringLiteral("pocet"));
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
    row.LongChar = Letter(q.AsString(QStringLiteral("last_long_char")));
    row.LatChar = Letter(q.AsString(QStringLiteral("last_lat_char")));
    row.MereniID = q.IsNull(QStringLiteral("mer_id")) ? -1 : q.AsInt64(QStringLiteral("mer_id"));
    row.NazevMereni = q.AsString(QStringLiteral("nazev"));
    row.ProvozovatelID = q.IsNull(QStringLiteral("prov_id")) ? -1 : q.AsInt64(QStringLiteral("prov_id"));
    row.Provozovatel = q.AsString(QStringLiteral("name"));
    return true;
}
