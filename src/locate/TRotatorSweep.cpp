/*
 * A state machine that advances once per scan cycle through TakeCycle and steps a rotator through
 * 12 positions 30 degrees apart. Turning waits for arrival, then Listening keeps the step's best
 * level over kListenCycles cycles. After the last step, ReturningToBest turns to the strongest
 * step and waits one more cycle before Done. Stop and every failure end in Failed, with the reason
 * in Failure. Start clears the points of any earlier sweep.
 */
#include "locate/TRotatorSweep.h"

#include "locate/BearingObservation.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kSteps = 360 / TRotatorSweep::kStepDegrees;
// A report this close to the target counts as there.
constexpr int kArrivalTolerance = 2;

} // namespace

TRotatorSweep::TRotatorSweep(TSweepRotator rotator)
    : FRotator(std::move(rotator))
{
}

bool TRotatorSweep::Running() const
{
    // Idle, Done and Failed count as not running, so Stop does nothing in them.
    return FState == TState::Turning || FState == TState::Listening || FState == TState::ReturningToBest;
}

void TRotatorSweep::Start()
{
    FPoints.clear();
    FFailure = TFailure::None;
    FAtBest = false;
    FState = TState::Turning;
    TurnTo(0);
}

void TRotatorSweep::Stop()
{
    if (Running())
        Fail(TFailure::Stopped);
}

std::optional<TSweepPoint> TRotatorSweep::Best() const
{
    std::optional<TSweepPoint> best;
    for (const TSweepPoint& point : FPoints)
        if (point.Heard && (!best || point.Level > best->Level))
            best = point;
    return best;
}

void TRotatorSweep::TurnTo(int position)
{
    FTarget = position;
    FCycles = 0;
    FRotator.TurnTo(position);
}

bool TRotatorSweep::Arrived() const
{
    // Arrival needs an idle driver and a reported position within 2 of the target; for target 90,
    // a report of 88 counts.
    return !FRotator.Working() && std::abs(FRotator.Position() - FTarget) <= kArrivalTolerance;
}

void TRotatorSweep::Fail(TFailure failure)
{
    FFailure = failure;
    FState = TState::Failed;
}

void TRotatorSweep::TakeCycle(const std::optional<TRlanRecord>& observation)
{
    ++FCycles;
    switch (FState) {
    case TState::Turning:
    case TState::ReturningToBest:
        if (!Arrived()) {
            // More than 60 cycles since the last TurnTo without arriving fails the sweep as stuck.
            if (FCycles > kTurnCycles)
                Fail(TFailure::RotatorStuck);
            return;
        }
        FCycles = 0;
        if (FState == TState::ReturningToBest) {
            // The next cycle's observation is taken pointing the best way.
            if (FAtBest)
                FState = TState::Done;
            FAtBest = true;
            return;
        }
        FState = TState::Listening;
        // A new point starts unheard, at the target position rather than the reported one.
        FPoints.push_back({ FTarget, kNoAzimuth, 0, false });
        return;
    case TState::Listening: {
        // Listening is entered only right after a point is pushed, so back() has an element.
        TSweepPoint& point = FPoints.back();
        // The first heard observation is taken at any level and later ones only when stronger; its
        // azimuth is taken with it.
        if (observation && (!point.Heard || observation->Level > point.Level)) {
            point.Heard = true;
            point.Level = observation->Level;
            point.Azimut = observation->Azimut;
        }
        // Arrival reset FCycles to 0, so the two cycles after arrival both feed the point before
        // the sweep moves on.
        if (FCycles < kListenCycles)
            return;
        // Targets run 0, 30, …, 330; the twelfth point ends the turn.
        if (static_cast<int>(FPoints.size()) < kSteps) {
            FState = TState::Turning;
            TurnTo(FTarget + kStepDegrees);
            return;
        }
        const std::optional<TSweepPoint> best = Best();
        // A best step whose azimuth carries no bearing fails too, because the return turn could
        // not yield a bearing.
        if (!best)
            Fail(TFailure::NotHeard);
        else if (!HasBearing(best->Azimut))
            Fail(TFailure::NoAzimuth);
        else {
            FState = TState::ReturningToBest;
            TurnTo(best->RotatorPosition);
        }
        return;
    }
    case TState::Idle:
    case TState::Done:
    case TState::Failed:
        return;
    }
}
