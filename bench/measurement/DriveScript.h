#pragma once

#include "core/ScanCycle.h"
#include "measurement/InstrumentSnapshot.h"

#include <cstdint>
#include <vector>

// The screens of a synthetic drive: devices appear at an even pace until
// five sixths of the drive (the rest hears known devices only); most are
// heard for one to ten minutes, one in fifty all day. A device's level rises
// as the car comes near and falls as it leaves, so its best value improves
// now and then. Each screen holds the cycle's new devices and then devices
// still in range, taken in turn, up to 300 lines. Screens are asked for in
// cycle order.
class TDriveScript
{
public:
    static constexpr int kScreenLines = 300;

    TDriveScript(int cycles, int devices);

    TScanCycle Screen(int cycle);
    // GPS on the move (about 40 km/h) and a turning compass.
    TInstrumentSnapshot Instruments(int cycle) const;
    // The cycle whose screen brings the last new device.
    int LastNewCycle() const;
    int64_t LinesWritten() const { return FLines; }

private:
    int StartOf(int device) const;
    int EndOf(int device) const;
    int LevelOf(int device, int cycle) const;

    int FCycles;
    int FDevices;
    int FNewUntil;
    int FNextNew = 0;
    // Devices in range, heard in turn from FCursor.
    std::vector<int> FInRange;
    size_t FCursor = 0;
    int64_t FLines = 0;
};
