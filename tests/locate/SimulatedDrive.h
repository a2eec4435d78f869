#pragma once

#include "locate/BearingObservation.h"

#include <cstdint>
#include <vector>

// A seeded drive near a transmitter: the car's track, a bearing per step with
// Gaussian noise and a share of reflections (any direction), and a level that
// falls with distance. The same seed gives the same drive on every machine.
//
// The faults of stamping by whatever instrument value is current: a share of
// the headings lag behind an antenna turning at TurnDegreesPerSecond (the
// stored bearing is where it pointed up to MaxLagSeconds earlier), and a share
// of the positions are where the car was up to MaxStaleSeconds earlier.
//
// With AheadOfEndMetres the drive runs instead along a straight road
// towards the transmitter and ends that far before it.
struct TDriveOptions
{
    double LengthMetres = 2000;
    double StepMetres = 10;
    double BearingSigma = 5;
    double ReflectedShare = 0.1;
    double LaggingShare = 0;
    double MaxLagSeconds = 3;
    double TurnDegreesPerSecond = 36;
    double StalePositionShare = 0;
    double MaxStaleSeconds = 8;
    double SpeedMetresPerSecond = 14;
    double AheadOfEndMetres = 0;
};

struct TSimulatedDrive
{
    double TruthLat = 0;
    double TruthLon = 0;
    std::vector<TBearingObservation> Observations;
};

TSimulatedDrive SimulateDrive(uint32_t seed, const TDriveOptions& options = {});
