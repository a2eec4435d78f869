// The commands that write or read files of other programs: exports, imports
// of scan files and of another station's database, and the vendor list.
#include "CliArguments.h"
#include "CliCommands.h"
#include "CliExit.h"
#include "TCliContext.h"
#include "TConsoleProgress.h"
#include "browse/SearchCriteria.h"
#include "browse/TMeasurementBrowser.h"
#include "browse/TSearchResultReader.h"
#include "browse/TVendorRegistry.h"
#include "core/Cp1250.h"
#include "core/Translation.h"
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

// One exportable kind: its command-line name, whether it needs a measurement, a device or search
// options, the export type handed to the exporter, and an untranslated summary for the help.
struct TExportKind
{
    const char* Name;
    TExportSubject Subject;
    TExportType Type;
    const char* Summary;
};

// The summaries are translated where they are shown; each names the file
// the kind writes (MapLook reads spreadsheets).
const TExportKind kExportKinds[] = {
    { "xls-overview", esMeasurement, etExcelTabPreview, "tabulka přehledu zařízení (.xls)" },
    { "xls-all", esMeasurement, etExcelTabAll, "všechna pozorování (.xls)" },
    { "maplook-overview", esMeasurement, etPreviewMaplook, "přehled zařízení pro MapLook (.xls)" },
    { "kml-overview", esMeasurement, etPreviewGoogle, "přehled zařízení pro Google Earth (.kml)" },
    { "maplook-traces", esMeasurement, etMaplookTraceAll, "stopy měření pro MapLook (.xls)" },
    { "kml-traces", esMeasurement, etGoogleEarthAllTraces, "stopy měření pro Google Earth (.kml)" },
    { "wigle", esMeasurement, etWigleCsv, "WiGLE CSV všech pozorování" },
    { "wigle-strongest", esMeasurement, etWigleCsvStrongest,
        "WiGLE CSV nejsilnějšího pozorování každého zařízení" },
    { "geojson", esMeasurement, etGeoJson, "GeoJSON každého zařízení v jeho nejsilnějším pozorování" },
    { "geojson-all", esMeasurement, etGeoJsonAll, "GeoJSON se všemi pozorováními" },
    { "gpx", esMeasurement, etGpxTrack, "GPX trasa jízdy se zařízeními jako body" },
    { "xls-trace", esDevice, etExcelTrace, "stopa jednoho zařízení (.xls)" },
    { "maplook-trace", esDevice, etMaplookTrace, "stopa jednoho zařízení pro MapLook (.xls)" },
    { "kml-trace", esDevice, etGoogleEarthTrace, "stopa jednoho zařízení pro Google Earth (.kml)" },
    { "kml-estimate", esDevice, etGoogleEarthEstimate, "odhad vysílače jednoho zařízení (.kml)" },
    { "geojson-estimate", esDevice, etGeoJsonEstimate, "odhad vysílače jednoho zařízení (GeoJSON)" },
    { "search-xls", esSearch, etSearchPreviewExcel, "výsledky hledání (.xls)" },
    { "search-maplook", esSearch, etSearchPreviewMaplook, "výsledky hledání pro MapLook (.xls)" },
    { "search-kml", esSearch, etSearchPreviewGoogle, "výsledky hledání pro Google Earth (.kml)" },
    { "search-maplook-traces", esSearch, etMaplookSearchAllTraces,
        "stopy všech výsledků pro MapLook (.xls)" },
    { "search-kml-traces", esSearch, etGoogleEarthSearchAllTraces,
        "stopy všech výsledků pro Google Earth (.kml)" },
    { "search-wigle", esSearch, etSearchWigleCsv, "WiGLE CSV pozorování výsledků" },
    { "search-wigle-strongest", esSearch, etSearchWigleCsvStrongest,
        "WiGLE CSV, u každého nejsilnější pozorování" },
    { "search-geojson", esSearch, etSearchGeoJson, "GeoJSON výsledků" },
    { "search-geojson-all", esSearch, etSearchGeoJsonAll, "GeoJSON výsledků se všemi pozorováními" },
};

// Builds the help list appended to the export description: one line per kind in table order, with
// the name padded to 24 characters and the translated summary beside it.
QString ExportKindsText()
{
    QString text
        = TrText(QStringLiteral("Druhy (--measurement-id ID, --device ID nebo volby hledání):")) + u'\n';
    for (const TExportKind& kind : kExportKinds)
        text += QStringLiteral("  %1 %2\n")
                    .arg(QString::fromLatin1(kind.Name).leftJustified(24),
                        TrText(QString::fromUtf8(kind.Summary)));
    return text;
}

// Names must match exactly, case included; the first match wins, and an unknown name is a user
// error that points to the help.
const TExportKind& ExportKindOf(const QString& name)
{
    for (const TExportKind& kind : kExportKinds)
        if (name == QLatin1String(kind.Name))
            return kind;
    throw TCliError(ceUserError,
        TrFormat(QStringLiteral("export: neznámý druh \"%s\" (viz skarvo-cli export --help)"), { name }));
}

// Rejects directories and unreadable files as user errors; each caller runs it before opening the
// session, so nothing in the database is touched.
void RequireReadable(const QString& file)
{
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable())
        throw TCliError(ceUserError, TrFormat(QStringLiteral("nelze číst \"%s\""), { file }));
}

// Database errors carry their own message, which is used in place of what(); any other exception
// uses what() decoded as UTF-8.
QString DatabaseErrorText(const std::exception& error)
{
    const auto* database = dynamic_cast<const TFbError*>(&error);
    return database ? database->Message() : QString::fromUtf8(error.what());
}

int ImportScanFiles(TCliContext& context, const QStringList& files, TScanFileKind kind)
{
    // Every file is checked before the session is made, so one unreadable name anywhere in the
    // list stops the import before any file is read or a database is created.
    for (const QString& file : files)
        RequireReadable(file);
    TSession& session = context.SessionMakingDatabase();
    QList<TCsvImportResult> results;
    // One importer serves all files, each with its own progress line; the first exception ends the
    // loop and becomes a failure exit, with no summary printed.
    try {
        TCsvImport import(session.Connection(), session.Store(), kind);
        for (const QString& file : files) {
            TConsoleProgress progress(TrFormat(QStringLiteral("import %s"), { QFileInfo(file).fileName() }));
            results << import.ImportMeasuredData(file, progress);
        }
    } catch (const std::exception& error) {
        throw TCliError(ceFailure, QStringLiteral("import: ") + DatabaseErrorText(error));
    }
    // Carriage returns in the summary become line breaks before it goes through OneLine and is
    // printed to stdout as UTF-8.
    std::fputs((TConsoleUi::OneLine(TCsvImport::SummaryText(results).replace(u'\r', u'\n')) + u'\n')
                   .toUtf8()
                   .constData(),
        stdout);
    // Unless AllImported holds for the results, the exit status is a failure, even though the
    // summary has already been printed.
    return TCsvImport::AllImported(results) ? ceOk : ceFailure;
}

int ImportCar(TCliContext& context, const QString& file)
{
    RequireReadable(file);
    TSession& session = context.SessionMakingDatabase();
    TCarImport import(session.Connection(), session.Store());
    QString error;
    {
        // The preparation progress lives in this block, so it is destroyed before ShowOpenMessages
        // runs.
        TConsoleProgress progress(TrFormat(QStringLiteral("připravuji %s"), { QFileInfo(file).fileName() }));
        progress.SetProgressRange(0, 1000);
        const bool prepared = import.PrepareWorkingCopy(
            file,
            [&](qint64 done, qint64 total) {
                // Copied bytes are scaled to the fixed range 0 to 1000: 250 of 1000 gives 250, and
                // 3 of 12 also gives 250; a total of zero shows the bar as full.
                progress.SetProgress(total > 0 ? int(done * 1000 / total) : 1000);
            },
            error);
        // Open is tried only after a successful preparation; either failure leaves its reason in
        // error, which is shown on one line with a failure exit.
        if (!prepared || !import.Open(error))
            throw TCliError(ceFailure, QStringLiteral("import car: ") + TConsoleUi::OneLine(error));
    }
    import.ShowOpenMessages();
    int imported = 0;
    int skipped = 0;
    try {
        // Only measurements not yet in the database are imported; each one already there is
        // counted as skipped without any work.
        std::vector<TImport> measurements = import.GetMeasList();
        for (TImport& item : measurements) {
            if (item.InDatabase) {
                ++skipped;
                continue;
            }
            TConsoleProgress progress(TrFormat(QStringLiteral("import %s"), { item.Nazev }));
            // The floor of 1 keeps the range non-empty when PocZarizeni is 0.
            progress.SetProgressRange(0, std::max(item.PocZarizeni, 1));
            int done = 0;
            // The cancel callback always answers false, so the console never cancels an import;
            // the other callback moves the bar one step per call.
            const TCarImportOutcome outcome = import.ImportMeasurement(
                item, [] { return false; }, [&] { progress.SetProgress(++done); });
            // Every outcome other than Imported also counts as skipped, so the second number
            // printed covers both cases.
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
    std::puts(TrFormat(QStringLiteral("importováno měření: %d, už v databázi: %d"), { imported, skipped })
                  .toLocal8Bit()
                  .constData());
    return ceOk;
}

} // namespace

int RunExport(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("KIND"), TrText(QStringLiteral("Co exportovat (viz níže).")));
    const QCommandLineOption output(QStringList { QStringLiteral("o"), QStringLiteral("output") },
        TrText(QStringLiteral("Soubor k zápisu.")), QStringLiteral("FILE"));
    const QCommandLineOption measurement(
        QStringLiteral("measurement-id"), TrText(QStringLiteral("Měření k exportu.")), QStringLiteral("ID"));
    const QCommandLineOption device(QStringLiteral("device"),
        TrText(QStringLiteral("Zařízení (jeho id v seznamu zařízení).")), QStringLiteral("ID"));
    parser.addOptions({ output, measurement, device });
    AddSearchOptions(parser);
    ParseCommandArguments(parser, arguments, QStringLiteral("export"),
        TrText(QStringLiteral("Zapíše soubor exportu jako exporty okna.")) + QStringLiteral("\n\n")
            + ExportKindsText(),
        1, 1);
    const TExportKind& kind = ExportKindOf(parser.positionalArguments().constFirst());
    // -o is required for every kind; ExportFileName then gives the file name for that type, and
    // that name is the one checked, written and printed.
    if (!parser.isSet(output))
        throw TCliError(ceUserError, TrText(QStringLiteral("export: zadej soubor volbou -o FILE")));
    const QString file = ExportFileName(parser.value(output), kind.Type);
    if (!QFileInfo(file).absoluteDir().exists())
        throw TCliError(
            ceUserError, TrFormat(QStringLiteral("export: složka souboru \"%s\" neexistuje"), { file }));
    // Search kinds keep id -1; measurement kinds need --measurement-id and device kinds --device,
    // each a positive id, while search kinds need at least one search option.
    int64_t id = -1;
    if (kind.Subject == esMeasurement) {
        if (!parser.isSet(measurement))
            throw TCliError(ceUserError,
                TrFormat(QStringLiteral("export %s: zadej --measurement-id ID"),
                    { QString::fromLatin1(kind.Name) }));
        id = ParseIdArgument(parser.value(measurement), QStringLiteral("--measurement-id"));
    } else if (kind.Subject == esDevice) {
        if (!parser.isSet(device))
            throw TCliError(ceUserError,
                TrFormat(QStringLiteral("export %s: zadej --device ID"), { QString::fromLatin1(kind.Name) }));
        id = ParseIdArgument(parser.value(device), QStringLiteral("--device"));
    } else if (!HasSearchOption(parser)) {
        throw TCliError(ceUserError,
            TrFormat(QStringLiteral("export %s: zadej volby hledání"), { QString::fromLatin1(kind.Name) }));
    }
    // Criteria are read only for search kinds, so search options given with other kinds are
    // neither parsed nor checked.
    TSearchCriteria criteria;
    if (kind.Subject == esSearch)
        criteria = SearchCriteriaOf(parser, QStringLiteral("export"));
    // Session() requires an existing database, so an export never creates one.
    TSession& session = context.Session();
    TDbConnection& connection = session.Connection();
    std::vector<TZarizeni> devices;
    std::vector<TVyhledavani> results;
    bool written = false;
    try {
        // Devices are listed only for measurement kinds and results only for search kinds; the
        // other vector stays empty.
        if (kind.Subject == esMeasurement)
            devices = TMeasurementBrowser(connection).GetDeviceList(id, false);
        if (kind.Subject == esSearch)
            results = ReadSearchResults(connection, criteria);
        // sources holds pointers to the local vectors and a lambda that captures connection and
        // criteria by reference, so it is valid only inside this try block.
        TExportSources sources;
        sources.Devices = &devices;
        sources.SearchPage = &results;
        sources.AllSearchResults = [&] { return OpenSearchResults(connection, criteria); };
        // The count is the length of results, so it is zero for every kind that is not a search.
        sources.SearchResultCount = static_cast<int64_t>(results.size());
        sources.GoogleExport = session.Settings().GoogleTraceColor;
        TConsoleProgress progress(QStringLiteral("export ") + QString::fromLatin1(kind.Name));
        written = TMeasuredDataExport(connection).ExportMeasuredData(id, file, kind.Type, sources, progress);
    } catch (const std::exception& error) {
        throw TCliError(ceFailure, QStringLiteral("export: ") + DatabaseErrorText(error));
    }
    // A false result is reported as a user error saying there is nothing to export; on success the
    // path of the written file is the only output.
    if (!written)
        throw TCliError(ceUserError, TrText(QStringLiteral("export: není co exportovat")));
    std::printf("%s\n", file.toLocal8Bit().constData());
    return ceOk;
}

int RunImport(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("KIND"), TrText(QStringLiteral("csv, wigle nebo car.")));
    parser.addPositionalArgument(QStringLiteral("FILE"),
        TrText(QStringLiteral("Soubory (car: jedna databáze).")), QStringLiteral("FILE..."));
    ParseCommandArguments(parser, arguments, QStringLiteral("import"),
        TrText(QStringLiteral(
            "Importuje soubory skenů (csv: soubory skeneru, wigle: WiGLE CSV), každý jako jedno měření,\n"
            "nebo měření databáze jiné stanice (car: .fdb nebo .dbb), která tu ještě nejsou.")),
        2, -1);
    const QStringList positional = parser.positionalArguments();
    const QString kind = positional.constFirst();
    const QStringList files = positional.mid(1);
    // The first positional argument picks the kind: csv and wigle import each listed file as its
    // own measurement, and car takes exactly one database file.
    if (kind == QLatin1String("csv"))
        return ImportScanFiles(context, files, TScanFileKind::Scanner);
    if (kind == QLatin1String("wigle"))
        return ImportScanFiles(context, files, TScanFileKind::Wigle);
    if (kind == QLatin1String("car")) {
        // Any count other than one is a user error, raised before any file is checked or read.
        if (files.size() != 1)
            throw TCliError(ceUserError, TrText(QStringLiteral("import car: zadej jeden soubor databáze")));
        return ImportCar(context, files.constFirst());
    }
    throw TCliError(
        ceUserError, TrFormat(QStringLiteral("import: neznámý druh \"%s\" (csv, wigle nebo car)"), { kind }));
}

int RunVendors(TCliContext& context, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("import"), TrText(QStringLiteral("Akce: import.")));
    parser.addPositionalArgument(
        QStringLiteral("FILE"), TrText(QStringLiteral("Řádky \"prefix;název\" (// začíná poznámku).")));
    ParseCommandArguments(parser, arguments, QStringLiteral("vendors"),
        TrText(QStringLiteral(
            "Přidá výrobce ze souboru do seznamu výrobců; prefixy, které tam už jsou, zůstanou.")),
        2, 2);
    // The first positional argument is an action word, and only "import" is accepted.
    if (parser.positionalArguments().constFirst() != QLatin1String("import"))
        throw TCliError(ceUserError, TrText(QStringLiteral("vendors: akce je \"import\"")));
    const QString file = parser.positionalArguments().at(1);
    RequireReadable(file);
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        throw TCliError(ceFailure, TrFormat(QStringLiteral("nelze číst \"%s\""), { file }));
    const QString text = DecodeUtf8OrCp1250(input.readAll());
    // The text is parsed here only to reject a file with no vendor lines as a user error, before
    // the database is opened or created.
    if (ParseVendorLines(text, QString()).empty())
        throw TCliError(ceUserError,
            TrFormat(QStringLiteral("vendors: \"%s\" nemá žádný řádek \"prefix;název\""), { file }));
    // SessionMakingDatabase is used here, so a missing database is created before the import.
    TVendorRegistry registry(context.SessionMakingDatabase().Connection());
    try {
        // The number added is the vendor count after minus the count before, and existing prefixes
        // add nothing: 100 before and 112 after prints 12.
        const int64_t before = registry.VendorCount();
        registry.ImportujVyrobce(text, QString());
        std::puts(TrFormat(QStringLiteral("přidáno výrobců: %d"), { qint64(registry.VendorCount() - before) })
                      .toLocal8Bit()
                      .constData());
    } catch (const std::exception& error) {
        throw TCliError(ceFailure, QStringLiteral("vendors: ") + DatabaseErrorText(error));
    }
    return ceOk;
}
