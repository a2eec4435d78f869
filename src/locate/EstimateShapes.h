#pragma once

#include "locate/BearingObservation.h"
#include "locate/LocalFrame.h"
#include "locate/TransmitterEstimate.h"

#include <vector>

// A straight stroke of a map drawing: where it starts (signed decimal
// degrees), the compass bearing it runs along and its length in metres.
struct TMapStroke
{
    double Lat = 0;
    double Lon = 0;
    double Azimuth = 0;
    double LengthMetres = 0;
};

// What the map shows of an estimate: its position, the 95 % ellipse as a
// closed chain of strokes (none without an ellipse or for one under a
// metre across) and one stroke per used bearing, from the car along the
// bearing to past the estimate. For a transmitter ahead of the drive the
// position is the drive's end and Direction the arrow from there towards
// the transmitter: its shaft, then its head.
struct TEstimateShapes
{
    double Lat = 0;
    double Lon = 0;
    std::vector<TMapStroke> Ellipse;
    std::vector<TMapStroke> Bearings;
    std::vector<TMapStroke> Direction;
    // How far the shapes reach from the estimate, in metres.
    double ReachMetres = 0;
};

// Strokes of the ellipse outline.
inline constexpr int kEllipseStrokes = 36;

// Points of an ellipse around the frame's origin, semi-axes in metres, the
// major axis along the compass bearing given. The first point is the major
// axis's end in that bearing; the rest follow evenly in the parameter angle.
std::vector<TPlanePoint> EllipseOutline(
    double semiMajor, double semiMinor, double majorAxisBearing, int points);
// The far end of a bearing line from the car along the compass bearing:
// a quarter further than the estimate lies from the car, at least 100 m.
TPlanePoint BearingLineEnd(const TPlanePoint& car, double bearing, const TPlanePoint& estimate);
// An arrow from the frame's origin along the compass bearing: the shaft is
// the origin and the tip; the head runs from one barb's end through the tip
// to the other's.
struct TArrowOutline
{
    std::vector<TPlanePoint> Shaft;
    std::vector<TPlanePoint> Head;
};
// Metres from the drive's end to the arrow's tip.
inline constexpr double kDirectionArrowMetres = 500;
TArrowOutline DirectionArrow(double bearing);
// A chain of frame points as strokes from each point to the next (and from
// the last back to the first when closed).
std::vector<TMapStroke> StrokesThrough(
    const std::vector<TPlanePoint>& points, const TLocalFrame& frame, bool closed);
// The shapes of an estimate from the observations it was made of (the
// estimate's UsedBearings index them).
TEstimateShapes EstimateShapes(
    const TTransmitterEstimate& estimate, const std::vector<TBearingObservation>& observations);
