#pragma once

#include "browse/BrowseRecords.h"

#include <QLocale>
#include <QString>

// The texts of the device dialog (TfDevice).
struct TDeviceFormInput
{
    QString Mac;
    QString Ssid;
    QString RadioName;
    QString Freq;
    QString Level;
    QString Azimut;
    QString Lat;
    QString Long;
    QString LatChar;
    QString LongChar;
};

struct TDeviceFormResult
{
    // The warning that keeps the dialog open; empty when accepted.
    QString Error;
    // The coordinate texts with the locale's decimal separator, as the
    // dialog shows them afterwards.
    QString Lat;
    QString Long;
    // The values entered (MAC trimmed, texts cut to their columns, noise and
    // SNR -1); valid when accepted.
    TZarizeni Device;
};

// Checks the dialog's texts in the order the user is told about them: MAC
// (the address rule: 17 characters, ":" separators), frequency, level and
// azimuth as integers, then the coordinates, either both as "DDMMSS" digits
// or both as decimal degrees in the locale's format, then the hemisphere
// letters.
TDeviceFormResult CheckDeviceForm(const TDeviceFormInput& input, const QLocale& locale = QLocale::system());
