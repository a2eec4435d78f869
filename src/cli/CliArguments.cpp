#include "CliArguments.h"

#include "CliExit.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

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
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        throw TCliError(ceUserError, QStringLiteral("--%1: \"%2\" is not a number").arg(option, text));
    return value;
}

} // namespace

void ParseCommandArguments(QCommandLineParser& parser, const QStringList& arguments, const QString& command,
    const QString& description, int minPositional, int maxPositional)
{
    parser.setApplicationDescription(description);
    const QCommandLineOption help(QStringList { QStringLiteral("h"), QStringLiteral("help") },
        QStringLiteral("Shows the help of this command."));
    parser.addOption(help);
    if (!parser.parse(QStringList { QStringLiteral("skarvo-cli ") + command } + arguments))
        throw TCliError(ceUserError, command + QStringLiteral(": ") + parser.errorText());
    if (parser.isSet(help)) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        std::exit(ceOk);
    }
    const qsizetype count = parser.positionalArguments().size();
    if (count < minPositional || (maxPositional >= 0 && count > maxPositional))
        throw TCliError(ceUserError,
            QStringLiteral("%1: wrong number of arguments (see skarvo-cli %1 --help)").arg(command));
}

QDate ParseDateArgument(const QString& text, const QString& option)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, QStringLiteral("d.M.yyyy"));
    if (!date.isValid())
        date = QDate::fromString(trimmed, Qt::ISODate);
    if (!date.isValid())
        throw TCliError(ceUserError,
            QStringLiteral("--%1: \"%2\" is not a date (dd.mm.yyyy or yyyy-mm-dd)").arg(option, text));
    return date;
}

QString ParseMacArgument(const QString& text)
{
    static const QRegularExpression mac(
        QStringLiteral("^[0-9A-Fa-f]{2}([:-])[0-9A-Fa-f]{2}(\\1[0-9A-Fa-f]{2}){4}$"));
    const QString trimmed = text.trimmed();
    if (!mac.match(trimmed).hasMatch())
        throw TCliError(
            ceUserError, QStringLiteral("\"%1\" is not a MAC address (like 00:0C:42:AA:BB:CC)").arg(text));
    return trimmed.toUpper().replace(u'-', u':');
}

int64_t ParseIdArgument(const QString& text, const QString& what)
{
    bool ok = false;
    const qlonglong id = text.trimmed().toLongLong(&ok);
    if (!ok || id <= 0)
        throw TCliError(ceUserError, QStringLiteral("%1: \"%2\" is not an id").arg(what, text));
    return id;
}

void AddFormatOptions(QCommandLineParser& parser)
{
    parser.addOption({ QStringLiteral("csv"), QStringLiteral("Comma separated values with a header line.") });
    parser.addOption({ QStringLiteral("json"), QStringLiteral("A JSON array of objects.") });
}

TCliFormat FormatOption(const QCommandLineParser& parser)
{
    const bool csv = parser.isSet(QStringLiteral("csv"));
    const bool json = parser.isSet(QStringLiteral("json"));
    if (csv && json)
        throw TCliError(ceUserError, QStringLiteral("--csv and --json exclude each other"));
    return csv ? TCliFormat::Csv : (json ? TCliFormat::Json : TCliFormat::Table);
}

void AddSearchOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        { kMac, QStringLiteral("MAC address or a part of it."), QStringLiteral("text") },
        { kSsid, QStringLiteral("SSID or a part of it."), QStringLiteral("text") },
        { kRadioName, QStringLiteral("Radio name or a part of it."), QStringLiteral("text") },
        { kFreq, QStringLiteral("Frequency in MHz, or a range like 5000-6000."), QStringLiteral("MHz") },
        { kFrom, QStringLiteral("Last seen on or after this day (dd.mm.yyyy)."), QStringLiteral("date") },
        { kTo, QStringLiteral("Last seen on or before this day (dd.mm.yyyy)."), QStringLiteral("date") },
        { kNear, QStringLiteral("Centre in signed decimal degrees (with --radius)."),
            QStringLiteral("lat,lon") },
        { kRadius, QStringLiteral("Radius around --near in km."), QStringLiteral("km") },
        { kOperator, QStringLiteral("Operator name or a part of it."), QStringLiteral("text") },
        { kMeasurement, QStringLiteral("Measurement name or a part of it."), QStringLiteral("text") },
    });
}

bool HasSearchOption(const QCommandLineParser& parser)
{
    for (const QString& name :
        { kMac, kSsid, kRadioName, kFreq, kFrom, kTo, kNear, kRadius, kOperator, kMeasurement })
        if (parser.isSet(name))
            return true;
    return false;
}

TSearchFilter SearchFilterOf(const QCommandLineParser& parser)
{
    TSearchFilter filter;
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
    if (parser.isSet(kNear) != parser.isSet(kRadius))
        throw TCliError(ceUserError, QStringLiteral("--near and --radius go together"));
    if (parser.isSet(kNear)) {
        const QStringList parts = parser.value(kNear).split(u',');
        if (parts.size() != 2)
            throw TCliError(ceUserError, QStringLiteral("--near: give the centre as LAT,LON"));
        const double lat = DecimalArgument(parts[0], kNear);
        const double lon = DecimalArgument(parts[1], kNear);
        const double radius = DecimalArgument(parser.value(kRadius), kRadius);
        if (std::abs(lat) > 90 || std::abs(lon) > 180 || radius <= 0)
            throw TCliError(ceUserError, QStringLiteral("--near/--radius: position or radius out of range"));
        filter.LatLetter = lat < 0 ? QStringLiteral("S") : QStringLiteral("N");
        filter.Lat = QString::number(std::abs(lat), 'f', 7);
        filter.LongLetter = lon < 0 ? QStringLiteral("W") : QStringLiteral("E");
        filter.Long = QString::number(std::abs(lon), 'f', 7);
        filter.RadiusKm = QLocale::system().toString(radius, 'f', 3);
    }
    return filter;
}
