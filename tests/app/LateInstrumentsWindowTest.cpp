#include "NmeaSentence.h"
#include "TMainWindowFixture.h"
#include "TStallProbe.h"
#include "app/widgets/TStatusBarPanels.h"
#include "measurement/ScanDeviceList.h"

#include <QElapsedTimer>

namespace {

// The live run against the simulators with a compass the test speaks for:
// every observation the window takes in, with the azimuth it was stamped
// with and whether the compass was still sending when it came.
class LateInstruments : public TMainWindowFixture
{
protected:
    struct TSeen
    {
        int Azimut;
        bool CompassSending;
    };

    void OpenWithQuietCompass()
    {
        TInstrumentSimOptions instruments = TAppTestRig::DefaultInstruments();
        instruments.CompassAutomatic = false;
        Open(TAppTestRig::kThreeAccessPoints, {}, instruments);
        QObject::connect(&FWindow->LiveTable(), &ScanDeviceList::DeviceMerged, [this](int index) {
            const TScanRlanDevice& device = FWindow->LiveTable().Device(index);
            if (device.RlanRecordsCounter > 0)
                FSeen.push_back(
                    { device.RlanRecords[device.RlanRecordsCounter - 1].Azimut, FCompassSending });
        });
    }

    // Heading lines ten times a second for the given time.
    void SendHeadings(const QByteArray& heading, int milliseconds)
    {
        FCompassSending = true;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            FRig->Instruments->SendLine(
                TSimInstrument::Compass, NmeaSentence("IIHDG," + heading + ",,,").trimmed());
            TAppTestRig::Idle(100);
        }
        FCompassSending = false;
    }

    QString CompassPanel() { return FWindow->StatusPanels().PanelText(TStatusBarPanels::spCompas); }

    std::vector<TSeen> FSeen;
    bool FCompassSending = false;
};

} // namespace

// The compass stops sending in the middle of a run: the observations keep
// its heading up to the limit (2 s), none after it carries the old one, and
// the status bar says the compass is late. The window stays responsive.
TEST_F(LateInstruments, ACompassThatStopsSendingGivesNoAzimuthAfterTheLimit)
{
    OpenWithQuietCompass();
    StartScan();
    SendHeadings("123.0", 3000);
    ASSERT_TRUE(CompassPanel().contains(QString::fromUtf8("123°"))) << CompassPanel().toStdString();
    const size_t whileSending = FSeen.size();
    ASSERT_GT(whileSending, 0u);
    int stamped = 0;
    for (size_t i = 0; i < whileSending; ++i)
        stamped += FSeen[i].Azimut == -123;
    // The first screens may come before the compass's first line.
    EXPECT_GE(stamped, static_cast<int>(whileSending) / 2);

    TStallProbe probe;
    TAppTestRig::Idle(4500);
    EXPECT_LT(probe.LongestMs(), 1000);
    ASSERT_GT(FSeen.size(), whileSending + 5);
    // Screens every 200 ms: the last ones came well past the limit.
    for (size_t i = FSeen.size() - 5; i < FSeen.size(); ++i)
        EXPECT_EQ(FSeen[i].Azimut, kNoAzimuth) << "observation " << i;
    for (const TSeen& seen : FSeen)
        EXPECT_TRUE(seen.Azimut == -123 || seen.Azimut == kNoAzimuth) << seen.Azimut;
    ASSERT_TRUE(
        TAppTestRig::WaitUntil([&] { return CompassPanel().contains(QString::fromUtf8("zpožděno")); }, 3000))
        << CompassPanel().toStdString();

    // The compass speaks again: headings come back, and so does the panel.
    SendHeadings("45.0", 1500);
    EXPECT_EQ(FSeen.back().Azimut, -45);
    ASSERT_TRUE(
        TAppTestRig::WaitUntil([&] { return CompassPanel().contains(QString::fromUtf8("45°")); }, 3000))
        << CompassPanel().toStdString();
}
