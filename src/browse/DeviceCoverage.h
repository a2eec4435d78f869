#pragma once

#include "locate/BearingObservation.h"
#include "map/ICoverageMap.h"

#include <QString>
#include <vector>

// A device as its points on the map are labelled: the MAC, and the radio's
// name in brackets when it has one.
QString DeviceMapName(const QString& mac, const QString& radioName);
// The legend's caption of a device's trail.
QString CoverageCaption(const QString& mac, const QString& radioName);
// Stored observations as the dots of a trail, in the same order.
std::vector<TCoverageDot> CoverageDots(const std::vector<TBearingObservation>& observations);
