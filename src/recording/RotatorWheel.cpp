/*
 * Maps the rotator's current job and the wheel's direction to a command and the job that follows.
 */
#include "RotatorWheel.h"

TRotatorWheelStep RotatorWheelStep(TRotatorJob job, bool towardsUser)
{
    const bool standing = job == rjUnknown || job == rjIdle;
    if (standing)
        return towardsUser ? TRotatorWheelStep { TRotatorCommand::TurnLeft, rjRotationToLeft }
                           : TRotatorWheelStep { TRotatorCommand::TurnRight, rjRotationToRight };
    // Towards the user, only a right turn is stopped, so rjRotationToLeft with towardsUser gives
    // None and keeps its job.
    const TRotatorJob stoppedBy = towardsUser ? rjRotationToRight : rjRotationToLeft;
    if (job == stoppedBy)
        return { TRotatorCommand::Stop, rjIdle };
    return { TRotatorCommand::None, job };
}
