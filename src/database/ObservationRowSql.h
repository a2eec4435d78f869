#pragma once

#include "database/ObservationClusters.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

class TFbStatement;

// The observation columns an insert writes, in the order of
// ObservationValues.
inline constexpr int kObservationColumnCount = 14;
extern const char* const kObservationColumnNames[kObservationColumnCount];

// The column list and values of an observation insert: "INSERT INTO <table>" + this.
extern const QString kObservationColumns;

// The columns ReadObservation reads, in its order: "SELECT " + this + " FROM ...".
extern const QString kObservationSelectColumns;

// The observations of one device in TMP_ZAZNAMY (parameter mac_id), for
// ReadPlaces.
extern const QString kPlacesOfDevice;

// A row's values for the insert's columns, texts cut to their columns.
std::array<QVariant, kObservationColumnCount> ObservationValues(int64_t macId, const TObservationRow& row);
// Binds a row to that insert.
void BindObservation(TFbStatement& statement, int64_t macId, const TObservationRow& row);
// An observation row of a query (with its id as LevelId).
TObservationRow ObservationOf(const TFbStatement& query);

// An observation read from kObservationSelectColumns, with what tells its
// exact position apart (NULL apart from any value).
struct TReadObservation
{
    int64_t MacId = 0;
    TObservationRow Row;
    int PositionNulls = 0;
};
TReadObservation ReadObservation(const TFbStatement& query);

// The places of one device from its observations given newest first: one
// row per exact position, the newest observation there with the level,
// azimuth and frequency of the strongest.
class TDevicePlaces
{
public:
    void Add(const TReadObservation& observation);
    // The places in the order of their newest observations; the collection
    // starts again empty.
    QList<TObservationRow> Take();

private:
    struct TPlaceKey
    {
        QString LongChar;
        QString LatChar;
        double Long = 0;
        double Lat = 0;
        int Nulls = 0;

        bool operator==(const TPlaceKey&) const = default;
        friend size_t qHash(const TPlaceKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.LongChar, key.LatChar, key.Long, key.Lat, key.Nulls);
        }
    };
    QList<TObservationRow> FFound;
    QHash<TPlaceKey, qsizetype> FIndexOf;
};

// Fetches the rows of an executed kPlacesOfDevice query into its places
// (TDevicePlaces).
QList<TObservationRow> ReadPlaces(TFbStatement& places);
