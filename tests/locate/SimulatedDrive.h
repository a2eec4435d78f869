#pragma once

#include "locate/BearingObservation.h"

#include <cstdint>
#include <vector>

// A seeded drive near a transmitter: the car's track, a bearing per step with
// Gaussian noise and a share of reflections (any direction), and a level that
// falls with distance. The same seed gives the same drive on every machine.
struct TDriveOptions
{
    double LengthMetres = 2000;
    double StepMetres = 10;
    double BearingSigma = 5;
    double ReflectedShare = 0.1;
};

struct TSimulatedDrive
{
    double TruthLat = 0;
    double TruthLon = 0;
    std::vector<TBearingObservation> Observations;
};

TSimulatedDrive SimulateDrive(uint32_t seed, const TDriveOptions& options = {});
