#include "browse/TSearchResultReader.h"

#include "browse/SearchCriteria.h"
#include "database/TVendorLookup.h"
#include "database/fb/FbStatement.h"

namespace {

const QString kFrom = QStringLiteral(
    " FROM seznam sez"
    " LEFT JOIN mereni mer ON (mer.id = sez.mereni_id)"
    " LEFT JOIN provozovatel prov ON (prov.id = sez.provozovatel_id)");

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
{
    // The vendor table is read before the rows are opened: its first read
    // commits on this transaction.
    FVendors.VendorOf(QString());
    const QString limits = first > 0 ? QStringLiteral(" FIRST %1 SKIP %2").arg(first).arg(skip) : QString();
    FQuery = std::make_unique<TFbStatement>(transaction,
        QStringLiteral("SELECT") + limits + kColumns + kFrom + WhereClause(criteria)
            + QStringLiteral(" ORDER BY sez.last_date DESC, sez.last_time DESC, sez.id DESC"));
    criteria.Bind(*FQuery);
    FQuery->Execute();
}

TSearchResultReader::~TSearchResultReader() = default;

bool TSearchResultReader::Next(TVyhledavani& row)
{
    TFbStatement& q = *FQuery;
    if (!q.Fetch())
        return false;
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

int64_t TSearchResultReader::Count(TFbTransaction& transaction, const TSearchCriteria& criteria)
{
    TFbStatement count(transaction, QStringLiteral("SELECT COUNT(*) AS pocet") + kFrom + WhereClause(criteria));
    criteria.Bind(count);
    count.Execute();
    return count.Fetch() ? count.AsInt64(QStringLiteral("pocet")) : 0;
}
