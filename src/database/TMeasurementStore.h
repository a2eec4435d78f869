#pragma once

#include "core/DeviceRecords.h"
#include "database/TDeviceBlockMove.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class ILiveEntries;
class IWorkProgress;
class TDbConnection;
class TFbStatement;
class TFbTransaction;

// What storing a new live entry writes once its row is known.
enum class TNewDeviceWrite {
    // Tied to a stored row that already holds a stronger hearing.
    Nothing,
    // Tied to a stored row that the entry improves.
    ImproveStoredRow,
    // A row of its own in TMP_SEZNAM.
    InsertTemporaryRow,
};

// What SaveAllMeasurementData did.
struct TMeasurementSaveResult
{
    // The measurement row the new devices went to; -1 when there were none.
    int64_t MeasurementId = -1;
    // The operator named by the import; -1 without one.
    int64_t OperatorId = -1;
    int64_t NewDevices = 0;
    // For the status bar; empty unless no new device was found.
    QString StatusMessageText;
};

// The running measurement in the database. Every device the live table
// creates is written at once to TMP_SEZNAM (or tied to its row of an earlier
// measurement) and its observations go in batches to TMP_ZAZNAMY. The live
// writes of one scan cycle share the working transaction and are committed
// together at the end of the cycle (CommitLiveWork), so a crash loses at most
// the current cycle's writes and the unwritten buffers. Each single write
// (a new device, one buffer, one improvement) is kept whole or undone whole:
// a failed write leaves nothing behind and can simply be tried again.
//
// While the run goes on, devices not heard for a while are stored into the
// run's measurement a block at a time (StoreIdleDevices): the measurement
// row is made with the first block, each device gets its SEZNAM row and its
// thinned observations, and its TMP_SEZNAM row stays, naming the stored row;
// the measurement counts as recording while such rows name it. A device
// heard again goes on under its temporary key and follows its stored row at
// the next store. Stopping the run moves what is left the same way, names
// and dates the measurement and deletes the temporary rows; each block
// leaves the temporary tables in the same transaction that stores it, whole
// or not at all, so a save that fails half-way never lets the next start
// store a device twice.
//
// Database errors are raised as TFbError.
class TMeasurementStore
{
public:
    explicit TMeasurementStore(TDbConnection& connection);
    ~TMeasurementStore();
    TMeasurementStore(const TMeasurementStore&) = delete;
    TMeasurementStore& operator=(const TMeasurementStore&) = delete;

    // The live table calls this once for each new entry. With the association
    // setting on ("parametry"/"chovani"), an entry heard within the distance
    // of a stored row of the same MAC, on the same frequency and within the
    // age, belongs to that row: DbID becomes -(row id), RefDbID the row's
    // ref_id, and the row takes the entry's values when the entry is
    // stronger. Otherwise the entry gets a TMP_SEZNAM row: DbID is its key,
    // RefDbID the row of the same MAC at the same place on any frequency and
    // date, or -1. Runs on the working transaction without committing it;
    // DbSaved is set once the write is complete.
    void SaveNewArrayDeviceToDatabase(TScanRlanDevice& entry);
    // The two halves of SaveNewArrayDeviceToDatabase, for a writer that
    // writes on its own connection: the association (reads only; sets DbID
    // and RefDbID) and the write it asks for.
    TNewDeviceWrite AssociateNewDevice(TScanRlanDevice& entry);
    void WriteNewDevice(const TScanRlanDevice& entry, TNewDeviceWrite write);

    // Writes the entry's buffered observations (slots 0 to
    // RlanRecordsCounter - 1) to TMP_ZAZNAMY under the entry's DbID, all or
    // none, on the working transaction without committing it. The caller then
    // sets the counter to 0. An entry that is not saved (DbSaved false) has no
    // row to write them under: std::logic_error.
    void SaveRlanRecordsToDatabase(const TScanRlanDevice& entry);

    // Commits the live writes since the last commit and starts the working
    // transaction again. When the commit fails they are all rolled back and
    // the error raised.
    void CommitLiveWork();

    // Stores these devices of the running measurement (TMP_SEZNAM keys, at
    // most TDeviceBlockMove::kDevices) into the run's measurement, whole or
    // not at all, and commits the working transaction; keys without a
    // temporary row are passed over. measurementId: the run's measurement,
    // or -1 to make it (named MeasName, dated today) with the block. Returns
    // the measurement. On a failure nothing of the block stays and the error
    // is raised.
    int64_t StoreIdleDevices(std::span<const int64_t> keys, const QString& MeasName, int64_t measurementId);

    // Ends a run: writes every entry's buffer (Online false, counter 0; an
    // entry whose save failed during the run is saved first, and when that
    // fails again its buffer is dropped and logged), then
    // makes the measurement MeasName (today's measurement of that name and
    // computer with the one-measurement option; dated MeasureDate, or today
    // when it is invalid) and moves the temporary rows of these entries into
    // it, thinning the observations of each new device to one row per place
    // (20 m). A run whose devices were partly stored as it went on ends in
    // that measurement: it takes the name and date (or, with the
    // one-measurement option, its rows go to today's measurement of that
    // name), and of its stored devices only those heard since
    // (StoredAsIdle cleared) move again. Only the rows under the entries' keys move: another station
    // recording into the same server database keeps its own, except the
    // observations under a stored row that both tie their hearings to,
    // which the first save moves for both (each observation once). On a failure
    // the blocks of devices moved so far stay moved, the error is raised and
    // the rest stays temporary.
    TMeasurementSaveResult SaveAllMeasurementData(IWorkProgress& aDlg, ILiveEntries& entries,
        const QString& MeasName, const QString& ProviderName = QString(), const QDate& MeasureDate = QDate());
    TMeasurementSaveResult SaveAllMeasurementData(IWorkProgress& aDlg, std::span<TScanRlanDevice> entries,
        const QString& MeasName, const QString& ProviderName = QString(), const QDate& MeasureDate = QDate());
    // The save of an imported file: the same steps, all on the working
    // transaction, which is left open. The caller commits the whole file or
    // rolls it back, so a file that fails half-way leaves nothing behind.
    TMeasurementSaveResult SaveImportedMeasurement(IWorkProgress& aDlg, ILiveEntries& entries,
        const QString& MeasName, const QString& ProviderName, const QDate& MeasureDate);
    // The leftovers of an interrupted run: every temporary row is saved as
    // the measurement MeasName in the same way, into the run's measurement
    // when part of the run was stored already.
    TMeasurementSaveResult SaveOldData(IWorkProgress& aDlg, const QString& MeasName);

    // A temporary table holds a row (leftovers of an interrupted run).
    bool OldDataInTemporaryDatabase();
    // The measurements that runs store into while they go on.
    std::vector<int64_t> RecordingMeasurements();
    // This connection records a run now: other stations on the same server
    // database see it (RunInProgressElsewhere). The mark lives with the
    // connection, so a station that crashed leaves none.
    void MarkRunInProgress(bool running);
    // Another connection to the database records a run: the temporary rows
    // are its live data, not leftovers.
    bool RunInProgressElsewhere();
    // The leftovers of an interrupted run deleted, the part of it stored
    // already (its measurement with its devices and observations) included.
    void DeleteAllTemporaryData();
    bool MeasExists(const QString& Nazev, const QString& Pocitac, const QDate& Datum);

private:
    struct TStatements;
    // The temporary rows a save moves: all of them, or those under Keys.
    struct TOwnRows
    {
        bool All = false;
        std::vector<int64_t> Keys;
        // Of Keys: devices stored while the run went on and not heard since.
        std::vector<int64_t> Settled;
        bool Holds(int64_t key) const;
    };
    using TTemporaryDevice = TDeviceBlockMove::TTemporaryRow;
    // Where a save commits: after each step, keeping what moved when a
    // later step fails (the end of a run), or never (an import).
    enum class TSaveCommits { EachStep, ByCaller };
    TMeasurementSaveResult SaveEntries(IWorkProgress& aDlg, ILiveEntries& entries, TSaveCommits commits,
        const QString& MeasName, const QString& ProviderName, const QDate& MeasureDate);
    // The observations of an entry that went into the transaction, and
    // whether the entry got its row there too.
    struct TWrittenBuffer
    {
        size_t Entry;
        int Observations;
        bool RowMade;
    };
    void WriteBuffers(IWorkProgress& aDlg, ILiveEntries& entries, TSaveCommits commits);
    static void EmptyWrittenBuffers(ILiveEntries& entries, const std::vector<TWrittenBuffer>& written);
    TMeasurementSaveResult MoveRows(IWorkProgress& aDlg, const TOwnRows& own, TSaveCommits commits,
        const QString& MeasName, const QString& ProviderName, const QDate& MeasureDate);
    // contended: where the keys go whose merged observations another
    // station's save was moving at the same moment (nothing of them moved
    // here); without it such a meeting raises its error.
    TMeasurementSaveResult MoveRowsOn(TFbTransaction& transaction, IWorkProgress& aDlg, const TOwnRows& own,
        const QString& MeasName, const QString& ProviderName, const QDate& MeasureDate,
        std::vector<int64_t>* contended);
    // The TMP_SEZNAM rows of the save, ascending by key.
    std::vector<TTemporaryDevice> OwnDevices(TFbTransaction& transaction, const TOwnRows& own);
    // The run's measurement takes its name and date, or goes into today's
    // measurement of that name; the temporary rows naming it are deleted.
    int64_t FinishRunMeasurement(
        TFbTransaction& transaction, int64_t runMeasurement, const QString& MeasName, const QDate& MeasureDate);
    // Saves an entry not saved yet; false when it still has no row.
    bool SavedForObservations(TScanRlanDevice& entry);
    TFbStatement& Prepared(
        std::unique_ptr<TFbStatement>& slot, TFbTransaction& transaction, const QString& sql);
    // A block of devices at a time (TDeviceBlockMove), each block kept whole.
    void MoveNewDevices(TFbTransaction& transaction, IWorkProgress& aDlg,
        const std::vector<TTemporaryDevice>& devices, int64_t measurementId, int64_t operatorId);
    // The keys that met another save's move when passContended; else that raises.
    std::vector<int64_t> MoveMergedObservations(TFbTransaction& transaction, const TOwnRows& own, bool passContended);
    void DeleteMovedRows(
        TFbTransaction& transaction, const TOwnRows& own, const std::vector<int64_t>& movedDevices);
    int64_t FindOrMakeMeasurement(
        TFbTransaction& transaction, const QString& MeasName, const QDate& MeasureDate);
    // Today's measurement of that name from this computer, other than
    // except; -1 when there is none or the one-measurement option is off.
    int64_t TodaysMeasurement(TFbTransaction& transaction, const QString& MeasName, int64_t except = -1);
    int64_t MakeMeasurement(TFbTransaction& transaction, const QString& MeasName, const QDate& MeasureDate);
    int64_t FindOrMakeOperator(TFbTransaction& transaction, IWorkProgress& aDlg, const QString& ProviderName);

    TDbConnection& FConnection;
    std::unique_ptr<TStatements> FStatements;
};
