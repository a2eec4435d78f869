#pragma once

// What the antenna rotator is doing, as the rotator driver and the mouse
// control of the main window see it.
enum TRotatorJob {
    rjUnknown = 0,
    rjIdle = 1,
    rjActionInProgress = 2,
    rjRotationToLeft = 3,
    rjRotationToRight = 4,
    rjStop = 5,
    rjRotationToPosition = 6,
};
