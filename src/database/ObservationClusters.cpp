#include "database/ObservationClusters.h"

#include "core/Coordinates.h"
#include "map/Geodesy.h"

namespace {

bool HasPosition(const TObservationRow& row)
{
    const auto known = [](const QString& letter) { return !letter.isEmpty() && letter != QStringLiteral("?"); };
    return known(row.LongChar) && known(row.LatChar);
}

double Distance(const TObservationRow& a, const TObservationRow& b)
{
    return DistanceMeters(ApplyHemisphereSign(a.LatChar, a.LatCoord), ApplyHemisphereSign(a.LongChar, a.LongCoord),
        ApplyHemisphereSign(b.LatChar, b.LatCoord), ApplyHemisphereSign(b.LongChar, b.LongCoord));
}

void Merge(TObservationRow& cluster, const TObservationRow& place)
{
    if (!place.Ssid.trimmed().isEmpty())
        cluster.Ssid = place.Ssid;
    if (!place.RadioName.trimmed().isEmpty())
        cluster.RadioName = place.RadioName;
    if (place.Freq != -1)
        cluster.Freq = place.Freq;
    if (place.Azimut != -1)
        cluster.Azimut = place.Azimut;
    if (place.Level > cluster.Level) {
        cluster.Level = place.Level;
        cluster.Noise = place.Noise;
        cluster.Snr = place.Snr;
        cluster.Date = place.Date;
        cluster.Time = place.Time;
    }
}

} // namespace

QList<TObservationRow> ThinToClusters(const QList<TObservationRow>& places)
{
    QList<TObservationRow> clusters;
    if (places.isEmpty())
        return clusters;
    TObservationRow pending = places.first();
    for (qsizetype i = 1; i < places.size(); ++i) {
        const TObservationRow& place = places[i];
        if (!HasPosition(pending) || Distance(pending, place) > kClusterRadiusMeters) {
            clusters.append(pending);
            pending = place;
        } else {
            Merge(pending, place);
        }
    }
    clusters.append(pending);
    return clusters;
}
