// lng-ts: converts a language file (.lng) to Qt Linguist's .ts and back, so
// translators work in Qt Linguist, Poedit or Weblate (lconvert turns a .ts
// into gettext's .po and back). The direction follows the file extensions.
#include "LngTs.h"
#include "database/fb/FbAttachment.h"
#include "localisation/LngFiles.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <exception>

namespace {

// kUsage is returned for wrong arguments and kFailed for a conversion that could not be done.
enum ExitCode { kOk = 0, kFailed = 1, kUsage = 2 };

void Fail(const QString& message)
{
    std::fprintf(stderr, "lng-ts: %s\n", qPrintable(message));
}

// A language file is a Firebird database opened by the embedded engine;
// the account is the one language files are made with.
TFbConnectParams LngParams(const QString& path, const QCommandLineParser& options)
{
    // The path is made absolute before it goes into the connection parameters; the user and
    // password come from the options, which have defaults.
    return { QFileInfo(path).absoluteFilePath(), options.value(QStringLiteral("user")),
        options.value(QStringLiteral("password")) };
}

// Reads the name and rows from the .lng, takes the language code only from --language, and writes
// the .ts through QSaveFile.
int LngToTs(const QString& input, const QString& output, const QCommandLineParser& options)
{
    TLngTs language;
    const TFbConnectParams params = LngParams(input, options);
    language.LngName = ReadLngInfo(params).LngName;
    language.Language = options.value(QStringLiteral("language"));
    language.Rows = ReadLngRows(params);
    const QByteArray ts = WriteLngTs(language);
    QSaveFile file(output);
    // commit replaces the output only after the open and the whole write have succeeded, so a
    // failure leaves any older file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(ts) != ts.size() || !file.commit()) {
        Fail(QStringLiteral("%1: %2").arg(output, file.errorString()));
        return kFailed;
    }
    return kOk;
}

int TsToLng(const QString& input, const QString& output, const QCommandLineParser& options)
{
    QFile file(input);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("%1: %2").arg(input, file.errorString()));
        return kFailed;
    }
    const TLngTs language = ReadLngTs(file.readAll());
    // A name made only of blanks is refused before the output file is touched.
    if (language.LngName.trimmed().isEmpty()) {
        Fail(QStringLiteral(
            "%1 names no language (the translation of \"čeština\" in the context \"Language\")")
                 .arg(input));
        return kFailed;
    }
    QImage icon;
    if (options.isSet(QStringLiteral("icon"))) {
        QFile picture(options.value(QStringLiteral("icon")));
        // A null image from LngIcon counts as a failure, just like a picture file that cannot be
        // opened.
        if (!picture.open(QIODevice::ReadOnly) || (icon = LngIcon(picture.readAll())).isNull()) {
            Fail(QStringLiteral("%1 is no 16 x 16 picture").arg(picture.fileName()));
            return kFailed;
        }
    }
    // A language file is made whole: an older one of that name is replaced.
    if (QFileInfo::exists(output) && !QFile::remove(output)) {
        Fail(QStringLiteral("%1 cannot be replaced").arg(output));
        return kFailed;
    }
    // Only an output file that was removed above, or never existed, reaches this call.
    CreateLngFile(LngParams(output, options), language.LngName, icon, language.Rows);
    return kOk;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lng-ts"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Converts a Skarvo language file (.lng) to Qt Linguist's .ts, or a .ts to a .lng."));
    parser.addHelpOption();
    parser.addOptions({
        { QStringLiteral("language"), QStringLiteral("Language code written into the .ts (en, de, ...)."),
            QStringLiteral("code") },
        { QStringLiteral("icon"),
            QStringLiteral("16 x 16 picture for the language's menu item (.ts to .lng)."),
            QStringLiteral("file") },
        { QStringLiteral("user"), QStringLiteral("Account of the language file."), QStringLiteral("name"),
            QStringLiteral("SYSDBA") },
        { QStringLiteral("password"), QStringLiteral("Password of that account."), QStringLiteral("password"),
            QStringLiteral("lockerbox") },
    });
    parser.addPositionalArgument(QStringLiteral("input"), QStringLiteral("A .lng or .ts file."));
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("The .ts or .lng file to write."));
    // process handles --help and unknown options on its own.
    parser.process(application);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) {
        Fail(QStringLiteral("give one input and one output file (see --help)"));
        return kUsage;
    }
    // Only the last suffix is compared, ignoring case, so "FILE.LNG" counts as a .lng.
    const auto isType = [](const QString& file, const char* suffix) {
        return QFileInfo(file).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
    };
    // Any pair of suffixes other than the two accepted ones, e.g. .ts to .ts, falls through to the
    // usage error below.
    try {
        if (isType(files[0], "lng") && isType(files[1], "ts"))
            return LngToTs(files[0], files[1], parser);
        if (isType(files[0], "ts") && isType(files[1], "lng"))
            return TsToLng(files[0], files[1], parser);
    } catch (const std::exception& error) {
        // Errors thrown while reading, writing or opening the database are reported under the
        // input file's name.
        Fail(QStringLiteral("%1: %2").arg(files[0], QString::fromUtf8(error.what())));
        return kFailed;
    }
    Fail(QStringLiteral("convert .lng to .ts or .ts to .lng"));
    return kUsage;
}
