#pragma once

#include "database/fb/FbAttachment.h"
#include "map/OccupancyGrid.h"

#include <QDate>
#include <vector>

class TFbStopSwitch;
class TFbTransaction;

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

// The cells of the area with observations, from one query whose bounds are
// all parameters; observations without a fix are left out. Runs on the
// caller's transaction; errors are raised as TFbError. A given stop switch
// is checked between the rows.
std::vector<TOccupancyCell> ReadOccupancy(
    TFbTransaction& transaction, const TOccupancyQuery& query, const TFbStopSwitch* stop = nullptr);

// The same on a connection of its own, opened with the parameters and closed
// again, so that it can run on any thread; the stop switch ends it early
// (TFbError isc_cancelled) and the connection is closed all the same.
std::vector<TOccupancyCell> ComputeOccupancy(
    const TFbConnectParams& params, const TOccupancyQuery& query, TFbStopSwitch& stop);
