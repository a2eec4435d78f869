#pragma once

#include "locate/BearingObservation.h"
#include "locate/TransmitterEstimate.h"

#include <QString>
#include <vector>

class TKmlWriter;

// Points of the 95 % ellipse's outline (0..360 degrees) in a KML ring.
inline constexpr int kKmlEllipsePoints = 36;

// The placemarks of a transmitter estimate, written into a begun KML
// document before any other placemark (their styles come first): the
// estimate as a point named after the device, with the estimate's texts as
// its description; the 95 % ellipse as a closed polygon; each used bearing
// as a line from the car to past the estimate. A transmitter ahead of the
// drive gets the drive's end as its point (its name says so) and an arrow
// from there towards the transmitter (shaft and head, one placemark). Any
// other estimate without a bearing fix gets the point alone, and its
// description says so. The observations
// are those the estimate was made of (its UsedBearings index them).
void WriteEstimatePlacemarks(TKmlWriter& kml, const QString& deviceName, const TTransmitterEstimate& estimate,
    const std::vector<TBearingObservation>& observations);

// The point's description: position, quality, bearings, ellipse and the
// distance from the nearest observation, one per line.
QString EstimateKmlDescription(const TTransmitterEstimate& estimate);

// "lon,lat,0" of a position in signed decimal degrees.
QString KmlSignedCoordinates(double lat, double lon);
