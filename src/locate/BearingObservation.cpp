#include "locate/BearingObservation.h"

#include <cmath>
#include <cstdlib>

bool HasBearing(int azimut)
{
    return azimut > -360 && azimut < 360;
}

double BearingDegrees(int azimut)
{
    return std::abs(azimut) % 360;
}

std::optional<TBearingObservation> MakeBearingObservation(
    double latMagnitude, QChar latChar, double lonMagnitude, QChar lonChar, int azimut, int level)
{
    const QChar lat = latChar.toUpper();
    const QChar lon = lonChar.toUpper();
    if ((lat != 'N' && lat != 'S') || (lon != 'E' && lon != 'W'))
        return std::nullopt;
    if (!std::isfinite(latMagnitude) || !std::isfinite(lonMagnitude) || latMagnitude < 0 || latMagnitude > 90
        || lonMagnitude < 0 || lonMagnitude > 180 || (latMagnitude == 0 && lonMagnitude == 0))
        return std::nullopt;
    TBearingObservation observation;
    observation.Lat = lat == 'S' ? -latMagnitude : latMagnitude;
    observation.Lon = lon == 'W' ? -lonMagnitude : lonMagnitude;
    observation.Azimut = azimut;
    observation.Level = level;
    return observation;
}

std::optional<TBearingObservation> MakeBearingObservation(const TRlanRecord& record)
{
    return MakeBearingObservation(
        record.LatCoord, record.LatChar, record.LongCoord, record.LongChar, record.Azimut, record.Level);
}
