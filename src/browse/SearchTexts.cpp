/*
 * Maps a search record and a column index to the heading or cell text of the result list, both
 * ending in an empty string for a column outside the enum.
 */
#include "browse/SearchTexts.h"

#include "browse/DeviceTexts.h"
#include "core/SystemDateTime.h"
#include "core/Translation.h"

QString SearchColumnHeader(int column)
{
    // The table follows the TSearchColumn order, so an enum value indexes its own heading; the
    // text is translated on each call.
    static const char* const headers[SearchColumnCount] = { "VENDOR", "MAC", "SSID", "RADIONAME", "FREQ", "LEVEL",
        "AZIMUT", "Datum", "Název měření", "Provozovatel" };
    return column >= 0 && column < SearchColumnCount ? TrText(QString::fromUtf8(headers[column])) : QString();
}

QString SearchCellText(const TVyhledavani& row, int column)
{
    switch (column) {
    case scVendor:
        return row.MacVendor;
    case scMac:
        return row.Mac;
    case scSsid:
        return row.Ssid;
    case scRadioName:
        return row.RadioName;
    case scFreq:
        return QString::number(row.Freq);
    case scLevel:
        // Level, noise and SNR share one column, e.g. -70, -95 and 25 show as "-70/-95/25".
        return QStringLiteral("%1/%2/%3").arg(row.Level).arg(row.Noise).arg(row.Snr);
    case scAzimut:
        return DeviceAzimuthText(row.Azimut);
    case scDatum:
        return SystemDateText(row.Datum);
    case scNazevMereni:
        return row.NazevMereni;
    case scProvozovatel:
        return row.Provozovatel;
    default:
        return QString();
    }
}
