#pragma once

#include "core/DeviceRecords.h"

// "No heading" of the compass and "no position" of the rotator.
inline constexpr int kNoCompassHeading = -1;
inline constexpr int kNoRotatorPosition = -100;

// The instrument values an observation is stamped with (TInstrumentTimeline).
struct TInstrumentSnapshot
{
    TGPRMCData Gps;
    int CompasAzimut = kNoCompassHeading;
    int RotatorPosition = kNoRotatorPosition;
    // The rotator reports, but nothing near the observation's moment: its
    // position is unknown, so a bearing that needs it is too.
    bool RotatorLate = false;
};
