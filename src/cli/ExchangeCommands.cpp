// The commands that write or read files of other programs: exports, imports
// of scan files and of another station's database, and the vendor list.
#include "CliArguments.h"
#include "CliCommands.h"
#include "CliExit.h"
#include "TCliContext.h"
#include "TConsoleProgress.h"
#include "browse/BrowseWork.h"
#include "browse/SearchCriteria.h"
#include "browse/TMeasurementBrowser.h"
#include "browse/TSearchResultReader.h"
#include "browse/TVendorRegistry.h"
#include "core/Cp1250.h"
#include "database/VendorImport.h"
#include "database/fb/FbError.h"
#include "exchange/TCarImport.h"
#include "exchange/TCsvImport.h"
#include "exchange/TMeasuredDataExport.h"
#include "session/TSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace {

// What an export kind exports.
enum TExportSubject { esMeasurement, esDevice, esSearch };

struct TExportKind
{
    const char* Name;
    TExportSubject Subject;
    TExportType Type;
    const char* Summary;
};

const TExportKind kExportKinds[] = {
    { "xls-overview", esMeasurement, etExcelTabPreview, "device overview table (.xls)" },
    { "xls-all", esMeasurement, etExcelTabAll, "every observation (.xls)" },
    { "maplook-overview", esMeasurement, etPreviewMaplook, "device overview for MapLook (.kml)" },
    { "kml-overview", esMeasurement, etPreviewGoogle, "device overview for Google Earth (.kml)" },
    { "maplook-traces", esMeasurement, etMaplookTraceAll, "the measurement's traces for MapLook (.kml)" },
    { "kml-traces", esMeasurement, etGoogleEarthAllTraces,
        "the measurement's traces for Google Earth (.kml)" },
    { "wigle", esMeasurement, etWigleCsv, "WiGLE CSV of every observation" },
    { "wigle-strongest", esMeasurement, etWigleCsvStrongest,
        "WiGLE CSV of each device's strongest observation" },
    { "geojson", esMeasurement, etGeoJson, "GeoJSON of each device at its strongest observation" },
    { "geojson-all", esMeasurement, etGeoJsonAll, "GeoJSON with every observation" },
    { "gpx", esMeasurement, etGpxTrack, "GPX track of the drive with the devices as waypoints" },
    { "xls-trace", esDevice, etExcelTrace, "one device's trace (.xls)" },
    { "maplook-trace", esDevice, etMaplookTrace, "one device's trace for MapLook (.kml)" },
    { "kml-trace", esDevice, etGoogleEarthTrace, "one device's trace for Google Earth (.kml)" },
    { "kml-estimate", esDevice, etGoogleEarthEstimate, "one device's transmitter estimate (.kml)" },
    { "geojson-estimate", esDevice, etGeoJsonEstimate, "one device's transmitter estimate (GeoJSON)" },
    { "search-xls", esSearch, etSearchPreviewExcel, "search results (.xls)" },
    { "search-maplook", esSearch, etSearchPreviewMaplook, "search results for MapLook (.kml)" },
    { "search-kml", esSearch, etSearchPreviewGoogle, "search results for Google Earth (.kml)" },
    { "search-maplook-traces", esSearch, etMaplookSearchAllTraces,
        "traces of all results for MapLook (.kml)" },
    { "search-kml-traces", esSearch, etGoogleEarthSearchAllTraces,
        "traces of all results for Google Earth (.kml)" },
    { "search-wigle", esSearch, etSearchWigleCsv, "WiGLE CSV of the results' observations" },
    { "search-wigle-strongest", esSearch, etSearchWigleCsvStrongest,
        "WiGLE CSV, strongest observation each" },
    { "search-geojson", esSearch, etSearchGeoJson, "GeoJSON of the results" },
    { "search-geojson-all", esSearch, etSearchGeoJsonAll, "GeoJSON of the results with every observation" },
};

QString ExportKindsText()
{
    QString text = QStringLiteral("Kinds (--measurement ID, --device ID or search options):\n");
    for (const TExportKind& kind : kExportKinds)
        text += QStringLiteral("  %1 %2\n")
                    .arg(QString::fromLatin1(kind.Name).leftJustified(24), QString::fromLatin1(kind.Summary));
    return text;
}

const TExportKind& ExportKindOf(const QString& name)
{
    for (const TExportKind& kind : kExportKinds)
        if (name == QLatin1String(kind.Name))
            return kind;
    throw TCliError(
        ceUserError, QStringLiteral("export: unknown kind \"%1\" (see skarvo-cli export --help)").arg(name));
}

void RequireReadable(const QString& file)
{
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable())
        throw TCliError(ceUserError, QStringLiteral("cannot read \"%1\"").arg(file));
}

QString DatabaseErrorText(const std::exception& error)
{
    const auto* database = dynamic_cast<const TFbError*>(&error);
    return database ? database->Message() : QString::fromUtf8(error.what());
}

int ImportScanFiles(TCliContext& context, const QStringList& files, TScanFileKind kind)
{
    for (const QString& file : files)
        RequireReadable(file);
    TSession& session = context.Session();
    QList<TCsvImportResult> results;
    try {
        TCsvImport import(session.Connection(), session.Store(), kind);
        for (const QString& file : files) {
            TConsoleProgress progress(QStringLiteral("import %1").arg(QFileInfo(file).fileName()));
            results << import.ImportMeasuredData(file, progress);
        }
    } catch (const std::exception& error) {
        throw TCliError(ceFailure, QStringLiteral("import: ") + DatabaseErrorText(error));
    }
    std::fputs((TConsoleUi::OneLine(TCsvImport::SummaryText(results).replace(u'\r', u'\n')) + u'\n')
                   .toUtf8()
                   .constData(),
        stdout);
    return TCsvImport::AllImported(results) ? ceOk : ceFailure;
}

int ImportCar(TCliContext& context, const QString& file)
{
    RequireReadable(file);
    TSession& session = context.Session();
    TCarImport import(session.Connection(), session.Store());
    QString error;
    {
        TConsoleProgress progress(QStringLiteral("preparing %1").arg(QFileInfo(file).fileName()));
        progress.SetProgressRange(0, 1000);
        const bool prepared = import.PrepareWorkingCopy(
            file,
            [&](qint64 done, qint64 total) {
                progress.SetProgress(total > 0 ? int(done * 1000 / total) : 1000);
            },
            error);
        if (!prepared || !import.Open(error))
            throw TCliError(ceFailure, QStringLiteral("import car: ") + TConsoleUi::OneLine(error));
    }
    import.ShowOpenMessages();
    int imported = 0;
    int skipped = 0;
    try {
        std::vector<TImport> measurements = import.GetMeasList();
        for (TImport& item : measurements) {
            if (item.InDatabase) {
                ++skipped;
                continue;
            }
            TConsoleProgress progress(QStringLiteral("import %1").arg(item.Nazev));
            progress.SetProgressRange(0, std::max(item.PocZarizeni, 1));
            int done = 0;
            const TCarImportOutcome outcome = import.ImportMeasurement(
                item, [] { return false; }, [&] { progress.SetProgress(++done); });
            if (outcome == TCarImportOutcome::Imported)
                ++imported;
            else
                ++skipped;
        }
    } catch (const std::exception& failure) {
        import.Close();
        throw TCliError(ceFailure, QStringLiteral("import car: ") + DatabaseErrorText(failure));
    }
    import.Close();
    std::printf("imported %d measurements, %d already in the database\n", imported, skipped);
    return ceOk;
}

} // namespace

int RunExport(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("KIND"), QStringLiteral("What to export (see below)."));
    const QCommandLineOption output(QStringList { QStringLiteral("o"), QStringLiteral("output") },
        QStringLiteral("The file to write."), QStringLiteral("FILE"));
    const QCommandLineOption measurement(
        QStringLiteral("measurement-id"), QStringLiteral("The measurement to export."), QStringLiteral("ID"));
    const QCommandLineOption device(QStringLiteral("device"),
        QStringLiteral("The device (its id in a device list)."), QStringLiteral("ID"));
    parser.addOptions({ output, measurement, device });
    AddSearchOptions(parser);
    ParseCommandArguments(parser, arguments, QStringLiteral("export"),
        QStringLiteral("Writes an export file like the window's export commands.\n\n") + ExportKindsText(), 1,
        1);
    const TExportKind& kind = ExportKindOf(parser.positionalArguments().constFirst());
    if (!parser.isSet(output))
        throw TCliError(ceUserError, QStringLiteral("export: give the file with -o FILE"));
    const QString file = ExportFileName(parser.value(output), kind.Type);
    if (!QFileInfo(file).absoluteDir().exists())
        throw TCliError(ceUserError, QStringLiteral("export: the folder of \"%1\" does not exist").arg(file));
    int64_t id = -1;
    if (kind.Subject == esMeasurement) {
        if (!parser.isSet(measurement))
            throw TCliError(
                ceUserError, QStringLiteral("export %1: give --measurement-id ID").arg(kind.Name));
        id = ParseIdArgument(parser.value(measurement), QStringLiteral("--measurement-id"));
    } else if (kind.Subject == esDevice) {
        if (!parser.isSet(device))
            throw TCliError(ceUserError, QStringLiteral("export %1: give --device ID").arg(kind.Name));
        id = ParseIdArgument(parser.value(device), QStringLiteral("--device"));
    } else if (!HasSearchOption(parser)) {
        throw TCliError(ceUserError, QStringLiteral("export %1: give search options").arg(kind.Name));
    }
    TSearchCriteria criteria;
    if (kind.Subject == esSearch) {
        try {
            criteria = BuildSearchCriteria(SearchFilterOf(parser));
        } catch (const TSearchInputError& error) {
            throw TCliError(ceUserError, QStringLiteral("export: ") + QString::fromUtf8(error.what()));
        }
    }
    TSession& session = context.Session();
    TDbConnection& connection = session.Connection();
    std::vector<TZarizeni> devices;
    std::vector<TVyhledavani> results;
    bool written = false;
    try {
        if (kind.Subject == esMeasurement)
            devices = TMeasurementBrowser(connection).GetDeviceList(id, false);
        if (kind.Subject == esSearch)
            ReadWork(connection.ibtrHlavni, [&] {
                TSearchResultReader reader(connection.ibtrHlavni, connection.Vendors, criteria);
                TVyhledavani row;
                while (reader.Next(row))
                    results.push_back(row);
                return true;
            });
        TExportSources sources;
        sources.Devices = &devices;
        sources.SearchPage = &results;
        sources.AllSearchResults = [&] {
            return std::make_unique<TSearchResultReader>(connection.ibtrHlavni, connection.Vendors, criteria);
        };
        sources.SearchResultCount = static_cast<int64_t>(results.size());
        sources.GoogleExport = session.Settings().GoogleTraceColor;
        TConsoleProgress progress(QStringLiteral("export %1").arg(kind.Name));
        written = TMeasuredDataExport(connection).ExportMeasuredData(id, file, kind.Type, sources, progress);
    } catch (const std::exception& error) {
        throw TCliError(ceFailure, QStringLiteral("export: ") + DatabaseErrorText(error));
    }
    if (!written)
        throw TCliError(ceUserError, QStringLiteral("export: nothing to export"));
    std::printf("%s\n", file.toLocal8Bit().constData());
    return ceOk;
}

int RunImport(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("KIND"), QStringLiteral("csv, wigle or car."));
    parser.addPositionalArgument(
        QStringLiteral("FILE"), QStringLiteral("The files (car: one database)."), QStringLiteral("FILE..."));
    ParseCommandArguments(parser, arguments, QStringLiteral("import"),
        QStringLiteral(
            "Imports scan files (csv: the scanner's files, wigle: WiGLE CSV), each as one measurement,\n"
            "or the measurements of another station's database (car: .fdb or .dbb) that are not here yet."),
        2, -1);
    const QStringList positional = parser.positionalArguments();
    const QString kind = positional.constFirst();
    const QStringList files = positional.mid(1);
    if (kind == QLatin1String("csv"))
        return ImportScanFiles(context, files, TScanFileKind::Scanner);
    if (kind == QLatin1String("wigle"))
        return ImportScanFiles(context, files, TScanFileKind::Wigle);
    if (kind == QLatin1String("car")) {
        if (files.size() != 1)
            throw TCliError(ceUserError, QStringLiteral("import car: give one database file"));
        return ImportCar(context, files.constFirst());
    }
    throw TCliError(ceUserError, QStringLiteral("import: unknown kind \"%1\" (csv, wigle or car)").arg(kind));
}

int RunVendors(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("import"), QStringLiteral("The action: import."));
    parser.addPositionalArgument(
        QStringLiteral("FILE"), QStringLiteral("Lines \"prefix;name\" (// starts a comment)."));
    ParseCommandArguments(parser, arguments, QStringLiteral("vendors"),
        QStringLiteral("Adds the vendors of a file to the vendor list; prefixes already there are kept."), 2,
        2);
    if (parser.positionalArguments().constFirst() != QLatin1String("import"))
        throw TCliError(ceUserError, QStringLiteral("vendors: the action is \"import\""));
    const QString file = parser.positionalArguments().at(1);
    RequireReadable(file);
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        throw TCliError(ceFailure, QStringLiteral("cannot read \"%1\"").arg(file));
    const QString text = DecodeUtf8OrCp1250(input.readAll());
    if (ParseVendorLines(text, QString()).empty())
        throw TCliError(
            ceUserError, QStringLiteral("vendors: \"%1\" holds no line \"prefix;name\"").arg(file));
    TVendorRegistry registry(context.Session().Connection());
    try {
        const int64_t before = registry.VendorCount();
        registry.ImportujVyrobce(text, QString());
        std::printf("%lld vendors added\n", static_cast<long long>(registry.VendorCount() - before));
    } catch (const std::exception& error) {
        throw TCliError(ceFailure, QStringLiteral("vendors: ") + DatabaseErrorText(error));
    }
    return ceOk;
}
