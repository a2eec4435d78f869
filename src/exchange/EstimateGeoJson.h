#pragma once

#include "locate/TransmitterEstimate.h"

#include <QString>

class TGeoJsonWriter;

// Points of the 95 % ellipse's outline in the GeoJSON ring (the ring closes
// with its first point again).
inline constexpr int kGeoJsonEllipsePoints = 72;

// A transmitter estimate as features of a begun GeoJSON collection: a Point
// named after the device with the estimate's texts and figures, and for a
// bearing fix its 95 % ellipse as a Polygon.
void WriteEstimateFeatures(
    TGeoJsonWriter& geoJson, const QString& deviceName, const TTransmitterEstimate& estimate);
