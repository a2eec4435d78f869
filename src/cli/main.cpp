// skarvo-cli: the office's work on the program folder's data without a window.
#include "CliCommands.h"
#include "CliExit.h"
#include "TCliContext.h"
#include "TCliLanguage.h"
#include "core/ProgramFolder.h"
#include "core/Translation.h"
#include "database/fb/FbError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {

// Builds the help text: the usage, where the program folder comes from, one line per command with
// its name padded to 14 columns, and the exit codes.
QString OverviewText()
{
    QString text = TrText(QStringLiteral("Použití: skarvo-cli [--home SLOŽKA] PŘÍKAZ [volby]"))
        + QStringLiteral("\n\n")
        + TrText(QStringLiteral(
            "Pracuje s programovou složkou Skarva (--home, jinak SKARVO_HOME) a jejím nastavením."))
        + QStringLiteral("\n\n") + TrText(QStringLiteral("Příkazy:")) + u'\n';
    for (const TCliCommand& command : CliCommands())
        text += QStringLiteral("  %1 %2\n")
                    .arg(QString::fromLatin1(command.Name).leftJustified(14),
                        TrText(QString::fromUtf8(command.Summary)));
    text += u'\n' + TrText(QStringLiteral("skarvo-cli PŘÍKAZ --help ukáže volby příkazu.")) + u'\n'
        + TrText(QStringLiteral("Návratový kód: 0 hotovo, 1 chybný vstup nebo nezodpovězená otázka, 2 "
                                "selhání databáze nebo souboru."))
        + u'\n';
    return text;
}

void PrintError(const QString& text)
{
    std::fprintf(stderr, "skarvo-cli: %s\n", text.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("skarvo-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SKARVO_VERSION_TEXT));

    QCommandLineParser parser;
    // In this mode the first positional argument stops option parsing, so "skarvo-cli NAME --help"
    // passes --help on to the command instead of showing the overview.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption home(QStringLiteral("home"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption help(QStringList { QStringLiteral("h"), QStringLiteral("help") }, QString());
    const QCommandLineOption version(
        QStringList { QStringLiteral("v"), QStringLiteral("version") }, QString());
    parser.addOptions({ home, help, version });
    // parse() is used rather than process(), so errors, --help and --version are all handled
    // below, after the language has been set up.
    const bool parsed = parser.parse(QCoreApplication::arguments());
    const bool homeGiven = parsed && parser.isSet(home);
    const QDir folder(parser.value(home));
    // Only an existing --home folder is exported, as a cleaned absolute path, so every later
    // lookup through SKARVO_HOME finds the same folder.
    if (homeGiven && folder.exists())
        qputenv("SKARVO_HOME", QDir::cleanPath(folder.absolutePath()).toLocal8Bit());
    // An installed skarvo-cli run before the window's first start makes the
    // user's program folder the same way the window would.
    if (parsed && (!homeGiven || folder.exists()))
        PrepareProgramFolder();
    // Every text of the run, its own, the shared code's and Qt's, in the
    // language of the program folder it works on.
    const TCliLanguage language;
    if (!parsed) {
        PrintError(parser.errorText());
        return ceUserError;
    }
    if (parser.isSet(version)) {
        std::printf("skarvo-cli %s\n", SKARVO_VERSION_TEXT);
        return ceOk;
    }
    const QStringList positional = parser.positionalArguments();
    // A missing command is a user error and prints the overview to stderr. --help prints the same
    // text to stdout and succeeds.
    if (parser.isSet(help) || positional.isEmpty()) {
        std::fputs(OverviewText().toLocal8Bit().constData(),
            positional.isEmpty() && !parser.isSet(help) ? stderr : stdout);
        return parser.isSet(help) ? ceOk : ceUserError;
    }
    // A --home that is not a folder is reported only here, so --help and --version still work with
    // it.
    if (homeGiven && !folder.exists()) {
        PrintError(TrFormat(QStringLiteral("--home: \"%s\" není složka"), { parser.value(home) }));
        return ceUserError;
    }
    const QString name = positional.constFirst();
    // Only the first command whose name matches runs, and its status becomes the exit code.
    for (const TCliCommand& command : CliCommands()) {
        if (name != QLatin1String(command.Name))
            continue;
        try {
            // The context is built inside the try, so failures while it is made or while
            // connecting end in the same handlers. It lives only as long as the command.
            TCliContext context;
            return command.Run(context, positional.mid(1));
        } catch (const TCliError& error) {
            PrintError(QString::fromUtf8(error.what()));
            return error.Status;
        } catch (const TFbError& error) {
            PrintError(error.Message());
            return ceFailure;
        } catch (const std::exception& error) {
            PrintError(QString::fromUtf8(error.what()));
            return ceFailure;
        }
    }
    // Reached only when no command has that name.
    PrintError(TrFormat(QStringLiteral("neznámý příkaz \"%s\" (viz skarvo-cli --help)"), { name }));
    return ceUserError;
}
