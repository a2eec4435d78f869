#pragma once

#include "IDevicePersistence.h"

#include <memory>

class TDbConnection;
class TFbStatement;
class TFbTransaction;
class TMeasurementStore;

// The live table in the main database. New entries and observation buffers
// go through the measurement store; row improvements run on the working
// transaction too, and the cycle's writes are committed together; vendor
// names come from the connection's vendor lookup. Database errors are raised
// as TFbError.
class DbDevicePersistence : public IDevicePersistence
{
public:
    DbDevicePersistence(TDbConnection& connection, TMeasurementStore& store);
    ~DbDevicePersistence() override;
    DbDevicePersistence(const DbDevicePersistence&) = delete;
    DbDevicePersistence& operator=(const DbDevicePersistence&) = delete;

    void SaveNewArrayDeviceToDatabase(TScanRlanDevice& device) override;
    void SaveRlanRecordsToDatabase(const TScanRlanDevice& device) override;
    void ImproveDeviceRow(const TScanRlanDevice& device) override;
    std::vector<int64_t> CommitCycle() override;
    QString GetMacVendor(const QString& mac) override;

private:
    // Prepared once per connection; again after a reconnect.
    static TFbStatement& Prepared(
        std::unique_ptr<TFbStatement>& slot, TFbTransaction& transaction, const QString& sql);
    void RunImprovement(const TScanRlanDevice& device);

    TDbConnection& FConnection;
    TMeasurementStore& FStore;
    std::unique_ptr<TFbStatement> FImproveSeznam;
    std::unique_ptr<TFbStatement> FImproveTmpSeznam;
};
