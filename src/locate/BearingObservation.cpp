/*
 * Turns a stored observation's lettered coordinates, azimuth and level into a signed-degree
 * observation for the locator, and reads a stored azimuth as a compass bearing. The record
 * overload only forwards its fields to the field-wise one.
 */
#include "locate/BearingObservation.h"

#include "core/Coordinates.h"

#include <cstdlib>

bool HasBearing(int azimut)
{
    // Both ends are open, so -360 and 360 carry no bearing, while -1 does.
    return azimut > -360 && azimut < 360;
}

double BearingDegrees(int azimut)
{
    // Example: -90 gives 90 and 359 gives 359; without a HasBearing check, -1000 would give 280.
    return std::abs(azimut) % 360;
}

std::optional<TBearingObservation> MakeBearingObservation(
    double latMagnitude, QChar latChar, double lonMagnitude, QChar lonChar, int azimut, int level)
{
    const std::optional<TGeoPosition> place = StoredPosition(latMagnitude, latChar, lonMagnitude, lonChar);
    if (!place)
        return std::nullopt;
    TBearingObservation observation;
    observation.Lat = place->Lat;
    observation.Lon = place->Lon;
    // The azimuth is kept even when it carries no bearing; HasBearing decides that later.
    observation.Azimut = azimut;
    observation.Level = level;
    return observation;
}

std::optional<TBearingObservation> MakeBearingObservation(const TRlanRecord& record)
{
    return MakeBearingObservation(
        record.LatCoord, record.LatChar, record.LongCoord, record.LongChar, record.Azimut, record.Level);
}
