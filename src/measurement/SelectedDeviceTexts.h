#pragma once

#include "core/DeviceRecords.h"

#include <QString>

// What the selected-device panel shows for one entry.
struct TSelectedDeviceTexts
{
    QString Mac;
    QString Ssid;
    QString RadioName;
    QString Freq;
    // Level, gauge and azimuth are shown only when the entry has buffered
    // observations.
    bool HasLevel = false;
    QString Level;
    int Gauge = 0; // level + 100, within the gauge's 0 to 80
    QString Azimuth;
    bool Online = false;
};

// MaxValue (the user focused the row): the best level and its azimuth;
// otherwise the newest buffered observation's.
TSelectedDeviceTexts DescribeSelectedDevice(const TScanRlanDevice& device, bool MaxValue);

// The gauge's range.
inline constexpr int kLevelGaugeMaximum = 80;
