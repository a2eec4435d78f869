/*
 * Reads and changes measurements (MERENI) and their devices (SEZNAM), with each device's
 * observations (ZAZNAMY), points (BODY) and spectra (SPECTRUM), for the browse windows. All
 * methods but CommittedListState run on the connection's main transaction ibtrHlavni: reads go
 * through ReadWork and changes through ChangeWork, and each builds and drops its statements inside
 * the lambda. CommittedListState opens a short read-committed transaction of its own. Deletions
 * remove spectra, points, observations and device rows before the rows they point to, so each pass
 * can still find the keys it selects by. GetDeviceMeasCount and MeasExists are noexcept and turn a
 * caught std::exception into -1 or false.
 */
#include "browse/TMeasurementBrowser.h"

#include "core/ComputerFacts.h"
#include "core/Coordinates.h"
#include "database/DbSchema.h"
#include "database/DbWork.h"
#include "database/RecordingSql.h"
#include "database/TDbConnection.h"
#include "database/fb/FbStatement.h"
#include "locate/TStoredBearings.h"

#include <QDateTime>
#include <exception>

namespace {

// 1 for a measurement a run still stores into, of the measurement "mer".
const QString kRecordingColumn = QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END AS nahrava")
                                     .arg(RecordingConditionSql(QStringLiteral("mer.id")));

// The columns the device list reads, shared so the select list and the fetches name the same
// fields.
const QString kDeviceColumns = QStringLiteral(
    "s.id, s.mac, s.mac_attrib, s.last_ssid, s.last_radioname, s.last_freq, s.last_level, s.last_noise, "
    "s.last_snr, s.azimut, s.last_long, s.last_lat, s.last_long_char, s.last_lat_char");

// Deletes the spectra of the points that the condition selects, then the points.
// Deletes the points that the condition selects with their spectra. SPECTRUM
// has no index on MB_ID: one pass over it that looks each row's point up by
// its key, rather than one pass per point.
void DeletePoints(TFbTransaction& transaction, const QString& condition, const QString& param, int64_t value)
{
    // Spectra go first: their subquery finds the points by the condition, so once the points were
    // deleted it would select nothing and the spectra would remain.
    for (const QString& sql :
        { QStringLiteral("DELETE FROM spectrum WHERE mb_id IN (SELECT b.id FROM body b WHERE (b.%1))"),
            QStringLiteral("DELETE FROM body WHERE (%1)") }) {
        // The same condition fills both statements; in the first it is prefixed with "b.", e.g.
        // "mereni_id=:mer_id" becomes "b.mereni_id=:mer_id". It must therefore start with a BODY
        // column name.
        TFbStatement statement(transaction, sql.arg(condition));
        statement.SetParam(param, Key(value));
        statement.Execute();
    }
}

} // namespace

TMeasurementBrowser::TMeasurementBrowser(TDbConnection& connection)
    : FConnection(connection)
{
}

TMeasurementListState TMeasurementBrowser::CommittedListState()
{
    // A separate read-committed transaction sees what other connections have committed,
    // independent of the main transaction's snapshot; it is started and committed here.
    TFbTransaction transaction(FConnection.ibdTovrelDb, TFbTransactionKind::ReadCommittedNoWait);
    transaction.Start();
    // The number of measurements and the set read by ReadRecordingMeasurements, taken in the same
    // transaction.
    TMeasurementListState state { CountOf(
                                      transaction, QStringLiteral("SELECT COUNT(*) as pocet FROM mereni")),
        ReadRecordingMeasurements(transaction) };
    transaction.Commit();
    return state;
}

bool TMeasurementBrowser::MeasurementExists(int64_t MeasID)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    return ReadWork(transaction, [&] {
        // Any count above zero means the measurement exists.
        return CountOf(transaction, QStringLiteral("SELECT COUNT(*) AS pocet FROM mereni WHERE id = :id"),
                   QStringLiteral("id"), MeasID)
            > 0;
    });
}

std::vector<TMereni> TMeasurementBrowser::GetMeasList()
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    return ReadWork(transaction, [&] {
        std::vector<TMereni> rows;
        // Newest date first; measurements of the same date by higher key first.
        TFbStatement query(transaction,
            QStringLiteral(
                "SELECT mer.id, mer.nazev, %1 FROM mereni mer ORDER BY mer.datum DESC, mer.id DESC")
                .arg(kRecordingColumn));
        query.Execute();
        while (query.Fetch())
            rows.push_back({ query.AsInt64(QStringLiteral("id")), query.AsString(QStringLiteral("nazev")),
                query.AsInt(QStringLiteral("nahrava")) != 0 });
        return rows;
    });
}

std::vector<TMeasurementSummary> TMeasurementBrowser::GetMeasSummaries()
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    return ReadWork(transaction, [&] {
        std::vector<TMeasurementSummary> rows;
        TFbStatement query(transaction,
            QStringLiteral("SELECT mer.id, mer.nazev, mer.datum, mer.pocitac, "
                           "(SELECT COUNT(*) FROM seznam sez WHERE sez.mereni_id = mer.id) AS pocet, %1 "
                           "FROM mereni mer ORDER BY mer.datum DESC, mer.id DESC")
                .arg(kRecordingColumn));
        query.Execute();
        while (query.Fetch())
            rows.push_back({ query.AsInt64(QStringLiteral("id")), query.AsString(QStringLiteral("nazev")),
                query.AsDate(QStringLiteral("datum")), query.AsString(QStringLiteral("pocitac")),
                query.AsInt64(QStringLiteral("pocet")), query.AsInt(QStringLiteral("nahrava")) != 0 });
        return rows;
    });
}

int64_t TMeasurementBrowser::DeviceCount(int64_t MeasID)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    return ReadWork(transaction, [&] {
        return CountOf(transaction,
            QStringLiteral("SELECT COUNT(*) AS pocet FROM seznam WHERE (mereni_id = :mer_id)"),
            QStringLiteral("mer_id"), MeasID);
    });
}

std::vector<TZarizeni> TMeasurementBrowser::GetDeviceList(
    int64_t MeasID, bool SpeedUp, const std::function<bool(int)>& onRow)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    TVendorLookup& vendors = FConnection.Vendors;
    return ReadWork(transaction, [&] {
        // SpeedUp leaves out the per-device count of ZAZNAMY rows; the text starts with a comma
        // because it follows the column list.
        const QString count = SpeedUp
            ? QString()
            : QStringLiteral(", (SELECT COUNT(*) FROM zaznamy z WHERE z.mac_id = s.id) AS pocet");
        // Ordered by "s.id + 0": the engine sorts the measurement's rows it
        // found by their index; ordered by the key itself, it would walk the
        // whole primary key of ten years' rows to pick them out in order.
        TFbStatement query(transaction,
            QStringLiteral("SELECT %1%2 FROM seznam s WHERE (s.mereni_id = :mer_id) ORDER BY s.id + 0 ASC")
                .arg(kDeviceColumns, count));
        query.SetParam(QStringLiteral("mer_id"), Key(MeasID));
        query.Execute();
        std::vector<TZarizeni> rows;
        while (query.Fetch()) {
            TZarizeni device;
            device.MacDbId = query.AsInt64(QStringLiteral("id"));
            // -1 marks a count that was not read.
            device.RecordCount = SpeedUp ? -1 : query.AsInt(QStringLiteral("pocet"));
            device.Attributes = query.AsString(QStringLiteral("mac_attrib"));
            device.Mac = query.AsString(QStringLiteral("mac"));
            device.Ssid = query.AsString(QStringLiteral("last_ssid"));
            device.RadioName = query.AsString(QStringLiteral("last_radioname"));
            device.Freq = query.AsInt(QStringLiteral("last_freq"));
            device.Level = query.AsInt(QStringLiteral("last_level"));
            device.Azimut = query.AsInt(QStringLiteral("azimut"));
            device.Noise = query.AsInt(QStringLiteral("last_noise"));
            device.Snr = query.AsInt(QStringLiteral("last_snr"));
            device.LongCoord = query.AsDouble(QStringLiteral("last_long"));
            device.LatCoord = query.AsDouble(QStringLiteral("last_lat"));
            device.LongChar = LetterOf(query.AsString(QStringLiteral("last_long_char")));
            device.LatChar = LetterOf(query.AsString(QStringLiteral("last_lat_char")));
            rows.push_back(device);
            // onRow gets the number of rows read so far, e.g. 1 after the first; false closes the
            // query and stops. The rows read up to then are still returned, with vendors. A null
            // callback reads all rows.
            if (onRow && !onRow(static_cast<int>(rows.size()))) {
                query.Close();
                break;
            }
        }
        // Vendors after the rows: the lookup may read its table on the same
        // transaction.
        for (TZarizeni& device : rows)
            device.MacVendor = vendors.VendorOf(device.Mac);
        return rows;
    });
}

int64_t TMeasurementBrowser::GetDeviceMeasCount(int64_t MacID) noexcept
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    try {
        return ReadWork(transaction, [&] {
            return CountOf(transaction,
                QStringLiteral("SELECT COUNT(*) AS pocet FROM zaznamy WHERE (mac_id=:m_id)"),
                QStringLiteral("m_id"), MacID);
        });
    } catch (const std::exception&) {
        // -1 tells a failed count from a device with no observations (0).
        return -1;
    }
}

std::vector<TBearingObservation> TMeasurementBrowser::BearingsOfMac(
    const QString& mac, std::optional<int64_t> MeasID)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    return ReadWork(transaction, [&] {
        TStoredBearings bearings(transaction);
        // Without a measurement, the observations of the MAC in every measurement.
        if (!MeasID)
            return bearings.OfMac(mac);
        // The measurement's devices are read without counts; the first case-insensitive MAC match
        // gives its bearings, and no match gives an empty list.
        for (const TZarizeni& device : GetDeviceList(*MeasID, true))
            if (device.Mac.compare(mac, Qt::CaseInsensitive) == 0)
                return bearings.OfDevice(device.MacDbId);
        return std::vector<TBearingObservation>();
    });
}

void TMeasurementBrowser::DeleteMeasFromDb(int64_t MeasID)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    ChangeWork(transaction, [&] {
        // The bound key is made once and reused by each statement.
        const QVariant id = Key(MeasID);
        // Points and spectra of the whole measurement are deleted first, by measurement key.
        DeletePoints(transaction, QStringLiteral("mereni_id=:mer_id"), QStringLiteral("mer_id"), MeasID);
        // The device keys are collected before SEZNAM is emptied: ZAZNAMY is selected by device
        // key, not by measurement, so afterwards they could not be found.
        TFbStatement devices(transaction, QStringLiteral("SELECT id FROM seznam WHERE (mereni_id=:mer_id)"));
        devices.SetParam(QStringLiteral("mer_id"), id);
        devices.Execute();
        std::vector<qint64> ids;
        while (devices.Fetch())
            ids.push_back(devices.AsInt64(QStringLiteral("id")));
        // One statement is reused for each device key.
        TFbStatement observations(transaction, QStringLiteral("DELETE FROM zaznamy WHERE (mac_id=:m_id)"));
        for (const qint64 device : ids) {
            observations.SetParam(QStringLiteral("m_id"), device);
            observations.Execute();
        }
        // Device rows after their observations, and the measurement row last.
        TFbStatement seznam(transaction, QStringLiteral("DELETE FROM seznam WHERE (mereni_id=:mer_id)"));
        seznam.SetParam(QStringLiteral("mer_id"), id);
        seznam.Execute();
        TFbStatement mereni(transaction, QStringLiteral("DELETE FROM mereni WHERE (id=:mer_id)"));
        mereni.SetParam(QStringLiteral("mer_id"), id);
        mereni.Execute();
    });
}

int64_t TMeasurementBrowser::DeleteDeviceFromDb(int64_t DevID)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    int64_t remaining = 0;
    ChangeWork(transaction, [&] {
        const QVariant id = Key(DevID);
        TFbStatement owner(transaction, QStringLiteral("SELECT mereni_id FROM seznam WHERE (id=:mac_id)"));
        owner.SetParam(QStringLiteral("mac_id"), id);
        owner.Execute();
        // The owning measurement is read before the row is deleted; a missing row gives -1.
        const int64_t measurement = owner.Fetch() ? owner.AsInt64(QStringLiteral("mereni_id")) : -1;
        // Closed before the other statements run on the same transaction.
        owner.Close();
        // Points and spectra of this device only, by mac_id.
        DeletePoints(transaction, QStringLiteral("mac_id=:mac_id"), QStringLiteral("mac_id"), DevID);
        TFbStatement observations(transaction, QStringLiteral("DELETE FROM zaznamy WHERE (mac_id=:m_id)"));
        observations.SetParam(QStringLiteral("m_id"), id);
        observations.Execute();
        TFbStatement seznam(transaction, QStringLiteral("DELETE FROM seznam WHERE (id=:id)"));
        seznam.SetParam(QStringLiteral("id"), id);
        seznam.Execute();
        // The devices left in the same measurement, e.g. 0 after deleting its last one; the result
        // is returned once ChangeWork returns.
        remaining = CountOf(transaction,
            QStringLiteral("SELECT COUNT(*) AS pocet FROM seznam WHERE (mereni_id=:mer_id)"),
            QStringLiteral("mer_id"), measurement);
    });
    return remaining;
}

int64_t TMeasurementBrowser::SaveNewDevice(
    const TZarizeni& NewDevice, int64_t MeasID, const QString& RadioName)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    int64_t key = -1;
    ChangeWork(transaction, [&] {
        // The key is taken from the SEZNAM generator before the insert, so it can be returned to
        // the caller.
        key = GetGeneratorId(transaction, QStringLiteral("SEZNAM"), false);
        TFbStatement insert(transaction,
            QStringLiteral(
                "INSERT INTO seznam (ID,REF_ID, MERENI_ID, MAC, MAC_ATTRIB, NOTE, PROVOZOVATEL_ID, "
                "LAST_SSID, "
                "LAST_RADIONAME, LAST_FREQ, LAST_LEVEL, LAST_NOISE, LAST_SNR, LAST_DATE, LAST_TIME, "
                "LAST_LONG, "
                "LAST_LAT, AZIMUT, LAST_LONG_CHAR, LAST_LAT_CHAR) VALUES(:id, :ref_id, :mereni_id, :mac, "
                ":mac_attrib, :note, :provozovatel_id, :last_ssid, :last_radioname, :last_freq, :last_level, "
                ":last_noise, :last_snr, :last_date, :last_time, :last_long, :last_lat, :azimut, "
                ":last_long_char, :last_lat_char)"));
        // One clock reading, so the stored date and time belong together even around midnight.
        const QDateTime now = QDateTime::currentDateTime();
        insert.SetParam(QStringLiteral("id"), Key(key));
        // A new device has no reference row and no operator (-1), and an empty note.
        insert.SetParam(QStringLiteral("ref_id"), Key(-1));
        insert.SetParam(QStringLiteral("mereni_id"), Key(MeasID));
        // Texts are cut to the column sizes rather than rejected.
        insert.SetParam(QStringLiteral("mac"), NewDevice.Mac.left(kMacColumnSize));
        insert.SetParam(QStringLiteral("mac_attrib"), QStringLiteral("AB R"));
        insert.SetParam(QStringLiteral("note"), QString());
        insert.SetParam(QStringLiteral("provozovatel_id"), Key(-1));
        insert.SetParam(QStringLiteral("last_ssid"), NewDevice.Ssid.left(kSsidColumnSize));
        // The radio name comes from the parameter, not from NewDevice.
        insert.SetParam(QStringLiteral("last_radioname"), RadioName.left(kRadioNameColumnSize));
        insert.SetParam(QStringLiteral("last_freq"), NewDevice.Freq);
        insert.SetParam(QStringLiteral("last_level"), NewDevice.Level);
        insert.SetParam(QStringLiteral("last_noise"), NewDevice.Noise);
        insert.SetParam(QStringLiteral("last_snr"), NewDevice.Snr);
        insert.SetParam(QStringLiteral("last_date"), now.date());
        insert.SetParam(QStringLiteral("last_time"), now.time());
        insert.SetParam(QStringLiteral("last_long"), NewDevice.LongCoord);
        insert.SetParam(QStringLiteral("last_lat"), NewDevice.LatCoord);
        insert.SetParam(QStringLiteral("azimut"), NewDevice.Azimut);
        insert.SetParam(QStringLiteral("last_long_char"), LetterText(NewDevice.LongChar));
        insert.SetParam(QStringLiteral("last_lat_char"), LetterText(NewDevice.LatChar));
        insert.Execute();
    });
    return key;
}

void TMeasurementBrowser::UpdateEditedDevice(const TZarizeni& UpdatedDevice, const QString& NewRadioName)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    ChangeWork(transaction, [&] {
        // Only these columns change; the MAC, noise, SNR, date and time keep their stored values.
        TFbStatement update(transaction,
            QStringLiteral("UPDATE seznam SET azimut=:azimut, last_level=:last_level, last_freq=:last_freq, "
                           "last_ssid=:last_ssid, last_radioname=:last_radioname, last_long=:last_long, "
                           "last_lat=:last_lat, last_long_char=:last_long_char, last_lat_char=:last_lat_char "
                           "WHERE (id=:id)"));
        update.SetParam(QStringLiteral("id"), Key(UpdatedDevice.MacDbId));
        update.SetParam(QStringLiteral("azimut"), UpdatedDevice.Azimut);
        update.SetParam(QStringLiteral("last_level"), UpdatedDevice.Level);
        update.SetParam(QStringLiteral("last_freq"), UpdatedDevice.Freq);
        update.SetParam(QStringLiteral("last_ssid"), UpdatedDevice.Ssid.left(kSsidColumnSize));
        // The radio name comes from the parameter, not from UpdatedDevice.
        update.SetParam(QStringLiteral("last_radioname"), NewRadioName.left(kRadioNameColumnSize));
        update.SetParam(QStringLiteral("last_long"), UpdatedDevice.LongCoord);
        update.SetParam(QStringLiteral("last_lat"), UpdatedDevice.LatCoord);
        update.SetParam(QStringLiteral("last_long_char"), LetterText(UpdatedDevice.LongChar));
        update.SetParam(QStringLiteral("last_lat_char"), LetterText(UpdatedDevice.LatChar));
        update.Execute();
    });
}

QString TMeasurementBrowser::GetDeviceRadioName(int64_t ID)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    return ReadWork(transaction, [&] {
        TFbStatement query(transaction, QStringLiteral("SELECT last_radioname FROM seznam WHERE (id=:id)"));
        query.SetParam(QStringLiteral("id"), Key(ID));
        query.Execute();
        // A missing row gives an empty name.
        return query.Fetch() ? query.AsString(QStringLiteral("last_radioname")) : QString();
    });
}

int64_t TMeasurementBrowser::SaveNewMeasurement(const QString& Nazev)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    int64_t key = -1;
    ChangeWork(transaction, [&] {
        // The key comes from the MERENI generator so it can be returned.
        key = GetGeneratorId(transaction, QStringLiteral("MERENI"), false);
        TFbStatement insert(transaction,
            QStringLiteral("INSERT INTO mereni (id,nazev,datum,pocitac) VALUES(:id,:nazev,:datum,:pocitac)"));
        insert.SetParam(QStringLiteral("id"), Key(key));
        insert.SetParam(QStringLiteral("nazev"), Nazev.left(kMeasNameColumnSize));
        // Today's date and this computer's name; MeasExists compares the same three columns.
        insert.SetParam(QStringLiteral("datum"), QDate::currentDate());
        insert.SetParam(QStringLiteral("pocitac"), GetComputerNameText());
        insert.Execute();
    });
    return key;
}

void TMeasurementBrowser::UpdateMeasName(const TMereni& MeasData)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    ChangeWork(transaction, [&] {
        TFbStatement update(transaction, QStringLiteral("UPDATE mereni SET nazev=:nazev WHERE (id=:id)"));
        update.SetParam(QStringLiteral("id"), Key(MeasData.DBId));
        // Cut to the same size as when the measurement was created.
        update.SetParam(QStringLiteral("nazev"), MeasData.Nazev.left(kMeasNameColumnSize));
        update.Execute();
    });
}

bool TMeasurementBrowser::MeasExists(
    const QString& Nazev, const QString& Pocitac, const QDate& Datum) noexcept
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    try {
        return ReadWork(transaction, [&] {
            TFbStatement query(transaction,
                QStringLiteral("SELECT id FROM mereni WHERE ( (nazev=:nazev) AND (pocitac=:pocitac) AND "
                               "(datum=:datum) )"));
            query.SetParam(QStringLiteral("nazev"), Nazev);
            query.SetParam(QStringLiteral("pocitac"), Pocitac);
            query.SetParam(QStringLiteral("datum"), Datum);
            query.Execute();
            // True when at least one measurement matches name, computer and date; a failed query
            // reads as false.
            return query.Fetch();
        });
    } catch (const std::exception&) {
        return false;
    }
}
