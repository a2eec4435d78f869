#pragma once

#include <vector>

// Where the estimate comes from.
enum class TEstimateKind {
    None, // no observation with a position
    Bearings, // intersection of the bearing lines
    StrongestCentre, // no usable bearings: the level-weighted centre of the strongest observations
    // The bearings run nearly parallel and the level still rises at the
    // drive's end: the transmitter lies beyond that end, in the direction
    // AheadBearing from it. The position is the drive's end, no estimate of
    // where the transmitter stands.
    AheadOfDrive
};

enum class TEstimateQuality {
    NoPosition,
    TooFewBearings,
    NearlyParallel,
    // Many bearings set aside, or the used ones scattered wide: the ellipse
    // is widened for it, but the fit is not good.
    Scattered,
    Good
};

// The most likely position of one transmitter.
struct TTransmitterEstimate
{
    TEstimateKind Kind = TEstimateKind::None;
    TEstimateQuality Quality = TEstimateQuality::NoPosition;
    // Signed decimal degrees.
    double Lat = 0;
    double Lon = 0;
    // The 95 % error ellipse of a bearing estimate: semi-axes in metres and
    // the bearing of the major axis (0..180 degrees); all zero otherwise.
    double SemiMajor = 0;
    double SemiMinor = 0;
    double MajorAxisBearing = 0;
    // Compass bearing from the drive's end to a transmitter ahead of the
    // drive (0..360 degrees); zero for the other kinds.
    double AheadBearing = 0;
    // Observations with a bearing that the estimate used or set aside as
    // reflections; UsedBearings holds the indices of the used ones in the input.
    int BearingsUsed = 0;
    int BearingsRejected = 0;
    std::vector<int> UsedBearings;
    // From the estimate to the closest observation that has a position.
    double NearestObservationMetres = 0;
};
