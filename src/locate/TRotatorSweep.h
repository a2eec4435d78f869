#pragma once

#include "core/DeviceRecords.h"

#include <functional>
#include <optional>
#include <vector>

// What the sweep asks of the rotator driver (its jobs and stall handling stay
// the driver's own).
struct TSweepRotator
{
    std::function<void(int)> TurnTo;
    std::function<int()> Position;
    std::function<bool()> Working;
};

// The level heard at one step of a sweep, with the azimuth the observation carried.
struct TSweepPoint
{
    int RotatorPosition = 0;
    int Azimut = kNoAzimuth;
    int Level = 0;
    bool Heard = false;
};

// One turn of the antenna through 360 degrees in steps while the radio
// scans: at each step the best level of the device over a few scan cycles,
// then back to the step that heard it best, so that the next observation,
// stored like any other, carries the best bearing. Driven by the scan
// cycles (TakeCycle); UI thread only.
class TRotatorSweep
{
public:
    enum class TState { Idle, Turning, Listening, ReturningToBest, Done, Failed };
    enum class TFailure { None, RotatorStuck, NotHeard, NoAzimuth, Stopped };

    static constexpr int kStepDegrees = 30;
    static constexpr int kListenCycles = 2;
    // Cycles a turn may take before the rotator counts as stuck.
    static constexpr int kTurnCycles = 60;

    explicit TRotatorSweep(TSweepRotator rotator);

    void Start();
    void Stop();
    // After each scan cycle: the device's observation of this cycle, when it
    // was heard.
    void TakeCycle(const std::optional<TRlanRecord>& observation);

    TState State() const { return FState; }
    TFailure Failure() const { return FFailure; }
    bool Running() const;
    // One point per step done so far, in turning order.
    const std::vector<TSweepPoint>& Points() const { return FPoints; }
    // The step heard best; nothing before any step was heard.
    std::optional<TSweepPoint> Best() const;

private:
    void TurnTo(int position);
    bool Arrived() const;
    void Fail(TFailure failure);

    TSweepRotator FRotator;
    TState FState = TState::Idle;
    TFailure FFailure = TFailure::None;
    std::vector<TSweepPoint> FPoints;
    int FTarget = 0;
    int FCycles = 0;
    bool FAtBest = false;
};
