#pragma once

#include "measurement/IDevicePersistence.h"

#include <memory>

class TDbConnection;
class TFbStatement;
class TMeasurementStore;

// The live table's database side on the main database: new entries and
// observation buffers through the measurement store, row improvements on the
// working transaction, vendors on the main transaction. Each call commits its
// own work; database errors are raised.
class TLiveTablePersistence final : public IDevicePersistence
{
public:
    TLiveTablePersistence(TDbConnection& connection, TMeasurementStore& store);
    ~TLiveTablePersistence() override;

    void SaveNewArrayDeviceToDatabase(TScanRlanDevice& device) override;
    void SaveRlanRecordsToDatabase(const TScanRlanDevice& device) override;
    void ImproveDeviceRow(const TScanRlanDevice& device) override;
    QString GetMacVendor(const QString& mac) override;

private:
    TDbConnection& FConnection;
    TMeasurementStore& FStore;
};
