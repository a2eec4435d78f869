#include "TMainWindowFixture.h"
#include "locate/LocalFrame.h"
#include "app/widgets/TSweepCommand.h"
#include "locate/widgets/TLiveLocate.h"
#include "locate/widgets/TfSweep.h"
#include "measurement/ScanDeviceList.h"
#include "measurement/widgets/ScanListPage.h"
#include "measurement/widgets/ScanListView.h"

#include <QLabel>
#include <QTemporaryDir>
#include <cmath>

namespace {

class LocateWindow : public TMainWindowFixture
{
};

// The transmitter stands 300 m north of the middle of a 2 km road.
constexpr double kTransmitterLat = 50.0827;
constexpr double kTransmitterLon = 14.4140;

} // namespace

// A run past a simulated transmitter with a turning antenna (the compass on
// the mast): the selected device's estimate under the panel, renewed each
// cycle, ends within 150 m of it.
TEST_F(LocateWindow, ARunPastATransmitterEndsWithAnEstimateNearIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString state = folder.filePath(QStringLiteral("instruments.state"));
    TInstrumentSimOptions instruments = TAppTestRig::DefaultInstruments();
    instruments.GpsOptions.Route = TSimRoute({ { 50.0800, 14.4000 }, { 50.0800, 14.4280 } });
    instruments.GpsOptions.SpeedKmh = 54;
    instruments.CompassOptions.Mode = TCompassMode::Turning;
    instruments.CompassOptions.TurnRate = 18;
    instruments.RotatorOptions.Position = 0;
    instruments.TimeScale = 5;
    instruments.StateFile = state;
    Open(QStringLiteral("instruments \"%1\"\nap 00:0C:42:DE:E0:01 ssid=rusitel freq=5180 lat=%2 lon=%3 power=-5\n")
             .arg(state)
             .arg(kTransmitterLat, 0, 'f', 6)
             .arg(kTransmitterLon, 0, 'f', 6),
        {}, instruments);
    StartScan();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 1; }, 15000));
    // The user selects the device in the live list.
    ScanListView* list = Tab().LivePage()->List();
    list->setCurrentIndex(list->model()->index(0, 1));
    TLiveLocate* live = Tab().LiveLocate();
    QLabel* label = FWindow->findChild<QLabel*>(QStringLiteral("lblVybranyOdhad"));
    ASSERT_NE(label, nullptr);
    // 2 km at 54 km/h is 133 simulated seconds, 27 real ones.
    TAppTestRig::Idle(27000);
    const QString during = label->text();
    Tab().btnRunMeasurement->click();
    ASSERT_EQ(ScannerState(), msConnected);

    const TTransmitterEstimate estimate = live->Estimate();
    ASSERT_EQ(estimate.Kind, TEstimateKind::Bearings) << during.toStdString();
    const TPlanePoint error = TLocalFrame(kTransmitterLat, kTransmitterLon).ToPlane(estimate.Lat, estimate.Lon);
    const double metres = std::hypot(error.X, error.Y);
    std::cout << "estimate " << metres << " m from the transmitter, " << estimate.BearingsUsed << " bearings used, "
              << estimate.BearingsRejected << " set aside, ellipse " << estimate.SemiMajor << " x "
              << estimate.SemiMinor << " m\n";
    RecordProperty("error_m", std::to_string(metres));
    EXPECT_LT(metres, 150);
    EXPECT_TRUE(during.startsWith(QString::fromUtf8("Odhad polohy: N 50"))) << during.toStdString();
}

// A standing car with the compass on the car and the antenna on the rotator;
// the transmitter stands 400 m away at a bearing of 60 degrees. The button
// under the panel turns the antenna round, the window plots the pattern and
// leaves the antenna pointing the best way, and the stored run carries that
// bearing.
TEST_F(LocateWindow, TheSweepFindsTheBearingAndStoresIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString state = folder.filePath(QStringLiteral("instruments.state"));
    TInstrumentSimOptions instruments = TAppTestRig::DefaultInstruments();
    instruments.GpsOptions.Route = TSimRoute({ { 50.0800, 14.4000 } });
    instruments.CompassOptions.Heading = 0;
    instruments.RotatorOptions.Position = 90;
    instruments.TimeScale = 4;
    instruments.StateFile = state;
    Open(QStringLiteral("instruments \"%1\"\nap 00:0C:42:DE:E0:01 ssid=rusitel freq=5180 lat=50.0817986 "
                        "lon=14.404856 power=-5\n")
             .arg(state),
        [](TNastaveni& settings) { settings.AzimutZKompasu = false; }, instruments);
    StartScan();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 1; }, 15000));
    ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("skenuji")));
    ScanListView* list = Tab().LivePage()->List();
    list->setCurrentIndex(list->model()->index(0, 1));
    auto* sweepButton = FWindow->findChild<QPushButton*>(QStringLiteral("btnRotatorSweep"));
    ASSERT_NE(sweepButton, nullptr);
    ASSERT_TRUE(sweepButton->isEnabled());
    sweepButton->click();
    TfSweep* window = FWindow->Sweep().Window();
    ASSERT_NE(window, nullptr) << FBoxes.Seen().join(u'\n').toStdString();
    EXPECT_EQ(window->objectName(), QStringLiteral("fSweep"));
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return !window->Sweep().Running(); }, 90000))
        << window->lblSweepState->text().toStdString();
    ASSERT_EQ(window->Sweep().State(), TRotatorSweep::TState::Done) << window->lblSweepState->text().toStdString();
    EXPECT_EQ(window->Sweep().Points().size(), 12u);
    const std::optional<TSweepPoint> best = window->Sweep().Best();
    ASSERT_TRUE(best);
    EXPECT_LE(std::abs(best->Azimut - 60), 30) << best->Azimut;
    EXPECT_TRUE(window->lblSweepBest->text().startsWith(QString::fromUtf8("Nejlepší směr: %1°").arg(best->Azimut)))
        << window->lblSweepBest->text().toStdString();
    EXPECT_EQ(FRig->Instruments->RotatorPosition(), best->RotatorPosition);

    TAppTestRig::Idle(1000);
    Tab().btnRunMeasurement->click();
    ASSERT_EQ(ScannerState(), msConnected);
    // The standing car's observations are one place: its row keeps the
    // strongest hearing, taken with the antenna towards the transmitter, and
    // the azimuth it was heard at. A hearing stamped while the GPS gave no
    // fix has no place and is a row of its own.
    QStringList rows;
    QList<QVariantList> placed;
    for (const QVariantList& row : Rows(*FWindow, "SELECT z.azimut, z.z_level, z.z_lat_char FROM zaznamy z")) {
        rows << QStringLiteral("%1° %2 dBm %3").arg(row[0].toInt()).arg(row[1].toInt()).arg(row[2].toString());
        if (row[2].toString() == QStringLiteral("N"))
            placed << row;
    }
    ASSERT_EQ(placed.size(), 1) << rows.join(", ").toStdString();
    EXPECT_LE(std::abs(placed[0][0].toInt() - 60), 30) << rows.join(", ").toStdString();
    EXPECT_GE(placed[0][1].toInt(), best->Level) << rows.join(", ").toStdString();
    window->close();
}
