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

// True when the settings put the database on a server; backup and restore then use the server
// calls, and sync is refused.
bool ServerKind(TSession& session)
{
    return session.Settings().DbConnectionKind == dckServer;
}

} // namespace

int RunBackup(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"),
        TrText(QStringLiteral("Soubor zálohy (.dbb pro lokální databázi, .fbk pro databázi na serveru); "
                              "bez něj dnešní záloha v db_backup.")),
        QStringLiteral("[FILE]"));
    ParseCommandArguments(
        parser, arguments, QStringLiteral("backup"), TrText(QStringLiteral("Zazálohuje databázi.")), 0, 1);
    // Session() opens only a database that already exists, so a backup never creates an empty one.
    TSession& session = context.Session();
    QString file = parser.positionalArguments().value(0);
    if (file.isEmpty()) {
        // Only a local database gets a default path; a server database needs FILE, and without it
        // nothing runs.
        if (ServerKind(session))
            throw TCliError(
                ceUserError, TrText(QStringLiteral("backup: databáze na serveru potřebuje FILE")));
        file = TDbBackup::DailyBackupPath(QDate::currentDate());
    }
    // Checking the folder first makes a mistyped path a user error rather than a failed backup.
    if (!QFileInfo(file).absoluteDir().exists())
        throw TCliError(
            ceUserError, TrFormat(QStringLiteral("backup: složka souboru \"%s\" neexistuje"), { file }));
    const bool written = ServerKind(session) ? session.Backup().CreateDatabaseBackupServer(file)
                                             : session.Backup().CreateDatabaseBackupLocal(file, false);
    // Fail always throws, so the return below runs only after a written backup; a refusal recorded
    // by the UI becomes a user error, anything else a failure.
    if (!written)
        context.Fail(TrText(QStringLiteral("záloha se nepodařila")));
    return ceOk;
}

int RunRestore(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), TrText(QStringLiteral("Záloha k obnovení.")));
    const QCommandLineOption yes(
        QStringLiteral("yes"), TrText(QStringLiteral("Odpoví ano na otázku, kterou příkaz klade.")));
    parser.addOption(yes);
    ParseCommandArguments(parser, arguments, QStringLiteral("restore"),
        TrText(QStringLiteral(
            "Nahradí databázi zálohou tohoto programu. Poškozená nebo cizí záloha\n"
            "nechá databázi, jak byla. Žádá --yes: data, která teď v databázi jsou, budou nahrazena.")),
        1, 1);
    const QString file = parser.positionalArguments().constFirst();
    const QFileInfo info(file);
    // The file and --yes are checked before any session exists, so a missing file or an unanswered
    // question leaves the database untouched and creates nothing.
    if (!info.isFile() || !info.isReadable())
        throw TCliError(ceUserError, TrFormat(QStringLiteral("nelze číst \"%s\""), { file }));
    if (!parser.isSet(yes))
        throw TCliError(ceUserError,
            TrText(
                QStringLiteral("restore nahradí data v databázi (nezodpovězeno: odpověz ano volbou --yes)")));
    // A new station may start from a backup: the database is made when missing.
    TSession& session = context.SessionMakingDatabase();
    const bool restored = ServerKind(session)
        ? session.Backup().ReadDatabaseBackupServer(info.absoluteFilePath())
        : session.Backup().ReadDatabaseBackupLocal(info.absoluteFilePath());
    if (!restored)
        context.Fail(TrText(QStringLiteral("obnovení se nepodařilo")));
    return ceOk;
}

int RunSync(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption staleLock(QStringLiteral("take-stale-lock"),
        TrText(QStringLiteral("Pracuje s hlavní kopií, i když je její zámek starší než hodinu.")));
    const QCommandLineOption yes(QStringLiteral("yes"),
        TrText(QStringLiteral("Nahraje tuto databázi, když hlavní složka ještě žádnou nemá.")));
    parser.addOptions({ staleLock, yes });
    ParseCommandArguments(parser, arguments, QStringLiteral("sync"),
        TrText(QStringLiteral("Synchronizuje lokální databázi s hlavní kopií v hlavní složce nastavení:\n"
                              "strana s novějšími daty nahradí druhou.")),
        0, 0);
    TConsoleUi& ui = context.Ui();
    const QString staleCaption = TrText(QStringLiteral("S databází se pracuje déle než hodinu"));
    // Registering the caption with its option lets the console UI name --take-stale-lock when it
    // refuses that question; Allow answers it in advance when the option was given.
    ui.SetAnswerOption(staleCaption, QStringLiteral("--take-stale-lock"));
    if (parser.isSet(staleLock))
        ui.Allow(staleCaption);
    // --yes answers the remaining yes/no questions in advance, such as the first upload when the
    // main folder has no database yet.
    if (parser.isSet(yes))
        ui.AnswerYes();
    // The answers are given to the UI before Synchronize runs, because the questions are asked
    // during it.
    TSession& session = context.SessionMakingDatabase();
    if (ServerKind(session))
        throw TCliError(ceUserError, TrText(QStringLiteral("sync: hlavní kopii má jen lokální databáze")));
    TConsoleFileCopy copier;
    const TSyncOutcome outcome = session.Synchronize(copier);
    // Prints the translated outcome word on its own line and yields a success exit status.
    const auto done = [](const QString& what) {
        std::puts(TrText(what).toLocal8Bit().constData());
        return ceOk;
    };
    switch (outcome) {
    case TSyncOutcome::Equal:
        return done(QStringLiteral("stejné"));
    case TSyncOutcome::Downloaded:
        return done(QStringLiteral("staženo"));
    case TSyncOutcome::Uploaded:
        return done(QStringLiteral("nahráno"));
    case TSyncOutcome::FirstUpload:
        return done(QStringLiteral("první nahrání"));
    case TSyncOutcome::NoMainFolder:
        throw TCliError(ceUserError, TrText(QStringLiteral("sync: hlavní složka nastavení neexistuje")));
    // With no refusal recorded, another station held the lock, which is a failure; otherwise Fail
    // throws a user error naming the refused question, so control never falls into the next case.
    case TSyncOutcome::Refused:
        if (ui.Refused().isEmpty())
            throw TCliError(ceFailure, TrText(QStringLiteral("sync: s hlavní kopií pracuje jiná stanice")));
        context.Fail(TrText(QStringLiteral("synchronizace odmítnuta")));
    // Failed leaves the switch for the final Fail, which also throws, so the function never
    // returns past this point.
    case TSyncOutcome::Failed:
        break;
    }
    context.Fail(TrText(QStringLiteral("synchronizace se nepodařila")));
}
