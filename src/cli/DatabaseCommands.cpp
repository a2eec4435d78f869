// The commands on the database as a whole: backup, restore and the
// synchronisation with the main copy.
#include "CliArguments.h"
#include "CliCommands.h"
#include "CliExit.h"
#include "TCliContext.h"
#include "TConsoleFileCopy.h"
#include "core/Translation.h"
#include "session/TSession.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

const QCommandLineOption kYes(
    QStringLiteral("yes"), QStringLiteral("Answer yes to the question the command asks."));

bool ServerKind(TSession& session)
{
    return session.Settings().DbConnectionKind == dckServer;
}

} // namespace

int RunBackup(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"),
        QStringLiteral("The backup file (.dbb for a local database, .fbk for a server database); "
                       "without it today's backup in db_backup."),
        QStringLiteral("[FILE]"));
    ParseCommandArguments(
        parser, arguments, QStringLiteral("backup"), QStringLiteral("Backs up the database."), 0, 1);
    TSession& session = context.Session();
    QString file = parser.positionalArguments().value(0);
    if (file.isEmpty()) {
        if (ServerKind(session))
            throw TCliError(ceUserError, QStringLiteral("backup: a server database needs FILE"));
        file = TDbBackup::DailyBackupPath(QDate::currentDate());
    }
    if (!QFileInfo(file).absoluteDir().exists())
        throw TCliError(ceUserError, QStringLiteral("backup: the folder of \"%1\" does not exist").arg(file));
    const bool written = ServerKind(session) ? session.Backup().CreateDatabaseBackupServer(file)
                                             : session.Backup().CreateDatabaseBackupLocal(file, false);
    if (!written)
        context.Fail(QStringLiteral("backup failed"));
    return ceOk;
}

int RunRestore(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The backup to restore."));
    parser.addOption(kYes);
    ParseCommandArguments(parser, arguments, QStringLiteral("restore"),
        QStringLiteral(
            "Replaces the database by a backup of this program. A damaged or foreign backup\n"
            "leaves the database as it was. Asks for --yes: the data now in the database is replaced."),
        1, 1);
    const QString file = parser.positionalArguments().constFirst();
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable())
        throw TCliError(ceUserError, QStringLiteral("cannot read \"%1\"").arg(file));
    if (!parser.isSet(kYes))
        throw TCliError(ceUserError,
            QStringLiteral(
                "restore replaces the data in the database (not answered: give --yes to answer yes)"));
    TSession& session = context.Session();
    const bool restored = ServerKind(session)
        ? session.Backup().ReadDatabaseBackupServer(info.absoluteFilePath())
        : session.Backup().ReadDatabaseBackupLocal(info.absoluteFilePath());
    if (!restored)
        context.Fail(QStringLiteral("restore failed"));
    return ceOk;
}

int RunSync(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption staleLock(QStringLiteral("take-stale-lock"),
        QStringLiteral("Work on the main copy when its lock is older than an hour."));
    const QCommandLineOption yes(
        QStringLiteral("yes"), QStringLiteral("Upload this database when the main folder has none yet."));
    parser.addOptions({ staleLock, yes });
    ParseCommandArguments(parser, arguments, QStringLiteral("sync"),
        QStringLiteral(
            "Synchronises the local database with the main copy in the main folder of the settings:\n"
            "the side with the newer data replaces the other."),
        0, 0);
    TConsoleUi& ui = context.Ui();
    const QString staleCaption = TrText(QStringLiteral("S databází se pracuje déle než hodinu"));
    ui.SetAnswerOption(staleCaption, QStringLiteral("--take-stale-lock"));
    if (parser.isSet(staleLock))
        ui.Allow(staleCaption);
    if (parser.isSet(yes))
        ui.AnswerYes();
    TSession& session = context.Session();
    if (ServerKind(session))
        throw TCliError(ceUserError, QStringLiteral("sync: only a local database has a main copy"));
    TConsoleFileCopy copier;
    const TSyncOutcome outcome = session.Synchronize(copier);
    switch (outcome) {
    case TSyncOutcome::Equal:
        std::puts("equal");
        return ceOk;
    case TSyncOutcome::Downloaded:
        std::puts("downloaded");
        return ceOk;
    case TSyncOutcome::Uploaded:
        std::puts("uploaded");
        return ceOk;
    case TSyncOutcome::FirstUpload:
        std::puts("first upload");
        return ceOk;
    case TSyncOutcome::NoMainFolder:
        throw TCliError(ceUserError, QStringLiteral("sync: the main folder of the settings does not exist"));
    case TSyncOutcome::Refused:
        if (ui.Refused().isEmpty())
            throw TCliError(ceFailure, QStringLiteral("sync: another station works on the main copy"));
        context.Fail(QStringLiteral("sync refused"));
    case TSyncOutcome::Failed:
        break;
    }
    context.Fail(QStringLiteral("sync failed"));
}
