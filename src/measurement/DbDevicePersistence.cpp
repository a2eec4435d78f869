/*
 * Device persistence backed by the database. New array devices and RLAN records go straight to
 * TMeasurementStore, while row improvements run a cached prepared statement in the connection's
 * working transaction. CommitCycle commits the store's live work. Vendor lookups go to the
 * connection's vendor table with the MAC trimmed.
 */
#include "DbDevicePersistence.h"

#include "database/DbWork.h"
#include "database/DeviceRowSql.h"
#include "database/TDbConnection.h"
#include "database/TMeasurementStore.h"
#include "database/fb/FbStatement.h"

DbDevicePersistence::DbDevicePersistence(TDbConnection& connection, TMeasurementStore& store)
    : FConnection(connection)
    , FStore(store)
{
}

DbDevicePersistence::~DbDevicePersistence() = default;

TFbStatement& DbDevicePersistence::Prepared(
    std::unique_ptr<TFbStatement>& slot, TFbTransaction& transaction, const QString& sql)
{
    // The statement is built again only when the slot is empty or no longer prepared; otherwise
    // the cached one is reused and given new parameters.
    if (!slot || !slot->IsPrepared())
        slot = std::make_unique<TFbStatement>(transaction, sql);
    return *slot;
}

void DbDevicePersistence::SaveNewArrayDeviceToDatabase(TScanRlanDevice& device)
{
    FStore.SaveNewArrayDeviceToDatabase(device);
}

void DbDevicePersistence::SaveRlanRecordsToDatabase(const TScanRlanDevice& device)
{
    FStore.SaveRlanRecordsToDatabase(device);
}

void DbDevicePersistence::ImproveDeviceRow(const TScanRlanDevice& device)
{
    // One statement: the engine keeps it whole or undoes it, so it needs no
    // savepoint of its own (two more round trips for each improvement).
    RunImprovement(device);
}

std::vector<int64_t> DbDevicePersistence::CommitCycle()
{
    FStore.CommitLiveWork();
    // Returns no ids in every case.
    return {};
}

void DbDevicePersistence::RunImprovement(const TScanRlanDevice& device)
{
    // Negative and other DbIDs use separate slots because the SQL text is built from the id, so
    // each slot keeps the text it was first prepared with.
    std::unique_ptr<TFbStatement>& slot = device.DbID < 0 ? FImproveSeznam : FImproveTmpSeznam;
    // The statement is tied to ibtrPracovni when it is first prepared, and later calls reuse it in
    // that transaction.
    TFbStatement& update = Prepared(slot, FConnection.ibtrPracovni, ImproveDeviceRowSql(device.DbID));
    BindDeviceRowImprovement(update, device);
    update.Execute();
}

QString DbDevicePersistence::GetMacVendor(const QString& mac)
{
    return FConnection.Vendors.VendorOf(mac.trimmed());
}
