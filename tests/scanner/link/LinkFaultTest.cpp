// A radio that drops the line, stops drawing, or draws rubbish.
#include "SimLinkTest.h"

#include "core/PreparedLine.h"

// Runs once for each fault line appended to the scenario: a dropped connection and a stalled one.
class BrokenLinkTest : public SimLinkTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(BrokenLinkTest, EndsDisconnected)
{
    StartSimulator(QStringLiteral("ap 00:0C:42:11:22:33 ssid=net1 freq=5180 signal=-64\n") + GetParam());
    Connect();
    FController->SetDoBandAndFreqControl(false);
    ASSERT_TRUE(FController->StartScan("5ghz-a", "", true));
    ASSERT_TRUE(WaitForCycles(1));

    // A stall needs the full five seconds of the receive timeout.
    EXPECT_TRUE(WaitUntil([this] { return FController->ActualState() == msDisconnected; }, 12000));
    // The prepared list must be empty once the link is lost, so devices from the earlier cycle do
    // not remain.
    EXPECT_TRUE(FController->PreparedRlanList().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Link, BrokenLinkTest, ::testing::Values("fault drop 1\n", "fault stall 1\n"));

// Garbage and lines of 300000 and 50000 characters are injected at four points in the scenario.
TEST_F(SimLinkTest, GarbageAndOverlongLinesLeaveTheRunGoing)
{
    StartSimulator("ap 00:0C:42:11:22:33 ssid=net1 freq=5180 signal=-64\n"
                   "ap 00:0C:42:44:55:66 ssid=net2 freq=5220 signal=-70\n"
                   "fault garbage 0.3\nfault longline 0.7 300000\nfault garbage 1.1\nfault longline 1.5 50000\n");
    Connect();
    FController->SetDoBandAndFreqControl(false);
    // A rescan count of -1 keeps the display from restarting, so the cycles after the faults come
    // from the same display.
    FController->SetRescanCount(-1);
    ASSERT_TRUE(FController->StartScan("5ghz-a", "", true));

    // Waiting two seconds before taking the count lets the faults go by first; the two cycles
    // awaited afterwards then show the run kept going.
    Idle(2000);
    const size_t before = Cycles().size();
    ASSERT_TRUE(WaitForCycles(before + 2));
    EXPECT_EQ(FController->ActualState(), msScan);
    const QStringList last = Cycles().back();
    ASSERT_EQ(last.size(), 2);
    EXPECT_EQ(DecodePreparedLine(last[0]).Mac, "00:0C:42:11:22:33");
    EXPECT_EQ(DecodePreparedLine(last[1]).Mac, "00:0C:42:44:55:66");
    // Notes of other types are allowed; only an mtError entry fails the test.
    for (const TError& error : Errors())
        EXPECT_NE(error.ErrorType, mtError) << error.ErrorString.toStdString();
}
