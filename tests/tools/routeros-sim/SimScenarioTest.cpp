/*
 * Tests the scenario parser of the RouterOS simulator in three ways. First, settings, devices and
 * faults are read from one sample. Second, each kind of bad line must produce its exact error
 * text. Third, every scenario file shipped in the source tree must load with at least one device.
 * Parse errors are std::runtime_error with the 1-based line number in the message.
 */
#include "SimScenario.h"

#include <QDir>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(SimScenario, ReadsSettingsDevicesAndFaults)
{
    // The sample mixes a comment line, a CR LF ending, quoted values with a space or empty, a
    // lower-case MAC and two signal values.
    const SimScenario scenario = SimScenario::Parse(
        "# comment\n"
        "identity Vysilac\r\n"
        "password \"tajne heslo\"\n"
        "bands 5ghz-a 5ghz-a/n\n"
        "frequencies 5150-5350\n"
        "layout band\n"
        "refresh 250\n"
        "ap 00:0c:42:11:22:33 ssid=\"net one\" name=\"\" freq=5500 flags=PR signal=-60,-62 nf=-100 from=2 to=9.5\n"
        "station 00:0C:42:AA:BB:CC ssid=x snr=20\n"
        "fault drop 30\n"
        "fault longline 4 500\n"
        "fault empty 5 7\n");
    EXPECT_EQ(scenario.Identity, "Vysilac");
    EXPECT_EQ(scenario.Password, "tajne heslo");
    // No login line is given, so Login stays "admin".
    EXPECT_EQ(scenario.Login, "admin");
    EXPECT_EQ(scenario.Bands, (QStringList { "5ghz-a", "5ghz-a/n" }));
    EXPECT_EQ(scenario.Frequencies, (std::vector<std::pair<int, int>> { { 5150, 5350 } }));
    EXPECT_EQ(scenario.Layout, SimLayout::Band);
    EXPECT_EQ(scenario.RefreshMs, 250);

    ASSERT_EQ(scenario.Devices.size(), 2u);
    const SimDevice& ap = scenario.Devices[0];
    EXPECT_TRUE(ap.AccessPoint);
    // The lower-case MAC from the sample comes back in upper case.
    EXPECT_EQ(ap.Mac, "00:0C:42:11:22:33");
    EXPECT_EQ(ap.Ssid, "net one");
    EXPECT_EQ(ap.RadioName, "");
    EXPECT_EQ(ap.ChannelText(), "5500/20-Ce/an");
    // With from=2 and to=9.5, the device is heard at 2 but not at 1.9 or at 9.5.
    EXPECT_FALSE(ap.HeardAt(1.9));
    EXPECT_TRUE(ap.HeardAt(2));
    EXPECT_FALSE(ap.HeardAt(9.5));
    // With signal=-60,-62, time 2.5 gives -60 and 3.1 gives -62; the SNR at 3.1 is 38, which is
    // -62 less nf=-100.
    EXPECT_EQ(ap.SignalAt(2.5), -60);
    EXPECT_EQ(ap.SignalAt(3.1), -62);
    EXPECT_EQ(ap.SnrAt(3.1), 38);
    EXPECT_FALSE(scenario.Devices[1].AccessPoint);
    // A station given only snr=20 reports 20 already at time 0.
    EXPECT_EQ(scenario.Devices[1].SnrAt(0), 20);

    // Faults keep file order; the third, "empty 5 7", ends at 7.
    ASSERT_EQ(scenario.Faults.size(), 3u);
    EXPECT_EQ(scenario.Faults[0].Kind, SimFaultKind::Drop);
    EXPECT_EQ(scenario.Faults[1].Length, 500);
    EXPECT_EQ(scenario.Faults[2].Until, 7);
}

TEST(SimScenario, ErrorsNameTheirLine)
{
    // Each bad line must be refused with exactly this text; the second case shows that the count
    // includes the empty first line.
    const struct
    {
        const char* text;
        const char* message;
    } cases[] = {
        { "ap 00:0C:42\n", "scenario line 1: ap needs a MAC address" },
        { "\nap 00:0C:42:11:22:33 ssid=\"open\n", "scenario line 2: unclosed quote" },
        { "ap 00:0C:42:11:22:33 colour=red\n", "scenario line 1: unknown device key: colour" },
        { "ap 00:0C:42:11:22:33 signal=-60,x\n", "scenario line 1: not a whole number: x" },
        { "fault melt 3\n", "scenario line 1: unknown fault: melt" },
        { "fault empty 3\n", "scenario line 1: fault takes 3 value(s)" },
        { "fault drop -1\n", "scenario line 1: not a time in seconds: -1" },
        { "layout diagonal\n", "scenario line 1: unknown setting: layout diagonal" },
        { "echo-password maybe\n", "scenario line 1: expected yes or no: maybe" },
        { "frequencies 5150\n", "scenario line 1: expected LOW-HIGH: 5150" },
        { "ap 00:0C:42:11:22:33 lat=50.1\n", "scenario line 1: lat and lon go together" },
        { "ap 00:0C:42:11:22:33 lat=91 lon=14\n", "scenario line 1: not a number from -90 to 90: 91" },
    };
    // Any case that parses without throwing is a failure.
    for (const auto& c : cases) {
        try {
            SimScenario::Parse(QString::fromUtf8(c.text));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(SimScenario, ShippedScenariosLoad)
{
    // Needs SKARVO_SOURCE_DIR; only *.txt files are checked, and an empty folder fails the test.
    const QDir folder(qEnvironmentVariable("SKARVO_SOURCE_DIR") + "/tools/routeros-sim/scenarios");
    const QStringList files = folder.entryList({ "*.txt" });
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files)
        EXPECT_FALSE(SimScenario::LoadFile(folder.filePath(file)).Devices.empty()) << file.toStdString();
}
