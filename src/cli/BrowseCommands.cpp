// The reading commands: lists, search and the transmitter estimate.
#include "CliArguments.h"
#include "CliCommands.h"
#include "CliExit.h"
#include "CliTable.h"
#include "TCliContext.h"
#include "browse/MeasurementTexts.h"
#include "browse/SearchCriteria.h"
#include "browse/TMeasurementBrowser.h"
#include "browse/TSearchResultReader.h"
#include "core/Coordinates.h"
#include "core/Translation.h"
#include "locate/EstimateTexts.h"
#include "locate/TransmitterLocator.h"
#include "session/TSession.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

// Writes the text as UTF-8 to stdout with no newline added; callers include their own line ends.
void Print(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
}

// Signed degrees; none (an empty cell, JSON null) without a fix.
QVariant Coordinate(const QString& letter, double value)
{
    // The no-fix marker is checked both before and after the hemisphere sign is applied, so it is
    // caught whichever letter came with it.
    const double signedValue = ApplyHemisphereSign(letter, value);
    return signedValue == kNoCoordinate || value == kNoCoordinate ? QVariant() : QVariant(signedValue);
}

} // namespace

int RunMeasurements(TCliContext& context, const QStringList& arguments)
{
    // Takes no positional arguments (0, 0). The output format comes from --csv/--json.
    QCommandLineParser parser;
    AddFormatOptions(parser);
    ParseCommandArguments(parser, arguments, QStringLiteral("measurements"),
        TrText(QStringLiteral("Vypíše uložená měření, nejnovější první.")), 0, 0);
    const TCliFormat format = FormatOption(parser);
    TCliTable table({ QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("date"),
        QStringLiteral("operator"), QStringLiteral("devices") });
    // Ids and device counts go in as qint64 variants, so the table receives integers rather than
    // text.
    for (const TMeasurementSummary& row :
        TMeasurementBrowser(context.Session().Connection()).GetMeasSummaries())
        table.AddRow({ QVariant::fromValue<qint64>(row.DBId), MeasurementListName(row.Nazev, row.Recording),
            row.Datum, row.Pocitac, QVariant::fromValue<qint64>(row.DeviceCount) });
    Print(table.Text(format));
    return ceOk;
}

int RunDevices(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("MEAS_ID"), TrText(QStringLiteral("Id měření.")));
    AddFormatOptions(parser);
    ParseCommandArguments(parser, arguments, QStringLiteral("devices"),
        TrText(QStringLiteral("Vypíše zařízení měření.")), 1, 1);
    const TCliFormat format = FormatOption(parser);
    // Exactly one positional argument is allowed, and it must parse as a positive id.
    const int64_t id = ParseIdArgument(parser.positionalArguments().constFirst(), QStringLiteral("MEAS_ID"));
    TMeasurementBrowser browser(context.Session().Connection());
    // An unknown id is reported as a user error instead of printing an empty table.
    if (!browser.MeasurementExists(id))
        throw TCliError(ceUserError, TrFormat(QStringLiteral("měření %d neexistuje"), { qint64(id) }));
    TCliTable table({ QStringLiteral("id"), QStringLiteral("mac"), QStringLiteral("vendor"),
        QStringLiteral("ssid"), QStringLiteral("radio_name"), QStringLiteral("freq"), QStringLiteral("level"),
        QStringLiteral("records"), QStringLiteral("lat"), QStringLiteral("lon") });
    for (const TZarizeni& device : browser.GetDeviceList(id, false))
        table.AddRow({ QVariant::fromValue<qint64>(device.MacDbId), device.Mac, device.MacVendor, device.Ssid,
            device.RadioName, device.Freq, device.Level, device.RecordCount,
            Coordinate(QString(device.LatChar), device.LatCoord),
            Coordinate(QString(device.LongChar), device.LongCoord) });
    Print(table.Text(format));
    return ceOk;
}

int RunSearch(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    // The search options are added before ParseCommandArguments runs, so that it can parse them.
    AddSearchOptions(parser);
    const QCommandLineOption all(
        QStringLiteral("all"), TrText(QStringLiteral("Bez kritérií: vypíše všechna uložená zařízení.")));
    parser.addOption(all);
    AddFormatOptions(parser);
    ParseCommandArguments(parser, arguments, QStringLiteral("search"),
        TrText(QStringLiteral("Hledá v uložených zařízeních, nejnovější první; kritéria stránky hledání.")),
        0, 0);
    const TCliFormat format = FormatOption(parser);
    // Like the search page, no criterion is no search; the whole database only when asked for.
    if (!HasSearchOption(parser) && !parser.isSet(all))
        throw TCliError(ceUserError,
            TrText(QStringLiteral("search: zadej aspoň jedno kritérium, nebo --all pro celou databázi")));
    // A malformed --freq makes this throw a user error naming the command.
    const TSearchCriteria criteria = SearchCriteriaOf(parser, QStringLiteral("search"));
    TCliTable table({ QStringLiteral("id"), QStringLiteral("mac"), QStringLiteral("vendor"),
        QStringLiteral("ssid"), QStringLiteral("radio_name"), QStringLiteral("freq"), QStringLiteral("level"),
        QStringLiteral("date"), QStringLiteral("measurement"), QStringLiteral("measurement_id"),
        QStringLiteral("operator"), QStringLiteral("lat"), QStringLiteral("lon") });
    for (const TVyhledavani& row : ReadSearchResults(context.Session().Connection(), criteria))
        table.AddRow(
            { QVariant::fromValue<qint64>(row.MacDbId), row.Mac, row.MacVendor, row.Ssid, row.RadioName,
                row.Freq, row.Level, row.Datum, row.NazevMereni, QVariant::fromValue<qint64>(row.MereniID),
                row.Provozovatel, Coordinate(QString(row.LatChar), row.LatCoord),
                Coordinate(QString(row.LongChar), row.LongCoord) });
    Print(table.Text(format));
    return ceOk;
}

int RunEstimate(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("MAC"), TrText(QStringLiteral("MAC adresa vysílače.")));
    const QCommandLineOption measurement(QStringLiteral("measurement"),
        TrText(QStringLiteral("Jen pozorování tohoto měření (jeho id).")), QStringLiteral("ID"));
    const QCommandLineOption json(QStringLiteral("json"), TrText(QStringLiteral("Odhad jako objekt JSON.")));
    parser.addOptions({ measurement, json });
    ParseCommandArguments(parser, arguments, QStringLiteral("estimate"),
        TrText(QStringLiteral("Odhadne, kde stojí vysílač, z jeho uložených azimutů a úrovní.")), 1, 1);
    // The MAC is validated and normalised to upper case with colons before the lookup.
    const QString mac = ParseMacArgument(parser.positionalArguments().constFirst());
    std::optional<int64_t> measurementId;
    // Without --measurement, measurementId stays empty and observations from every measurement are
    // used.
    if (parser.isSet(measurement))
        measurementId = ParseIdArgument(parser.value(measurement), QStringLiteral("--measurement"));
    const std::vector<TBearingObservation> observations
        = TMeasurementBrowser(context.Session().Connection()).BearingsOfMac(mac, measurementId);
    // Without any stored observation there is nothing to estimate, so the command fails as a user
    // error.
    if (observations.empty())
        throw TCliError(ceUserError, TrFormat(QStringLiteral("žádné uložené pozorování %s"), { mac }));
    const TTransmitterEstimate estimate = LocateTransmitter(observations);
    const TEstimateTexts texts = DescribeEstimate(estimate, true);
    if (!parser.isSet(json)) {
        // Text output is five lines: the MAC, then position, ellipse, bearings and quality.
        Print(QStringLiteral("%1\n%2\n%3\n%4\n").arg(mac, texts.Position, texts.Ellipse, texts.Bearings)
            + texts.Quality + u'\n');
        return ceOk;
    }
    // The array is indexed by the integer value of estimate.Kind, so its four names must stay in
    // the same order as that enum's values.
    const char* kinds[] = { "none", "bearings", "strongest-centre", "ahead-of-drive" };
    QJsonObject object {
        { QStringLiteral("mac"), mac },
        { QStringLiteral("kind"), QString::fromLatin1(kinds[static_cast<int>(estimate.Kind)]) },
        { QStringLiteral("quality"), texts.Quality },
        { QStringLiteral("lat"), estimate.Lat },
        { QStringLiteral("lon"), estimate.Lon },
        { QStringLiteral("semi_major_m"), estimate.SemiMajor },
        { QStringLiteral("semi_minor_m"), estimate.SemiMinor },
        { QStringLiteral("major_axis_bearing"), estimate.MajorAxisBearing },
        { QStringLiteral("ahead_bearing"), estimate.AheadBearing },
        { QStringLiteral("bearings_used"), estimate.BearingsUsed },
        { QStringLiteral("bearings_rejected"), estimate.BearingsRejected },
        { QStringLiteral("nearest_observation_m"), estimate.NearestObservationMetres },
        { QStringLiteral("observations"), static_cast<int>(observations.size()) },
    };
    Print(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)));
    return ceOk;
}
