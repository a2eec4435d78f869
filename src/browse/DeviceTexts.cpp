/*
 * Formats device rows for the grid, the detail window, the clipboard and the web map.
 * DeviceCellText dispatches on TDeviceColumn and hands the azimuth and coordinate columns to the
 * helpers here. Coordinates show either as decimals with the system separator or as degrees,
 * minutes and seconds, and the clipboard takes the other form.
 */
#include "browse/DeviceTexts.h"

#include "core/Coordinates.h"
#include "core/TextFormat.h"
#include "core/Translation.h"

#include <QLocale>
#include <QUrl>
#include <cstdlib>

QString DeviceColumnHeader(int column)
{
    static const char* const headers[DeviceColumnCount]
        = { "VENDOR", "MAC", "SSID", "CNT", "RADIONAME", "FREQ", "LEVEL", "AZIMUT", "LAT", "LONG" };
    // Out-of-range columns, DeviceColumnCount included, get an empty header.
    return column >= 0 && column < DeviceColumnCount ? TrText(QString::fromLatin1(headers[column]))
                                                     : QString();
}

QString DeviceAzimuthText(int azimut)
{
    // -1000 (the default) reads "?", -30 reads "30°" and 12 reads "12° R"; 0 falls through to "0°
    // R".
    if (azimut < -999)
        return QStringLiteral("?");
    if (azimut < 0)
        return QString::number(std::abs(azimut)) + QStringLiteral("°");
    return QString::number(azimut) + QStringLiteral("° R");
}

QString DetailAzimuthText(int azimut)
{
    // This differs from the grid at zero: 0 is shown as "  [0°]", a compass bearing, not "0° R".
    if (azimut < -999)
        return QStringLiteral("  [?°]");
    if (azimut <= 0)
        return QStringLiteral("  [") + QString::number(std::abs(azimut)) + QStringLiteral("°]");
    return QStringLiteral("  [") + QString::number(azimut) + QStringLiteral("° R]");
}

QString DeviceCoordinateText(QChar letter, double magnitude, bool decimal)
{
    if (decimal)
        return FormatText(QStringLiteral("%s%3.6f"), { LetterText(letter), magnitude })
            .replace(u'.', QLocale::system().decimalPoint());
    return LetterText(letter) + DegreesToDmsText(magnitude);
}

QString DeviceCellText(const TZarizeni& device, int column, bool decimal)
{
    switch (column) {
    case dcVendor:
        return device.MacVendor;
    case dcMac:
        return device.Mac;
    case dcSsid:
        return device.Ssid;
    case dcCnt:
        return device.RecordCount == -1 ? QStringLiteral("?") : QString::number(device.RecordCount);
    case dcRadioName:
        return device.RadioName;
    case dcFreq:
        return QString::number(device.Freq);
    case dcLevel:
        // Level, noise and SNR share one cell, e.g. "-70/-1/-1" for a device entered by hand.
        return QStringLiteral("%1/%2/%3").arg(device.Level).arg(device.Noise).arg(device.Snr);
    case dcAzimut:
        return DeviceAzimuthText(device.Azimut);
    case dcLat:
        return DeviceCoordinateText(device.LatChar, device.LatCoord, decimal);
    case dcLong:
        return DeviceCoordinateText(device.LongChar, device.LongCoord, decimal);
    default:
        return QString();
    }
}

QString DevicePositionClipboardText(const TZarizeni& device, bool decimalShown)
{
    // decimalShown picks the opposite form, so the copy adds what the grid lacks; here the letter
    // follows the number.
    if (decimalShown)
        return QStringLiteral("%1%2, %3%4")
            .arg(DegreesToDmsText(device.LatCoord), LetterText(device.LatChar),
                DegreesToDmsText(device.LongCoord), LetterText(device.LongChar));
    return FormatText(QStringLiteral("%6.6f%s, %6.6f%s"),
        { device.LatCoord, LetterText(device.LatChar), device.LongCoord, LetterText(device.LongChar) });
}

bool IsPlainDeviceRow(const QString& attributes)
{
    // Trimmed and upper-cased, so " a " also counts as plain.
    const QString text = attributes.trimmed().toUpper();
    return text.isEmpty() || text == QStringLiteral("A");
}

QString WebMapQuery(double lat, QChar latChar, double lon, QChar lonChar)
{
    // Commas go back to dots, so the query reads the same whatever separator the formatting
    // produced.
    return FormatText(
        QStringLiteral("loc:%3.6f%s %3.6f%s"), { lat, LetterText(latChar), lon, LetterText(lonChar) })
        .replace(u',', u'.');
}

QString WebMapUrl(const QString& query)
{
    // The whole query is percent-encoded, so its spaces and colon cannot break the address.
    return QStringLiteral("https://maps.google.com/maps?q=")
        + QString::fromLatin1(QUrl::toPercentEncoding(query));
}
