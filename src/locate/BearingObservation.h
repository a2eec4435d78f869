#pragma once

#include "core/DeviceRecords.h"

#include <QChar>
#include <optional>

// One observation as the locator needs it: where the car stood (signed
// decimal degrees), where the antenna pointed (the stored azimuth) and the
// level heard.
struct TBearingObservation
{
    double Lat = 0;
    double Lon = 0;
    int Azimut = kNoAzimuth;
    int Level = 0;
};

// Stored azimuths -359..359 carry a bearing (negative ones came from the
// compass alone and point the same way as their absolute value); anything
// else, the "unknown" -1001 and -1000 among them, carries none.
bool HasBearing(int azimut);
// 0..359 degrees clockwise from north.
double BearingDegrees(int azimut);

// An observation with a usable position: hemisphere letters N/S and E/W and
// a position that is not the 0/0 of "no fix"; nothing otherwise.
std::optional<TBearingObservation> MakeBearingObservation(
    double latMagnitude, QChar latChar, double lonMagnitude, QChar lonChar, int azimut, int level);
std::optional<TBearingObservation> MakeBearingObservation(const TRlanRecord& record);
