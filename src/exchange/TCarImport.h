#pragma once

#include "core/MsgDlgTypes.h"
#include "database/fb/FbAttachment.h"
#include "database/fb/FbTransaction.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TDbConnection;
class TMeasurementStore;

// One measurement of the other database, a row of the car-import list.
struct TImport
{
    int64_t MeasID = -1;
    QString Nazev;
    QString Pocitac;
    QDate Datum;
    int PocZarizeni = 0;
    int ZarizeniProgressCounter = 0;
    int NodePointer = -1;
    bool Checked = false;
    // A measurement of the same name, computer and date is in the main database.
    bool InDatabase = false;
};

// What became of one measurement.
enum class TCarImportOutcome { Imported, AlreadyInDatabase, Interrupted };

// The database of another installation (its ".fdb" or a ".dbb" backup of
// it) brought into the main database. The file is copied or unpacked into
// "temp/skarvo.fdb" under the program folder, its schema is upgraded there
// (the chosen file is never written), and the chosen measurements are copied
// with new keys of the main database: their devices (operators are not
// carried over; a device's link to an earlier device of the same place
// follows it when that device came along, else it is -1) and their
// observations, read by date, time and key and thinned to one row per place
// as a stored run's are. Each measurement is committed whole, together with
// a raise of the data version, or rolled back whole on the main transaction.
// Database errors are raised (TFbError).
class TCarImport
{
public:
    // (done, total) while the file is prepared; done of 0..total.
    using TProgress = std::function<void(qint64 done, qint64 total)>;

    TCarImport(TDbConnection& main, TMeasurementStore& store);
    ~TCarImport();
    TCarImport(const TCarImport&) = delete;
    TCarImport& operator=(const TCarImport&) = delete;

    static QString WorkingCopyPath();

    // Copies (".fdb") or unpacks (".dbb", letter case aside) the chosen
    // file into the working copy; false with the reason in error otherwise.
    bool PrepareWorkingCopy(const QString& DbFile, const TProgress& progress, QString& error);
    // Opens the working copy and upgrades its schema; false with the reason.
    // May run on a thread of its own: what the schema check has to tell the
    // user is kept for ShowOpenMessages.
    bool Open(QString& error);
    // Shows what the last Open had to tell, on the user-interface thread.
    void ShowOpenMessages();
    // SELECT COUNT(*) of mereni, seznam, zaznamy.
    int64_t Count(const QString& table);
    // The measurements by date, each with its device count and whether the
    // main database has it already; those a run still stores into are left
    // out until that run is saved.
    std::vector<TImport> GetMeasList(const std::function<void(const TImport&)>& listed = {});

    // interrupted is asked after every observation and device; deviceDone
    // after every device.
    TCarImportOutcome ImportMeasurement(TImport& item, const std::function<bool()>& interrupted,
        const std::function<void()>& deviceDone);

    // Closes the working copy and deletes it.
    void Close();

private:
    int64_t ImportDevices(TImport& item, int64_t measurementId, const std::function<bool()>& interrupted,
        const std::function<void()>& deviceDone, QHash<int64_t, int64_t>& newKeys);

    TDbConnection& FMain;
    TMeasurementStore& FStore;
    TFbAttachment ibdImporter;
    TFbTransaction ibtrImporter { ibdImporter };
    // Source device key -> main database key, of the measurements committed so far.
    QHash<int64_t, int64_t> FNewKeys;
    QList<std::pair<TMsgDlgType, QString>> FOpenMessages;
};
