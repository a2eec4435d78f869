// The reading commands: lists, search and the transmitter estimate.
#include "CliArguments.h"
#include "CliCommands.h"
#include "CliExit.h"
#include "CliTable.h"
#include "TCliContext.h"
#include "browse/BrowseWork.h"
#include "browse/SearchCriteria.h"
#include "browse/TMeasurementBrowser.h"
#include "browse/TSearchResultReader.h"
#include "core/Coordinates.h"
#include "locate/EstimateTexts.h"
#include "locate/TStoredBearings.h"
#include "locate/TransmitterLocator.h"
#include "session/TSession.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

void Print(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
}

QVariant Coordinate(const QString& letter, double value)
{
    return ApplyHemisphereSign(letter, value);
}

} // namespace

int RunMeasurements(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    AddFormatOptions(parser);
    ParseCommandArguments(parser, arguments, QStringLiteral("measurements"),
        QStringLiteral("Lists the stored measurements, newest first."), 0, 0);
    const TCliFormat format = FormatOption(parser);
    TCliTable table({ QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("date"),
        QStringLiteral("operator"), QStringLiteral("devices") });
    for (const TMeasurementSummary& row :
        TMeasurementBrowser(context.Session().Connection()).GetMeasSummaries())
        table.AddRow({ QVariant::fromValue<qint64>(row.DBId), row.Nazev, row.Datum, row.Pocitac,
            QVariant::fromValue<qint64>(row.DeviceCount) });
    Print(table.Text(format));
    return ceOk;
}

int RunDevices(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("MEAS_ID"), QStringLiteral("The measurement's id."));
    AddFormatOptions(parser);
    ParseCommandArguments(parser, arguments, QStringLiteral("devices"),
        QStringLiteral("Lists the devices of a measurement."), 1, 1);
    const TCliFormat format = FormatOption(parser);
    const int64_t id = ParseIdArgument(parser.positionalArguments().constFirst(), QStringLiteral("MEAS_ID"));
    TMeasurementBrowser browser(context.Session().Connection());
    const bool exists = ReadWork(context.Session().Connection().ibtrHlavni, [&] {
        return CountOf(context.Session().Connection().ibtrHlavni,
                   QStringLiteral("SELECT COUNT(*) AS pocet FROM mereni WHERE id = :id"),
                   QStringLiteral("id"), id)
            > 0;
    });
    if (!exists)
        throw TCliError(ceUserError, QStringLiteral("there is no measurement %1").arg(id));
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
    AddSearchOptions(parser);
    AddFormatOptions(parser);
    ParseCommandArguments(parser, arguments, QStringLiteral("search"),
        QStringLiteral("Searches the stored devices, newest first; the criteria of the search page."), 0, 0);
    const TCliFormat format = FormatOption(parser);
    TSearchCriteria criteria;
    try {
        criteria = BuildSearchCriteria(SearchFilterOf(parser));
    } catch (const TSearchInputError& error) {
        throw TCliError(ceUserError, QStringLiteral("search: ") + QString::fromUtf8(error.what()));
    }
    TDbConnection& connection = context.Session().Connection();
    TCliTable table({ QStringLiteral("id"), QStringLiteral("mac"), QStringLiteral("vendor"),
        QStringLiteral("ssid"), QStringLiteral("radio_name"), QStringLiteral("freq"), QStringLiteral("level"),
        QStringLiteral("date"), QStringLiteral("measurement"), QStringLiteral("measurement_id"),
        QStringLiteral("operator"), QStringLiteral("lat"), QStringLiteral("lon") });
    ReadWork(connection.ibtrHlavni, [&] {
        TSearchResultReader reader(connection.ibtrHlavni, connection.Vendors, criteria);
        TVyhledavani row;
        while (reader.Next(row))
            table.AddRow({ QVariant::fromValue<qint64>(row.MacDbId), row.Mac, row.MacVendor, row.Ssid,
                row.RadioName, row.Freq, row.Level, row.Datum, row.NazevMereni,
                QVariant::fromValue<qint64>(row.MereniID), row.Provozovatel,
                Coordinate(QString(row.LatChar), row.LatCoord),
                Coordinate(QString(row.LongChar), row.LongCoord) });
        return true;
    });
    Print(table.Text(format));
    return ceOk;
}

int RunEstimate(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("MAC"), QStringLiteral("The transmitter's MAC address."));
    const QCommandLineOption measurement(QStringLiteral("measurement"),
        QStringLiteral("Only the observations of this measurement (its id)."), QStringLiteral("ID"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("The estimate as a JSON object."));
    parser.addOptions({ measurement, json });
    ParseCommandArguments(parser, arguments, QStringLiteral("estimate"),
        QStringLiteral("Estimates where a transmitter stands from its stored bearings and levels."), 1, 1);
    const QString mac = ParseMacArgument(parser.positionalArguments().constFirst());
    std::optional<int64_t> measurementId;
    if (parser.isSet(measurement))
        measurementId = ParseIdArgument(parser.value(measurement), QStringLiteral("--measurement"));
    TDbConnection& connection = context.Session().Connection();
    const std::vector<TBearingObservation> observations = ReadWork(connection.ibtrHlavni, [&] {
        TStoredBearings bearings(connection.ibtrHlavni);
        if (!measurementId)
            return bearings.OfMac(mac);
        for (const TZarizeni& device : TMeasurementBrowser(connection).GetDeviceList(*measurementId, true))
            if (device.Mac.compare(mac, Qt::CaseInsensitive) == 0)
                return bearings.OfDevice(device.MacDbId);
        return std::vector<TBearingObservation>();
    });
    if (observations.empty())
        throw TCliError(ceUserError, QStringLiteral("no stored observation of %1").arg(mac));
    const TTransmitterEstimate estimate = LocateTransmitter(observations);
    const TEstimateTexts texts = DescribeEstimate(estimate, true);
    if (!parser.isSet(json)) {
        Print(QStringLiteral("%1\n%2\n%3\n%4\n").arg(mac, texts.Position, texts.Ellipse, texts.Bearings)
            + texts.Quality + u'\n');
        return ceOk;
    }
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
