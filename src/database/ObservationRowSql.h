#pragma once

#include "database/ObservationClusters.h"

#include <QString>
#include <cstdint>

class TFbStatement;

// The column list and values of an observation insert: "INSERT INTO <table>" + this.
extern const QString kObservationColumns;

// The observations of one device in TMP_ZAZNAMY (parameter mac_id), for
// ReadPlaces.
extern const QString kPlacesOfDevice;

// Binds a row to that insert, texts cut to their columns.
void BindObservation(TFbStatement& statement, int64_t macId, const TObservationRow& row);
// An observation row of a query (with its id as LevelId).
TObservationRow ObservationOf(const TFbStatement& query);
// Fetches the rows of an executed kPlacesOfDevice query: one row per exact
// position, the newest observation there with the level, azimuth and
// frequency of the strongest, in the order of the places' newest
// observations.
QList<TObservationRow> ReadPlaces(TFbStatement& places);
