/*
 * Holds the settings loaded at construction, the database connection built on them, and the
 * outage, store and backup helpers built on that connection. It uses them to open and reconnect,
 * repair the local database, recover unsaved run data and synchronise with the main copy. Open is
 * the one place that tries the connection and keeps the reason for a failure in FLastError.
 * ConnectAtStartup and Reconnect call it, offer the local database when a server fails, and hand a
 * failed local open on to be repaired. Database errors met elsewhere go through ReportFailure or
 * are only logged.
 */
#include "TSession.h"

#include "core/ProgramFolder.h"
#include "core/QuietErrorLog.h"
#include "core/TextLines.h"
#include "core/Translation.h"
#include "database/IDbUserInterface.h"
#include "database/TDbVersioning.h"
#include "measurement/MeasName.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

TNastaveni LoadedSettings()
{
    TNastaveni settings;
    settings.Load();
    return settings;
}

} // namespace

// After the settings, each member is built from one listed before it, so the members must be
// declared in this order to be ready when used.
TSession::TSession(IDbUserInterface& ui)
    : FUi(ui)
    , FSettings(LoadedSettings())
    , FConnection(FSettings, ui)
    , FOutage(FConnection)
    , FStore(FConnection)
    , FBackup(FConnection)
{
}

TSession::~TSession()
{
    DisconnectQuietly();
}

bool TSession::Open(bool fade)
{
    try {
        // Only std::exception is caught and logged; a plain false from the connection keeps the
        // connection's own LastError.
        if (FConnection.ConnectToDatabase(fade)) {
            FLastError.clear();
            return true;
        }
        FLastError = FConnection.LastError();
    } catch (const std::exception& error) {
        FLastError = QString::fromUtf8(error.what());
        WriteErrorLogQuietly(FLastError);
    }
    return false;
}

bool TSession::Connect()
{
    return Open(false);
}

bool TSession::DatabaseExists()
{
    // A server database is asked of the server by its text; a local one is only a check that the
    // file exists.
    return FConnection.IsServerKind() ? FConnection.DbOnServerExists(FConnection.ServerDatabaseText())
                                      : QFile::exists(TDbConnection::LocalDatabasePath());
}

void TSession::DisconnectQuietly()
{
    try {
        if (FConnection.DbIsConnected())
            FConnection.DisconnectDatabase();
    } catch (const std::exception& error) {
        // Committed work is safe in the database; the program ends anyway.
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
}

bool TSession::ConnectAtStartup(const std::function<bool(const QString&)>& useLocalInstead)
{
    if (Open(false))
        return true;
    // A local setup has nowhere else to go, so its failure goes straight to LocalDatabaseFailed.
    if (FSettings.DbConnectionKind != dckServer)
        return LocalDatabaseFailed();
    if (!useLocalInstead(UseLocalQuestion()))
        return false;
    // The choice is made in FSettings, and the same start-up then tries the local database.
    FSettings.DbConnectionKind = dckLocal;
    if (Open(false))
        return true;
    return LocalDatabaseFailed();
}

bool TSession::Reconnect(const std::function<bool(const QString&)>& useLocalInstead)
{
    // An outage's tries would open the database the settings named before.
    // Once the new one opens the outage is over; until then it waits for
    // the new one.
    FOutage.HoldTries();
    try {
        FConnection.DisconnectDatabase();
    } catch (const std::exception& error) {
        // The connection is closed all the same; the new one starts afresh.
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
    if (Open(true))
        return true;
    if (FSettings.DbConnectionKind == dckServer && useLocalInstead(UseLocalQuestion())) {
        FSettings.DbConnectionKind = dckLocal;
        if (Open(true))
            return true;
    }
    FOutage.Retarget();
    FUi.ShowMessage(
        mtError, TrText(QStringLiteral("Nepodařilo se připojit k databázi!")) + kCrLf + OpenFailure());
    return false;
}

QString TSession::UseLocalQuestion() const
{
    return TrFormat(QStringLiteral("Nepodařilo se připojit k serveru [%s]!"), { FSettings.DbServerAddress })
        + kCrLf + TrText(QStringLiteral("Chcete program spustit s připojením k lokální databází?."));
}

bool TSession::HeldElsewhere() const
{
    // LastFailure is checked before it is dereferenced, since there may be no recorded failure.
    return FConnection.LastFailure() && FConnection.LastFailure()->IsHeldElsewhere();
}

QString TSession::OpenFailure() const
{
    if (!HeldElsewhere())
        return FConnection.LastError();
    return TrFormat(
               QStringLiteral("Lokální databázi \"%s\" právě používá jiný program (jiné okno Skarvo nebo "
                              "skarvo-cli)."),
               { TDbConnection::LocalDatabasePath() })
        + kCrLf + TrText(QStringLiteral("Databáze zůstala beze změny."));
}

bool TSession::LocalDatabaseFailed()
{
    if (!HeldElsewhere())
        return RepairLocalDatabase();
    // The file is sound: a repair would put aside what the other program
    // stores in it.
    FUi.ShowMessage(mtError, OpenFailure() + kCrLf + TrText(QStringLiteral("Program bude ukončen.")));
    return false;
}

bool TSession::RepairLocalDatabase()
{
    const QString path = TDbConnection::LocalDatabasePath();
    const QString failure
        = TrFormat(QStringLiteral("Nepodařilo se otevřít lokální databázi \"%s\"!"), { path }) + kCrLf
        + FConnection.LastError();
    // The broken file is renamed beside itself with the time down to milliseconds, so two repairs
    // in the same second still get different names.
    const QString aside = path + QStringLiteral(".poskozena-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    const QString kept = TrFormat(QStringLiteral("Poškozený soubor bude zachován jako \"%s\"."), { aside });
    const QString caption = TrText(QStringLiteral("Databáze"));
    // QDir::Time sorts newest first, so first() is the latest .dbb file in db_backup.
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
        // A missing file needs no rename; if the rename or the restore fails, the user is told and
        // offered an empty database next.
        if ((!broken || QFile::rename(path, aside))
            && FBackup.RestoreLocalDatabase(backups.first().absoluteFilePath()))
            return true;
        FUi.ShowMessage(mtError, TrText(QStringLiteral("Nepodařilo se obnovit databázi!")));
    }
    // Declining, or a failed rename or Open, falls through to the last steps.
    if (FUi.AskYesNo(caption,
            failure + kCrLf + kCrLf + TrText(QStringLiteral("Chceš vytvořit novou prázdnou databázi?"))
                + (QFile::exists(path) ? kCrLf + kept : QString()),
            false)
        && (!QFile::exists(path) || QFile::rename(path, aside)) && Open(false))
        return true;
    // Nothing was done: the broken file stays where the user knows it.
    if (!QFile::exists(path) && QFile::exists(aside))
        QFile::rename(aside, path);
    FUi.ShowMessage(mtError, failure + kCrLf + TrText(QStringLiteral("Program bude ukončen.")));
    return false;
}

QString TSession::RecoverLeftovers(const std::function<void(const QString&)>& showName)
{
    QString status;
    try {
        // Returns an empty status whenever nothing is saved.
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
            // Declining drops the leftovers for good.
            FStore.DeleteAllTemporaryData();
            return status;
        }
        const QString name = RecoveredMeasName();
        showName(name);
        {
            // The progress lives only in this block, so it ends before the version is raised and
            // the name cleared.
            const std::unique_ptr<IWorkProgress> progress = BeginSaving();
            status = FStore.SaveOldData(*progress, name).StatusMessageText;
        }
        RaiseDataVersion();
        showName(QString());
    } catch (const std::exception& error) {
        showName(QString());
        ReportFailure(error);
    }
    return status;
}

void TSession::ReportFailure(const std::exception& error)
{
    // An outage is told once, in the user's words; the engine's are logged.
    if (FOutage.Notice(error)) {
        // The box is shown only when TakeBoxTurn allows it; either way the outage error is not
        // written to the log here.
        if (FOutage.TakeBoxTurn())
            FUi.ShowMessage(mtError, TDbOutage::UserText());
        return;
    }
    WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    FUi.ShowMessage(mtError, QString::fromUtf8(error.what()));
}

void TSession::DailyBackup()
{
    // Only a local database with automatic backup turned on is backed up.
    if (FSettings.DbConnectionKind == dckLocal && FSettings.DbLocalAutomaticDatabaseBackup)
        FBackup.CreateDatabaseBackupLocal(QString(), true);
}

std::unique_ptr<IWorkProgress> TSession::BeginSaving()
{
    return FUi.BeginWork(TrText(QStringLiteral("Ukládání dat...")));
}

void TSession::RaiseDataVersion()
{
    // A stored run changes the data (a failed save may have moved part of
    // it): the synchronisation with the main copy must carry it.
    try {
        TDbVersioning(FUi).IncreaseDbVersion(FConnection.ibtrHlavni);
    } catch (const std::exception& error) {
        // The failure is only logged, so a run already stored is not reported as failed.
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
}

bool TSession::LocalKind() const
{
    return FSettings.DbConnectionKind == dckLocal;
}

TSyncOutcome TSession::Synchronize(ISyncFileCopy& copier, bool hideSuccessMessages, const QString& mainDbPath)
{
    TDbSynchronizer synchronizer(FConnection, FBackup, copier);
    return synchronizer.SychronizeLocalAndMainDatabases(hideSuccessMessages, mainDbPath);
}

TSyncOutcome TSession::Synchronize(ISyncFileCopy& copier)
{
    // The plain call shows success messages and passes FSettings.DbLocalPath as the path.
    return Synchronize(copier, false, FSettings.DbLocalPath);
}

std::optional<TSyncOutcome> TSession::SynchronizeAtStartup(ISyncFileCopy& copier)
{
    // At start-up success messages are hidden, and nothing runs unless a local database is set to
    // check the main version on start.
    if (LocalKind() && FSettings.DbLocalChekMainDbVersionOnStart)
        return Synchronize(copier, true, FSettings.DbLocalPath);
    return std::nullopt;
}

std::optional<TSyncOutcome> TSession::SynchronizeAtClose(ISyncFileCopy& copier)
{
    // As at start-up: with a server database the versions and the file do not belong together.
    if (LocalKind() && FSettings.DbLocalChekMainDbVersionOnClose && FConnection.DbIsConnected())
        return Synchronize(copier, true, FSettings.DbLocalPath);
    return std::nullopt;
}
