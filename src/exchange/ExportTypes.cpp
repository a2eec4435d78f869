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

QString ExportFileName(const QString& chosen, TExportType type)
{
    const QString suffix = IsKmlExport(type) ? QStringLiteral(".kml") : kXls;
    return chosen.endsWith(suffix, Qt::CaseInsensitive) ? chosen : chosen + suffix;
}

QString ContinuationFileName(const QString& fileName, int number)
{
    const QString stem = fileName.endsWith(kXls) ? fileName.chopped(kXls.size()) : fileName;
    return stem + QString::number(number) + kXls;
}
