#pragma once

#include <optional>

// Tells when a periodic transmission is due as simulated time moves on.
// A long jump gives one transmission (the latest due), not a burst.
class TPeriodicTicker
{
public:
    explicit TPeriodicTicker(double periodSeconds);

    // Moves time on; the simulated time of the transmission due now, if any.
    std::optional<double> Advance(double seconds);

private:
    double FPeriod;
    double FElapsed = 0;
    double FNextDue = 0;
};
