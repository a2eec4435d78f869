/*
 * Reads one device row, every row of its MAC, and the operator list for the detail window, and
 * writes operator assignments. Every method uses the connection's main transaction ibtrHlavni.
 * Reads build their statement inside an immediately invoked lambda, so the statement exists only
 * while the query runs. The single write goes through ChangeWork, and PriradProvozovatele reuses
 * it with a one-element list. Keys are bound through Key().
 */
#include "browse/TDeviceDetail.h"

#include "core/Coordinates.h"
#include "core/Translation.h"
#include "database/DbWork.h"
#include "database/TDbConnection.h"
#include "database/fb/FbStatement.h"

#include <algorithm>
#include <functional>

TDeviceDetail::TDeviceDetail(TDbConnection& connection)
    : FConnection(connection)
{
}

QString TDeviceDetail::MacOfDevice(int64_t MacID)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    // std::invoke runs the lambda at once, so the statement is destroyed before the result is
    // returned.
    return std::invoke([&] {
        TFbStatement query(
            transaction, QStringLiteral("SELECT mac,mereni_id FROM seznam WHERE (id=:mac_id)"));
        query.SetParam(QStringLiteral("mac_id"), Key(MacID));
        query.Execute();
        // Only the mac column is read; a missing row gives an empty string.
        return query.Fetch() ? query.AsString(QStringLiteral("mac")) : QString();
    });
}

std::vector<TKeyedItem> TDeviceDetail::MeasurementsOfMac(const QString& mac)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    return std::invoke([&] {
        // Sorted here, not by ORDER BY: ordering by the key would walk the whole
        // key index of SEZNAM and test each row against the MAC index. A MAC
        // typed by hand keeps its letter case; IND_SEZNAM_UPPER_MAC finds it.
        TFbStatement query(transaction,
            QStringLiteral("SELECT sez.id,mer.nazev FROM seznam AS sez LEFT JOIN mereni AS mer ON "
                           "(sez.mereni_id = mer.id) "
                           "WHERE (UPPER(sez.mac) = UPPER(:mac_adr))"));
        // UPPER on both sides matches any letter case: "aa:bb" and "AA:BB" find the same rows.
        query.SetParam(QStringLiteral("mac_adr"), mac);
        query.Execute();
        std::vector<TKeyedItem> items;
        // With the LEFT JOIN, a row whose measurement row is missing is still listed.
        while (query.Fetch())
            items.push_back({ query.AsInt64(QStringLiteral("id")), query.AsString(QStringLiteral("nazev")) });
        // Ascending keys, e.g. fetched 12, 5, 40 become 5, 12, 40.
        std::sort(
            items.begin(), items.end(), [](const TKeyedItem& a, const TKeyedItem& b) { return a.Id < b.Id; });
        return items;
    });
}

std::optional<TDeviceDetailRow> TDeviceDetail::Device(int64_t MacID)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    return std::invoke([&]() -> std::optional<TDeviceDetailRow> {
        TFbStatement query(transaction,
            QStringLiteral("SELECT mac, mac_attrib, last_ssid, last_radioname, last_freq, last_level, "
                           "last_noise, last_snr, "
                           "azimut, last_lat, last_long, last_lat_char, last_long_char, last_date, last_time "
                           "FROM seznam WHERE (id=:mac_id)"));
        query.SetParam(QStringLiteral("mac_id"), Key(MacID));
        query.Execute();
        // No row with that key gives nullopt rather than an empty record.
        if (!query.Fetch())
            return std::nullopt;
        TDeviceDetailRow row;
        row.Mac = query.AsString(QStringLiteral("mac"));
        row.Attributes = query.AsString(QStringLiteral("mac_attrib"));
        row.Ssid = query.AsString(QStringLiteral("last_ssid"));
        row.RadioName = query.AsString(QStringLiteral("last_radioname"));
        row.Freq = query.AsInt(QStringLiteral("last_freq"));
        row.Level = query.AsInt(QStringLiteral("last_level"));
        row.Noise = query.AsInt(QStringLiteral("last_noise"));
        row.Snr = query.AsInt(QStringLiteral("last_snr"));
        // A null azimuth becomes -1000, the struct's default.
        row.Azimut = query.IsNull(QStringLiteral("azimut")) ? -1000 : query.AsInt(QStringLiteral("azimut"));
        row.Lat = query.AsDouble(QStringLiteral("last_lat"));
        row.Long = query.AsDouble(QStringLiteral("last_long"));
        row.LatChar = LetterOf(query.AsString(QStringLiteral("last_lat_char")));
        row.LongChar = LetterOf(query.AsString(QStringLiteral("last_long_char")));
        row.Date = query.AsDate(QStringLiteral("last_date"));
        row.Time = query.AsTime(QStringLiteral("last_time"));
        query.Close();
        return row;
    });
}

std::vector<TKeyedItem> TDeviceDetail::Operators()
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    return std::invoke([&] {
        // The "no operator" item is added before the query, so it stays first whatever the names
        // sort to, with key -1.
        std::vector<TKeyedItem> items { { -1, TrText(QStringLiteral("není zvolen žádný provozovatel")) } };
        TFbStatement query(transaction, QStringLiteral("SELECT id,name FROM provozovatel ORDER BY name ASC"));
        query.Execute();
        while (query.Fetch())
            items.push_back({ query.AsInt64(QStringLiteral("id")), query.AsString(QStringLiteral("name")) });
        return items;
    });
}

int64_t TDeviceDetail::OperatorOfDevice(int64_t MacID)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    return std::invoke([&]() -> int64_t {
        TFbStatement query(
            transaction, QStringLiteral("SELECT provozovatel_id FROM seznam WHERE (id=:mac_id)"));
        query.SetParam(QStringLiteral("mac_id"), Key(MacID));
        query.Execute();
        // A missing row and a null column both give -1, the key of the "no operator" item.
        if (!query.Fetch() || query.IsNull(QStringLiteral("provozovatel_id")))
            return -1;
        return query.AsInt64(QStringLiteral("provozovatel_id"));
    });
}

void TDeviceDetail::PriradProvozovatele(int64_t MacID, int64_t ProviderID)
{
    // A one-element list, so one row and many rows take the same update path.
    CurrentProviderToAllMacs(ProviderID, { MacID });
}

void TDeviceDetail::CurrentProviderToAllMacs(int64_t ProviderID, const std::vector<int64_t>& MacIDs)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    ChangeWork(transaction, [&] {
        TFbStatement update(
            transaction, QStringLiteral("UPDATE seznam SET provozovatel_id=:prov_id WHERE (id=:id)"));
        // The operator key is bound once; only the row key changes on each pass. An empty list
        // runs no update.
        update.SetParam(QStringLiteral("prov_id"), Key(ProviderID));
        for (const int64_t id : MacIDs) {
            update.SetParam(QStringLiteral("id"), Key(id));
            update.Execute();
        }
    });
}
