#pragma once

#include <QString>

// Status codes of the status bar; each is also the index of its image.
enum TStatusCode {
    scDisconnected = 0,
    scNoData = 1,
    scWorking = 2,
    // The rotator under mouse control: turning to a position, standing,
    // turning left, turning right.
    scRotatorToPosition = 3,
    scRotatorStanding = 4,
    scRotatorLeft = 5,
    scRotatorRight = 6,
};
inline constexpr int kStatusCodeCount = 7;

// The state of one worker as its status panel shows it.
struct TStatusPair
{
    int Code = scDisconnected;
    QString Text;
    // The whole story when the short text cannot tell it (tooltip, screen readers).
    QString Detail {};

    bool operator==(const TStatusPair&) const = default;
};
