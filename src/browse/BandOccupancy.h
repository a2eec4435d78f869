#pragma once

#include "database/fb/FbAttachment.h"
#include "map/OccupancyGrid.h"

#include <QDate>
#include <vector>

class TFbStopSwitch;

// What the band occupancy grid counts: observations on frequencies
// FreqFrom..FreqTo MHz made on days From..To, inside the area.
struct TOccupancyQuery
{
    TOccupancyArea Area;
    int FreqFrom = 0;
    int FreqTo = 0;
    QDate From;
    QDate To;
};

// The cells of the area with observations, read on connections of their own
// opened with the parameters and closed again, so that it can run on any
// thread: the observation table is read in key slices at once, one per
// processor. All bounds of the statements are parameters; observations
// without a fix are left out. Errors are raised as TFbError; the stop switch
// ends the work early (isc_cancelled) and the connections are closed all
// the same.
std::vector<TOccupancyCell> ComputeOccupancy(
    const TFbConnectParams& params, const TOccupancyQuery& query, TFbStopSwitch& stop);
