#include "DbDevicePersistence.h"

#include "ImproveDeviceRowSql.h"
#include "database/DbSchema.h"
#include "database/DbWork.h"
#include "database/TDbConnection.h"
#include "database/TMeasurementStore.h"
#include "database/fb/FbStatement.h"

#include <cstdlib>

namespace {

// A hemisphere letter as its CHAR(1) column takes it; no letter is empty.
QString LetterColumn(QChar letter)
{
    return letter.isNull() ? QString() : QString(letter);
}

} // namespace

DbDevicePersistence::DbDevicePersistence(TDbConnection& connection, TMeasurementStore& store)
    : FConnection(connection)
    , FStore(store)
{
}

DbDevicePersistence::~DbDevicePersistence() = default;

TFbStatement& DbDevicePersistence::Prepared(
    std::unique_ptr<TFbStatement>& slot, TFbTransaction& transaction, const QString& sql)
{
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
    return {};
}

void DbDevicePersistence::RunImprovement(const TScanRlanDevice& device)
{
    std::unique_ptr<TFbStatement>& slot = device.DbID < 0 ? FImproveSeznam : FImproveTmpSeznam;
    TFbStatement& update = Prepared(slot, FConnection.ibtrPracovni, ImproveDeviceRowSql(device.DbID));
    update.SetParam(QStringLiteral("id"), static_cast<qint64>(std::llabs(device.DbID)));
    update.SetParam(QStringLiteral("mac_attrib"), device.Attributes.left(kMacAttribColumnSize));
    update.SetParam(QStringLiteral("azimut"), device.Azimut);
    update.SetParam(QStringLiteral("last_level"), device.Level);
    update.SetParam(QStringLiteral("last_noise"), device.Noise);
    update.SetParam(QStringLiteral("last_snr"), device.SNR);
    update.SetParam(QStringLiteral("last_freq"), device.Freq);
    update.SetParam(QStringLiteral("last_ssid"), device.Ssid.left(kSsidColumnSize));
    update.SetParam(QStringLiteral("last_radioname"), device.RadioName.left(kRadioNameColumnSize));
    update.SetParam(QStringLiteral("last_long"), device.LongCoord);
    update.SetParam(QStringLiteral("last_lat"), device.LatCoord);
    update.SetParam(QStringLiteral("last_long_char"), LetterColumn(device.LongChar));
    update.SetParam(QStringLiteral("last_lat_char"), LetterColumn(device.LatChar));
    update.SetParam(QStringLiteral("last_date"), device.Date);
    update.SetParam(QStringLiteral("last_time"), device.Time);
    update.Execute();
}

QString DbDevicePersistence::GetMacVendor(const QString& mac)
{
    return FConnection.Vendors.VendorOf(mac.trimmed());
}
