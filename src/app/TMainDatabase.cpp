/*
 * Owns the main database connection and the objects built on it, and drives the database steps the
 * user sees: connecting at startup with a local fallback and repair, reconnecting, recovering
 * unsaved temporary data, saving a run and raising the data version. Live writes are flushed
 * before every disconnect and before a save, and rows the writer could not write are dropped from
 * the live table. When an outage ends, the run mark is set again, the writer resumes, and the live
 * table stores what it still holds. Engine errors are logged, and outages are reported through the
 * outage object.
 */
#include "TMainDatabase.h"

#include "MeasName.h"
#include "core/ProgramFolder.h"
#include "core/QuietErrorLog.h"
#include "core/Translation.h"
#include "database/DbWork.h"
#include "database/IDbUserInterface.h"
#include "database/TDbVersioning.h"
#include "measurement/ScanDeviceList.h"
#include "measurement/ScanListEntries.h"
#include "settings/TNastaveni.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <exception>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

TMainDatabase::TMainDatabase(TNastaveni& settings, IDbUserInterface& ui, ScanDeviceList& liveTable)
    : FSettings(settings)
    , FUi(ui)
    , FLiveTable(liveTable)
    , FConnection(settings, ui)
    , FOutage(FConnection)
    , FStore(FConnection)
    , FLivePersistence(FConnection, FStore)
    , FLiveWriter(FConnection, FStore, FLivePersistence, FOutage)
    , FBackup(FConnection)
{
    // Every disconnect, the destructor's included, first flushes the live writer through this
    // callback.
    FConnection.SetBeforeDisconnect([this] { FinishLiveWrites(); });
    // What waited for the database goes first, in the order it came.
    QObject::connect(&FOutage, &TDbOutage::Restored, &FOutage, [this] {
        // The run's mark belonged to the connection that was lost.
        if (FRunMarked)
            MarkRunInProgress(true);
        FLiveWriter.Resume();
        FLiveTable.StoreUnstored();
    });
}

void TMainDatabase::FinishLiveWrites()
{
    // Finish returns the ids of the rows it did not write, and those rows are removed from the
    // live table.
    const std::vector<int64_t> lost = FLiveWriter.Finish();
    if (!lost.empty())
        FLiveTable.ForgetRows(lost);
}

TMainDatabase::~TMainDatabase()
{
    // Errors are caught here because an exception leaving a destructor ends the program.
    // Disconnecting also runs the before-disconnect callback, so live writes are flushed first.
    try {
        if (FConnection.DbIsConnected())
            FConnection.DisconnectDatabase();
    } catch (const std::exception& error) {
        // The program is going away; the connection is freed with it.
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
    // The writer goes before the connection does.
    FConnection.SetBeforeDisconnect({});
}

bool TMainDatabase::Connect(bool fade)
{
    try {
        // Any std::exception thrown while connecting is logged and turned into false; fade is
        // passed through unchanged.
        return FConnection.ConnectToDatabase(fade);
    } catch (const std::exception& error) {
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
        return false;
    }
}

// A local setup that fails goes straight to repair. A failing server asks the user; on yes the
// settings switch to local, the connection is tried again, and repair follows if that also fails.
// On no, the settings stay as they were and false is returned without repair.
bool TMainDatabase::ConnectAtStartup(const std::function<bool(const QString&)>& useLocalInstead)
{
    if (Connect())
        return true;
    if (FSettings.DbConnectionKind != dckServer)
        return RepairLocalDatabase();
    if (!useLocalInstead(UseLocalQuestion()))
        return false;
    FSettings.DbConnectionKind = dckLocal;
    if (Connect())
        return true;
    return RepairLocalDatabase();
}

// Unlike startup, a failed reconnect never offers repair: after the optional switch to local it
// shows the connection's last error and returns false.
bool TMainDatabase::Reconnect(const std::function<bool(const QString&)>& useLocalInstead)
{
    try {
        FConnection.DisconnectDatabase();
    } catch (const std::exception& error) {
        // The connection is closed all the same; the new one starts afresh.
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
    if (Connect(true))
        return true;
    if (FSettings.DbConnectionKind == dckServer && useLocalInstead(UseLocalQuestion())) {
        FSettings.DbConnectionKind = dckLocal;
        if (Connect(true))
            return true;
    }
    FUi.ShowMessage(mtError,
        TrText(QStringLiteral("Nepodařilo se připojit k databázi!")) + kCrLf + FConnection.LastError());
    return false;
}

QString TMainDatabase::UseLocalQuestion() const
{
    // The question names the configured server address.
    return TrFormat(QStringLiteral("Nepodařilo se připojit k serveru [%s]!"), { FSettings.DbServerAddress })
        + kCrLf + TrText(QStringLiteral("Chcete program spustit s připojením k lokální databází?."));
}

bool TMainDatabase::RepairLocalDatabase()
{
    const QString path = TDbConnection::LocalDatabasePath();
    const QString failure
        = TrFormat(QStringLiteral("Nepodařilo se otevřít lokální databázi \"%s\"!"), { path }) + kCrLf
        + FConnection.LastError();
    // The broken file is moved aside under its path plus .poskozena- and a timestamp to the
    // millisecond, so each repair attempt gets its own name.
    const QString aside = path + QStringLiteral(".poskozena-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    const QString kept = TrFormat(QStringLiteral("Poškozený soubor bude zachován jako \"%s\"."), { aside });
    const QString caption = TrText(QStringLiteral("Databáze"));
    // QDir::Time sorts the newest first, so first() is the most recent .dbb file in db_backup.
    const QFileInfoList backups = QDir(ProgramPath(QStringLiteral("db_backup")))
                                      .entryInfoList({ QStringLiteral("*.dbb") }, QDir::Files, QDir::Time);
    const bool broken = QFile::exists(path);
    if (!backups.isEmpty()
        && FUi.AskYesNo(caption,
            failure + kCrLf + kCrLf
                + TrFormat(QStringLiteral("Chceš obnovit databázi z nejnovější zálohy \"%s\"?"),
                    { backups.first().absoluteFilePath() })
                + (broken ? kCrLf + kept : QString()),
            true)) {
        // A file still at path is moved aside before the restore. If the rename or the restore
        // fails, the error is shown and the code goes on to the empty-database offer.
        if ((!broken || QFile::rename(path, aside))
            && FBackup.RestoreLocalDatabase(backups.first().absoluteFilePath()))
            return true;
        FUi.ShowMessage(mtError, TrText(QStringLiteral("Nepodařilo se obnovit databázi!")));
    }
    // The default answer here is no. On yes, a file still at path is moved aside and Connect is
    // tried again. After a failed restore the file is already aside, so it is not renamed a second
    // time.
    if (FUi.AskYesNo(caption,
            failure + kCrLf + kCrLf + TrText(QStringLiteral("Chceš vytvořit novou prázdnou databázi?"))
                + (QFile::exists(path) ? kCrLf + kept : QString()),
            false)
        && (!QFile::exists(path) || QFile::rename(path, aside)) && Connect())
        return true;
    // Nothing was done: the broken file stays where the user knows it.
    if (!QFile::exists(path) && QFile::exists(aside))
        QFile::rename(aside, path);
    // Reached when every offer was refused or failed; the message tells the user that the program
    // will end.
    FUi.ShowMessage(mtError, failure + kCrLf + TrText(QStringLiteral("Program bude ukončen.")));
    return false;
}

// Returns the save's status text. It is empty when nothing was saved: no leftovers, another
// station measuring, the user declining (which deletes the temporary data), or an error.
QString TMainDatabase::RecoverLeftovers(const std::function<void(const QString&)>& showName)
{
    QString status;
    try {
        if (!FStore.OldDataInTemporaryDatabase())
            return status;
        if (FStore.RunInProgressElsewhere()) {
            FUi.ShowMessage(mtInformation,
                TrText(QStringLiteral("Do databáze právě měří jiná stanice.")) + kCrLf
                    + TrText(QStringLiteral("Její data v dočasných tabulkách zůstávají beze změny.")));
            return status;
        }
        const QString question = TrText(QStringLiteral("Byla nalezena předchozí neuložená data!"))
            + QStringLiteral("\r") + TrText(QStringLiteral("Chceš data uložit do databáze?"));
        if (!FUi.AskYesNo(TrText(QStringLiteral("Neuložená data")), question, false)) {
            FStore.DeleteAllTemporaryData();
            return status;
        }
        const QString name = RecoveredMeasName();
        showName(name);
        {
            // The progress object lives only in this block, so it is gone before the data version
            // is raised.
            const std::unique_ptr<IWorkProgress> progress = BeginSaving();
            status = FStore.SaveOldData(*progress, name).StatusMessageText;
        }
        // showName gets the recovered name during the save and an empty string afterwards, also
        // when the save throws.
        RaiseDataVersion();
        showName(QString());
    } catch (const std::exception& error) {
        showName(QString());
        ReportFailure(error);
    }
    return status;
}

void TMainDatabase::ReportFailure(const std::exception& error)
{
    // An outage is told once, in the user's words; the engine's are logged.
    if (FOutage.Notice(error)) {
        // During an outage, only a call that gets the box turn shows the user text; the other
        // calls return without showing anything.
        if (FOutage.TakeBoxTurn())
            FUi.ShowMessage(mtError, TDbOutage::UserText());
        return;
    }
    WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    FUi.ShowMessage(mtError, QString::fromUtf8(error.what()));
}

// Runs only for a local database with automatic backup switched on; otherwise it does nothing.
void TMainDatabase::DailyBackup()
{
    if (FSettings.DbConnectionKind == dckLocal && FSettings.DbLocalAutomaticDatabaseBackup)
        FBackup.CreateDatabaseBackupLocal(QString(), true);
}

// The :: prefix calls the free CommitWork function, which this member's own name would otherwise
// hide.
void TMainDatabase::CommitWork()
{
    ::CommitWork(&FConnection.ibtrPracovni, true);
}

void TMainDatabase::MarkRunInProgress(bool running)
{
    // The flag is set before the store call, so the mark is set again after an outage even when
    // writing it now failed; that failure is only logged.
    FRunMarked = running;
    try {
        FStore.MarkRunInProgress(running);
    } catch (const std::exception& error) {
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
}

std::unique_ptr<IWorkProgress> TMainDatabase::BeginSaving()
{
    return FUi.BeginWork(TrText(QStringLiteral("Ukládání dat...")));
}

TRunSave TMainDatabase::SaveAllMeasurementData(IWorkProgress& progress, const QString& measName)
{
    // DatabaseAway is returned whenever the outage object reports the connection lost, whether
    // before or after the flush, and also when the writer still holds rows.
    const TRunSave away { TRunSaveOutcome::DatabaseAway, QString() };
    if (FOutage.IsLost())
        return away;
    // The entries object is given FinishLiveWrites as its callback.
    TScanListEntries entries(FLiveTable, [this] { FinishLiveWrites(); });
    TRunSave result;
    try {
        // The live table first hands over its unstored rows, and only then is the writer flushed,
        // so the move works from what has been written.
        FLiveTable.StoreUnstored();
        FinishLiveWrites();
        // Rows the writer still keeps would be missing from the move.
        if (FOutage.IsLost() || FLiveWriter.HoldsUnwritten())
            return away;
        result.StatusText = FStore.SaveAllMeasurementData(progress, entries, measName).StatusMessageText;
    } catch (const std::exception& error) {
        // A move cut off by the outage was not committed: the next try
        // starts from what the temporary tables and the live table hold.
        if (FOutage.Notice(error))
            return away;
        ReportFailure(error);
        result.Outcome = TRunSaveOutcome::Failed;
    }
    // Reached after a success and after a failure that is not an outage, never after an outage
    // return.
    RaiseDataVersion();
    return result;
}

void TMainDatabase::RaiseDataVersion()
{
    // A stored run changes the data (a failed save may have moved part of
    // it): the synchronisation with the main copy must carry it.
    try {
        // A failed version increase is only logged and never turns a save into a failure.
        TDbVersioning(FUi).IncreaseDbVersion(FConnection.ibtrHlavni);
    } catch (const std::exception& error) {
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
}
