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
    etGoogleEarthEstimate,
    // WiGLE CSV of a measurement's or all search results' observations, or
    // of each device's strongest observation.
    etWigleCsv,
    etWigleCsvStrongest,
    etSearchWigleCsv,
    etSearchWigleCsvStrongest,
    // GeoJSON of each device at its strongest observation, or with every
    // observation as well; of a measurement or of all search results.
    etGeoJson,
    etGeoJsonAll,
    etSearchGeoJson,
    etSearchGeoJsonAll,
    // One device's transmitter estimate with its ellipse.
    etGeoJsonEstimate,
    // A measurement's drive as a track, its devices' strongest points as waypoints.
    etGpxTrack
};

// A write that failed; the export ends with it.
class TExportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

bool IsKmlExport(TExportType type);

// The file name ending of the kind: ".xls", ".kml", ".csv", ".geojson" or ".gpx".
QString ExportSuffix(TExportType type);

// The chosen name with the kind's ending appended unless it already ends
// with it (in any case): "report.xlsx" becomes "report.xlsx.xls".
QString ExportFileName(const QString& chosen, TExportType type);

// The name of the table's continuation file number n: "name.xls" (a
// lower-case ending) becomes "name<n>.xls", any other name gets "<n>.xls".
QString ContinuationFileName(const QString& fileName, int number);
