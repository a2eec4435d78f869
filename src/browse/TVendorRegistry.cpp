/*
 * Reads and changes the vendor table through the connection's main transaction. Reads run inside
 * ReadWork and changes inside ChangeWork or ChangeStoredData, with the SQL in a lambda. Each
 * changing method invalidates the connection's Vendors lookup before its work starts, so the
 * lookup is marked even when the work then throws. Results leave a lambda through captured locals
 * (added, updated). Follow-up steps such as IncreaseDbVersion run only after the work has
 * returned.
 */
#include "browse/TVendorRegistry.h"

#include "browse/StoredDataRules.h"
#include "database/DbSchema.h"
#include "database/DbWork.h"
#include "database/IDbUserInterface.h"
#include "database/TDbConnection.h"
#include "database/VendorImport.h"
#include "database/fb/FbStatement.h"

TVendorRegistry::TVendorRegistry(TDbConnection& connection)
    : FConnection(connection)
{
}

std::vector<TVyrobce> TVendorRegistry::NactiVyrobce()
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    // The rows are collected inside the lambda and handed out as ReadWork's result.
    return ReadWork(transaction, [&] {
        std::vector<TVyrobce> rows;
        TFbStatement query(transaction,
            QStringLiteral("SELECT id, mac, nazev FROM vyrobce ORDER BY mac COLLATE PXW_CSY ASC"));
        query.Execute();
        while (query.Fetch())
            rows.push_back({ query.AsInt64(QStringLiteral("id")), query.AsString(QStringLiteral("mac")),
                query.AsString(QStringLiteral("nazev")) });
        return rows;
    });
}

int64_t TVendorRegistry::VendorCount()
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    return ReadWork(transaction,
        [&] { return CountOf(transaction, QStringLiteral("SELECT COUNT(id) AS pocet FROM vyrobce")); });
}

bool TVendorRegistry::ImportujVyrobce(const QString& aMac, const QString& aNazev)
{
    bool added = false;
    FConnection.Vendors.Invalidate();
    // added becomes true only when the database-layer ImportujVyrobce reports it; if the work
    // throws, this method is left before IncreaseDbVersion.
    ChangeWork(FConnection.ibtrHlavni,
        [&] { added = ::ImportujVyrobce(FConnection.ibtrHlavni, aMac, aNazev, FConnection.Ui()); });
    if (added)
        IncreaseDbVersion(FConnection);
    return added;
}

bool TVendorRegistry::UpdateVyrobce(TVyrobce& Vendor, const QString& aMac, const QString& aName)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    const QString prefix = VendorPrefix(aMac);
    bool updated = false;
    FConnection.Vendors.Invalidate();
    ChangeWork(transaction, [&] {
        TFbStatement count(transaction,
            QStringLiteral("SELECT count(*) as pocet FROM vyrobce v WHERE v.mac = :mac AND v.id <> :id"));
        count.SetParam(QStringLiteral("mac"), prefix);
        // The vendor's own row is left out of the count. Keeping its prefix and changing only the
        // name therefore counts 0 and is allowed, while another row with the prefix ends the work
        // early.
        count.SetParam(QStringLiteral("id"), Key(Vendor.VyrobceID));
        count.Execute();
        if (count.Fetch() && count.AsInt64(QStringLiteral("pocet")) > 0)
            return;
        count.Close();
        TFbStatement update(
            transaction, QStringLiteral("UPDATE vyrobce SET mac=:mac, nazev=:name WHERE (id=:id)"));
        update.SetParam(QStringLiteral("id"), Key(Vendor.VyrobceID));
        update.SetParam(QStringLiteral("mac"), prefix);
        update.SetParam(QStringLiteral("name"), aName.left(kVendorNameColumnSize));
        update.Execute();
        updated = true;
    });
    // This is reached with updated false only after the clash check, because an error thrown by
    // the work never gets here. The warning names the refused prefix.
    if (!updated) {
        FConnection.Ui().ShowMessage(mtWarning, RefusedVendorsText({ prefix }));
        return false;
    }
    IncreaseDbVersion(FConnection);
    // The caller's record changes only after the work returned, with the same shortened name that
    // was stored.
    Vendor.Mac = prefix;
    Vendor.Name = aName.left(kVendorNameColumnSize);
    return true;
}

void TVendorRegistry::DeleteVyrobceFromDb(int64_t aVyrID)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    FConnection.Vendors.Invalidate();
    ChangeStoredData(FConnection, [&] {
        TFbStatement statement(transaction, QStringLiteral("DELETE FROM vyrobce WHERE (id = :vyr_id)"));
        statement.SetParam(QStringLiteral("vyr_id"), Key(aVyrID));
        statement.Execute();
    });
}
