/*
 * Gives the CLI commands their shared argument handling. Each command adds its options to a
 * QCommandLineParser, calls ParseCommandArguments, and only then reads values through these
 * helpers. Any bad input becomes a TCliError with ceUserError. The search options go from the
 * parser into a TSearchFilter and then, through BuildSearchCriteria, into TSearchCriteria.
 */
#include "CliArguments.h"

#include "CliExit.h"
#include "core/Coordinates.h"
#include "core/Translation.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// These names are shared by AddSearchOptions, HasSearchOption and SearchFilterOf. A new search
// option has to be added to all three.
const QString kMac = QStringLiteral("mac");
const QString kSsid = QStringLiteral("ssid");
const QString kRadioName = QStringLiteral("radio-name");
const QString kFreq = QStringLiteral("freq");
const QString kFrom = QStringLiteral("from");
const QString kTo = QStringLiteral("to");
const QString kNear = QStringLiteral("near");
const QString kRadius = QStringLiteral("radius");
const QString kOperator = QStringLiteral("operator");
const QString kMeasurement = QStringLiteral("measurement");

double DecimalArgument(const QString& text, const QString& option)
{
    bool ok = false;
    // The C locale always takes a dot as the decimal sign, whatever the system locale, so "1,5" is
    // refused. isfinite also refuses "inf" and "nan".
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        throw TCliError(ceUserError, TrFormat(QStringLiteral("--%s: \"%s\" není číslo"), { option, text }));
    return value;
}

} // namespace

void ParseCommandArguments(QCommandLineParser& parser, const QStringList& arguments, const QString& command,
    const QString& description, int minPositional, int maxPositional)
{
    parser.setApplicationDescription(description);
    const QCommandLineOption help(QStringList { QStringLiteral("h"), QStringLiteral("help") },
        TrText(QStringLiteral("Ukáže nápovědu tohoto příkazu.")));
    parser.addOption(help);
    // QCommandLineParser treats the first element as the program name, so "skarvo-cli <command>"
    // is put there. That name also appears in the help text.
    if (!parser.parse(QStringList { QStringLiteral("skarvo-cli ") + command } + arguments))
        throw TCliError(ceUserError, command + QStringLiteral(": ") + parser.errorText());
    if (parser.isSet(help)) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        // --help prints the help and ends the whole process at once with ceOk.
        std::exit(ceOk);
    }
    const qsizetype count = parser.positionalArguments().size();
    // A negative maxPositional means no upper limit. With (1, 1), both zero and two positional
    // arguments are refused.
    if (count < minPositional || (maxPositional >= 0 && count > maxPositional))
        throw TCliError(ceUserError,
            TrFormat(QStringLiteral("%s: nesprávný počet argumentů (viz skarvo-cli %s --help)"),
                { command, command }));
}

QDate ParseDateArgument(const QString& text, const QString& option)
{
    const QString trimmed = text.trimmed();
    // Day.month.year is tried first and ISO yyyy-mm-dd second. Only when both fail is the text
    // refused.
    QDate date = QDate::fromString(trimmed, QStringLiteral("d.M.yyyy"));
    if (!date.isValid())
        date = QDate::fromString(trimmed, Qt::ISODate);
    if (!date.isValid())
        throw TCliError(ceUserError,
            TrFormat(
                QStringLiteral("--%s: \"%s\" není datum (dd.mm.rrrr nebo rrrr-mm-dd)"), { option, text }));
    return date;
}

QString ParseMacArgument(const QString& text)
{
    // The first separator is captured, and \1 makes all five separators repeat it. So
    // "aa-bb-cc-dd-ee-ff" passes, while a mix of ':' and '-' does not.
    static const QRegularExpression mac(
        QStringLiteral("^[0-9A-Fa-f]{2}([:-])[0-9A-Fa-f]{2}(\\1[0-9A-Fa-f]{2}){4}$"));
    const QString trimmed = text.trimmed();
    if (!mac.match(trimmed).hasMatch())
        throw TCliError(ceUserError,
            TrFormat(QStringLiteral("\"%s\" není MAC adresa (jako 00:0C:42:AA:BB:CC)"), { text }));
    // The result always uses upper-case hex with colons; for example, "aa-bb-cc-dd-ee-ff" becomes
    // "AA:BB:CC:DD:EE:FF".
    return trimmed.toUpper().replace(u'-', u':');
}

int64_t ParseIdArgument(const QString& text, const QString& what)
{
    bool ok = false;
    const qlonglong id = text.trimmed().toLongLong(&ok);
    // Non-numeric text, zero and negative numbers are all refused.
    if (!ok || id <= 0)
        throw TCliError(ceUserError, TrFormat(QStringLiteral("%s: \"%s\" není id"), { what, text }));
    return id;
}

void AddFormatOptions(QCommandLineParser& parser)
{
    parser.addOption(
        { QStringLiteral("csv"), TrText(QStringLiteral("Hodnoty oddělené čárkami s řádkem záhlaví.")) });
    parser.addOption({ QStringLiteral("json"), TrText(QStringLiteral("Pole objektů JSON.")) });
}

TCliFormat FormatOption(const QCommandLineParser& parser)
{
    const bool csv = parser.isSet(QStringLiteral("csv"));
    const bool json = parser.isSet(QStringLiteral("json"));
    // The two formats are mutually exclusive. With neither set, the plain table is used.
    if (csv && json)
        throw TCliError(ceUserError, TrText(QStringLiteral("--csv a --json se navzájem vylučují")));
    return csv ? TCliFormat::Csv : (json ? TCliFormat::Json : TCliFormat::Table);
}

void AddSearchOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        { kMac, TrText(QStringLiteral("MAC adresa nebo její část.")), QStringLiteral("text") },
        { kSsid, TrText(QStringLiteral("SSID nebo jeho část.")), QStringLiteral("text") },
        { kRadioName, TrText(QStringLiteral("Jméno rádia nebo jeho část.")), QStringLiteral("text") },
        { kFreq, TrText(QStringLiteral("Frekvence v MHz nebo rozsah jako 5000-6000.")),
            QStringLiteral("MHz") },
        { kFrom, TrText(QStringLiteral("Naposledy viděno v tento den nebo později (dd.mm.rrrr).")),
            TrText(QStringLiteral("datum")) },
        { kTo, TrText(QStringLiteral("Naposledy viděno v tento den nebo dříve (dd.mm.rrrr).")),
            TrText(QStringLiteral("datum")) },
        { kNear, TrText(QStringLiteral("Střed ve stupních se znaménkem (s --radius).")),
            QStringLiteral("lat,lon") },
        { kRadius, TrText(QStringLiteral("Poloměr kolem --near v km.")), QStringLiteral("km") },
        { kOperator, TrText(QStringLiteral("Jméno provozovatele nebo jeho část.")), QStringLiteral("text") },
        { kMeasurement, TrText(QStringLiteral("Název měření nebo jeho část.")), QStringLiteral("text") },
    });
}

bool HasSearchOption(const QCommandLineParser& parser)
{
    // Any single option counts as a criterion, including --radius alone, which SearchFilterOf then
    // refuses.
    for (const QString& name :
        { kMac, kSsid, kRadioName, kFreq, kFrom, kTo, kNear, kRadius, kOperator, kMeasurement })
        if (parser.isSet(name))
            return true;
    return false;
}

TSearchFilter SearchFilterOf(const QCommandLineParser& parser)
{
    TSearchFilter filter;
    // An unset text option gives an empty string from parser.value.
    filter.Mac = parser.value(kMac);
    filter.Ssid = parser.value(kSsid);
    filter.RadioName = parser.value(kRadioName);
    filter.Freq = parser.value(kFreq);
    filter.Provozovatel = parser.value(kOperator);
    filter.MeasName = parser.value(kMeasurement);
    if (parser.isSet(kFrom))
        filter.DatumOd = ParseDateArgument(parser.value(kFrom), kFrom);
    if (parser.isSet(kTo))
        filter.DatumDo = ParseDateArgument(parser.value(kTo), kTo);
    // --near and --radius must come together: it is both or neither.
    if (parser.isSet(kNear) != parser.isSet(kRadius))
        throw TCliError(ceUserError, TrText(QStringLiteral("--near a --radius patří k sobě")));
    if (parser.isSet(kNear)) {
        // The centre must split into exactly two parts on the comma; "50.1,14.4" gives lat 50.1
        // and lon 14.4.
        const QStringList parts = parser.value(kNear).split(u',');
        if (parts.size() != 2)
            throw TCliError(ceUserError, TrText(QStringLiteral("--near: zadej střed jako LAT,LON")));
        const double lat = DecimalArgument(parts[0], kNear);
        const double lon = DecimalArgument(parts[1], kNear);
        const double radius = DecimalArgument(parser.value(kRadius), kRadius);
        if (std::abs(lat) > 90 || std::abs(lon) > 180 || radius <= 0)
            throw TCliError(
                ceUserError, TrText(QStringLiteral("--near/--radius: poloha nebo poloměr mimo rozsah")));
        // Signed degrees become a letter plus a magnitude, stored as text with 7 decimals. The
        // radius is written in the system locale's number format with 3 decimals.
        const TLetteredCoordinate latitude = StoredLatitude(lat);
        const TLetteredCoordinate longitude = StoredLongitude(lon);
        filter.LatLetter = latitude.Letter;
        filter.Lat = QString::number(latitude.Magnitude, 'f', 7);
        filter.LongLetter = longitude.Letter;
        filter.Long = QString::number(longitude.Magnitude, 'f', 7);
        filter.RadiusKm = QLocale::system().toString(radius, 'f', 3);
    }
    return filter;
}

TSearchCriteria SearchCriteriaOf(const QCommandLineParser& parser, const QString& command)
{
    try {
        // Only TSearchInputError is turned into the --freq message; every other exception passes
        // through unchanged.
        return BuildSearchCriteria(SearchFilterOf(parser));
    } catch (const TSearchInputError&) {
        // The centre was read above: the frequency is what the criteria refuse.
        throw TCliError(ceUserError,
            TrFormat(QStringLiteral("%s: --freq \"%s\" není frekvence v MHz ani rozsah jako 5000-6000"),
                { command, parser.value(kFreq) }));
    }
}
