/*
 * Stores what a scanning run hears in Firebird. While the run goes on, each new device gets a
 * temporary row (or is tied to a stored SEZNAM row) on the working transaction, and its buffered
 * observations go to tmp_zaznamy; idle devices may be moved to SEZNAM early. A save then writes
 * the remaining buffers, collects the keys this run owns and moves those rows into the stored
 * tables, finishing the run's measurement and retrying observation moves that clashed with other
 * stations. Prepared statements and key blocks live in TStatements for the store's life and are
 * recreated when empty or no longer prepared. Run marks in session context variables let stations
 * see each other's runs.
 */
#include "database/TMeasurementStore.h"

#include "core/ComputerFacts.h"
#include "core/Coordinates.h"
#include "core/CrashPoint.h"
#include "core/QuietErrorLog.h"
#include "core/Translation.h"
#include "database/AssociationSetting.h"
#include "database/AssociationSql.h"
#include "database/DbSchema.h"
#include "database/DbWork.h"
#include "database/DeviceRowSql.h"
#include "database/ILiveEntries.h"
#include "database/IWorkProgress.h"
#include "database/ObservationBlockInsert.h"
#include "database/ObservationRecord.h"
#include "database/ObservationRowSql.h"
#include "database/RecordingSql.h"
#include "database/TDbConnection.h"
#include "database/TDeviceBlockMove.h"
#include "database/TGeneratorKeys.h"
#include "database/TSavepoint.h"
#include "database/fb/FbError.h"
#include "database/fb/FbStatement.h"
#include "settings/TNastaveni.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// Inserts a temporary device row; WriteNewDevice binds the keys and fixed fields, and
// BindBestValues is left the remaining parameters.
const QString kInsertTmpSeznam = QStringLiteral(
    "INSERT INTO tmp_seznam (ID,REF_ID, MERENI_ID, MAC, MAC_ATTRIB, NOTE, PROVOZOVATEL_ID, LAST_SSID, "
    "LAST_RADIONAME, "
    "LAST_FREQ, LAST_LEVEL, LAST_NOISE, LAST_SNR, LAST_DATE, LAST_TIME, LAST_LONG, LAST_LAT, AZIMUT, "
    "LAST_LONG_CHAR, "
    "LAST_LAT_CHAR) VALUES(:id, :ref_id, :mereni_id, :mac, :mac_attrib, :note, :provozovatel_id, :last_ssid, "
    ":last_radioname, :last_freq, :last_level, :last_noise, :last_snr, :last_date, :last_time, :last_long, "
    ":last_lat, "
    ":azimut, :last_long_char, :last_lat_char)");

// Keeps the first columnSize characters so the value fits its column; a shorter text comes back
// whole.
QString Cut(const QString& text, int columnSize)
{
    return text.left(columnSize);
}

// Saves of other stations that move the same stored device's observations
// at the same moment: a few of them meet in each round.
constexpr int kContendedMoveRounds = 10;
// SEZNAM keys a save takes from the generator at once.
constexpr int kKeysAtOnce = 256;
// Savepoint names: one for a single device's observation move, one for a block of device moves or
// the finishing steps.
const QString kMoveDevice = QStringLiteral("SKARVO_MOVE_DEVICE");
const QString kMoveDevices = QStringLiteral("SKARVO_MOVE_DEVICES");
// The name of the session variable that marks a connection recording a run.
const QString kRunMark = QStringLiteral("SKARVO_RUN");

// Presents a plain span through ILiveEntries; its Count stays fixed for the object's life, since
// the span never changes.
class TSpanEntries final : public ILiveEntries
{
public:
    explicit TSpanEntries(std::span<TScanRlanDevice> entries)
        : FEntries(entries)
    {
    }
    size_t Count() const override { return FEntries.size(); }
    TScanRlanDevice& At(size_t index) override { return FEntries[index]; }

private:
    std::span<TScanRlanDevice> FEntries;
};

// Commits and restarts the transaction when the work ends, also on a failure.
class TCommitAtEnd
{
public:
    explicit TCommitAtEnd(TFbTransaction& transaction)
        : FTransaction(transaction)
    {
    }
    // noexcept(false) lets a failed commit throw out of a normal scope exit; while another
    // exception unwinds, a second throw would call std::terminate, so the commit's failure is
    // swallowed then.
    ~TCommitAtEnd() noexcept(false)
    {
        if (std::uncaught_exceptions() == 0)
            CommitWork(&FTransaction, true);
        else
            try {
                CommitWork(&FTransaction, true);
            } catch (...) {
                // The first failure is the one the caller hears about.
            }
    }

private:
    TFbTransaction& FTransaction;
};

} // namespace

// Statements and key blocks kept for the store's whole life, so each save step does not prepare
// anew; a slot is recreated when it is empty or, for most slots, no longer prepared.
struct TMeasurementStore::TStatements
{
    std::unique_ptr<TFbStatement> SameFrequencyAndAge;
    std::unique_ptr<TFbStatement> SamePlace;
    std::unique_ptr<TFbStatement> Improve;
    std::unique_ptr<TFbStatement> InsertDevice;
    // Targets tmp_zaznamy; made on first use in SaveRlanRecordsToDatabase.
    std::unique_ptr<TObservationBlockInsert> InsertObservations;
    // A drive meets a few new devices a scan cycle; a block lasts a while.
    TGeneratorKeys TemporaryKeys { QStringLiteral("GEN_TMP_SEZNAM_ID"), 64 };
    // Devices stored while the run goes on come a few at a time.
    TGeneratorKeys StoredKeys { QStringLiteral("GEN_SEZNAM_ID"), 64 };
    // Their statements, prepared once for the run.
    std::unique_ptr<TDeviceBlockMove> IdleMove;
};

TMeasurementStore::TMeasurementStore(TDbConnection& connection)
    : FConnection(connection)
    , FStatements(std::make_unique<TStatements>())
{
}

TMeasurementStore::~TMeasurementStore() = default;

// Returns the cached statement, preparing it on the given transaction only when the slot is empty
// or no longer prepared; sql is read only then, so a slot keeps the text it was first made with.
TFbStatement& TMeasurementStore::Prepared(
    std::unique_ptr<TFbStatement>& slot, TFbTransaction& transaction, const QString& sql)
{
    if (!slot || !slot->IsPrepared())
        slot = std::make_unique<TFbStatement>(transaction, sql);
    return *slot;
}

// DbSaved is set only after the write returns, so a lookup or write that throws leaves the entry
// unsaved for a later pass.
void TMeasurementStore::SaveNewArrayDeviceToDatabase(TScanRlanDevice& entry)
{
    // One statement writes the device (its row, or the stored row's
    // improvement); a statement that fails leaves nothing behind.
    WriteNewDevice(entry, AssociateNewDevice(entry));
    entry.DbSaved = true;
}

// Only a TFbError leads to the rollback; errors of other types pass through without it.
void TMeasurementStore::CommitLiveWork()
{
    TFbTransaction& transaction = FConnection.ibtrPracovni;
    try {
        CommitWork(&transaction, true);
    } catch (const TFbError&) {
        try {
            RollbackWork(&transaction, true);
        } catch (const TFbError&) {
            // The commit's failure is the one the caller hears about.
        }
        throw;
    }
}

// With association on, it first looks for a stored row with the same MAC, frequency and recent
// date within the place tolerance; if one is found, the entry takes that row's negated id and its
// ref id, and no temporary row is made. Otherwise a stored row at the same place only supplies the
// ref id, and the entry gets a fresh temporary key. With association off, refId stays -1.
TNewDeviceWrite TMeasurementStore::AssociateNewDevice(TScanRlanDevice& entry)
{
    TFbTransaction& transaction = FConnection.ibtrPracovni;
    const TAssociationSetting setting = TAssociationSetting::Parse(FConnection.Settings().ChovaniProgramu);
    const QString mac = Cut(entry.Mac, kMacColumnSize);
    int64_t refId = -1;
    if (setting.On) {
        // The tolerance in degrees comes from the setting's distance in meters at this entry's
        // latitude.
        const double tolerance = AssociationToleranceDegrees(setting.DistanceMeters, entry.LatCoord);
        // Coordinates are signed by their hemisphere letters, so the lookups compare signed
        // degrees.
        const double longitude = ApplyHemisphereSign(LetterText(entry.LongChar), entry.LongCoord);
        const double latitude = ApplyHemisphereSign(LetterText(entry.LatChar), entry.LatCoord);
        auto bindPlace = [&](TFbStatement& lookup) {
            lookup.SetParam(QStringLiteral("mac"), mac);
            lookup.SetParam(QStringLiteral("max_diff"), tolerance);
            lookup.SetParam(QStringLiteral("device_long"), longitude);
            lookup.SetParam(QStringLiteral("device_lat"), latitude);
        };
        TFbStatement& same = Prepared(FStatements->SameFrequencyAndAge, transaction,
            AssociationLookupSql(TAssociationSearch::SameFrequencyAndAge));
        bindPlace(same);
        same.SetParam(QStringLiteral("device_freq"), entry.Freq);
        same.SetParam(QStringLiteral("device_date"), QDate::currentDate());
        same.SetParam(QStringLiteral("day_diff"), setting.Days);
        same.Execute();
        if (same.Fetch()) {
            const int64_t id = same.AsInt64(QStringLiteral("id"));
            const int64_t storedRefId = same.AsInt64(QStringLiteral("ref_id"));
            const int storedLevel = same.AsInt(QStringLiteral("last_level"));
            // The cursor is closed before the early return, as the other lookup closes its own
            // after the fetch.
            same.Close();
            // A negative DbID marks an entry tied to a stored SEZNAM row: its observations go to
            // tmp_zaznamy under that negative key, and MoveMergedObservations later moves them
            // under the positive one.
            entry.DbID = -id;
            entry.RefDbID = storedRefId;
            // The stored row is improved only by a stronger hearing: a stored -80 against a new
            // -70 gives ImproveStoredRow, while an equal or weaker level gives Nothing and no
            // write.
            return storedLevel < entry.Level ? TNewDeviceWrite::ImproveStoredRow : TNewDeviceWrite::Nothing;
        }
        TFbStatement& place = Prepared(
            FStatements->SamePlace, transaction, AssociationLookupSql(TAssociationSearch::SamePlace));
        bindPlace(place);
        place.Execute();
        // Only the first matching row is read, and it supplies just the ref id.
        if (place.Fetch())
            refId = place.AsInt64(QStringLiteral("id"));
        place.Close();
    }
    // New devices of every scan cycle take their keys here, on the window's thread.
    entry.DbID = FStatements->TemporaryKeys.Next(transaction);
    entry.RefDbID = refId;
    return TNewDeviceWrite::InsertTemporaryRow;
}

// Nothing writes no row; ImproveStoredRow updates the stored row through the entry's DbID as
// AssociateNewDevice set it; InsertTemporaryRow adds a tmp_seznam row under the fresh temporary
// key.
void TMeasurementStore::WriteNewDevice(const TScanRlanDevice& entry, TNewDeviceWrite write)
{
    TFbTransaction& transaction = FConnection.ibtrPracovni;
    if (write == TNewDeviceWrite::ImproveStoredRow) {
        TFbStatement& improve = Prepared(FStatements->Improve, transaction, ImproveDeviceRowSql(entry.DbID));
        BindDeviceRowImprovement(improve, entry);
        improve.Execute();
    } else if (write == TNewDeviceWrite::InsertTemporaryRow) {
        TFbStatement& insert = Prepared(FStatements->InsertDevice, transaction, kInsertTmpSeznam);
        BindBestValues(insert, entry);
        insert.SetParam(QStringLiteral("id"), static_cast<qint64>(entry.DbID));
        insert.SetParam(QStringLiteral("ref_id"), static_cast<qint64>(entry.RefDbID));
        // As elsewhere in this file, -1 stands for no measurement and, below, for no operator yet.
        insert.SetParam(QStringLiteral("mereni_id"), -1);
        insert.SetParam(QStringLiteral("mac"), Cut(entry.Mac, kMacColumnSize));
        insert.SetParam(QStringLiteral("note"), QString());
        insert.SetParam(QStringLiteral("provozovatel_id"), -1);
        insert.Execute();
    }
}

// Writes the buffered observations under the entry's DbID but leaves the buffer as it is;
// EmptyWrittenBuffers empties it once the rows are committed or handed on. A counter below zero
// clamps to 0 and writes nothing; one above the buffer size writes only the buffer's slots.
void TMeasurementStore::SaveRlanRecordsToDatabase(const TScanRlanDevice& entry)
{
    TFbTransaction& transaction = FConnection.ibtrPracovni;
    const int count = std::clamp(entry.RlanRecordsCounter, 0, kRlanRecordBufferSize);
    if (count == 0)
        return;
    // Without a row of its own the entry's DbID (-1) would name row 1 of SEZNAM.
    if (!entry.DbSaved)
        throw std::logic_error("observations of a device that has no row");
    // Prepared once, and again after a reconnection.
    std::unique_ptr<TObservationBlockInsert>& insert = FStatements->InsertObservations;
    if (!insert || !insert->IsPrepared())
        insert = std::make_unique<TObservationBlockInsert>(transaction, QStringLiteral("tmp_zaznamy"));
    // A whole buffer goes in one statement: a batch that failed part-way
    // leaves nothing behind and is written again whole by the caller.
    static_assert(kRlanRecordBufferSize <= TObservationBlockInsert::kRows);
    for (int slot = 0; slot < count; ++slot)
        insert->Add(entry.DbID, ObservationRowOf(entry.RlanRecords[static_cast<size_t>(slot)]));
    // Flush sends the rows added above as the one statement.
    insert->Flush();
}

// Moves the given temporary devices into SEZNAM while the run goes on and commits the work itself;
// their tmp_seznam rows stay. It returns the measurement id used, which may have been found among
// the rows or newly made when none was passed in.
int64_t TMeasurementStore::StoreIdleDevices(
    std::span<const int64_t> keys, const QString& MeasName, int64_t measurementId)
{
    // More keys than one block move holds are refused before any database work.
    if (keys.size() > static_cast<size_t>(TDeviceBlockMove::kDevices))
        throw std::logic_error("too many devices for one block");
    TFbTransaction& transaction = FConnection.ibtrPracovni;
    try {
        std::unique_ptr<TDeviceBlockMove>& move = FStatements->IdleMove;
        // Created once, with the measurement known at that time; SetMeasurement below sets the
        // current one before every move.
        if (!move)
            move = std::make_unique<TDeviceBlockMove>(
                transaction, measurementId, -1, TDeviceBlockMove::TTemporaryRows::Stay);
        const std::vector<TTemporaryDevice> temporary = move->TemporaryRows(keys);
        std::vector<int64_t> stored;
        for (const TTemporaryDevice& row : temporary) {
            // A device already stored keeps its SEZNAM key; the others take one from the store's
            // 64-key block.
            stored.push_back(row.StoredKey >= 0 ? row.StoredKey : FStatements->StoredKeys.Next(transaction));
            // A store whose commit failed may have been kept all the same:
            // its devices name the run's measurement.
            if (measurementId < 0)
                measurementId = row.MeasurementId;
        }
        // A measurement is made only when there is a device to move; an empty call still commits.
        if (!temporary.empty()) {
            if (measurementId < 0)
                measurementId = MakeMeasurement(transaction, MeasName, QDate());
            move->SetMeasurement(measurementId);
            move->Move(temporary, stored);
            CrashPoint("idle-block-moved");
        }
        CommitWork(&transaction, true);
        CrashPoint("idle-block-committed");
    } catch (const std::exception&) {
        // Rows a failed block left in the statements' buffers go with it.
        FStatements->IdleMove.reset();
        try {
            RollbackWork(&transaction, true);
        } catch (const std::exception&) {
            // The store's failure is the one the caller hears about.
        }
        throw;
    }
    return measurementId;
}

// Keys must be sorted for the binary search; SaveEntries and MoveRows sort them first. All matches
// every key.
bool TMeasurementStore::TOwnRows::Holds(int64_t key) const
{
    return All || std::binary_search(Keys.begin(), Keys.end(), key);
}

TMeasurementSaveResult TMeasurementStore::SaveAllMeasurementData(IWorkProgress& aDlg,
    std::span<TScanRlanDevice> entries, const QString& MeasName, const QString& ProviderName,
    const QDate& MeasureDate)
{
    TSpanEntries live(entries);
    return SaveAllMeasurementData(aDlg, live, MeasName, ProviderName, MeasureDate);
}

// EachStep: every phase commits itself on the working and main transactions.
TMeasurementSaveResult TMeasurementStore::SaveAllMeasurementData(IWorkProgress& aDlg, ILiveEntries& entries,
    const QString& MeasName, const QString& ProviderName, const QDate& MeasureDate)
{
    return SaveEntries(aDlg, entries, TSaveCommits::EachStep, MeasName, ProviderName, MeasureDate);
}

// ByCaller: everything runs on the working transaction, and committing is left to the caller.
TMeasurementSaveResult TMeasurementStore::SaveImportedMeasurement(IWorkProgress& aDlg, ILiveEntries& entries,
    const QString& MeasName, const QString& ProviderName, const QDate& MeasureDate)
{
    return SaveEntries(aDlg, entries, TSaveCommits::ByCaller, MeasName, ProviderName, MeasureDate);
}

// Writes the buffers, then collects the keys of entries that have a row, including the negative
// keys of entries tied to stored rows. Those stored as idle are marked as settled. Both lists are
// sorted so TOwnRows can search them.
TMeasurementSaveResult TMeasurementStore::SaveEntries(IWorkProgress& aDlg, ILiveEntries& entries,
    TSaveCommits commits, const QString& MeasName, const QString& ProviderName, const QDate& MeasureDate)
{
    WriteBuffers(aDlg, entries, commits);
    entries.WaitForLiveWrites();
    TOwnRows own;
    for (size_t i = 0; i < entries.Count(); ++i) {
        const TScanRlanDevice& entry = entries.At(i);
        if (!entry.DbSaved)
            continue;
        own.Keys.push_back(entry.DbID);
        if (entry.StoredAsIdle)
            own.Settled.push_back(entry.DbID);
    }
    std::sort(own.Keys.begin(), own.Keys.end());
    std::sort(own.Settled.begin(), own.Settled.end());
    return MoveRows(aDlg, own, commits, MeasName, ProviderName, MeasureDate);
}

// Saves the leftovers of an earlier run: with no entries the buffer pass only commits, and All
// makes every temporary row this save's own.
TMeasurementSaveResult TMeasurementStore::SaveOldData(IWorkProgress& aDlg, const QString& MeasName)
{
    TSpanEntries none({});
    WriteBuffers(aDlg, none, TSaveCommits::EachStep);
    TOwnRows all;
    all.All = true;
    return MoveRows(aDlg, all, TSaveCommits::EachStep, MeasName, QString(), QDate());
}

// Writes every entry's buffer to tmp_zaznamy, first giving a row to entries that lack one. It
// records what was written so EmptyWrittenBuffers can trim exactly that, and commits at the end
// when commits is EachStep.
void TMeasurementStore::WriteBuffers(IWorkProgress& aDlg, ILiveEntries& entries, TSaveCommits commits)
{
    aDlg.SetInfoText(TrText(QStringLiteral("Ukládám data do dočasné tabulky ...")));
    aDlg.SetProgressRange(0, 100);
    aDlg.SetProgress(0);
    // A buffer is emptied only once its rows are committed (or, for a
    // caller's transaction, handed to it): a database that goes away before
    // the commit takes nothing of the run with it.
    std::vector<TWrittenBuffer> written;
    try {
        // The count is read again at every step: the window stays responsive,
        // and a late scan cycle may add an entry meanwhile.
        for (size_t i = 0; i < entries.Count(); ++i) {
            TScanRlanDevice& entry = entries.At(i);
            // Every entry is taken off line, also one whose observations are dropped.
            entry.Online = false;
            const bool hadRow = entry.DbSaved;
            if (SavedForObservations(entry)) {
                SaveRlanRecordsToDatabase(entry);
                // RowMade records that this pass made the row, so a lost transaction can undo the
                // DbSaved it set.
                written.push_back({ i, entry.RlanRecordsCounter, !hadRow });
            } else {
                // An entry that could not get a row loses its observations, which
                // SavedForObservations has logged.
                entry.RlanRecordsCounter = 0;
            }
            // Example: the fifth of ten entries gives (4 + 1) * 100 / 10 = 50.
            aDlg.SetProgress(static_cast<int>((i + 1) * 100 / entries.Count()));
            // Once every ten entries: after indexes 9, 19, 29 and so on.
            if (i % 10 == 9)
                aDlg.KeepResponsive();
        }
        if (commits == TSaveCommits::EachStep)
            CommitWork(&FConnection.ibtrPracovni, true);
    } catch (const std::exception& error) {
        // Buffers are left full here, so the observations are written again once the database is
        // back.
        if (IsDatabaseUnavailable(error)) {
            // The rows made in this pass went with the transaction.
            for (const TWrittenBuffer& buffer : written)
                if (buffer.RowMade)
                    entries.At(buffer.Entry).DbSaved = false;
            throw;
        }
        // What was written stays written, also when a later buffer fails.
        if (commits == TSaveCommits::EachStep)
            try {
                CommitWork(&FConnection.ibtrPracovni, true);
            } catch (const std::exception&) {
                // The first failure is the one the caller hears about.
            }
        // Buffers whose rows were written are emptied before the error goes on, so a retry does
        // not write them twice.
        EmptyWrittenBuffers(entries, written);
        throw;
    }
    EmptyWrittenBuffers(entries, written);
}

// Example: 5 observations written while the counter has since reached 7 gives left 2, and slots 5
// and 6 move to 0 and 1. When nothing is left, the buffer's storage is released.
void TMeasurementStore::EmptyWrittenBuffers(ILiveEntries& entries, const std::vector<TWrittenBuffer>& written)
{
    // A late cycle may have added observations behind the written ones.
    for (const TWrittenBuffer& buffer : written) {
        TScanRlanDevice& entry = entries.At(buffer.Entry);
        const int left = std::max(0, entry.RlanRecordsCounter - buffer.Observations);
        if (left == 0)
            entry.RlanRecords.Release();
        else
            std::move(entry.RlanRecords.begin() + buffer.Observations,
                entry.RlanRecords.begin() + buffer.Observations + left, entry.RlanRecords.begin());
        entry.RlanRecordsCounter = left;
    }
}

// ByCaller runs everything on the working transaction with no commits and no contention rounds.
// EachStep moves on the main transaction, which commits when the first scope ends, then retries
// contended devices in rounds that each commit. Rounds 1 to 9 pass contention on; in round 10 a
// concurrent write throws, so there are never more than 10 rounds.
TMeasurementSaveResult TMeasurementStore::MoveRows(IWorkProgress& aDlg, const TOwnRows& own,
    TSaveCommits commits, const QString& MeasName, const QString& ProviderName, const QDate& MeasureDate)
{
    if (commits == TSaveCommits::ByCaller)
        return MoveRowsOn(FConnection.ibtrPracovni, aDlg, own, MeasName, ProviderName, MeasureDate, nullptr);
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    // The main transaction must see everything the working one committed.
    CommitWork(&transaction, true);
    std::vector<int64_t> contended;
    TMeasurementSaveResult result;
    {
        // Leaving this scope commits, so each contention round reads a fresh snapshot.
        TCommitAtEnd commit(transaction);
        result = MoveRowsOn(transaction, aDlg, own, MeasName, ProviderName, MeasureDate, &contended);
    }
    // Observations under a stored row that another station's save moved
    // in the same moment: what that save did not see is moved on a fresh
    // snapshot.
    for (int round = 1; !contended.empty(); ++round) {
        TOwnRows left;
        left.Keys = std::move(contended);
        std::sort(left.Keys.begin(), left.Keys.end());
        TCommitAtEnd commit(transaction);
        contended = MoveMergedObservations(transaction, left, round < kContendedMoveRounds);
    }
    return result;
}

// Finds this save's temporary devices, picks or makes their measurement and operator, moves the
// devices and the observations tied to stored rows, then finishes the run measurements and deletes
// the moved temporary rows inside one savepoint. Contended devices are passed out only when
// contended is not null; otherwise a conflict throws.
TMeasurementSaveResult TMeasurementStore::MoveRowsOn(TFbTransaction& transaction, IWorkProgress& aDlg,
    const TOwnRows& own, const QString& MeasName, const QString& ProviderName, const QDate& MeasureDate,
    std::vector<int64_t>* contended)
{
    TMeasurementSaveResult result;
    const std::vector<TTemporaryDevice> devices = OwnDevices(transaction, own);
    // The measurements a run stored into while it went on (an interrupted
    // one left at most one; leftovers of several stations, one each).
    std::vector<int64_t> runMeasurements;
    // Distinct run measurements, in order of first appearance.
    for (const TTemporaryDevice& device : devices)
        if (device.MeasurementId >= 0
            && std::find(runMeasurements.begin(), runMeasurements.end(), device.MeasurementId)
                == runMeasurements.end())
            runMeasurements.push_back(device.MeasurementId);
    result.NewDevices = static_cast<int64_t>(devices.size());
    // With no devices no measurement is picked, and MeasurementId keeps the result's default.
    if (result.NewDevices == 0)
        result.StatusMessageText = TrText(QStringLiteral("Žádné nové zařízení nebylo nalezeno ..."));
    else if (runMeasurements.empty())
        result.MeasurementId = FindOrMakeMeasurement(transaction, MeasName, MeasureDate);
    else
        result.MeasurementId = runMeasurements.front();
    // With no provider name, OperatorId keeps the result's default.
    if (!ProviderName.isEmpty())
        result.OperatorId = FindOrMakeOperator(transaction, aDlg, ProviderName);
    // Stored as the run went on and not heard since: already where they belong.
    std::vector<TTemporaryDevice> moving;
    // Devices not yet stored move, and so do stored ones missing from Settled; a stored and
    // settled device is skipped.
    for (const TTemporaryDevice& device : devices)
        if (device.StoredKey < 0 || !std::binary_search(own.Settled.begin(), own.Settled.end(), device.Key))
            moving.push_back(device);
    MoveNewDevices(transaction, aDlg, moving, result.MeasurementId, result.OperatorId);
    std::vector<int64_t> left = MoveMergedObservations(transaction, own, contended != nullptr);
    if (contended)
        *contended = std::move(left);
    // OwnDevices reads rows ordered by id, so moved is sorted, as DeleteMovedRows' binary search
    // needs.
    std::vector<int64_t> moved;
    for (const TTemporaryDevice& device : devices)
        moved.push_back(device.Key);
    {
        // Named and no longer recording together.
        TSavepoint finished(transaction, kMoveDevices);
        for (const int64_t runMeasurement : runMeasurements) {
            const int64_t finishedId
                = FinishRunMeasurement(transaction, runMeasurement, MeasName, MeasureDate);
            // When the run was merged into today's measurement, the result follows it to that id.
            if (runMeasurement == result.MeasurementId)
                result.MeasurementId = finishedId;
        }
        DeleteMovedRows(transaction, own, moved);
        finished.Release();
        CrashPoint("stop-finished");
    }
    return result;
}

// Reads every tmp_seznam row in id order and keeps those the save owns. When seznam_id is null,
// StoredKey and MeasurementId are -1, and mereni_id is not read.
std::vector<TMeasurementStore::TTemporaryDevice> TMeasurementStore::OwnDevices(
    TFbTransaction& transaction, const TOwnRows& own)
{
    TFbStatement rows(
        transaction, QStringLiteral("SELECT id, seznam_id, mereni_id FROM tmp_seznam ORDER BY id"));
    rows.Execute();
    std::vector<TTemporaryDevice> found;
    while (rows.Fetch()) {
        const int64_t id = rows.AsInt64(QStringLiteral("id"));
        if (!own.Holds(id))
            continue;
        const bool stored = !rows.IsNull(QStringLiteral("seznam_id"));
        found.push_back({ id, stored ? rows.AsInt64(QStringLiteral("seznam_id")) : -1,
            stored ? rows.AsInt64(QStringLiteral("mereni_id")) : -1 });
    }
    return found;
}

// When today's measurement of the same name exists on this computer, the run's devices are moved
// to it and the run measurement is deleted. Otherwise the run measurement takes the name and date.
// Either way the temporary rows tied to it are deleted, and the id its devices now belong to is
// returned.
int64_t TMeasurementStore::FinishRunMeasurement(
    TFbTransaction& transaction, int64_t runMeasurement, const QString& MeasName, const QDate& MeasureDate)
{
    const int64_t today = TodaysMeasurement(transaction, MeasName, runMeasurement);
    if (today >= 0) {
        TFbStatement devices(
            transaction, QStringLiteral("UPDATE seznam SET mereni_id = :today WHERE mereni_id = :run"));
        devices.SetParam(QStringLiteral("today"), static_cast<qint64>(today));
        devices.SetParam(QStringLiteral("run"), static_cast<qint64>(runMeasurement));
        devices.Execute();
        TFbStatement gone(transaction, QStringLiteral("DELETE FROM mereni WHERE id = :run"));
        gone.SetParam(QStringLiteral("run"), static_cast<qint64>(runMeasurement));
        gone.Execute();
    } else {
        TFbStatement named(
            transaction, QStringLiteral("UPDATE mereni SET nazev = :nazev, datum = :datum WHERE id = :run"));
        named.SetParam(QStringLiteral("nazev"), Cut(MeasName, kMeasNameColumnSize));
        // An invalid date falls back to today.
        named.SetParam(QStringLiteral("datum"), MeasureDate.isValid() ? MeasureDate : QDate::currentDate());
        named.SetParam(QStringLiteral("run"), static_cast<qint64>(runMeasurement));
        named.Execute();
    }
    TFbStatement settled(transaction, QStringLiteral("DELETE FROM tmp_seznam WHERE mereni_id = :run"));
    settled.SetParam(QStringLiteral("run"), static_cast<qint64>(runMeasurement));
    settled.Execute();
    return today >= 0 ? today : runMeasurement;
}

// True when the entry has a row, making one if needed. A failure other than an unavailable
// database is logged and yields false, so the caller drops the observations rather than stopping
// the save.
bool TMeasurementStore::SavedForObservations(TScanRlanDevice& entry)
{
    if (entry.DbSaved)
        return true;
    try {
        SaveNewArrayDeviceToDatabase(entry);
    } catch (const std::exception& error) {
        // Out of reach: the entry and its observations wait for the database.
        if (IsDatabaseUnavailable(error))
            throw;
        WriteErrorLogQuietly(QStringLiteral("Device [%1] not saved, %2 observations dropped: %3")
                                 .arg(entry.Mac)
                                 .arg(entry.RlanRecordsCounter)
                                 .arg(QString::fromUtf8(error.what())));
    }
    return entry.DbSaved;
}

int64_t TMeasurementStore::FindOrMakeMeasurement(
    TFbTransaction& transaction, const QString& MeasName, const QDate& MeasureDate)
{
    const int64_t today = TodaysMeasurement(transaction, MeasName);
    return today >= 0 ? today : MakeMeasurement(transaction, MeasName, MeasureDate);
}

// Returns -1 when AllDataToOneMeas is off. Otherwise it matches name, this computer and today's
// date, not MeasureDate, skipping the id except, and returns the first match or -1.
int64_t TMeasurementStore::TodaysMeasurement(
    TFbTransaction& transaction, const QString& MeasName, int64_t except)
{
    if (!FConnection.Settings().AllDataToOneMeas)
        return -1;
    TFbStatement find(transaction,
        QStringLiteral(
            "SELECT id FROM mereni WHERE ((nazev=:nazev) AND (pocitac=:pocitac) AND (datum=:datum) "
            "AND (id <> :except))"));
    find.SetParam(QStringLiteral("nazev"), Cut(MeasName, kMeasNameColumnSize));
    find.SetParam(QStringLiteral("pocitac"), Cut(GetComputerNameText(), kComputerColumnSize));
    find.SetParam(QStringLiteral("datum"), QDate::currentDate());
    find.SetParam(QStringLiteral("except"), static_cast<qint64>(except));
    find.Execute();
    return find.Fetch() ? find.AsInt64(QStringLiteral("id")) : -1;
}

// Each call takes one key straight from the MERENI generator, without a block.
int64_t TMeasurementStore::MakeMeasurement(
    TFbTransaction& transaction, const QString& MeasName, const QDate& MeasureDate)
{
    const int64_t key = GetGeneratorId(transaction, QStringLiteral("MERENI"), false);
    TFbStatement insert(transaction,
        QStringLiteral("INSERT INTO mereni (id,nazev,datum,pocitac) VALUES(:id,:nazev,:datum,:pocitac)"));
    insert.SetParam(QStringLiteral("id"), static_cast<qint64>(key));
    insert.SetParam(QStringLiteral("nazev"), Cut(MeasName, kMeasNameColumnSize));
    insert.SetParam(QStringLiteral("datum"), MeasureDate.isValid() ? MeasureDate : QDate::currentDate());
    insert.SetParam(QStringLiteral("pocitac"), Cut(GetComputerNameText(), kComputerColumnSize));
    insert.Execute();
    return key;
}

// Matches the truncated name exactly and returns the first hit; otherwise it inserts an operator
// with an empty address and note.
int64_t TMeasurementStore::FindOrMakeOperator(
    TFbTransaction& transaction, IWorkProgress& aDlg, const QString& ProviderName)
{
    aDlg.SetInfoText(TrText(QStringLiteral("Vytvářím nového provozovatele ...")));
    const QString name = Cut(ProviderName, kProviderNameColumnSize);
    TFbStatement find(transaction, QStringLiteral("SELECT * FROM provozovatel WHERE (name=:name)"));
    find.SetParam(QStringLiteral("name"), name);
    find.Execute();
    if (find.Fetch())
        return find.AsInt64(QStringLiteral("id"));
    const int64_t key = GetGeneratorId(transaction, QStringLiteral("PROVOZOVATEL"), false);
    TFbStatement insert(transaction,
        QStringLiteral("INSERT INTO provozovatel (id,name,adress,note) VALUES(:id,:name,:address,:note)"));
    insert.SetParam(QStringLiteral("id"), static_cast<qint64>(key));
    insert.SetParam(QStringLiteral("name"), name);
    insert.SetParam(QStringLiteral("address"), QString());
    insert.SetParam(QStringLiteral("note"), QString());
    insert.Execute();
    return key;
}

// Moves devices in blocks of at most kDevices, each block inside its own savepoint. New SEZNAM
// keys come 256 at a time from a generator block local to this call, so keys it leaves unused stay
// gaps.
void TMeasurementStore::MoveNewDevices(TFbTransaction& transaction, IWorkProgress& aDlg,
    const std::vector<TTemporaryDevice>& devices, int64_t measurementId, int64_t operatorId)
{
    aDlg.SetInfoText(TrText(QStringLiteral("Zpracovávám naměřená data ...")));
    aDlg.SetProgressRange(0, static_cast<int>(devices.size()));
    aDlg.SetProgress(0);
    TDeviceBlockMove move(transaction, measurementId, operatorId);
    TGeneratorKeys storedKeys(QStringLiteral("GEN_SEZNAM_ID"), kKeysAtOnce);
    std::vector<int64_t> keys;
    for (size_t first = 0; first < devices.size(); first += TDeviceBlockMove::kDevices) {
        const std::span<const TTemporaryDevice> block = std::span(devices).subspan(
            first, std::min<size_t>(TDeviceBlockMove::kDevices, devices.size() - first));
        keys.clear();
        for (const TTemporaryDevice& device : block)
            keys.push_back(device.StoredKey >= 0 ? device.StoredKey : storedKeys.Next(transaction));
        // The devices leave the temporary tables together with their move.
        TSavepoint moved(transaction, kMoveDevices);
        move.Move(block, keys);
        moved.Release();
        CrashPoint("stop-block-moved");
        // Progress counts the devices moved so far, against the range of all devices set above.
        aDlg.SetProgress(static_cast<int>(first + block.size()));
        aDlg.KeepResponsive();
    }
}

// For every negative mac_id in tmp_zaznamy that this save owns, it reads the places through
// kPlacesOfDevice, inserts them into zaznamy under the positive key and deletes the temporary
// rows, each device inside its own savepoint. A concurrent-write error is collected for another
// round only when passContended is set; any other error throws.
std::vector<int64_t> TMeasurementStore::MoveMergedObservations(
    TFbTransaction& transaction, const TOwnRows& own, bool passContended)
{
    std::vector<int64_t> devices;
    {
        TFbStatement merged(
            transaction, QStringLiteral("SELECT DISTINCT mac_id FROM tmp_zaznamy WHERE (mac_id < 0)"));
        merged.Execute();
        // own.Holds gets the negative key, matching the negative DbIDs SaveEntries collected.
        while (merged.Fetch())
            if (own.Holds(merged.AsInt64(QStringLiteral("mac_id"))))
                devices.push_back(merged.AsInt64(QStringLiteral("mac_id")));
    }
    TFbStatement places(transaction, kPlacesOfDevice);
    TObservationBlockInsert insert(transaction, QStringLiteral("zaznamy"));
    TFbStatement moved(transaction, QStringLiteral("DELETE FROM tmp_zaznamy WHERE (mac_id = :mac_id)"));
    std::vector<int64_t> contended;
    for (const int64_t macId : devices) {
        // Stations recording into one server database tie their hearings
        // of a stored device to the same key: the first save moves all it
        // sees, and another one moving them at once meets its deletes.
        try {
            TSavepoint move(transaction, kMoveDevice);
            places.SetParam(QStringLiteral("mac_id"), static_cast<qint64>(macId));
            places.Execute();
            for (const TObservationRow& place : ReadPlaces(places))
                insert.Add(-macId, place);
            insert.Flush();
            moved.SetParam(QStringLiteral("mac_id"), static_cast<qint64>(macId));
            moved.Execute();
            move.Release();
        } catch (const TFbError& error) {
            if (!passContended || !error.IsConcurrentWrite())
                throw;
            contended.push_back(macId);
        }
    }
    return contended;
}

// With All, both temporary tables are emptied. Otherwise observations are deleted only under this
// run's positive keys whose device was not in movedDevices, which must be sorted; negative keys
// were dealt with by MoveMergedObservations.
void TMeasurementStore::DeleteMovedRows(
    TFbTransaction& transaction, const TOwnRows& own, const std::vector<int64_t>& movedDevices)
{
    if (own.All) {
        TFbStatement(transaction, QStringLiteral("DELETE FROM tmp_zaznamy")).Execute();
        TFbStatement(transaction, QStringLiteral("DELETE FROM tmp_seznam")).Execute();
        return;
    }
    // Observations left under a key of this run whose device row is gone
    // (a moved device took its own with it).
    TFbStatement orphans(transaction, QStringLiteral("DELETE FROM tmp_zaznamy WHERE (mac_id = :mac_id)"));
    for (const int64_t key : own.Keys) {
        if (key > 0 && !std::binary_search(movedDevices.begin(), movedDevices.end(), key)) {
            orphans.SetParam(QStringLiteral("mac_id"), static_cast<qint64>(key));
            orphans.Execute();
        }
    }
}

// True when either temporary table holds any row, counted in one query.
bool TMeasurementStore::OldDataInTemporaryDatabase()
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    bool found = false;
    {
        TFbStatement query(transaction,
            QStringLiteral("select sum(poc) as pocet from (\r\n SELECT COUNT(*) as poc FROM tmp_zaznamy\r\n  "
                           "union all\r\n "
                           "SELECT COUNT(*) as poc FROM tmp_seznam\r\n)"));
        query.Execute();
        found = query.Fetch() && query.AsInt64(QStringLiteral("pocet")) > 0;
    }
    CommitWork(&transaction, false);
    return found;
}

// Sets the session variable to '1', or to NULL, which Firebird treats as removing it. It lives on
// this connection, where other connections can see it through MON$CONTEXT_VARIABLES.
void TMeasurementStore::MarkRunInProgress(bool running)
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    {
        TFbStatement mark(transaction,
            QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', '%1', :running) FROM RDB$DATABASE")
                .arg(kRunMark));
        mark.SetParam(QStringLiteral("running"), running ? QVariant(QStringLiteral("1")) : QVariant());
        mark.Execute();
        mark.Fetch();
    }
    CommitWork(&transaction, false);
}

// True when another connection holds the run mark; this connection's own mark is excluded.
bool TMeasurementStore::RunInProgressElsewhere()
{
    // A fresh transaction: the monitoring tables show the moment a
    // transaction first reads them.
    TFbTransaction transaction(FConnection.ibdTovrelDb, TFbTransactionKind::ReadCommittedNoWait);
    transaction.Start();
    bool found = false;
    {
        TFbStatement query(transaction,
            QStringLiteral("SELECT FIRST 1 1 FROM MON$CONTEXT_VARIABLES WHERE (MON$VARIABLE_NAME = '%1') "
                           "AND (MON$ATTACHMENT_ID <> CURRENT_CONNECTION)")
                .arg(kRunMark));
        query.Execute();
        found = query.Fetch();
    }
    transaction.Commit();
    return found;
}

std::vector<int64_t> TMeasurementStore::RecordingMeasurements()
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    std::vector<int64_t> found = ReadRecordingMeasurements(transaction);
    CommitWork(&transaction, false);
    return found;
}

// Measurements still marked as recording are deleted with their SEZNAM and ZAZNAMY rows, one
// EXECUTE BLOCK run each, before both temporary tables are emptied and everything is committed
// together.
void TMeasurementStore::DeleteAllTemporaryData()
{
    const std::vector<int64_t> recording = RecordingMeasurements();
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    {
        TFbStatement stored(transaction,
            QStringLiteral("EXECUTE BLOCK (m BIGINT = :m) AS DECLARE VARIABLE device BIGINT; BEGIN "
                           "FOR SELECT id FROM seznam WHERE mereni_id = :m INTO :device DO "
                           "DELETE FROM zaznamy WHERE mac_id = :device; "
                           "DELETE FROM seznam WHERE mereni_id = :m; DELETE FROM mereni WHERE id = :m; END"));
        for (const int64_t measurement : recording) {
            stored.SetParam(QStringLiteral("m"), static_cast<qint64>(measurement));
            stored.Execute();
        }
    }
    TFbStatement(transaction, QStringLiteral("DELETE FROM tmp_zaznamy")).Execute();
    TFbStatement(transaction, QStringLiteral("DELETE FROM tmp_seznam")).Execute();
    CommitWork(&transaction, true);
}

// IS NOT DISTINCT FROM lets a null parameter match a null column. Name and computer are truncated
// as when written, so an over-long text still matches its stored form.
bool TMeasurementStore::MeasExists(const QString& Nazev, const QString& Pocitac, const QDate& Datum)
{
    TFbStatement query(FConnection.ibtrHlavni,
        // A measurement of an old database may lack its computer or date.
        QStringLiteral("SELECT * FROM mereni WHERE ( (nazev IS NOT DISTINCT FROM :nazev) AND (pocitac IS NOT "
                       "DISTINCT FROM "
                       ":pocitac) AND (datum IS NOT DISTINCT FROM :datum) )"));
    query.SetParam(QStringLiteral("nazev"), Cut(Nazev, kMeasNameColumnSize));
    query.SetParam(QStringLiteral("pocitac"), Cut(Pocitac, kComputerColumnSize));
    query.SetParam(QStringLiteral("datum"), Datum);
    query.Execute();
    return query.Fetch();
}
