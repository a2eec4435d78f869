#pragma once

#include "core/ScanCycle.h"
#include "measurement/InstrumentSnapshot.h"

#include <QString>

// A short drive whose devices come and go, one screen a cycle. The car moves
// about 14 m a cycle eastwards. Of every three devices one is heard once for
// 20 cycles, one twice for 20 cycles far apart (long enough in between to be
// stored while the run goes on), and one for 20 cycles and again from near
// the end until the end of the drive; one more is heard all along, and
// another every fourth cycle all along (about 56 m from its hearing
// before). Levels change from cycle to cycle, so
// that a device's best values improve in its later hearings too.
class TComingAndGoingDrive
{
public:
    static constexpr int kCycles = 1100;
    // The last two are heard all along.
    static constexpr int kDevices = 26;

    static QString Mac(int device);
    static TScanCycle Screen(int cycle);
    static TInstrumentSnapshot Instruments(int cycle);
    // Runs the drive in a process of its own (the program `driver` built
    // from ComingAndGoingDriver.cpp) on the program folder SKARVO_HOME
    // names, killed where SKARVO_CRASH_AT says; false when it ended any
    // other way.
    static bool RunUntilKilledAt(const QString& driver, const char* point);

private:
    static bool Heard(int device, int cycle);
};
