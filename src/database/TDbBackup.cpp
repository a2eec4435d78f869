/*
 * Backs up, restores and empties the main database, either by compressing and unpacking the local
 * file in the ".dbb" format or by running gbak against the server database. Each public operation
 * first refuses while a measurement runs, then disconnects through the shared TDbConnection, does
 * its file or tool work and ends with ConnectAgain, which ends the program when the database
 * cannot be reached and no outage takes over. FDlgProgress points at the work dialog only while
 * one is open, and ZlibProgress and RunGbak report through it. Restores keep the current database
 * aside, as a renamed file or a gbak safety backup, until the new one works, and put it back on
 * failure.
 */
#include "database/TDbBackup.h"

#include "core/FolderFiles.h"
#include "core/ProgramFolder.h"
#include "core/QuietErrorLog.h"
#include "core/TextLines.h"
#include "core/Translation.h"
#include "database/DbbFormat.h"
#include "database/GbakRunner.h"
#include "database/IDbUserInterface.h"
#include "database/TDbConnection.h"
#include "database/TDbOutage.h"
#include "database/fb/FbError.h"
#include "database/fb/FbStatement.h"
#include "database/fb/FbTransaction.h"
#include "settings/TNastaveni.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>
#include <stdexcept>

namespace {

QString RunWarning(const QString& action)
{
    return TrText(QStringLiteral("Probíhá měření!")) + kCrLf + TrText(action);
}

QString WithExtension(QString fileName, const QString& extension)
{
    // Every occurrence of the extension is removed before one is appended, case-sensitively:
    // "a.dbb.dbb" gives "a.dbb", "a" gives "a.dbb", and "x.dbbz" gives "xz.dbb".
    return fileName.remove(extension) + extension;
}

// The current server database while a restore replaces it. Not in "temp",
// which a server backup empties: when putting the database back fails, this
// file is the user's only copy of it.
QString SafetyBackupPath()
{
    // The millisecond timestamp gives each restore attempt its own safety file, so an older kept
    // copy is never overwritten.
    return ProgramPath(QStringLiteral("db_backup/pred-obnovenim-")
        + QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy-hh-mm-ss-zzz")) + QStringLiteral(".fbk"));
}

} // namespace

TDbBackup::TDbBackup(TDbConnection& connection)
    : FConnection(connection)
{
}

QString TDbBackup::DailyBackupPath(const QDate& day)
{
    return ProgramPath(QStringLiteral("db_backup/") + day.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".dbb"));
}

bool TDbBackup::RefusedDuringRun(const QString& warning) const
{
    if (!FConnection.Ui().MeasurementInProgress())
        return false;
    FConnection.Ui().ShowMessage(mtWarning, RunWarning(warning));
    return true;
}

void TDbBackup::ConnectAgain()
{
    // Returns early when still connected, which is the case when GbakMissing calls it before any
    // disconnect.
    if (FConnection.DbIsConnected())
        return;
    bool connected = false;
    try {
        connected = FConnection.ConnectToDatabase(true);
    } catch (const TFbError&) {
        connected = false;
    }
    if (connected)
        return;
    // A server (or disk) that is away for now: the outage connects again by
    // itself and the status bar says so; the program goes on.
    TDbOutage* outage = TDbOutage::Program();
    // When the program's outage takes the failure in, the program goes on unconnected; otherwise
    // the error is logged, shown and the program is ended.
    if (outage && FConnection.LastFailure() && outage->Notice(*FConnection.LastFailure()))
        return;
    WriteErrorLogQuietly(QStringLiteral("Reconnect failed: ") + FConnection.LastError());
    FConnection.Ui().ShowMessage(mtError,
        TrText(QStringLiteral("Nepodařilo se připojit k databázi!")) + kCrLf + TrText(QStringLiteral("Program bude ukončen.")));
    FConnection.Ui().EndProgram();
}

void TDbBackup::ZlibProgress(qint64 StreamSize, qint64 StreamPos)
{
    if (!FDlgProgress)
        return;
    // StreamPos 512 of StreamSize 2048 gives 25; a stream of size 0 shows 100 instead of dividing
    // by zero. KeepResponsive lets the dialog update during the long compression.
    FDlgProgress->SetProgress(StreamSize > 0 ? static_cast<int>(std::lround(StreamPos * 100.0 / StreamSize)) : 100);
    FDlgProgress->KeepResponsive();
}

bool TDbBackup::CompressLocalDatabase(const QString& target)
{
    QFile source(TDbConnection::LocalDatabasePath());
    // The file appears only once the whole backup is written.
    QSaveFile output(target);
    // A failed open returns before anything is written; the uncommitted QSaveFile leaves no target
    // file.
    if (!source.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly))
        return false;
    try {
        CompressDbb(source, output, [this](qint64 size, qint64 position) { ZlibProgress(size, position); });
    } catch (const std::runtime_error&) {
        // A compression error discards the partly written temporary file, so the target keeps
        // whatever it was before.
        output.cancelWriting();
        return false;
    }
    return output.commit();
}

bool TDbBackup::CreateDatabaseBackupLocal(const QString& aFileName, bool AutomaticBackup)
{
    if (RefusedDuringRun(QStringLiteral("Před zálohováním musíš měření ukončit.")))
        return false;
    IDbUserInterface& ui = FConnection.Ui();
    // The file is compressed while no connection holds the database open.
    FConnection.DisconnectDatabase();
    bool written = false;
    if (AutomaticBackup) {
        const QString target = DailyBackupPath(QDate::currentDate());
        QDir().mkpath(QFileInfo(target).absolutePath());
        // The daily backup runs only when today's file does not exist yet and the user answers
        // yes; otherwise nothing is written and the result stays false.
        if (!QFile::exists(target)
            && ui.AskYesNo(TrText(QStringLiteral("Zálohování databáze")),
                TrText(QStringLiteral("Dnešní záloha ještě nebyla provedena.")) + u'\r'
                    + TrText(QStringLiteral("Chceš provést zálohu databáze?")),
                false)) {
            const auto dialog = ui.BeginWork(TrText(QStringLiteral("Vytváření každodení zálohy ...")));
            // FDlgProgress is set only for the lifetime of the dialog and cleared before the
            // dialog is destroyed at the end of the block, so ZlibProgress never reaches a closed
            // dialog.
            FDlgProgress = dialog.get();
            written = CompressLocalDatabase(target);
            FDlgProgress = nullptr;
        }
    } else {
        const auto dialog = ui.BeginWork(TrText(QStringLiteral("Vytváření zálohy ...")));
        dialog->SetInfoText(TrText(QStringLiteral("Balím databázi do archivu")));
        dialog->SetProgressRange(0, 100);
        dialog->SetProgress(0);
        FDlgProgress = dialog.get();
        written = CompressLocalDatabase(WithExtension(aFileName, QStringLiteral(".dbb")));
        FDlgProgress = nullptr;
    }
    // Reconnects also when the backup was skipped or failed.
    ConnectAgain();
    return written;
}

bool TDbBackup::ReadDatabaseBackupLocal(const QString& aFileName)
{
    if (RefusedDuringRun(QStringLiteral("Před obnovením ze zálohy musíš měření ukončit.")))
        return false;
    FConnection.DisconnectDatabase();
    const bool restored = RestoreLocalDatabase(aFileName);
    ConnectAgain();
    return restored;
}

bool TDbBackup::RestoreLocalDatabase(const QString& aFileName)
{
    const auto dialog = FConnection.Ui().BeginWork(TrText(QStringLiteral("Obnovení ze zálohy ...")));
    dialog->SetInfoText(TrText(QStringLiteral("Rozbaluji databázi z archivu")));
    dialog->SetProgress(0);
    FDlgProgress = dialog.get();
    const bool restored = ReplaceLocalDatabase(aFileName);
    FDlgProgress = nullptr;
    return restored;
}

bool TDbBackup::ReplaceLocalDatabase(const QString& aFileName)
{
    const QString database = TDbConnection::LocalDatabasePath();
    // The backup is unpacked next to the working file under a separate name, and the working file
    // is later renamed aside with a timestamp, so neither is overwritten before the new database
    // is known to be usable.
    const QString unpacked = database + QStringLiteral(".obnova");
    const QString previous = database + QStringLiteral(".pred-obnovenim-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    if (!UnpackLocalBackup(aFileName, unpacked))
        return false;
    // A backup that unpacks but is not a database of this program is deleted before the working
    // file is touched.
    if (!IsDatabaseOfThisProgram(unpacked)) {
        QFile::remove(unpacked);
        return false;
    }
    // The working database is kept until the program works on the new one.
    const bool hadDatabase = QFile::exists(database);
    // When renaming the old file aside fails, the condition short-circuits and the database is
    // still in place; when the unpacked file cannot take its name, the old file is renamed back
    // because the database path is then empty.
    if ((hadDatabase && !QFile::rename(database, previous)) || !QFile::rename(unpacked, database)) {
        QFile::remove(unpacked);
        if (hadDatabase && !QFile::exists(database))
            QFile::rename(previous, database);
        return false;
    }
    // Only a successful connection to the new file deletes the old one; otherwise the new file is
    // removed and the old one takes its name again.
    if (ConnectToRestored()) {
        QFile::remove(previous);
        return true;
    }
    QFile::remove(database);
    if (hadDatabase)
        QFile::rename(previous, database);
    return false;
}

bool TDbBackup::UnpackLocalBackup(const QString& aFileName, const QString& target)
{
    QFile source(aFileName);
    QSaveFile output(target);
    // The target folder is created first; any failed step returns false with no target file left.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !source.open(QIODevice::ReadOnly)
        || !output.open(QIODevice::WriteOnly))
        return false;
    try {
        DecompressDbb(source, output, [this](qint64 size, qint64 position) { ZlibProgress(size, position); });
    } catch (const std::runtime_error&) {
        output.cancelWriting();
        return false;
    }
    return output.commit();
}

bool TDbBackup::IsDatabaseOfThisProgram(const QString& file) const
{
    TFbAttachment database;
    try {
        database.Attach(FConnection.ConnectParams(file));
        TFbTransaction transaction(database);
        transaction.Start();
        TFbStatement version(transaction, QStringLiteral("SELECT hodnota FROM db_information WHERE (nazev='DB_PROG_VERZE')"));
        version.Execute();
        bool number = false;
        // The row must exist and its trimmed value must parse as an integer of at least 1: " 3 "
        // passes, while "abc" gives 0 with number false and fails.
        const bool known = version.Fetch() && version.AsString(QStringLiteral("hodnota")).trimmed().toInt(&number) >= 1 && number;
        version.Close();
        transaction.Commit();
        database.Close();
        return known;
    } catch (const TFbError& error) {
        WriteErrorLogQuietly(error.Message());
        return false;
    }
}

bool TDbBackup::ConnectToRestored()
{
    try {
        // Connects without dimming; a false result or an engine error both fall through to the
        // disconnect below.
        if (FConnection.ConnectToDatabase(false))
            return true;
    } catch (const TFbError& error) {
        WriteErrorLogQuietly(error.Message());
    }
    try {
        // The failed connection is closed so that ReplaceLocalDatabase can delete or rename the
        // file it was attached to.
        FConnection.DisconnectDatabase();
    } catch (const TFbError&) {
        // Closing still frees the connection.
    }
    return false;
}

bool TDbBackup::GbakMissing(const QString& gbak)
{
    // An empty path means the tool was not found: the user is told and the database connected
    // again.
    if (!gbak.isEmpty())
        return false;
    FConnection.Ui().ShowMessage(mtError, TrText(QStringLiteral("Nelze provést zálohu!")) + kCrLf
            + TrFormat(QStringLiteral("Nebyl nalezen \"%s\"."), {QStringLiteral("gbak")}));
    ConnectAgain();
    return true;
}

TGbakRunner::TResult TDbBackup::RunGbak(const QStringList& arguments, QString& log)
{
    // Dereferences FDlgProgress, so it must only be called while a work dialog is set; the tool is
    // looked up again for each run.
    const TNastaveni& settings = FConnection.Settings();
    const TGbakRunner::TResult result = TGbakRunner().Run(
        TGbakRunner::FindGbak(), arguments, settings.DbUser, settings.DbPassword, *FDlgProgress, log);
    log += result.Output;
    return result;
}

bool TDbBackup::CreateDatabaseBackupServer(const QString& aFileName)
{
    if (RefusedDuringRun(QStringLiteral("Před zálohováním musíš měření ukončit.")))
        return false;
    if (GbakMissing(TGbakRunner::FindGbak()))
        return false;
    FConnection.DisconnectDatabase();
    const QString target = WithExtension(aFileName, QStringLiteral(".fbk"));
    const QString temp = ProgramPath(QStringLiteral("temp"));
    // The temp folder is emptied before and after the tool runs.
    ClearFolder(temp, false);
    QDir().mkpath(temp);
    IDbUserInterface& ui = FConnection.Ui();
    // An existing target is deleted first; when it still exists afterwards, the user is asked for
    // another name and the tool does not run.
    if (QFile::exists(target))
        QFile::remove(target);
    bool written = false;
    if (QFile::exists(target)) {
        ui.ShowMessage(mtError, TrFormat(QStringLiteral("Soubor \"%s\" nelze smazat!"), {QFileInfo(target).fileName()}) + kCrLf
                + TrText(QStringLiteral("Vyber jiný název zálohy.")));
    } else {
        const auto dialog = ui.BeginWork(TrText(QStringLiteral("Zálohování databáze")));
        dialog->SetInfoText(TrText(QStringLiteral("Vytvářím zálohu databáze ...")));
        dialog->SetLogVisible(true);
        dialog->SetProgress(0);
        FDlgProgress = dialog.get();
        QString log;
        const TGbakRunner::TResult result
            = RunGbak({QStringLiteral("-v"), QStringLiteral("-t"), FConnection.ServerDatabaseText(), target}, log);
        if (!result.ErrorText.isEmpty())
            dialog->AppendLog(QStringLiteral("\r\n") + TrFormat(QStringLiteral("%s: %s"), {QStringLiteral("gbak"), result.ErrorText}));
        // Success needs both the tool's result and the written file.
        written = result.Succeeded && QFile::exists(target);
        FDlgProgress = nullptr;
    }
    ClearFolder(temp, false);
    ConnectAgain();
    return written;
}

bool TDbBackup::ReadDatabaseBackupServer(const QString& aFileName)
{
    if (RefusedDuringRun(QStringLiteral("Před obnovením ze zálohy musíš měření ukončit.")))
        return false;
    if (GbakMissing(TGbakRunner::FindGbak()))
        return false;
    FConnection.DisconnectDatabase();
    IDbUserInterface& ui = FConnection.Ui();
    bool restored = false;
    if (!QFile::exists(aFileName)) {
        ui.ShowMessage(mtError, TrFormat(QStringLiteral("Soubor \"%s\" neexistuje!"), {QFileInfo(aFileName).absoluteFilePath()}));
    } else {
        const auto dialog = ui.BeginWork(TrText(QStringLiteral("Obnovení databáze ze zálohy")));
        dialog->SetInfoText(TrText(QStringLiteral("Obnovuji databázi ze zálohy ...")));
        dialog->SetLogVisible(true);
        dialog->SetProgress(0);
        FDlgProgress = dialog.get();
        restored = RestoreServerDatabase(aFileName);
        FDlgProgress = nullptr;
    }
    ConnectAgain();
    return restored;
}

bool TDbBackup::RestoreServerDatabase(const QString& aFileName)
{
    IDbUserInterface& ui = FConnection.Ui();
    const QString database = FConnection.ServerDatabaseText();
    const QString safety = SafetyBackupPath();
    QString log;
    FDlgProgress->SetInfoText(TrText(QStringLiteral("Zálohuji aktuální databázi ...")));
    // The safety backup counts only when its folder exists, gbak succeeded and the file is there.
    const bool saved = QDir().mkpath(QFileInfo(safety).absolutePath())
        && RunGbak({QStringLiteral("-b"), QStringLiteral("-v"), QStringLiteral("-t"), database, safety}, log).Succeeded
        && QFile::exists(safety);
    // A failed safety backup aborts the restore only when a current database exists; without one
    // the restore goes on with nothing to put back.
    if (!saved) {
        QFile::remove(safety);
        // Without a database there is nothing to lose.
        if (FConnection.DbOnServerExists(database)) {
            ui.ShowMessage(mtError, TrText(QStringLiteral("Nepodařilo se zálohovat aktuální databázi!")) + kCrLf
                    + TrText(QStringLiteral("Obnovení ze zálohy bylo zrušeno, databáze zůstala beze změny.")));
            return false;
        }
    }
    FDlgProgress->SetInfoText(TrText(QStringLiteral("Obnovuji databázi ze zálohy ...")));
    // Replaces the server database from the chosen file; on success the safety copy is no longer
    // needed.
    if (RunGbak({QStringLiteral("-c"), QStringLiteral("-v"), QStringLiteral("-rep"), aFileName, database}, log).Succeeded) {
        QFile::remove(safety);
        return true;
    }
    // With no safety copy there is nothing to return to.
    if (!saved)
        return false;
    FDlgProgress->SetInfoText(TrText(QStringLiteral("Vracím databázi do stavu před obnovením ...")));
    // The safety copy is restored the same way; it is deleted only when that worked, otherwise its
    // path is shown to the user and the file stays.
    if (RunGbak({QStringLiteral("-c"), QStringLiteral("-v"), QStringLiteral("-rep"), safety, database}, log).Succeeded) {
        QFile::remove(safety);
        ui.ShowMessage(mtWarning, TrText(QStringLiteral("Databáze byla vrácena do stavu před obnovením ze zálohy.")));
    } else {
        ui.ShowMessage(mtError, TrText(QStringLiteral("Databázi se nepodařilo vrátit do stavu před obnovením ze zálohy!"))
                + kCrLf + TrFormat(QStringLiteral("Její záloha zůstala v souboru \"%s\"."), {safety}));
    }
    return false;
}

bool TDbBackup::ClearDatabase()
{
    IDbUserInterface& ui = FConnection.Ui();
    if (RefusedDuringRun(QStringLiteral("Před vyčištěním databáze musíš měření ukončit.")))
        return false;
    FConnection.DisconnectDatabase();
    bool cleared = false;
    {
        // The window stays dimmed only inside this block, so dimming ends before reconnecting.
        const auto dimming = ui.BeginWork(QString());
        if (FConnection.IsServerKind()) {
            TFbAttachment database;
            try {
                database.Attach(FConnection.ConnectParams(FConnection.ServerDatabaseText()));
                database.Drop();
                cleared = true;
            } catch (const TFbError&) {
                cleared = false;
            }
        } else {
            // The local database is just its file; a missing file makes remove return false.
            cleared = QFile::remove(TDbConnection::LocalDatabasePath());
        }
    }
    // Because the database is now missing, ConnectToDatabase creates it anew with the full schema.
    ConnectAgain();
    // True only when the old database was removed and the new one is connected.
    return cleared && FConnection.DbIsConnected();
}
