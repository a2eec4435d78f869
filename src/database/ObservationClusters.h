#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

// One observation row as it moves from TMP_ZAZNAMY to ZAZNAMY.
struct TObservationRow
{
    QString Ssid;
    QString RadioName;
    int Freq = -1;
    int Azimut = -1;
    int Level = 0;
    int Noise = 0;
    int Snr = 0;
    double LongCoord = 0;
    double LatCoord = 0;
    QString LongChar;
    QString LatChar;
    QDate Date;
    QTime Time;
    // The observation the level was heard in (its TMP_ZAZNAMY or ZAZNAMY
    // key): between equal levels the newer one counts.
    qint64 LevelId = 0;
};

// Observations closer than this to the first one of a cluster join it.
inline constexpr double kClusterRadiusMeters = 20;

// Thins the places of one device (each the newest observation at one exact
// position with the strongest level there and the azimuth and frequency it
// was heard at, in the order they were first heard) to one row per cluster.
// A place joins the pending cluster when it lies within 20 m of the
// cluster's first position: non-blank texts replace the cluster's, a
// stronger level brings its level, noise, SNR, date and time. Azimuth and
// frequency stay with the level (a stronger level, or an equal one heard
// later, brings them), so that a turning antenna's row pairs the level with
// the direction it was heard in; a known value (not -1) still fills in an
// unknown one. A cluster without a position takes no other place.
QList<TObservationRow> ThinToClusters(const QList<TObservationRow>& places);

// Consecutive places of one device so far apart that the thinning starts a
// cluster at the older one whatever came before it: both have a position,
// more than twice the cluster radius apart. The older places can then be
// thinned on their own and come out as with the newer ones.
bool ClustersApart(const TObservationRow& newer, const TObservationRow& older);

// The same thinning one place at a time, holding only the pending cluster:
// Add returns the cluster a place closes, Finish the last one.
class TClusterThinner
{
public:
    std::optional<TObservationRow> Add(const TObservationRow& place);
    std::optional<TObservationRow> Finish();

private:
    std::optional<TObservationRow> FPending;
};
