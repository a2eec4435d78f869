#pragma once

#include "THandOverEvent.h"

#include <QChar>

enum TMapUpdateAction { maGpsUpdate };

// What the GPS callback hands to the map: the new position of the GPS marker.
struct TMapUpdate
{
    TMapUpdateAction Action = maGpsUpdate;
    double LonCoord = 0;
    double LatCoord = 0;
    QChar LonChar;
    QChar LatChar;
};

// Message 1125: the GPS callback's position for the map.
using TMapUpdateEvent = THandOverEvent<TMapUpdate, kMapUpdateEvent>;
