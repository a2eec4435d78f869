#pragma once

#include "browse/BrowseRecords.h"
#include "browse/SearchRecords.h"
#include "exchange/ExportTypes.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IWorkProgress;
class TDbConnection;
class TSearchResultReader;

// The rows in memory that some kinds export: the loaded device list, the
// search results of the page shown, and all results of the last search.
struct TExportSources
{
    const std::vector<TZarizeni>* Devices = nullptr;
    const std::vector<TVyhledavani>* SearchPage = nullptr;
    std::function<std::unique_ptr<TSearchResultReader>()> AllSearchResults;
    int64_t SearchResultCount = 0;
    // The setting "parametry"/"google_export" of the KML styles.
    QString GoogleExport;
};

// Writes every kind of export: the ".xls" tables (observation, device
// overview and search overview layouts) and the KML documents. Rows stream
// from the database to the file, each device's vendor is looked up once,
// so memory stays flat however many rows go out. Reads run on the main
// transaction, committed retaining at the end, also after a failure.
class TMeasuredDataExport
{
public:
    explicit TMeasuredDataExport(TDbConnection& connection);

    // Writes the kind into ExportFile (its final name); false when there
    // was no row to export, and then no file is written. Failures throw
    // (TExportError, TFbError); what was written so far stays on disk.
    // No file rather than an empty workbook or a KML frame without
    // placemarks: those open as a blank sheet or an empty map that reads
    // like a broken export, while the caller can tell the user there was
    // nothing to export.
    bool ExportMeasuredData(int64_t DataID, const QString& ExportFile, TExportType ExportType,
        const TExportSources& sources, IWorkProgress& progress);

private:
    class TRun;

    TDbConnection& FConnection;
};
