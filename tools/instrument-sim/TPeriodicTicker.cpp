/*
 * Adds up simulated time and reports the latest multiple of the period once it is reached: with
 * period 1, elapsed 3.7 gives 3, then nothing until 4.
 */
#include "TPeriodicTicker.h"

#include <cmath>

TPeriodicTicker::TPeriodicTicker(double periodSeconds)
    : FPeriod(periodSeconds)
{
}

std::optional<double> TPeriodicTicker::Advance(double seconds)
{
    FElapsed += seconds;
    if (FElapsed < FNextDue)
        return std::nullopt;
    const double due = std::floor(FElapsed / FPeriod) * FPeriod;
    FNextDue = due + FPeriod;
    return due;
}
