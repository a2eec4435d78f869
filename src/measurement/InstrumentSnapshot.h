#pragma once

#include "core/DeviceRecords.h"

// "No heading" of the compass and "no position" of the rotator.
inline constexpr int kNoCompassHeading = -1;
inline constexpr int kNoRotatorPosition = -100;

// The instrument values an observation is stamped with, copied out of the
// readers' shared values (each under its own lock) by the owner.
struct TInstrumentSnapshot
{
    TGPRMCData Gps;
    int CompasAzimut = kNoCompassHeading;
    int RotatorPosition = kNoRotatorPosition;
};
