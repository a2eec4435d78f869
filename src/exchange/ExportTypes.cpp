/*
 * Maps each export kind to the file ending it writes and builds the file names the exporters use.
 * A chosen name gets the kind's ending unless it already has it, and a table too long for one file
 * continues in numbered ".xls" files. Any kind that is not listed as CSV, GeoJSON, GPX or KML
 * falls back to ".xls".
 */
#include "exchange/ExportTypes.h"

namespace {
const QString kXls = QStringLiteral(".xls");
}

bool IsKmlExport(TExportType type)
{
    switch (type) {
    case etGoogleEarthTrace:
    case etGoogleEarthAllTraces:
    case etPreviewGoogle:
    case etSearchPreviewGoogle:
    case etGoogleEarthSearchAllTraces:
    case etGoogleEarthEstimate:
        return true;
    default:
        return false;
    }
}

QString ExportSuffix(TExportType type)
{
    switch (type) {
    case etWigleCsv:
    case etWigleCsvStrongest:
    case etSearchWigleCsv:
    case etSearchWigleCsvStrongest:
        return QStringLiteral(".csv");
    case etGeoJson:
    case etGeoJsonAll:
    case etSearchGeoJson:
    case etSearchGeoJsonAll:
    case etGeoJsonEstimate:
        return QStringLiteral(".geojson");
    case etGpxTrack:
        return QStringLiteral(".gpx");
    default:
        // The KML kinds come from IsKmlExport, so both functions agree on them; etMaplookTrace,
        // for example, is not KML and gets ".xls".
        return IsKmlExport(type) ? QStringLiteral(".kml") : kXls;
    }
}

QString ExportFileName(const QString& chosen, TExportType type)
{
    const QString suffix = ExportSuffix(type);
    return chosen.endsWith(suffix, Qt::CaseInsensitive) ? chosen : chosen + suffix;
}

QString ContinuationFileName(const QString& fileName, int number)
{
    // Only a lower-case ".xls" is cut off: "name.xls" with number 2 gives "name2.xls", but
    // "Name.XLS" gives "Name.XLS2.xls".
    const QString stem = fileName.endsWith(kXls) ? fileName.chopped(kXls.size()) : fileName;
    return stem + QString::number(number) + kXls;
}
