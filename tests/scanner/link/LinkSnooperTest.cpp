// Snooper runs against the simulator: the switch to the station view and the
// cycles too short to use.
#include "SimLinkTest.h"

#include "core/PreparedLine.h"

#include <QSet>

TEST_F(SimLinkTest, SnooperSwitchesToStationsOnceAndDeliversThem)
{
    StartSimulator("ap 00:0C:42:11:22:33 ssid=\"obec sever\" freq=5180 signal=-64 nf=-107\n"
                   "station 00:0C:42:AA:BB:01 ssid=\"obec sever\" freq=5180 signal=-71 nf=-107\n"
                   "station 00:0C:42:AA:BB:02 ssid=\"a rather long network name\" freq=2412 signal=-101 snr=9\n");
    Connect();
    FController->SetLogDataToFile(true);

    // No range chosen: reported, yet the run starts on the default scan list.
    ASSERT_TRUE(FController->StartSnoop("5ghz-a", "", true));
    bool rangeReported = false;
    for (const TError& error : Errors())
        rangeReported = rangeReported
            || (error.ShowError && error.ErrorType == mtError
                && error.ErrorString == "Rozsah frekvencí není správně zadán!");
    EXPECT_TRUE(rangeReported);

    ASSERT_TRUE(WaitForCycles(2));
    EXPECT_EQ(InputCount("/interface wireless snooper snoop wlan1"), 1);
    EXPECT_EQ(InputCount("s"), 1);
    // The networks view made no cycle: the first one already holds stations.
    const QStringList first = Cycles().front();
    ASSERT_EQ(first.size(), 3);
    QSet<QString> macs;
    for (const QString& line : first)
        macs.insert(DecodePreparedLine(line).Mac);
    EXPECT_EQ(macs, (QSet<QString> { "00:0C:42:11:22:33", "00:0C:42:AA:BB:01", "00:0C:42:AA:BB:02" }));

    const TPreparedLineFields far = DecodePreparedLine(first[2]);
    EXPECT_TRUE(far.Online);
    EXPECT_EQ(far.Attributes, "A");
    EXPECT_EQ(far.Freq, 2412);
    EXPECT_EQ(far.Ssid, "a rather long network name");
    EXPECT_EQ(far.RadioName, "");
    EXPECT_EQ(far.Level, -100);
    EXPECT_EQ(far.Noise, -1);
    EXPECT_EQ(far.SNR, 9);
    EXPECT_EQ(FController->ActualState(), msSnoop);

    const QByteArray text = TelnetLogText();
    EXPECT_TRUE(text.contains("Prepinam SNOOPER do station modu ..."));
    EXPECT_TRUE(text.contains("Parsuji data z Mikrotiku ..."));
    EXPECT_FALSE(text.contains("secret"));
}

TEST_F(SimLinkTest, SnooperCyclesOfOneLineMakeNoCallback)
{
    // The radio draws nothing but its footer: after the first screen (the
    // command's echo and the footer) every cycle is a single line.
    StartSimulator("station 00:0C:42:AA:BB:01 ssid=x freq=5180 signal=-71\nfault empty 0 100\n");
    Connect();
    FController->SetDoBandAndFreqControl(false);
    ASSERT_TRUE(FController->StartSnoop("5ghz-a", "", true));
    // The first screen brings the switch; a second of one-line screens follows.
    ASSERT_TRUE(WaitUntil([this] { return InputCount("s") == 1; }, 5000));
    Idle(1000);

    EXPECT_TRUE(Cycles().empty());
    EXPECT_EQ(InputCount("s"), 1);
    EXPECT_EQ(FController->ActualState(), msSnoop);
}
