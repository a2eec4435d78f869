#pragma once

#include "locate/EstimateShapes.h"

#include <QString>

// The map as the windows of an estimate see it. Showing a device's estimate
// replaces what the map showed of that device's estimate before and brings
// the map into view at the estimate.
class IEstimateMap
{
public:
    virtual ~IEstimateMap() = default;

    // The MAC tells the devices apart; the caption labels the point.
    virtual void ShowEstimate(const QString& mac, const QString& caption, const TEstimateShapes& shapes) = 0;
};
