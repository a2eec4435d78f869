#pragma once

#include "browse/BrowseRecords.h"

#include <QString>

// Columns of the device list, in display order.
enum TDeviceColumn {
    dcVendor,
    dcMac,
    dcSsid,
    dcCnt,
    dcRadioName,
    dcFreq,
    dcLevel,
    dcAzimut,
    dcLat,
    dcLong,
    DeviceColumnCount
};

QString DeviceColumnHeader(int column);
// The text of a cell; decimal chooses the coordinate form.
QString DeviceCellText(const TZarizeni& device, int column, bool decimal);

// Grid: "?" below -999, "30°" for a compass bearing, "12° R" with the rotator.
QString DeviceAzimuthText(int azimut);
// Detail window: "  [?°]", "  [30°]" for zero or a compass bearing, "  [12° R]".
QString DetailAzimuthText(int azimut);
// A coordinate of the grid: "N50,123456" (decimal, system separator) or
// "N50°4'56.12"".
QString DeviceCoordinateText(QChar letter, double magnitude, bool decimal);
// Ctrl+C: the form the grid does not show ("50°4'56.12"N, 14°25'3.00"E" when
// the grid shows decimals, else "50.082257N, 14.417500E").
QString DevicePositionClipboardText(const TZarizeni& device, bool decimalShown);
// Rows drawn in the fixed font: attributes "A" or none.
bool IsPlainDeviceRow(const QString& attributes);
// The web-map query of a position: "loc:50.082257N 14.417500E".
QString WebMapQuery(double lat, QChar latChar, double lon, QChar lonChar);
// The web map's search page for a query (percent-encoded into the address).
QString WebMapUrl(const QString& query);
