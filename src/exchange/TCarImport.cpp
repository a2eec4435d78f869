/*
 * Brings measurements from another installation's database into the main one. The steps must run
 * in this order. PrepareWorkingCopy copies or unpacks the chosen file into the working copy. Open
 * attaches it and runs the schema check, holding the check's messages for later. GetMeasList lists
 * the measurements. ImportMeasurement copies one measurement, with its devices and thinned
 * observations, on the main transaction. Close, or the destructor, detaches the copy and deletes
 * it. FNewKeys maps source device keys to main keys across committed measurements, so a later
 * device can keep its ref_id link.
 */
#include "TCarImport.h"

#include "core/FileCopy.h"
#include "core/ProgramFolder.h"
#include "core/Translation.h"
#include "database/DbWork.h"
#include "database/DbbFormat.h"
#include "database/IDbUserInterface.h"
#include "database/ObservationClusters.h"
#include "database/ObservationRowSql.h"
#include "database/RecordingSql.h"
#include "database/TDbConnection.h"
#include "database/TDbVersioning.h"
#include "database/TMeasurementStore.h"
#include "database/fb/FbError.h"
#include "database/fb/FbStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

namespace {

// The device columns copied as they are; keys, measurement and operator are
// the main database's own.
const char* const kCopiedColumns[] = { "mac", "mac_attrib", "note", "last_ssid", "last_radioname", "last_freq",
    "last_level", "last_noise", "last_snr", "azimut", "last_long_char", "last_lat_char" };

// Named parameters bound in ImportDevices. The columns outside kCopiedColumns (keys, measurement,
// operator, date, time and the numeric position) are bound there one by one.
const QString kInsertSeznam = QStringLiteral(
    "INSERT INTO seznam (ID,REF_ID, MERENI_ID, MAC, MAC_ATTRIB, NOTE, PROVOZOVATEL_ID, LAST_SSID, LAST_RADIONAME, "
    "LAST_FREQ, LAST_LEVEL, LAST_NOISE, LAST_SNR, LAST_DATE, LAST_TIME, LAST_LONG, LAST_LAT, AZIMUT, LAST_LONG_CHAR, "
    "LAST_LAT_CHAR) VALUES(:id, :ref_id, :mereni_id, :mac, :mac_attrib, :note, :provozovatel_id, :last_ssid, "
    ":last_radioname, :last_freq, :last_level, :last_noise, :last_snr, :last_date, :last_time, :last_long, :last_lat, "
    ":azimut, :last_long_char, :last_lat_char)");

// QSaveFile replaces the target only on commit(). If decompression throws first, the target is
// left as it was and no half-written working copy remains.
void Unpack(const QString& source, const QString& target, const TCarImport::TProgress& progress)
{
    QFile input(source);
    QSaveFile output(target);
    if (!input.open(QIODevice::ReadOnly))
        throw std::runtime_error(input.errorString().toStdString());
    if (!output.open(QIODevice::WriteOnly))
        throw std::runtime_error(output.errorString().toStdString());
    // DecompressDbb reports (total, done), and the callback passes them on in TProgress order,
    // (done, total).
    DecompressDbb(input, output, [&](qint64 total, qint64 done) {
        if (progress)
            progress(done, total);
    });
    if (!output.commit())
        throw std::runtime_error(output.errorString().toStdString());
}

// What the schema check of the working copy has to tell the user, held for
// the user-interface thread: the check may run on the thread that opens the
// copy. It never asks the user anything else.
class THeldMessages final : public IDbUserInterface
{
public:
    // Of all the interface calls, only ShowMessage and MeasurementInProgress are answered. Any
    // other call throws logic_error, which Open does not catch.
    bool AskYesNo(const QString&, const QString&, bool) override { throw Unexpected(); }
    void ShowMessage(TMsgDlgType type, const QString& text) override { Messages.append({ type, text }); }
    std::unique_ptr<IWorkProgress> BeginWork(const QString&) override { throw Unexpected(); }
    bool MeasurementInProgress() override { return false; }
    void EndProgram() override { throw Unexpected(); }

    QList<std::pair<TMsgDlgType, QString>> Messages;

private:
    static std::logic_error Unexpected()
    {
        return std::logic_error("the schema check asks the user nothing else");
    }
};

} // namespace

TCarImport::TCarImport(TDbConnection& main, TMeasurementStore& store)
    : FMain(main)
    , FStore(store)
{
}

TCarImport::~TCarImport()
{
    try {
        // Close can throw from the commit or the detach, and a destructor must not let that
        // escape.
        Close();
    } catch (const std::exception&) {
        // Nothing of the main database depends on the working copy.
    }
}

QString TCarImport::WorkingCopyPath()
{
    return ProgramPath(QStringLiteral("temp/skarvo.fdb"));
}

bool TCarImport::PrepareWorkingCopy(const QString& DbFile, const TProgress& progress, QString& error)
{
    const QString target = WorkingCopyPath();
    const QString suffix = QFileInfo(DbFile).suffix().toLower();
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        error = TrText(QStringLiteral("Nelze vytvořit pracovní adresář."));
        return false;
    }
    if (suffix == QStringLiteral("fdb")) {
        // The callback always returns true, so the copy is never cancelled from here.
        const TCopyResult copied = CopyFileWithProgress(DbFile, target,
            [&](qint64 done, qint64 total) {
                if (progress)
                    progress(done, total);
                return true;
            },
            &error);
        // Any copy result other than Copied returns false.
        return copied == TCopyResult::Copied;
    }
    if (suffix == QStringLiteral("dbb")) {
        try {
            Unpack(DbFile, target, progress);
            return true;
        } catch (const std::exception& failure) {
            error = QString::fromUtf8(failure.what());
            return false;
        }
    }
    // Opening reports that the file could not be read as a database.
    QFile::remove(target);
    // True here only means that no preparation step failed. With any old working copy removed,
    // Open cannot attach a copy left from an earlier import.
    return true;
}

bool TCarImport::Open(QString& error)
{
    THeldMessages held;
    try {
        // The working copy is attached with the main connection's parameters, with only the file
        // path changed.
        ibdImporter.Attach(FMain.ConnectParams(WorkingCopyPath()));
        ibtrImporter.Start();
        // The schema of the working copy is upgraded inside ibtrImporter, and the commit right
        // after it keeps the upgrade.
        TDbVersioning(held).CheckDatabaseVersion(ibtrImporter);
        CommitWork(&ibtrImporter, true);
        // The messages are kept on success and on failure alike, so ShowOpenMessages shows them
        // either way.
        FOpenMessages = held.Messages;
        return true;
    } catch (const TFbError& failure) {
        FOpenMessages = held.Messages;
        error = failure.Message();
        if (ibdImporter.IsConnected())
            ibdImporter.Close();
        return false;
    }
}

void TCarImport::ShowOpenMessages()
{
    // std::exchange empties the list, so each message is shown once even if this is called twice.
    for (const auto& [type, text] : std::exchange(FOpenMessages, {}))
        FMain.Ui().ShowMessage(type, text);
}

int64_t TCarImport::Count(const QString& table)
{
    static const QStringList tables = { QStringLiteral("mereni"), QStringLiteral("seznam"), QStringLiteral("zaznamy") };
    // The table name is joined into the SQL text, so only these three names are let through.
    if (!tables.contains(table))
        throw std::invalid_argument("no such table");
    TFbStatement count(ibtrImporter, QStringLiteral("SELECT COUNT(*) AS pocet FROM ") + table);
    count.Execute();
    // A query that returns no row counts as 0.
    return count.Fetch() ? count.AsInt64(QStringLiteral("pocet")) : 0;
}

std::vector<TImport> TCarImport::GetMeasList(const std::function<void(const TImport&)>& listed)
{
    std::vector<TImport> list;
    // A measurement that a run of the other installation still stored into
    // is not whole yet: taken now, its later rows would be missing here, or
    // come twice under the name its recovery gives it.
    TFbStatement measurements(ibtrImporter,
        QStringLiteral("SELECT * FROM mereni mer WHERE NOT %1 ORDER BY mer.datum ASC, mer.id ASC")
            .arg(RecordingConditionSql(QStringLiteral("mer.id"))));
    // Prepared once and run again for each measurement. Close after the fetch lets the next
    // Execute start fresh.
    TFbStatement devices(
        ibtrImporter, QStringLiteral("SELECT COUNT(sez.id) as cnt_zar FROM seznam AS sez WHERE (sez.mereni_id=:id)"));
    measurements.Execute();
    while (measurements.Fetch()) {
        TImport item;
        item.MeasID = measurements.AsInt64(QStringLiteral("id"));
        item.Nazev = measurements.AsString(QStringLiteral("nazev"));
        item.Pocitac = measurements.AsString(QStringLiteral("pocitac"));
        item.Datum = measurements.AsDate(QStringLiteral("datum"));
        item.InDatabase = FStore.MeasExists(item.Nazev, item.Pocitac, item.Datum);
        devices.SetParam(QStringLiteral("id"), static_cast<qint64>(item.MeasID));
        devices.Execute();
        item.PocZarizeni = devices.Fetch() ? devices.AsInt(QStringLiteral("cnt_zar")) : 0;
        devices.Close();
        // NodePointer is the item's index in the returned vector.
        item.NodePointer = static_cast<int>(list.size());
        list.push_back(item);
        if (listed)
            listed(list.back());
    }
    // Both read transactions end here. The main one is committed as well, because MeasExists read
    // from the main database.
    CommitWork(&ibtrImporter, true);
    CommitWork(&FMain.ibtrHlavni, false);
    return list;
}

TCarImportOutcome TCarImport::ImportMeasurement(
    TImport& item, const std::function<bool()>& interrupted, const std::function<void()>& deviceDone)
{
    TFbTransaction& main = FMain.ibtrHlavni;
    // Checked again at import time, so a measurement stored since the list was made is not
    // imported twice.
    if (FStore.MeasExists(item.Nazev, item.Pocitac, item.Datum))
        return TCarImportOutcome::AlreadyInDatabase;
    item.ZarizeniProgressCounter = 0;
    // The new keys are kept locally until the commit. An interrupted or failed measurement leaves
    // FNewKeys unchanged.
    QHash<int64_t, int64_t> newKeys;
    try {
        const int64_t measurementId = GetGeneratorId(main, QStringLiteral("MERENI"), false);
        TFbStatement insert(
            main, QStringLiteral("INSERT INTO mereni (id,nazev,datum,pocitac) VALUES(:id,:nazev,:datum,:pocitac)"));
        insert.SetParam(QStringLiteral("id"), static_cast<qint64>(measurementId));
        insert.SetParam(QStringLiteral("nazev"), item.Nazev);
        insert.SetParam(QStringLiteral("datum"), item.Datum);
        insert.SetParam(QStringLiteral("pocitac"), item.Pocitac);
        insert.Execute();
        ImportDevices(item, measurementId, interrupted, deviceDone, newKeys);
    } catch (...) {
        RollbackWork(&main, true);
        throw;
    }
    // The importer's read transaction is committed whether or not the import was interrupted.
    CommitWork(&ibtrImporter, true);
    if (interrupted()) {
        // The interrupted measurement goes whole.
        RollbackWork(&main, true);
        return TCarImportOutcome::Interrupted;
    }
    // The raise commits the measurement with it: a stored measurement
    // without it could be replaced by an older main copy.
    TDbVersioning(FMain.Ui()).IncreaseDbVersion(main);
    CommitWork(&main, true);
    // The keys are merged only after the commit, so later measurements link only to devices that
    // are really stored.
    FNewKeys.insert(newKeys);
    return TCarImportOutcome::Imported;
}

int64_t TCarImport::ImportDevices(TImport& item, int64_t measurementId, const std::function<bool()>& interrupted,
    const std::function<void()>& deviceDone, QHash<int64_t, int64_t>& newKeys)
{
    TFbTransaction& main = FMain.ibtrHlavni;
    // Devices are read in key order. A device referring to an earlier device of the same
    // measurement then finds that device's new key already in newKeys.
    TFbStatement devices(ibtrImporter, QStringLiteral("SELECT * FROM seznam WHERE (mereni_id=:id) ORDER BY id + 0"));
    TFbStatement observations(ibtrImporter,
        QStringLiteral("SELECT * FROM zaznamy WHERE (mac_id=:id) ORDER BY z_date, z_time, id"));
    TFbStatement insertDevice(main, kInsertSeznam);
    TFbStatement insertObservation(main, QStringLiteral("INSERT INTO zaznamy") + kObservationColumns);
    devices.SetParam(QStringLiteral("id"), static_cast<qint64>(item.MeasID));
    devices.Execute();
    int64_t copied = 0;
    while (devices.Fetch()) {
        const int64_t sourceKey = devices.AsInt64(QStringLiteral("id"));
        const int64_t key = GetGeneratorId(main, QStringLiteral("SEZNAM"), false);
        newKeys.insert(sourceKey, key);
        const int64_t sourceRef = devices.IsNull(QStringLiteral("ref_id")) ? -1 : devices.AsInt64(QStringLiteral("ref_id"));
        // The link is looked up in this measurement first, then in committed ones, else it is -1.
        // For example, source ref 42 copied earlier becomes its new key, and a NULL ref is looked
        // up as -1.
        const int64_t ref = newKeys.value(sourceRef, FNewKeys.value(sourceRef, -1));
        insertDevice.SetParam(QStringLiteral("id"), static_cast<qint64>(key));
        insertDevice.SetParam(QStringLiteral("ref_id"), static_cast<qint64>(ref));
        insertDevice.SetParam(QStringLiteral("mereni_id"), static_cast<qint64>(measurementId));
        // Operators are not carried over, so every copied device gets -1.
        insertDevice.SetParam(QStringLiteral("provozovatel_id"), static_cast<qint64>(-1));
        for (const char* column : kCopiedColumns)
            insertDevice.SetParam(QString::fromLatin1(column), devices.Value(QString::fromLatin1(column)));
        insertDevice.SetParam(QStringLiteral("last_date"), devices.AsDate(QStringLiteral("last_date")));
        insertDevice.SetParam(QStringLiteral("last_time"), devices.Value(QStringLiteral("last_time")));
        insertDevice.SetParam(QStringLiteral("last_long"), devices.AsDouble(QStringLiteral("last_long")));
        insertDevice.SetParam(QStringLiteral("last_lat"), devices.AsDouble(QStringLiteral("last_lat")));
        insertDevice.Execute();

        observations.SetParam(QStringLiteral("id"), static_cast<qint64>(sourceKey));
        observations.Execute();
        // A new thinner for each device keeps clusters from spanning devices. Add yields a row
        // only when it has one to write, and Finish flushes what is left.
        TClusterThinner thinner;
        const auto write = [&](const std::optional<TObservationRow>& cluster) {
            if (!cluster)
                return;
            BindObservation(insertObservation, key, *cluster);
            insertObservation.Execute();
        };
        while (observations.Fetch()) {
            write(thinner.Add(ObservationOf(observations)));
            // Checked after every observation, so a stop takes effect in the middle of a long
            // device.
            if (interrupted())
                break;
        }
        observations.Close();
        // On interruption the last cluster is not flushed and the device is not counted. The
        // caller then rolls the whole measurement back.
        if (interrupted())
            return copied;
        write(thinner.Finish());
        // copied counts only the devices whose observations were all written.
        ++copied;
        ++item.ZarizeniProgressCounter;
        if (deviceDone)
            deviceDone();
        if (interrupted())
            return copied;
    }
    return copied;
}

void TCarImport::Close()
{
    // Pending work on the copy is committed before detaching. The file is deleted even if it was
    // never opened.
    if (ibtrImporter.IsActive())
        ibtrImporter.Commit();
    if (ibdImporter.IsConnected())
        ibdImporter.Close();
    QFile::remove(WorkingCopyPath());
}
