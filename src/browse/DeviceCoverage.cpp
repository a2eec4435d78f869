/*
 * Turns a device's MAC and radio name into map labels and captions, and stored observations into
 * trail dots.
 */
#include "browse/DeviceCoverage.h"

#include "core/Translation.h"

QString DeviceMapName(const QString& mac, const QString& radioName)
{
    return radioName.isEmpty() ? mac : QStringLiteral("%1 (%2)").arg(mac, radioName);
}

QString CoverageCaption(const QString& mac, const QString& radioName)
{
    return TrFormat(QString::fromUtf8("Pokrytí %s"), { DeviceMapName(mac, radioName) });
}

std::vector<TCoverageDot> CoverageDots(const std::vector<TBearingObservation>& observations)
{
    std::vector<TCoverageDot> dots;
    dots.reserve(observations.size());
    for (const TBearingObservation& observation : observations) {
        TCoverageDot dot { observation.Lat, observation.Lon, observation.Level, std::nullopt };
        // Only azimuths that pass HasBearing give a bearing in degrees; the other dots keep
        // std::nullopt and carry no direction.
        if (HasBearing(observation.Azimut))
            dot.Bearing = BearingDegrees(observation.Azimut);
        dots.push_back(dot);
    }
    return dots;
}
