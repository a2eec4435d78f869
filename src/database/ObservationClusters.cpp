/*
 * Groups one device's places into clusters by distance from each cluster's first place.
 * TClusterThinner holds one pending cluster: each place either merges into it or closes it and
 * starts the next. ThinToClusters drives the thinner over a list, and Merge decides which values a
 * joining place brings.
 */
#include "database/ObservationClusters.h"

#include "core/Coordinates.h"
#include "core/Geodesy.h"

#include <utility>

namespace {

bool HasPosition(const TObservationRow& row)
{
    // A hemisphere letter that is empty or "?" marks an unknown position; both letters must be
    // known.
    const auto known = [](const QString& letter) { return !letter.isEmpty() && letter != QStringLiteral("?"); };
    return known(row.LongChar) && known(row.LatChar);
}

double Distance(const TObservationRow& a, const TObservationRow& b)
{
    // Coordinates are signed by their hemisphere letters before the distance is measured.
    return DistanceMeters(ApplyHemisphereSign(a.LatChar, a.LatCoord), ApplyHemisphereSign(a.LongChar, a.LongCoord),
        ApplyHemisphereSign(b.LatChar, b.LatCoord), ApplyHemisphereSign(b.LongChar, b.LongCoord));
}

void Merge(TObservationRow& cluster, const TObservationRow& place)
{
    if (!place.Ssid.trimmed().isEmpty())
        cluster.Ssid = place.Ssid;
    if (!place.RadioName.trimmed().isEmpty())
        cluster.RadioName = place.RadioName;
    // Between equal levels, the larger LevelId (the newer observation) wins.
    const bool levelWins =
        place.Level > cluster.Level || (place.Level == cluster.Level && place.LevelId > cluster.LevelId);
    const auto takeWithLevel = [levelWins](int& kept, int heard) {
        // -1 means unknown. An unknown heard value never replaces the kept one, and a known one
        // fills an unknown kept value even with a weaker level: cluster Freq -1 at level 50 plus
        // place Freq 2412 at level 40 gives Freq 2412 and level 50.
        if (heard != -1 && (levelWins || kept == -1))
            kept = heard;
    };
    takeWithLevel(cluster.Freq, place.Freq);
    takeWithLevel(cluster.Azimut, place.Azimut);
    if (levelWins)
        cluster.LevelId = place.LevelId;
    // Only a strictly stronger level moves noise, SNR, date and time; an equal newer level moves
    // only LevelId, azimuth and frequency.
    if (place.Level > cluster.Level) {
        cluster.Level = place.Level;
        cluster.Noise = place.Noise;
        cluster.Snr = place.Snr;
        cluster.Date = place.Date;
        cluster.Time = place.Time;
    }
}

} // namespace

bool ClustersApart(const TObservationRow& newer, const TObservationRow& older)
{
    // With the 20 m radius, this means positions more than 40 m apart; an unknown position on
    // either side gives false.
    return HasPosition(newer) && HasPosition(older) && Distance(newer, older) > 2 * kClusterRadiusMeters;
}

std::optional<TObservationRow> TClusterThinner::Add(const TObservationRow& place)
{
    if (!FPending) {
        FPending = place;
        return std::nullopt;
    }
    // Merge never changes the coordinates, so the distance is always measured from the cluster's
    // first position. A pending cluster without a position closes on any next place.
    if (!HasPosition(*FPending) || Distance(*FPending, place) > kClusterRadiusMeters) {
        std::optional<TObservationRow> closed = std::exchange(FPending, place);
        return closed;
    }
    Merge(*FPending, place);
    return std::nullopt;
}

std::optional<TObservationRow> TClusterThinner::Finish()
{
    // Leaves the thinner empty, so a second call gives nullopt and the thinner can be reused.
    return std::exchange(FPending, std::nullopt);
}

QList<TObservationRow> ThinToClusters(const QList<TObservationRow>& places)
{
    QList<TObservationRow> clusters;
    TClusterThinner thinner;
    // An empty list gives an empty result.
    for (const TObservationRow& place : places)
        if (std::optional<TObservationRow> closed = thinner.Add(place))
            clusters.append(*closed);
    if (std::optional<TObservationRow> last = thinner.Finish())
        clusters.append(*last);
    return clusters;
}
