/*
 * Tests how `TRotator` drives a simulated rotator over a pseudo-terminal, judged by the command
 * log the simulator keeps. `Play` builds a fresh simulator with given end stops and speed,
 * connects the rotator and waits for its first position. The tests then request turns and read the
 * log back through `Commands`. In that log every turn must be preceded by `HS`, polled with `HW`
 * while moving, and ended by `HS` followed by another `HW`. Further checks cover stalls at end
 * stops, a stray reply, a silent rotator and a hang-up.
 */
#include "PublishedValues.h"
#include "TInstrumentSim.h"
#include "instruments/TRotator.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace {

// The commands the simulated rotator received, in order.
QByteArrayList Commands(const TInstrumentSim& sim)
{
    // Copies only the command half of each exchange, so ordering checks work on plain strings.
    QByteArrayList commands;
    for (const TRotatorExchange& exchange : sim.RotatorExchanges())
        commands.append(exchange.Command);
    return commands;
}

// How many times `command` occurs in commands[from, to).
qsizetype CountBetween(const QByteArrayList& commands, const QByteArray& command, qsizetype from, qsizetype to)
{
    // `from` and `to` must lie within the list, with `from` not after `to`.
    return std::count(commands.begin() + from, commands.begin() + to, command);
}

class RotatorTest : public ::testing::Test
{
protected:
    // The option struct takes position, speed, min and max in that order, unlike this parameter
    // list. Each call replaces any earlier simulator.
    void Play(double position, double min = 0, double max = 360, double speed = 40)
    {
        TInstrumentSimOptions options;
        options.Gps = false;
        options.Compass = false;
        options.RotatorOptions = TRotatorSimOptions { position, speed, min, max };
        options.TimeScale = 5;
        sim_ = std::make_unique<TInstrumentSim>(options);
        // A timeout during a turn stops it, so the full timeout keeps slow machines in step.
        rotator_.OpenComPort(sim_->PortPath(TSimInstrument::Rotator), TComThread::kComTimeOut, 9600, 8, sbOne,
            QLatin1Char('N'), false, false);
        ASSERT_TRUE(rotator_.Connected());
        rotator_.Start();
        // The cast truncates toward zero, so only whole start positions can be matched exactly.
        ASSERT_TRUE(WaitUntil([&] { return rotator_.Position() == static_cast<int32_t>(position); }));
    }

    // Waits for a requested movement to begin and to end.
    bool WaitForMovement()
    {
        // `Working` must first turn true; otherwise a check for not working could pass before the
        // turn had even begun.
        return WaitUntil([this] { return rotator_.Working(); }) && WaitUntil([this] { return !rotator_.Working(); });
    }

    // Waits until the rotator has received the "HS" that ends the turn begun
    // by turnCommand, and the "HW" after it.
    bool WaitForStopAfter(const QByteArray& turnCommand)
    {
        // Finds the first turn command, then the first `HS` after it, and needs at least one
        // command after that `HS`. Whether that command is `HW` is left to each test.
        return WaitUntil([&] {
            const QByteArrayList commands = Commands(*sim_);
            const qsizetype turn = commands.indexOf(turnCommand);
            const qsizetype stop = turn < 0 ? -1 : commands.indexOf("HS", turn);
            return stop >= 0 && commands.size() > stop + 1;
        });
    }

    std::unique_ptr<TInstrumentSim> sim_;
    TRotator rotator_;
};

TEST_F(RotatorTest, ATurnToAPositionEndsWithPA)
{
    Play(0);
    rotator_.RotationToPosition(90);
    ASSERT_TRUE(WaitForMovement());
    ASSERT_TRUE(WaitForStopAfter("HA90"));
    ASSERT_TRUE(WaitUntil([this] { return rotator_.Position() == 90; }));

    const QByteArrayList commands = Commands(*sim_);
    const qsizetype turn = commands.indexOf("HA90");
    // An index of at least 1 leaves room for the `HS` that must come before the turn.
    ASSERT_GE(turn, 1);
    EXPECT_EQ(commands.at(turn - 1), "HS");
    const qsizetype stop = commands.indexOf("HS", turn);
    // At least one position request must lie between the turn and its stop.
    ASSERT_GT(stop, turn + 1);
    // Nothing but position requests while turning, and far fewer than a stall takes.
    EXPECT_EQ(CountBetween(commands, "HW", turn + 1, stop), stop - turn - 1);
    // The stalled turn to a position below expects 60 replies, so staying under 60 shows the turn
    // ended on arrival, not by stall detection.
    EXPECT_LT(stop - turn - 1, 60);
    EXPECT_EQ(commands.value(stop + 1), "HW");
    EXPECT_DOUBLE_EQ(sim_->RotatorPosition(), 90);
}

TEST_F(RotatorTest, TurnsByHandUntilStopped)
{
    Play(10);
    rotator_.RotationToRight();
    ASSERT_TRUE(WaitUntil([this] { return rotator_.Position() > 60; }));
    EXPECT_TRUE(rotator_.Working());
    rotator_.StopRotation();
    ASSERT_TRUE(WaitUntil([this] { return !rotator_.Working(); }));
    ASSERT_TRUE(WaitForStopAfter("HR"));

    const QByteArrayList commands = Commands(*sim_);
    const qsizetype turn = commands.indexOf("HR");
    ASSERT_GE(turn, 1);
    EXPECT_EQ(commands.at(turn - 1), "HS");
    // The first command after a hand turn is a position request.
    EXPECT_EQ(commands.value(turn + 1), "HW");
    const qsizetype stop = commands.indexOf("HS", turn);
    ASSERT_GT(stop, turn);
    EXPECT_EQ(commands.value(stop + 1), "HW");
    const double stoppedAt = sim_->RotatorPosition();
    EXPECT_GT(stoppedAt, 60);
    // Rounds the simulator's position to the one decimal the test expects in a reply. For example,
    // 63.46 becomes 63.5, and `nearbyint` under the default round-to-nearest mode gives 64, with
    // ties going to the even neighbour.
    const double reported = QByteArray::number(stoppedAt, 'f', 1).toDouble();
    EXPECT_TRUE(WaitUntil([&] { return rotator_.Position() == static_cast<int32_t>(std::nearbyint(reported)); }));
}

struct StallCase
{
    const char* name;
    double start;
    double max;
    int target; // -1: turn left by hand
    // The number of `HW` requests expected between the turn command and its `HS`.
    int32_t replies;
};

class RotatorStallTest : public RotatorTest, public ::testing::WithParamInterface<StallCase> { };

// At an end stop every reply repeats the position; the turn ends after the
// stall count of replies, not one earlier.
TEST_P(RotatorStallTest, AStalledTurnIsStopped)
{
    const StallCase& c = GetParam();
    // Only the upper end stop varies, and the lower one stays 0. "left" starts at 0 and turns left
    // into it. "position" starts at 180 with max 180 and asks for 270.
    Play(c.start, 0, c.max);
    if (c.target < 0)
        rotator_.RotationToLeft();
    else
        rotator_.RotationToPosition(c.target);
    ASSERT_TRUE(WaitForMovement());
    // For example, target 270 gives `HA270`.
    const QByteArray turnCommand = c.target < 0 ? QByteArray("HL") : "HA" + QByteArray::number(c.target);
    ASSERT_TRUE(WaitForStopAfter(turnCommand));

    const QByteArrayList commands = Commands(*sim_);
    const qsizetype turn = commands.indexOf(turnCommand);
    ASSERT_GE(turn, 0);
    const qsizetype stop = commands.indexOf("HS", turn);
    ASSERT_GT(stop, turn);
    EXPECT_EQ(CountBetween(commands, "HW", turn + 1, stop), c.replies);
    // Stuck at an end stop, the simulated rotator never moves from its start.
    EXPECT_DOUBLE_EQ(sim_->RotatorPosition(), c.start);
}

// The `name` field becomes the parameter's test name.
INSTANTIATE_TEST_SUITE_P(EndStops, RotatorStallTest,
    ::testing::Values(StallCase { "left", 0, 360, -1, 30 },
        StallCase { "position", 180, 180, 270, 60 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RotatorTest, AFourCharacterReplyStopsATurnToAPosition)
{
    // A speed of 1 keeps the turn to 300 running long enough for the stray reply to arrive
    // mid-turn.
    Play(0, 0, 360, 1);
    rotator_.RotationToPosition(300);
    ASSERT_TRUE(WaitUntil([this] { return rotator_.Working(); }));
    sim_->SendLine(TSimInstrument::Rotator, "ABCD");
    ASSERT_TRUE(WaitUntil([this] { return !rotator_.Working(); }));
    ASSERT_TRUE(WaitForStopAfter("HA300"));

    const QByteArrayList commands = Commands(*sim_);
    const qsizetype turn = commands.indexOf("HA300");
    const qsizetype stop = commands.indexOf("HS", turn);
    ASSERT_GT(stop, turn);
    // Fewer than the 60 replies of a stall show that the reply, not stall detection, ended the
    // turn.
    EXPECT_LT(CountBetween(commands, "HW", turn + 1, stop), 60);
    EXPECT_LT(sim_->RotatorPosition(), 300);
}

TEST_F(RotatorTest, ThePositionReadsUnknownAfterAStopUntilTheNextReport)
{
    Play(42);
    PublishedValues<int32_t> published(rotator_, [this] { return rotator_.Position(); });
    sim_->SetRotatorSilent(true);
    const size_t mark = published.Mark();
    rotator_.StopRotation();
    // Handled passes after the stop without a report: the position stays unknown.
    const auto timeout = [](const auto& entry) { return entry.Line.size() != 5; };
    ASSERT_TRUE(published.WaitFor(timeout, mark));
    ASSERT_TRUE(published.WaitFor(timeout, published.Mark()));
    EXPECT_EQ(rotator_.Position(), TRotator::kUnknownPosition);
    EXPECT_TRUE(Commands(*sim_).contains("HS"));

    sim_->SetRotatorSilent(false);
    // Once the simulator answers again, the next report brings the position back to 42.
    EXPECT_TRUE(WaitUntil([this] { return rotator_.Position() == 42; }));
}

TEST_F(RotatorTest, APortErrorForgetsThePositionAndStopsFirstAfterReconnecting)
{
    Play(42);
    sim_->HangUp(TSimInstrument::Rotator);
    ASSERT_TRUE(WaitUntil([this] { return !rotator_.Connected(); }));
    EXPECT_EQ(rotator_.Position(), TRotator::kUnknownPosition);
    EXPECT_FALSE(rotator_.Working());

    // Default options otherwise, so only the rotator runs on the new simulator.
    TInstrumentSimOptions options;
    options.Gps = false;
    options.Compass = false;
    TInstrumentSim next(options);
    rotator_.OpenComPort(next.PortPath(TSimInstrument::Rotator), TComThread::kComTimeOut, 9600, 8, sbOne,
        QLatin1Char('N'), false, false);
    ASSERT_TRUE(WaitUntil([&] { return !next.RotatorExchanges().isEmpty(); }));
    // After reconnecting, the very first command must be a stop.
    EXPECT_EQ(next.RotatorExchanges().first().Command, "HS");
}

} // namespace
