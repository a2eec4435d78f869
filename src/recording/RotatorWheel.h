#pragma once

#include "core/RotatorJob.h"

// What one turn of the mouse wheel over the level gauge does to the rotator
// under mouse control.
enum class TRotatorCommand { None, TurnLeft, TurnRight, Stop };

struct TRotatorWheelStep
{
    TRotatorCommand Command = TRotatorCommand::None;
    // The job afterwards (unchanged for None).
    TRotatorJob Job = rjUnknown;
};

// Towards the user: standing starts turning left, turning right stops.
// Away from the user: standing starts turning right, turning left stops.
// Other jobs ignore the wheel.
TRotatorWheelStep RotatorWheelStep(TRotatorJob job, bool towardsUser);
