/*
 * Reads and changes the rows of operators and their offences on the connection's main transaction.
 * Each read runs inside ReadWork, and each change inside ChangeStoredData, so one call is one
 * piece of work, covering anything from a single statement to a fixed sequence of them. Insert and
 * update bind their text columns cut with left() to the size constants, while notes are stored
 * whole. DeviceOfOffence is the one exception to this pattern: it looks up the device inside
 * ChangeWork and raises the data version itself, and only when it had to clear a device key that
 * no longer matches a row.
 */
#include "browse/TOperatorRegistry.h"

#include "browse/StoredDataRules.h"
#include "core/TextFormat.h"
#include "database/DbWork.h"
#include "database/TDbConnection.h"
#include "database/fb/FbStatement.h"

namespace {

// Binds the five offence columns that insert and update share; the caller binds the offence's own
// key and, on insert, the operator key.
void SetOffenceParams(TFbStatement& statement, const TProhresek& offence)
{
    // Only the date part of Datum is stored, so any time of day is dropped; NactiProhresky reads
    // it back at midnight.
    statement.SetParam(QStringLiteral("date"), offence.Datum.date());
    statement.SetParam(QStringLiteral("note"), offence.Note);
    statement.SetParam(QStringLiteral("zprava"), offence.Zprava.left(kOffenceMessageSize));
    // MacID -1 is the value that means "no device": NactiProhresky reads a NULL p_mac_id as -1,
    // and DeviceOfOffence writes Key(-1) to clear one.
    statement.SetParam(QStringLiteral("mac_id"), Key(offence.MacID));
    statement.SetParam(QStringLiteral("druh_prohresku"), offence.DruhProhresku.left(kOffenceKindSize));
}

} // namespace

QStringList OffenceKinds(const QString& ProhListStr)
{
    // Commas become line breaks, and trimmed() then removes the trailing ones. For example "a,b,"
    // becomes "a\nb\n", then "a\nb", then ["a","b"]. Spaces after a comma are kept (" b"), ",,"
    // gives an empty item, and an empty string gives one empty item.
    return QString(ProhListStr).replace(u',', u'\n').trimmed().split(u'\n');
}

TOperatorRegistry::TOperatorRegistry(TDbConnection& connection)
    : FConnection(connection)
{
}

std::vector<TProvozovatel> TOperatorRegistry::NactiProvozovatele()
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    return ReadWork(transaction, [&] {
        std::vector<TProvozovatel> rows;
        TFbStatement query(transaction,
            QStringLiteral(
                "SELECT id, name, adress, note FROM provozovatel ORDER BY name COLLATE PXW_CSY ASC"));
        query.Execute();
        while (query.Fetch())
            rows.push_back({ query.AsInt64(QStringLiteral("id")), query.AsString(QStringLiteral("name")),
                query.AsString(QStringLiteral("adress")), query.AsString(QStringLiteral("note")) });
        return rows;
    });
}

int64_t TOperatorRegistry::OperatorCount()
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    return ReadWork(transaction,
        [&] { return CountOf(transaction, QStringLiteral("SELECT COUNT(id) AS pocet FROM provozovatel")); });
}

std::vector<TProhresek> TOperatorRegistry::NactiProhresky(int64_t ProvID)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    return ReadWork(transaction, [&] {
        std::vector<TProhresek> rows;
        TFbStatement query(transaction,
            QStringLiteral("SELECT id, p_mac_id, p_note, p_zprava, p_druh_prohresku, p_date FROM prohresek "
                           "WHERE (provozovatel_id=:prov_id) ORDER BY p_date DESC, id DESC"));
        query.SetParam(QStringLiteral("prov_id"), Key(ProvID));
        query.Execute();
        while (query.Fetch()) {
            TProhresek offence;
            offence.PrhID = query.AsInt64(QStringLiteral("id"));
            offence.PrvID = ProvID;
            // A NULL device key maps to -1, the value DeviceOfOffence checks before it queries
            // anything.
            offence.MacID
                = query.IsNull(QStringLiteral("p_mac_id")) ? -1 : query.AsInt64(QStringLiteral("p_mac_id"));
            offence.Note = query.AsString(QStringLiteral("p_note"));
            offence.Zprava = query.AsString(QStringLiteral("p_zprava"));
            offence.DruhProhresku = query.AsString(QStringLiteral("p_druh_prohresku"));
            // The column holds a date only, so the time is set to midnight.
            offence.Datum = QDateTime(query.AsDate(QStringLiteral("p_date")), QTime(0, 0));
            rows.push_back(offence);
        }
        return rows;
    });
}

int64_t TOperatorRegistry::OffenceCount(int64_t ProvID)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    return ReadWork(transaction, [&] {
        return CountOf(transaction,
            QStringLiteral("SELECT COUNT(id) AS pocet FROM prohresek WHERE (provozovatel_id=:prov_id)"),
            QStringLiteral("prov_id"), ProvID);
    });
}

int64_t TOperatorRegistry::AddProvToDb(const QString& Name, const QString& Address, const QString& Note)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    // The key is taken from the generator inside the same piece of work as the insert that uses
    // it. Name and address are cut to kOperatorTextSize, and the note is stored whole.
    int64_t key = -1;
    ChangeStoredData(FConnection, [&] {
        key = GetGeneratorId(transaction, QStringLiteral("PROVOZOVATEL"), false);
        TFbStatement insert(transaction,
            QStringLiteral(
                "INSERT INTO provozovatel (id,name,adress,note) VALUES(:id,:name,:address,:note)"));
        insert.SetParam(QStringLiteral("id"), Key(key));
        insert.SetParam(QStringLiteral("name"), Name.left(kOperatorTextSize));
        insert.SetParam(QStringLiteral("address"), Address.left(kOperatorTextSize));
        insert.SetParam(QStringLiteral("note"), Note);
        insert.Execute();
    });
    return key;
}

void TOperatorRegistry::UpdateProv(const TProvozovatel& Operator)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    ChangeStoredData(FConnection, [&] {
        TFbStatement update(transaction,
            QStringLiteral("UPDATE provozovatel SET name=:name, adress=:address, note=:note WHERE (id=:id)"));
        update.SetParam(QStringLiteral("id"), Key(Operator.ProvID));
        update.SetParam(QStringLiteral("name"), Operator.Name.left(kOperatorTextSize));
        update.SetParam(QStringLiteral("address"), Operator.Address.left(kOperatorTextSize));
        update.SetParam(QStringLiteral("note"), Operator.Note);
        update.Execute();
    });
}

void TOperatorRegistry::DeleteProvFromDb(int64_t ProvID)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    ChangeStoredData(FConnection, [&] {
        // Both deletes run in one piece of work, so the operator row and its offences go together
        // or not at all. Device rows are not touched.
        for (const char* sql : { "DELETE FROM provozovatel WHERE (id=:pr_id)",
                 "DELETE FROM prohresek WHERE (provozovatel_id=:pr_id)" }) {
            TFbStatement statement(transaction, QString::fromLatin1(sql));
            statement.SetParam(QStringLiteral("pr_id"), Key(ProvID));
            statement.Execute();
        }
    });
}

int64_t TOperatorRegistry::AddProhToDb(const TProhresek& Prohresek)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    int64_t key = -1;
    ChangeStoredData(FConnection, [&] {
        key = GetGeneratorId(transaction, QStringLiteral("PROHRESEK"), false);
        TFbStatement insert(transaction,
            QStringLiteral(
                "INSERT INTO prohresek (id,p_date,p_note,provozovatel_id,p_zprava,p_mac_id,p_druh_prohresku) "
                "VALUES(:id,:date,:note,:prov_id,:zprava,:mac_id,:druh_prohresku)"));
        insert.SetParam(QStringLiteral("id"), Key(key));
        // Only the insert binds the operator key; UpdateProh leaves provozovatel_id as it is, so
        // an offence never moves to another operator.
        insert.SetParam(QStringLiteral("prov_id"), Key(Prohresek.PrvID));
        SetOffenceParams(insert, Prohresek);
        insert.Execute();
    });
    return key;
}

void TOperatorRegistry::UpdateProh(const TProhresek& Prohresek)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    ChangeStoredData(FConnection, [&] {
        TFbStatement update(transaction,
            QStringLiteral(
                "UPDATE prohresek SET p_date=:date, p_note=:note, p_zprava=:zprava, p_mac_id=:mac_id, "
                "p_druh_prohresku=:druh_prohresku WHERE (id=:id)"));
        update.SetParam(QStringLiteral("id"), Key(Prohresek.PrhID));
        SetOffenceParams(update, Prohresek);
        update.Execute();
    });
}

void TOperatorRegistry::DeleteProhFromDb(int64_t ProhID)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    ChangeStoredData(FConnection, [&] {
        TFbStatement statement(transaction, QStringLiteral("DELETE FROM prohresek WHERE (id=:pr_id)"));
        statement.SetParam(QStringLiteral("pr_id"), Key(ProhID));
        statement.Execute();
    });
}

// An offence without a device returns at once, without any query.
std::optional<QString> TOperatorRegistry::DeviceOfOffence(const TProhresek& Prohresek)
{
    if (Prohresek.MacID == -1)
        return std::nullopt;
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    std::optional<QString> text;
    bool cleared = false;
    // ChangeWork is used rather than ChangeStoredData so that a plain look-up does not raise the
    // data version; the version is raised below only when a row was changed.
    ChangeWork(transaction, [&] {
        TFbStatement query(transaction,
            QStringLiteral(
                "SELECT sez.mac,sez.last_ssid,mer.nazev FROM seznam AS sez LEFT JOIN mereni AS mer "
                "ON (sez.mereni_id=mer.id) WHERE (sez.id=:mac_id)"));
        query.SetParam(QStringLiteral("mac_id"), Key(Prohresek.MacID));
        query.Execute();
        // LEFT JOIN: a device whose measurement is gone still yields a text, with whatever the
        // NULL nazev reads as.
        if (query.Fetch()) {
            text = QStringLiteral("%1 | %2 | %3")
                       .arg(query.AsString(QStringLiteral("last_ssid")),
                           query.AsString(QStringLiteral("mac")), query.AsString(QStringLiteral("nazev")));
            // The cursor is closed before the lambda returns, while the work is still open.
            query.Close();
            return;
        }
        // An offence not yet stored (negative PrhID) has no row to clear, so the result is
        // std::nullopt with no change.
        if (Prohresek.PrhID < 0)
            return;
        TFbStatement clear(
            transaction, QStringLiteral("UPDATE prohresek SET p_mac_id=:new_mac_id WHERE (id=:prh_id)"));
        clear.SetParam(QStringLiteral("new_mac_id"), Key(-1));
        clear.SetParam(QStringLiteral("prh_id"), Key(Prohresek.PrhID));
        clear.Execute();
        cleared = true;
    });
    // The version is raised after ChangeWork finished, and only when the clearing update ran.
    if (cleared)
        IncreaseDbVersion(FConnection);
    return text;
}
