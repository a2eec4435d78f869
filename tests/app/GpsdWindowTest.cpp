#include "TGpsSimulator.h"
#include "TMainWindowFixture.h"
#include "TPrivateGpsd.h"
#include "app/widgets/TStatusBarPanels.h"
#include "core/Geodesy.h"
#include "instruments/TGPSReader.h"
#include "measurement/ScanDeviceList.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// The main window with its GPS read through a real gpsd, which reads the
// instrument simulator's receiver; the car stands still, so every
// observation belongs at the one place the receiver reports.
class GpsdWindow : public TMainWindowFixture
{
protected:
    static TInstrumentSimOptions StandingCar()
    {
        TInstrumentSimOptions instruments = TAppTestRig::DefaultInstruments();
        instruments.GpsOptions.Route = TSimRoute({ { 50.0812345, 14.4212345 } });
        instruments.GpsOptions.SpeedKmh = 0;
        return instruments;
    }

    // The place as the receiver's sentence holds it.
    static TGPRMCData ReceiverPlace()
    {
        const QByteArray sentence = TGpsSimulator(StandingCar().GpsOptions).SentenceAt(0, false).trimmed();
        return TGPSReader::ParseSentence(QString::fromLatin1(sentence), 2025);
    }

    // readFromGpsd: the settings read the GPS from gpsd, else from its serial
    // port. The private gpsd reads the receiver once the test starts it.
    void OpenWithGpsd(bool readFromGpsd)
    {
        Open(
            TAppTestRig::kThreeAccessPoints,
            [&](TNastaveni& settings) {
                FGpsd = std::make_unique<TPrivateGpsd>(FRig->Instruments->PortPath(TSimInstrument::Gps));
                settings.GpsFromGpsd = readFromGpsd;
                settings.GpsdSetupStr = FGpsd->SetupText();
            },
            StandingCar());
        QObject::connect(&FWindow->LiveTable(), &ScanDeviceList::DeviceMerged, [this](int index) {
            const TScanRlanDevice& device = FWindow->LiveTable().Device(index);
            if (device.RlanRecordsCounter > 0)
                FSeen.push_back(device.RlanRecords[device.RlanRecordsCounter - 1]);
        });
    }

    QString GpsPanel() { return FWindow->StatusPanels().PanelText(TStatusBarPanels::spGps); }

    bool WaitForGpsPanel(const QString& text)
    {
        return TAppTestRig::WaitUntil([&] { return GpsPanel() == QStringLiteral("GPS: ") + text; }, 20000);
    }

    bool WaitForPosition()
    {
        return TAppTestRig::WaitUntil(
            [&] { return FWindow->StatusPanels().PanelCode(TStatusBarPanels::spGps) == scWorking; }, 20000);
    }

    static bool AtTheReceiversPlace(double lat, QChar latChar, double lon, QChar lonChar)
    {
        const TGPRMCData place = ReceiverPlace();
        return latChar == place.LatChar && lonChar == place.LongChar
            && DistanceMeters(lat, lon, place.LatCoord, place.LongCoord) < 0.1;
    }

    std::unique_ptr<TPrivateGpsd> FGpsd;
    std::vector<TRlanRecord> FSeen;
};

} // namespace

// A scan run with the GPS on gpsd: the panel shows the receiver's place, and
// every observation, live and stored, carries it.
TEST_F(GpsdWindow, AScanWithTheGpsOnGpsdStoresEveryObservationAtTheReceiversPlace)
{
    if (TPrivateGpsd::Program().isEmpty())
        GTEST_SKIP() << "gpsd is not installed (Debian package gpsd)";
    OpenWithGpsd(true);
    ASSERT_TRUE(FGpsd->Start()) << FGpsd->Why().toStdString();
    ASSERT_TRUE(WaitForPosition()) << GpsPanel().toStdString();
    // The receiver writes minutes to four places.
    EXPECT_EQ(GpsPanel(), QStringLiteral("GPS: E14.421235 / N50.081235"));
    StartScan();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 3; }, 10000));
    TAppTestRig::Idle(2000);
    Tab().btnRunMeasurement->click();
    ASSERT_EQ(ScannerState(), msConnected);

    ASSERT_GE(FSeen.size(), 9u);
    for (const TRlanRecord& seen : FSeen)
        EXPECT_TRUE(AtTheReceiversPlace(seen.LatCoord, seen.LatChar, seen.LongCoord, seen.LongChar))
            << seen.LatChar.toLatin1() << seen.LatCoord << " " << seen.LongChar.toLatin1() << seen.LongCoord;
    const QList<QVariantList> stored
        = Rows(*FWindow, "SELECT z_lat, z_lat_char, z_long, z_long_char FROM zaznamy");
    ASSERT_GE(stored.size(), 3);
    for (const QVariantList& row : stored)
        EXPECT_TRUE(AtTheReceiversPlace(
            row[0].toDouble(), row[1].toString().at(0), row[2].toDouble(), row[3].toString().at(0)))
            << row[1].toString().toStdString() << row[0].toDouble() << " " << row[3].toString().toStdString()
            << row[2].toDouble();
    EXPECT_TRUE(FBoxes.Seen().isEmpty()) << FBoxes.Seen().join("\n").toStdString();
}

// gpsd dies in the middle of a run and comes back: the panel says it does not
// run, the scan goes on without a box, and the positions come back.
TEST_F(GpsdWindow, AGpsdKilledInTheMiddleOfARunIsReconnectedWithoutDisturbingTheRun)
{
    if (TPrivateGpsd::Program().isEmpty())
        GTEST_SKIP() << "gpsd is not installed (Debian package gpsd)";
    OpenWithGpsd(true);
    ASSERT_TRUE(FGpsd->Start()) << FGpsd->Why().toStdString();
    ASSERT_TRUE(WaitForPosition()) << GpsPanel().toStdString();
    StartScan();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 3; }, 10000));

    FGpsd->Kill();
    ASSERT_TRUE(WaitForGpsPanel(QString::fromUtf8("gpsd neběží"))) << GpsPanel().toStdString();
    EXPECT_EQ(FWindow->StatusPanels().PanelCode(TStatusBarPanels::spGps), scDisconnected);
    const size_t beforeRestart = FSeen.size();
    TAppTestRig::Idle(1500);
    EXPECT_GT(FSeen.size(), beforeRestart) << "the scan goes on";
    EXPECT_EQ(FSeen.back().LatChar, QLatin1Char('?')) << "no position without gpsd";
    EXPECT_EQ(ScannerState(), msScan);

    ASSERT_TRUE(FGpsd->Start()) << FGpsd->Why().toStdString();
    ASSERT_TRUE(WaitForPosition()) << GpsPanel().toStdString();
    const size_t afterRestart = FSeen.size();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FSeen.size() > afterRestart + 3; }, 10000));
    const TRlanRecord& last = FSeen.back();
    EXPECT_TRUE(AtTheReceiversPlace(last.LatCoord, last.LatChar, last.LongCoord, last.LongChar));
    EXPECT_EQ(ScannerState(), msScan);
    EXPECT_TRUE(FWindow->Supervisor().MikrotikStatus().Text == QString::fromUtf8("skenuji"));
    EXPECT_TRUE(FBoxes.Seen().isEmpty()) << FBoxes.Seen().join("\n").toStdString();
}

// The settings dialog moves the GPS from its serial port to gpsd: the serial
// port is let go, and once gpsd runs on the receiver the positions come from it.
TEST_F(GpsdWindow, TheSettingsDialogMovesTheGpsFromItsSerialPortToGpsd)
{
    if (TPrivateGpsd::Program().isEmpty())
        GTEST_SKIP() << "gpsd is not installed (Debian package gpsd)";
    OpenWithGpsd(false);
    ASSERT_TRUE(WaitForPosition()) << GpsPanel().toStdString();

    ChangeSettings([&](TfNastChov& dialog) {
        dialog.findChild<QRadioButton*>(QStringLiteral("rbGpsGpsd"))->click();
        dialog.findChild<QLineEdit*>(QStringLiteral("edtGpsdHost"))->setText(QStringLiteral("127.0.0.1"));
        dialog.findChild<QSpinBox*>(QStringLiteral("spnGpsdPort"))->setValue(FGpsd->Port());
    });
    EXPECT_TRUE(FWindow->Nastaveni().GpsFromGpsd);
    EXPECT_EQ(FWindow->Nastaveni().GpsdSetupStr, FGpsd->SetupText());
    ASSERT_TRUE(WaitForGpsPanel(QString::fromUtf8("gpsd neběží"))) << GpsPanel().toStdString();

    ASSERT_TRUE(FGpsd->Start()) << FGpsd->Why().toStdString();
    ASSERT_TRUE(WaitForPosition()) << GpsPanel().toStdString();
    const TGPRMCData fix = FWindow->Supervisor().Snapshot().SharedGpsData();
    EXPECT_TRUE(AtTheReceiversPlace(fix.LatCoord, fix.LatChar, fix.LongCoord, fix.LongChar));
    EXPECT_TRUE(FBoxes.Seen().isEmpty()) << FBoxes.Seen().join("\n").toStdString();
}
