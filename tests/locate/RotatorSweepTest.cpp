/*
 * Tests drive TRotatorSweep with a fake rotator: Start, then one TakeCycle per cycle while
 * Running, then State, Points, Best and Failure are checked. The fake records each target it is
 * sent and, unless stuck, is there at once. Heard builds each record from the fake's current
 * position, so the points show where the sweep actually turned.
 */
#include "locate/TRotatorSweep.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A rotator that arrives at once (or never, when stuck), on a car heading 10 degrees.
struct TFakeRotator
{
    // Starts at 200, which is neither the first step nor the best position.
    int Position = 200;
    bool Stuck = false;
    // Every target sent to the turn callback, in order, including those a stuck rotator never
    // reaches.
    std::vector<int> Turns;

    TSweepRotator Control()
    {
        // The callbacks capture this, so the fake must outlive any sweep built from them.
        return { [this](int target) {
                    Turns.push_back(target);
                    if (!Stuck)
                        Position = target;
                },
            [this] { return Position; }, [] { return false; } };
    }
};

// The device as heard with the antenna at the rotator's position: strongest
// pointing at 120 (azimuth 130).
std::optional<TRlanRecord> Heard(const TFakeRotator& rotator, bool withAzimuth = true)
{
    TRlanRecord record;
    // Adding the car's heading of 10 turns a rotator position into an azimuth: 120 gives 130, 355
    // gives 5.
    record.Azimut = withAzimuth ? (rotator.Position + 10) % 360 : kNoAzimuth;
    // Integer division drops the level by 1 dB for each full 10 degrees away from 120: 90 and 150
    // give -63, and 0 gives -72.
    record.Level = -60 - std::abs(rotator.Position - 120) / 10;
    return record;
}

} // namespace

TEST(RotatorSweep, TurnsRoundListensAndPointsTheBestWay)
{
    TFakeRotator rotator;
    TRotatorSweep sweep(rotator.Control());
    sweep.Start();
    // The cycle cap ends the loop even if the sweep never finishes, so the assertion below fails
    // instead of the test hanging.
    for (int cycle = 0; cycle < 100 && sweep.Running(); ++cycle)
        sweep.TakeCycle(Heard(rotator));
    ASSERT_EQ(sweep.State(), TRotatorSweep::TState::Done);
    ASSERT_EQ(sweep.Points().size(), 12u);
    for (size_t step = 0; step < 12; ++step)
        EXPECT_EQ(sweep.Points()[step].RotatorPosition, static_cast<int>(step) * 30);
    const std::optional<TSweepPoint> best = sweep.Best();
    ASSERT_TRUE(best);
    EXPECT_EQ(best->RotatorPosition, 120);
    EXPECT_EQ(best->Azimut, 130);
    EXPECT_EQ(best->Level, -60);
    // Twelve steps from 0, then back to the best one, where it stays.
    ASSERT_EQ(rotator.Turns.size(), 13u);
    EXPECT_EQ(rotator.Turns.back(), 120);
    EXPECT_EQ(rotator.Position, 120);
}

TEST(RotatorSweep, EndsWithTheReasonWhenItCannotFinish)
{
    struct TCase
    {
        const char* name;
        bool stuck;
        bool heard;
        bool withAzimuth;
        bool stop;
        TRotatorSweep::TFailure failure;
    };
    for (const TCase& c : { TCase { "stuck", true, true, true, false, TRotatorSweep::TFailure::RotatorStuck },
             { "never heard", false, false, true, false, TRotatorSweep::TFailure::NotHeard },
             { "no azimuth", false, true, false, false, TRotatorSweep::TFailure::NoAzimuth },
             { "stopped", false, true, true, true, TRotatorSweep::TFailure::Stopped } }) {
        TFakeRotator rotator;
        rotator.Stuck = c.stuck;
        TRotatorSweep sweep(rotator.Control());
        sweep.Start();
        for (int cycle = 0; cycle < 200 && sweep.Running(); ++cycle) {
            // Stop comes before that cycle's TakeCycle, partway through the sweep.
            if (c.stop && cycle == 5)
                sweep.Stop();
            sweep.TakeCycle(c.heard ? Heard(rotator, c.withAzimuth) : std::nullopt);
        }
        EXPECT_EQ(sweep.State(), TRotatorSweep::TState::Failed) << c.name;
        EXPECT_EQ(sweep.Failure(), c.failure) << c.name;
    }
}
