/*
 * Synchronises the local database with a main copy kept in a shared folder, coordinating stations
 * through an information file there. SychronizeLocalAndMainDatabases resolves the folder and then
 * runs FirstUpload when that file is missing and Exchange otherwise. Both read and write the
 * information file while holding a TMainFolderLatch, record this station's lock in it with
 * TakeLock, and move the database only after the latch block ends. The move goes through Download,
 * or through Upload or FirstUpload via SendLocalCopy. ReleaseLock clears the lock only after
 * checking that the main file still names this station. TRun carries the state of one run, and its
 * working files are removed at the end.
 */
#include "database/TDbSynchronizer.h"

#include "core/ComputerFacts.h"
#include "core/FileCopy.h"
#include "core/ProgramFolder.h"
#include "core/QuietErrorLog.h"
#include "core/SystemDateTime.h"
#include "core/TextLines.h"
#include "core/Translation.h"
#include "database/DbWork.h"
#include "database/IDbUserInterface.h"
#include "database/ISyncFileCopy.h"
#include "database/SyncRules.h"
#include "database/TDbBackup.h"
#include "database/TDbConnection.h"
#include "database/TMainFolderLatch.h"
#include "database/fb/FbStatement.h"
#include "settings/TNastaveni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <stdexcept>

namespace {

// The same name is used in the main folder and in the working folder.
const QString kInfoFile = QStringLiteral("db-info.ini");
// The name the main copy gets when a folder receives its first database.
const QString kFirstMainCopy = QStringLiteral("hlavni-db-server.dbb");

// Appended to every message from Error.
QString CannotContinue()
{
    return TrText(QStringLiteral("Synchronizace nemůže pokračovat."));
}

// A small file copied without a dialog; the target is replaced only when whole.
bool CopyInfoFile(const QString& source, const QString& target)
{
    return CopyFileWithProgress(source, target) == TCopyResult::Copied;
}

// Only regular files are removed; a missing path or a directory is left alone, and a failed
// removal is ignored.
void RemoveIfPresent(const QString& path)
{
    if (QFileInfo(path).isFile())
        QFile::remove(path);
}

} // namespace

// State of one synchronisation, made fresh by each call.
struct TDbSynchronizer::TRun
{
    // True hides success and "equal" messages and unknown errors; Error still shows its failures.
    bool Hide = true;
    QString W;
    QString M;
    QString F;
    // The working copy of the main folder's information file.
    TDbInfo Info;
    // This station's mark in the lock it takes.
    QString Token;
    // True only when TakeLock wrote both files; ReleaseLock clears it first, so a second release
    // does nothing.
    bool LockHeld = false;
    // Set once the database has been moved; only then does ReleaseLock report a synchronisation.
    bool Done = false;
};

TDbSynchronizer::TDbSynchronizer(TDbConnection& connection, TDbBackup& backup, ISyncFileCopy& copier)
    : FConnection(connection)
    , FBackup(backup)
    , FCopier(copier)
{
}

// "D:/data" naming an existing folder gives "D:/data/"; "D:/data/x.dbb" gives "D:/data/" when that
// folder exists, even if the file does not; "D:/data/x.txt" or a blank value gives an empty
// string.
QString TDbSynchronizer::MainFolderOf(const QString& setting)
{
    if (setting.trimmed().isEmpty())
        return QString();
    const QFileInfo named(setting);
    if (named.isDir())
        return QDir(named.absoluteFilePath()).absolutePath() + u'/';
    if (named.suffix().compare(QStringLiteral("dbb"), Qt::CaseInsensitive) == 0 && named.absoluteDir().exists())
        return named.absolutePath() + u'/';
    return QString();
}

// Pass logged false where nothing went wrong, such as when the user declined.
void TDbSynchronizer::Error(const QString& first, bool logged)
{
    if (logged)
        WriteErrorLogQuietly(first + u' ' + CannotContinue());
    FConnection.Ui().ShowMessage(mtError, first + kCrLf + CannotContinue());
}

TSyncOutcome TDbSynchronizer::SychronizeLocalAndMainDatabases(bool HideSuccesfullMessages)
{
    // Passes the saved DbLocalPath setting to the overload below.
    return SychronizeLocalAndMainDatabases(HideSuccesfullMessages, FConnection.Settings().DbLocalPath);
}

TSyncOutcome TDbSynchronizer::SychronizeLocalAndMainDatabases(
    bool HideSuccesfullMessages, const QString& mainDbPath)
{
    IDbUserInterface& ui = FConnection.Ui();
    TRun run;
    run.Hide = HideSuccesfullMessages;
    run.M = MainFolderOf(mainDbPath);
    run.W = ProgramPath(QStringLiteral("db_backup/"));
    // A fresh UUID after the computer name makes two runs on the same computer leave different
    // marks.
    run.Token = GetComputerNameText() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Cleared so that LastLocalBackup reports only this run's download.
    FLocalBackup.clear();
    if (run.M.isEmpty()) {
        ui.ShowMessage(mtError, TrText(QStringLiteral("Cesta k hlavní databázi není nastavena nebo je neplatná!")));
        return TSyncOutcome::NoMainFolder;
    }
    QDir().mkpath(run.W);
    TSyncOutcome outcome = TSyncOutcome::Failed;
    try {
        // The presence of the information file alone decides between exchanging and a first
        // upload.
        outcome = QFileInfo::exists(run.M + kInfoFile) ? Exchange(run) : FirstUpload(run);
    } catch (const std::exception& error) {
        const QString text = TrText(QStringLiteral("Neznámá chyba v průběhu synchronizace databází - "))
            + QString::fromUtf8(error.what());
        WriteErrorLogQuietly(text);
        // A synchronisation the user asked for tells what went wrong.
        if (!run.Hide)
            ui.ShowMessage(mtError, text);
        // Releases a lock taken before the exception; when none is held it returns at once.
        ReleaseLock(run);
        outcome = TSyncOutcome::Failed;
    }
    // The working copies are removed whatever the outcome; the database file name is empty when
    // the run stopped before learning it.
    RemoveIfPresent(run.W + kInfoFile);
    if (!run.F.isEmpty())
        RemoveIfPresent(run.W + run.F);
    try {
        // Commit failures are only logged, so the outcome already reached stands.
        if (FConnection.DbIsConnected())
            CommitWork(&FConnection.ibtrHlavni, true);
    } catch (const std::exception& error) {
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
    return outcome;
}

// Reuses one statement for each name. DB_PROG_VERZE and DB_IMPORT_VERZE must exist and be whole
// numbers after trimming, so " 12 " gives 12 while "12a" throws a runtime_error that the caller's
// catch reports. The other values are empty when their row is missing.
TDbInfo TDbSynchronizer::ReadLocalValues()
{
    TFbTransaction& transaction = FConnection.ibtrHlavni;
    TFbStatement query(transaction, QStringLiteral("SELECT hodnota FROM db_information WHERE nazev=:nazev"));
    const auto value = [&](const QString& name, bool required) {
        query.SetParam(QStringLiteral("nazev"), name);
        query.Execute();
        const bool found = query.Fetch();
        const QString text = found ? query.AsString(QStringLiteral("hodnota")).trimmed() : QString();
        query.Close();
        if (required && !found)
            throw std::runtime_error(QStringLiteral("%1 is missing").arg(name).toStdString());
        return text;
    };
    const auto number = [&](const QString& name) {
        bool ok = false;
        const int result = value(name, true).toInt(&ok);
        if (!ok)
            throw std::runtime_error(QStringLiteral("%1 is not a number").arg(name).toStdString());
        return result;
    };
    TDbInfo local;
    local.Db_Prog_Verze = number(QStringLiteral("DB_PROG_VERZE"));
    local.Db_Import_Verze = number(QStringLiteral("DB_IMPORT_VERZE"));
    local.Last_Import_Date = ParseSystemDate(value(QStringLiteral("LAST_IMPORT_DATE"), false));
    local.Last_Import_Time = ParseSystemLongTime(value(QStringLiteral("LAST_IMPORT_TIME"), false));
    local.Last_Import_User = value(QStringLiteral("LAST_IMPORT_PC_USER"), false);
    local.Last_Import_IP = value(QStringLiteral("LAST_IMPORT_IP"), false);
    local.Last_Import_Pc_Name = value(QStringLiteral("LAST_IMPORT_PC_NAME"), false);
    CommitWork(&transaction, false);
    return local;
}

TSyncOutcome TDbSynchronizer::FirstUpload(TRun& run)
{
    IDbUserInterface& ui = FConnection.Ui();
    const QString question = TrText(QStringLiteral("Ve zdáleném adresáři nebyla nalezena žádná databáze!"))
        + QStringLiteral("\r") + TrText(QStringLiteral("Chceš do vzdáleného adresáře nahrát lokální databázi?"));
    if (!ui.AskYesNo(TrText(QStringLiteral("Databáze neexistuje")), question, true)) {
        Error(TrText(QStringLiteral("Hlavní databáze nebyla nalezena!")), false);
        return TSyncOutcome::Refused;
    }
    // Clears a leftover working information file before TakeLock writes this run's own.
    RemoveIfPresent(run.W + kInfoFile);
    const TDbInfo local = ReadLocalValues();
    run.F = kFirstMainCopy;
    // The main folder's file will carry the local versions, since the local database becomes the
    // main copy.
    run.Info = local;
    run.Info.Db_FileName = kFirstMainCopy;
    {
        TMainFolderLatch latch(run.M);
        // Another station may have made the folder's first copy meanwhile.
        if (!latch.Acquire() || QFileInfo::exists(run.M + kInfoFile)) {
            ui.ShowMessage(mtWarning,
                TrText(QStringLiteral("S databází se pracuje!")) + kCrLf + TrText(QStringLiteral("Zkus to později.")));
            return TSyncOutcome::Refused;
        }
        // Writing the lock also creates the main information file, so other stations go to
        // Exchange from now on.
        if (!TakeLock(run)) {
            Error(TrText(QStringLiteral("Při aktualizaci informací o databázi došlo k chybě!")));
            return TSyncOutcome::Failed;
        }
    }
    // The copy runs outside the latch; the lock alone keeps other stations away.
    if (!SendLocalCopy(run))
        return TSyncOutcome::Failed;
    return ReleaseLock(run) ? TSyncOutcome::FirstUpload : TSyncOutcome::Failed;
}

TSyncOutcome TDbSynchronizer::Exchange(TRun& run)
{
    IDbUserInterface& ui = FConnection.Ui();
    TDbInfo local;
    {
        TMainFolderLatch latch(run.M);
        const bool latched = latch.Acquire();
        // The information file is read from a working copy taken under the latch, not from the
        // main folder.
        if (!latched || !CopyInfoFile(run.M + kInfoFile, run.W + kInfoFile)) {
            if (!latched)
                ui.ShowMessage(mtWarning,
                    TrText(QStringLiteral("S databází se pracuje!")) + kCrLf + TrText(QStringLiteral("Zkus to později.")));
            else
                Error(TrText(QStringLiteral("Soubor s informacemi o databázi se nepodařilo stáhnout!")));
            // Failed when the download failed, Refused when another station held the latch.
            return latched ? TSyncOutcome::Failed : TSyncOutcome::Refused;
        }
        run.Info = ReadDbInfoFile(run.W + kInfoFile);
        // Db_FileName is joined to folder paths below, so it must be a bare file name.
        if (!IsBareFileName(run.Info.Db_FileName)) {
            Error(TrFormat(QStringLiteral("Soubor \"%s\" nenese platný název hlavní databáze!"), { kInfoFile }));
            return TSyncOutcome::Failed;
        }
        run.F = run.Info.Db_FileName;
        const TLockState lock = LockStateOf(run.Info, QDateTime::currentDateTime());
        const QString busy
            = TrText(QStringLiteral("S databází se pracuje!")) + kCrLf + TrText(QStringLiteral("Zkus to později."));
        // A fresh lock belongs to a station that is still working: refuse without asking.
        if (lock == TLockState::Fresh) {
            ui.ShowMessage(mtWarning, busy);
            return TSyncOutcome::Refused;
        }
        if (lock == TLockState::Stale) {
            // The question waits for the user: other stations must not wait for it.
            latch.Release();
            const QString question = TrText(QStringLiteral("Práce s databází pravděpodobně nebyla korektně ukončena!"))
                + QStringLiteral("\r") + TrText(QStringLiteral("Chceš s databází pracovat?"));
            if (!ui.AskYesNo(TrText(QStringLiteral("S databází se pracuje déle než hodinu")), question, true)) {
                ui.ShowMessage(mtWarning, busy);
                return TSyncOutcome::Refused;
            }
            // The latch is taken again and the file re-read, because the user may have answered
            // after some time.
            if (!latch.Acquire() || !CopyInfoFile(run.M + kInfoFile, run.W + kInfoFile)) {
                ui.ShowMessage(mtWarning, busy);
                return TSyncOutcome::Refused;
            }
            const TDbInfo again = ReadDbInfoFile(run.W + kInfoFile);
            // Someone else took it over while the question was open.
            if (again.LockOwner != run.Info.LockOwner || again.UpgradeTime != run.Info.UpgradeTime
                || again.In_Upgrade != run.Info.In_Upgrade) {
                ui.ShowMessage(mtWarning, busy);
                return TSyncOutcome::Refused;
            }
        }
        local = ReadLocalValues();
        // A stale lock is always taken over and cleared, even when the versions match.
        const bool takeOver = lock == TLockState::Stale;
        // Equal versions with no stale lock end the run here without taking the lock.
        if (SyncDirectionOf(local.Db_Import_Verze, run.Info.Db_Import_Verze) == TSyncDirection::None && !takeOver) {
            if (!run.Hide)
                ui.ShowMessage(mtInformation, TrText(QStringLiteral("Databáze jsou stejné!")));
            return TSyncOutcome::Equal;
        }
        // The lock is written while the latch is still held; the database is moved only after the
        // block ends.
        if (!TakeLock(run)) {
            Error(TrText(QStringLiteral("Nepodařilo se vyhradit přístup k databázi!")));
            return TSyncOutcome::Failed;
        }
    }
    // Same inputs as the check under the latch, so the same direction.
    switch (SyncDirectionOf(local.Db_Import_Verze, run.Info.Db_Import_Verze)) {
    case TSyncDirection::Download:
        return Download(run);
    case TSyncDirection::Upload:
        return Upload(run, local);
    case TSyncDirection::None:
        break;
    }
    // A stale lock taken over on equal versions: only the lock goes.
    if (!run.Hide)
        ui.ShowMessage(mtInformation, TrText(QStringLiteral("Databáze jsou stejné!")));
    // Only the lock goes, and the result is still reported as equal.
    return ReleaseLock(run) ? TSyncOutcome::Equal : TSyncOutcome::Failed;
}

bool TDbSynchronizer::TakeLock(TRun& run)
{
    run.Info.In_Upgrade = true;
    run.Info.UpgradeDate = QDate::currentDate();
    run.Info.UpgradeTime = QTime::currentTime();
    run.Info.LockOwner = run.Token;
    // The working file is written first and copied to the main folder; a failure of either leaves
    // LockHeld false, so ReleaseLock later skips the release.
    run.LockHeld = WriteDbInfoFile(run.W + kInfoFile, run.Info) && CopyInfoFile(run.W + kInfoFile, run.M + kInfoFile);
    return run.LockHeld;
}

TSyncOutcome TDbSynchronizer::Download(TRun& run)
{
    // Every failure below releases the lock before returning.
    if (!QFileInfo(run.M + run.F).isFile()) {
        Error(TrText(QStringLiteral("Hlavní databáze nebyla nalezena!")));
        ReleaseLock(run);
        return TSyncOutcome::Failed;
    }
    RemoveIfPresent(run.W + run.F);
    // The download lands in the working folder, so the local database is untouched until the
    // backup exists.
    if (!FCopier.CopyFileProgress(run.M + run.F, run.W + run.F)) {
        Error(TrText(QStringLiteral("Při stahování databáze došlo k chybě!")));
        ReleaseLock(run);
        return TSyncOutcome::Failed;
    }
    // The local database is replaced as a whole: its runs since the last
    // synchronisation stay in this backup.
    const QString keep = ProgramPath(QStringLiteral("db_backup/pred-synchronizaci-%1.dbb")
                                         .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"))));
    if (!FBackup.CreateDatabaseBackupLocal(keep, false)) {
        Error(TrText(QStringLiteral("Při vytváření zálohy databáze došlo k chybě!")));
        ReleaseLock(run);
        return TSyncOutcome::Failed;
    }
    // Set only after the backup succeeded, so ReleaseLock names a file that exists.
    FLocalBackup = keep;
    // Restores the local database from the downloaded copy.
    if (!FBackup.ReadDatabaseBackupLocal(run.W + run.F)) {
        Error(TrText(QStringLiteral("Při otevírání databáze došlo k chybě!")));
        ReleaseLock(run);
        return TSyncOutcome::Failed;
    }
    run.Done = true;
    return ReleaseLock(run) ? TSyncOutcome::Downloaded : TSyncOutcome::Failed;
}

bool TDbSynchronizer::SendLocalCopy(TRun& run)
{
    // The local backup gets the main copy's file name so that the copy replaces the main database
    // directly.
    RemoveIfPresent(run.W + run.F);
    if (!FBackup.CreateDatabaseBackupLocal(run.W + run.F, false)) {
        Error(TrText(QStringLiteral("Při vytváření zálohy databáze došlo k chybě!")));
        ReleaseLock(run);
        return false;
    }
    if (!FCopier.CopyFileProgress(run.W + run.F, run.M + run.F)) {
        Error(TrText(QStringLiteral("Při nahrávání databáze došlo k chybě!")));
        ReleaseLock(run);
        return false;
    }
    run.Done = true;
    return true;
}

TSyncOutcome TDbSynchronizer::Upload(TRun& run, const TDbInfo& local)
{
    if (!SendLocalCopy(run))
        return TSyncOutcome::Failed;
    // The main copy now carries the local values (read before the backup,
    // which reconnects the database).
    run.Info.Db_Prog_Verze = local.Db_Prog_Verze;
    run.Info.Db_Import_Verze = local.Db_Import_Verze;
    run.Info.Last_Import_Date = local.Last_Import_Date;
    run.Info.Last_Import_Time = local.Last_Import_Time;
    run.Info.Last_Import_User = local.Last_Import_User;
    run.Info.Last_Import_IP = local.Last_Import_IP;
    run.Info.Last_Import_Pc_Name = local.Last_Import_Pc_Name;
    // ReleaseLock writes these values together with the cleared lock.
    return ReleaseLock(run) ? TSyncOutcome::Uploaded : TSyncOutcome::Failed;
}

bool TDbSynchronizer::ReleaseLock(TRun& run)
{
    if (!run.LockHeld)
        return true;
    // Cleared before anything can fail, so a later call from the top-level catch does nothing.
    run.LockHeld = false;
    TMainFolderLatch latch(run.M);
    bool released = latch.Acquire();
    if (released) {
        // A separate working name keeps this run's own information file intact for the write
        // below.
        const QString current = run.W + QStringLiteral("db-info-main.ini");
        // A stale lock of this station may have been taken over meanwhile.
        const bool ours = CopyInfoFile(run.M + kInfoFile, current) && MayReleaseLock(ReadDbInfoFile(current), run.Token);
        QFile::remove(current);
        // The main file is left as the other station wrote it.
        if (!ours) {
            // Whatever this station moved may be replaced by the station that
            // took over: the user has to know.
            const QString first
                = TrText(QStringLiteral("Zámek hlavní databáze mezitím převzala jiná stanice!"));
            const QString second
                = TrText(QStringLiteral("Výsledek synchronizace nemusí platit, zkus to později znovu."));
            WriteErrorLogQuietly(first + u' ' + second);
            FConnection.Ui().ShowMessage(mtWarning, first + kCrLf + second);
            return false;
        }
        // Only the lock fields change; a download leaves the main folder's versions as they were
        // read.
        run.Info.In_Upgrade = false;
        run.Info.LockOwner.clear();
        released = WriteDbInfoFile(run.W + kInfoFile, run.Info) && CopyInfoFile(run.W + kInfoFile, run.M + kInfoFile);
    }
    // Reached when either the latch or the write failed.
    if (!released) {
        Error(TrText(QStringLiteral("Při aktualizaci informací o databázi došlo k chybě!")));
        return false;
    }
    // Success is reported only for a run that moved the database and does not hide messages; the
    // backup path is added when a download made one.
    if (run.Done && !run.Hide) {
        QString text = TrText(QStringLiteral("Databáze byly synchronizovány!"));
        if (!FLocalBackup.isEmpty())
            text += kCrLf
                + TrFormat(QStringLiteral("Předchozí lokální databáze je uložena v záloze \"%s\"."), { FLocalBackup });
        FConnection.Ui().ShowMessage(mtInformation, text);
    }
    return true;
}
