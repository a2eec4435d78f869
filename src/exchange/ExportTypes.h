#pragma once

#include <QString>
#include <stdexcept>

// The kinds of export: which rows, in which format.
enum TExportType {
    etExcelTabPreview,
    etExcelTabAll,
    etMaplookTrace,
    etMaplookTraceAll,
    etGoogleEarthTrace,
    etGoogleEarthAllTraces,
    etPreviewMaplook,
    etPreviewGoogle,
    etSearchPreviewExcel,
    etSearchPreviewMaplook,
    etSearchPreviewGoogle,
    etExcelTrace,
    etMaplookSearchAllTraces,
    etGoogleEarthSearchAllTraces,
    // One device's transmitter estimate with its ellipse and bearing lines.
    etGoogleEarthEstimate
};

// A write that failed; the export ends with it.
class TExportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

bool IsKmlExport(TExportType type);

// The chosen name with ".kml" or ".xls" appended unless it already ends
// with it (in any case): "report.xlsx" becomes "report.xlsx.xls".
QString ExportFileName(const QString& chosen, TExportType type);

// The name of the table's continuation file number n: "name.xls" (a
// lower-case ending) becomes "name<n>.xls", any other name gets "<n>.xls".
QString ContinuationFileName(const QString& fileName, int number);
