/*
 * Carries out the live table's database writes and its vendor lookup for the device persistence
 * interface. New entries and observation buffers go straight to the measurement store. The row
 * update runs on the connection's working transaction and the vendor query on its main
 * transaction. Both commit after success and also when the statement throws, and then rethrow.
 */
#include "TLiveTablePersistence.h"

#include "database/DbWork.h"
#include "database/TDbConnection.h"
#include "database/TMeasurementStore.h"
#include "database/fb/FbStatement.h"
#include "measurement/ImproveDeviceRowSql.h"

#include <cstdlib>

namespace {
// Column sizes of the device rows: a longer text would lose the whole write.
constexpr int kTextColumn = 50;
// Example: a 14-character attributes text is stored as its first 10 characters, and an SSID or
// radio name is cut to its first 50 in the same way.
constexpr int kAttributesColumn = 10;
} // namespace

// Keeps only references, so the connection and the store must outlive this object.
TLiveTablePersistence::TLiveTablePersistence(TDbConnection& connection, TMeasurementStore& store)
    : FConnection(connection)
    , FStore(store)
{
}

TLiveTablePersistence::~TLiveTablePersistence() = default;

void TLiveTablePersistence::SaveNewArrayDeviceToDatabase(TScanRlanDevice& device)
{
    FStore.SaveNewArrayDeviceToDatabase(device);
}

void TLiveTablePersistence::SaveRlanRecordsToDatabase(const TScanRlanDevice& device)
{
    FStore.SaveRlanRecordsToDatabase(device);
}

void TLiveTablePersistence::ImproveDeviceRow(const TScanRlanDevice& device)
{
    TFbTransaction& transaction = FConnection.ibtrPracovni;
    try {
        TFbStatement update(transaction, ImproveDeviceRowSql(device.DbID));
        update.SetParam(QStringLiteral("mac_attrib"), device.Attributes.left(kAttributesColumn));
        update.SetParam(QStringLiteral("azimut"), device.Azimut);
        update.SetParam(QStringLiteral("last_level"), device.Level);
        update.SetParam(QStringLiteral("last_noise"), device.Noise);
        update.SetParam(QStringLiteral("last_snr"), device.SNR);
        update.SetParam(QStringLiteral("last_freq"), device.Freq);
        update.SetParam(QStringLiteral("last_ssid"), device.Ssid.left(kTextColumn));
        update.SetParam(QStringLiteral("last_radioname"), device.RadioName.left(kTextColumn));
        update.SetParam(QStringLiteral("last_long"), device.LongCoord);
        update.SetParam(QStringLiteral("last_lat"), device.LatCoord);
        update.SetParam(QStringLiteral("last_long_char"), QString(device.LongChar));
        update.SetParam(QStringLiteral("last_lat_char"), QString(device.LatChar));
        update.SetParam(QStringLiteral("last_date"), device.Date);
        update.SetParam(QStringLiteral("last_time"), device.Time);
        // The id parameter is the absolute value of DbID, so an entry with DbID -17 updates row
        // 17, while the SQL text is built from the signed DbID.
        update.SetParam(QStringLiteral("id"), static_cast<qint64>(std::llabs(device.DbID)));
        update.Execute();
    } catch (...) {
        CommitWork(&transaction, true);
        throw;
    }
    CommitWork(&transaction, true);
}

QString TLiveTablePersistence::GetMacVendor(const QString& mac)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    QString vendor;
    try {
        // A prefix match that ignores case: each vendor's mac gets a trailing %, so the trimmed
        // text 00:0c:42:aa:bb:cc matches the stored prefix 00:0C:42. Only the first fetched row is
        // used, and no match gives an empty string.
        TFbStatement query(transaction,
            QStringLiteral("SELECT v.nazev FROM vyrobce v WHERE upper(:mac) like upper(v.mac || '%')"));
        query.SetParam(QStringLiteral("mac"), mac.trimmed());
        query.Execute();
        if (query.Fetch())
            vendor = query.AsString(QStringLiteral("nazev"));
        query.Close();
    } catch (...) {
        CommitWork(&transaction, false);
        throw;
    }
    CommitWork(&transaction, false);
    return vendor;
}
