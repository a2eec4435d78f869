// skarvo-cli: the office's work on the program folder's data without a window.
#include "CliCommands.h"
#include "CliExit.h"
#include "TCliContext.h"
#include "core/ProgramFolder.h"
#include "database/fb/FbError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {

QString OverviewText()
{
    QString text = QStringLiteral("Usage: skarvo-cli [--home DIR] COMMAND [options]\n\n"
                                  "Works on the program folder of Skarvo (--home, else SKARVO_HOME) "
                                  "and its settings.\n\nCommands:\n");
    for (const TCliCommand& command : CliCommands())
        text += QStringLiteral("  %1 %2\n")
                    .arg(QString::fromLatin1(command.Name).leftJustified(14),
                        QString::fromLatin1(command.Summary));
    text += QStringLiteral(
        "\nskarvo-cli COMMAND --help shows a command's options.\n"
        "Exit status: 0 done, 1 bad input or an unanswered question, 2 database or file failure.\n");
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
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption home(
        QStringLiteral("home"), QStringLiteral("The program folder."), QStringLiteral("DIR"));
    const QCommandLineOption help(QStringList { QStringLiteral("h"), QStringLiteral("help") }, QString());
    const QCommandLineOption version(
        QStringList { QStringLiteral("v"), QStringLiteral("version") }, QString());
    parser.addOptions({ home, help, version });
    if (!parser.parse(QCoreApplication::arguments())) {
        PrintError(parser.errorText());
        return ceUserError;
    }
    if (parser.isSet(version)) {
        std::printf("skarvo-cli %s\n", SKARVO_VERSION_TEXT);
        return ceOk;
    }
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(help) || positional.isEmpty()) {
        std::fputs(OverviewText().toLocal8Bit().constData(),
            positional.isEmpty() && !parser.isSet(help) ? stderr : stdout);
        return parser.isSet(help) ? ceOk : ceUserError;
    }
    if (parser.isSet(home)) {
        const QDir folder(parser.value(home));
        if (!folder.exists()) {
            PrintError(QStringLiteral("--home: \"%1\" is not a folder").arg(parser.value(home)));
            return ceUserError;
        }
        qputenv("SKARVO_HOME", QDir::cleanPath(folder.absolutePath()).toLocal8Bit());
    }
    // An installed skarvo-cli run before the window's first start makes the
    // user's program folder the same way the window would.
    PrepareProgramFolder();
    const QString name = positional.constFirst();
    for (const TCliCommand& command : CliCommands()) {
        if (name != QLatin1String(command.Name))
            continue;
        try {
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
    PrintError(QStringLiteral("unknown command \"%1\" (see skarvo-cli --help)").arg(name));
    return ceUserError;
}
