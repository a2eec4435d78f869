// Scan runs against the simulator: cycles, restarts of the display, stopping.
#include "SimLinkTest.h"

#include "core/PreparedLine.h"

#include <QMap>

namespace {

// Keys the decoded lines by MAC. QMap::insert replaces an existing key, so a duplicate MAC keeps
// its last line.
QMap<QString, TPreparedLineFields> ByMac(const QStringList& lines)
{
    QMap<QString, TPreparedLineFields> devices;
    for (const QString& line : lines) {
        const TPreparedLineFields fields = DecodePreparedLine(line);
        devices.insert(fields.Mac, fields);
    }
    return devices;
}

// The MAC ends in two lowercase hex digits and the ssid number is decimal; for example, i = 10
// gives "00:0C:42:00:00:0a ssid=net10".
QString ManyAccessPoints(int count)
{
    QString lines;
    for (int i = 0; i < count; ++i)
        lines += QStringLiteral("ap 00:0C:42:00:00:%1 ssid=net%2 freq=5180 signal=-70\n")
                     .arg(i, 2, 16, QChar('0'))
                     .arg(i);
    return lines;
}

} // namespace

TEST_F(SimLinkTest, ScanCyclesCarryTheScenarioDevices)
{
    StartSimulator("ap 00:0C:42:11:22:33 ssid=\"net one\" name=\"ap north\" freq=5180 flags=PR signal=-64 nf=-107\n"
                   "ap 00:0C:42:44:55:66 ssid=far name=weak freq=5500 channel=5500/20/an signal=-101 nf=-110\n"
                   "ap 00:0C:42:77:88:99 ssid=gone freq=2412 flags=P signal=-80 nf=-96 to=0.5\n"
                   "station 00:0C:42:AA:BB:CC ssid=net1 freq=5180 signal=-70\n");
    Connect();
    FController->SetDoBandAndFreqControl(false);
    ASSERT_TRUE(FController->StartScan("5ghz-a", "5180-5320", true));
    // The wait ends on a cycle of three lines whose third line is offline. The station entry never
    // appears in a scan cycle, so the three lines are the three access points.
    ASSERT_TRUE(WaitUntil([this] { return Cycles().size() >= 2 && Cycles().back().size() == 3
                                       && !DecodePreparedLine(Cycles().back()[2]).Online; },
                          5000));
    // Nothing was checked, so nothing but the scan command was sent.
    EXPECT_EQ(Input().mid(8), QStringList { "/interface wireless scan wlan1" });
    const QStringList last = Cycles().back();
    EXPECT_TRUE(last[0].startsWith("[||]||"));
    const auto devices = ByMac(last);
    ASSERT_EQ(devices.size(), 3);

    const TPreparedLineFields north = devices.value("00:0C:42:11:22:33");
    EXPECT_TRUE(north.Online);
    EXPECT_EQ(north.Attributes, "AP R");
    EXPECT_EQ(north.Ssid, "net one");
    EXPECT_EQ(north.RadioName, "ap north");
    EXPECT_EQ(north.Freq, 5180);
    EXPECT_EQ(north.Level, -64);
    EXPECT_EQ(north.Noise, -107);
    // The SNR is the level minus the noise: -64 - (-107) = 43.
    EXPECT_EQ(north.SNR, 43);

    // The radio shows -101 cut to "-10"; the parser restores the lost digit.
    const TPreparedLineFields weak = devices.value("00:0C:42:44:55:66");
    EXPECT_EQ(weak.Level, -100);
    EXPECT_EQ(weak.Freq, 5500);
    EXPECT_EQ(weak.RadioName, "weak");

    // Out of reach, still listed by the radio, no longer active.
    const TPreparedLineFields gone = devices.value("00:0C:42:77:88:99");
    EXPECT_FALSE(gone.Online);
    EXPECT_EQ(gone.Attributes, "P");
}

TEST_F(SimLinkTest, StopQuitsTheDisplayOnceAndSendsNothingWhenConnected)
{
    StartSimulator("ap 00:0C:42:11:22:33 ssid=net1 freq=5180 signal=-64\n");
    Connect();
    FController->SetDoBandAndFreqControl(false);
    ASSERT_TRUE(FController->StartScan("5ghz-a", "", true));
    ASSERT_TRUE(WaitForCycles(1));

    // Stop sends "q" to leave the display, and the state is already msConnected when the call
    // returns.
    FController->Stop();
    EXPECT_EQ(FController->ActualState(), msConnected);
    ASSERT_TRUE(WaitUntil([this] { return InputCount("q") == 1; }, 2000));
    const qsizetype sent = Input().size();

    // A second Stop while connected must send nothing; the input count is checked again after 400
    // ms of idling.
    FController->Stop();
    Idle(400);
    EXPECT_EQ(Input().size(), sent);
    EXPECT_EQ(FController->ActualState(), msConnected);
}

// rescanCount is handed to the controller; restarts says whether the display is expected to
// restart.
struct RescanCase
{
    int32_t rescanCount;
    bool restarts;
};

class RescanTest : public SimLinkTest, public ::testing::WithParamInterface<RescanCase>
{
};

// Every cycle holds 17 lines, so a count of 17 is reached in each cycle. Each restart adds a "q"
// and a new scan command, giving at least three starts within four cycles. With -1 the scan
// command is sent only once.
TEST_P(RescanTest, DisplayRestartsWhenACycleReachesRescanCount)
{
    StartSimulator(ManyAccessPoints(17));
    Connect();
    FController->SetDoBandAndFreqControl(false);
    FController->SetRescanCount(GetParam().rescanCount);
    ASSERT_TRUE(FController->StartScan("5ghz-a", "", true));
    ASSERT_TRUE(WaitForCycles(4));

    const qsizetype starts = InputCount("/interface wireless scan wlan1");
    if (GetParam().restarts) {
        EXPECT_GE(starts, 3);
        EXPECT_GE(InputCount("q"), 2);
    } else {
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(InputCount("q"), 0);
    }
    // Restarted or not, each cycle carries all 17 devices, so a restart loses no lines.
    for (const QStringList& cycle : Cycles())
        EXPECT_EQ(cycle.size(), 17);
    EXPECT_EQ(FController->ActualState(), msScan);
}

INSTANTIATE_TEST_SUITE_P(Link, RescanTest, ::testing::Values(RescanCase { 17, true }, RescanCase { -1, false }));
