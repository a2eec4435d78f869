/*
 * Fills the panel's texts from an entry. Level, gauge and azimuth come only from an entry with
 * buffered observations, from its best one or its newest.
 */
#include "SelectedDeviceTexts.h"

#include <algorithm>
#include <cstdlib>

TSelectedDeviceTexts DescribeSelectedDevice(const TScanRlanDevice& device, bool MaxValue)
{
    TSelectedDeviceTexts texts;
    texts.Mac = device.Mac;
    texts.Ssid = device.Ssid;
    texts.RadioName = device.RadioName;
    texts.Freq = QString::number(device.Freq);
    texts.Online = device.Online;
    if (device.RlanRecordsCounter <= 0)
        return texts;

    const TRlanRecord& newest = device.RlanRecords[static_cast<size_t>(device.RlanRecordsCounter - 1)];
    const int level = MaxValue ? device.Level : newest.Level;
    const int azimut = MaxValue ? device.Azimut : newest.Azimut;
    texts.HasLevel = true;
    texts.Level = QString::number(level);
    // Level -30 gives 70, -10 clamps to 80, -110 to 0.
    texts.Gauge = std::clamp(level + 100, 0, kLevelGaugeMaximum);
    // Below -1000 counts as unknown; other azimuths show their magnitude.
    texts.Azimuth = azimut < -1000 ? QStringLiteral("?") : QString::number(std::abs(azimut));
    return texts;
}
