#include "TAppTestRig.h"
#include "TMessageBoxAnswerer.h"
#include "app/MeasName.h"
#include "app/TStatusTimer.h"
#include "app/TWorkerSupervisor.h"
#include "app/widgets/TMeasurementTab.h"
#include "app/widgets/TRunCoordinator.h"
#include "app/widgets/TStatusBarPanels.h"
#include "app/widgets/TfHlavni.h"
#include "measurement/ScanDeviceList.h"
#include "scanner/TMikrotikController.h"
#include "settings/TNastaveni.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

constexpr int kTickMs = 200;

// The main window on the simulators, with a fast status timer, the scanner
// texts each tick showed, and the message boxes answered.
class MainWindow : public ::testing::Test
{
protected:
    void Open(const QString& scenario = TAppTestRig::kThreeAccessPoints,
              const std::function<void(TNastaveni&)>& adjust = {})
    {
        FRig = std::make_unique<TAppTestRig>(scenario);
        FRig->WriteSettings(adjust);
        FWindow = std::make_unique<TfHlavni>();
        FWindow->StatusTimer().SetIntervalForTesting(kTickMs);
        QObject::connect(&FWindow->Supervisor(), &TWorkerSupervisor::StatusChanged, [this] {
            const QString text = FWindow->Supervisor().MikrotikStatus().Text;
            if (FScannerTexts.isEmpty() || FScannerTexts.last() != text)
                FScannerTexts << text;
        });
        FWindow->show();
    }

    TMeasurementTab& Tab() { return FWindow->MeasurementTab(); }
    TMikrotikControllerState ScannerState() { return FWindow->Supervisor().Scanner().ActualState(); }

    bool WaitForScannerText(const QString& text, int timeoutMs = 15000)
    {
        return TAppTestRig::WaitUntil([&] { return FWindow->Supervisor().MikrotikStatus().Text == text; },
                                      timeoutMs);
    }

    void StartScan()
    {
        ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("připojeno")));
        Tab().btnRunMeasurement->click();
        ASSERT_EQ(ScannerState(), msScan);
    }

    bool RotatorHeard(const QByteArray& command) const
    {
        for (const TRotatorExchange& exchange : FRig->Instruments->RotatorExchanges())
            if (exchange.Command == command)
                return true;
        return false;
    }

    TMessageBoxAnswerer FBoxes;
    std::unique_ptr<TAppTestRig> FRig;
    std::unique_ptr<TfHlavni> FWindow;
    QStringList FScannerTexts;
};

} // namespace

TEST_F(MainWindow, AScanFillsTheLiveListAndStoppingReturnsToIdle)
{
    Open();
    StartScan();
    EXPECT_EQ(Tab().btnRunMeasurement->text(), QString::fromUtf8("Ukončit SCAN"));
    EXPECT_FALSE(Tab().btnSnooper->isEnabled());
    EXPECT_FALSE(Tab().edtMeasName->isEnabled());
    EXPECT_TRUE(IsGeneratedMeasName(Tab().edtMeasName->text()));
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 3; }, 10000));
    ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("skenuji")));
    const TStatusBarPanels& panels = FWindow->StatusPanels();
    EXPECT_EQ(panels.PanelText(TStatusBarPanels::spMikrotik), QString::fromUtf8("MIKROTIK: skenuji"));
    EXPECT_EQ(panels.PanelText(TStatusBarPanels::spCompas), QString::fromUtf8("KOMPAS: 123°"));
    EXPECT_EQ(panels.PanelCode(TStatusBarPanels::spGps), scWorking);
    EXPECT_EQ(Tab().lblScanList->text(), QString::fromUtf8("WiFi zařízení naskenovaná v aktuálním měření [3]"));
    // Every device is stamped with the compass heading and a GPS position.
    const TScanRlanDevice& device = FWindow->LiveTable().Device(0);
    EXPECT_EQ(device.LatChar, QChar('N'));
    EXPECT_NEAR(device.LatCoord, 50.08, 0.02);

    Tab().btnRunMeasurement->click();
    EXPECT_EQ(ScannerState(), msConnected);
    EXPECT_EQ(Tab().btnRunMeasurement->text(), QString::fromUtf8("Spustit SCAN"));
    EXPECT_TRUE(Tab().btnSnooper->isEnabled());
    EXPECT_TRUE(Tab().edtMeasName->isEnabled());
    EXPECT_EQ(FWindow->Nastaveni().MeasCounter, 1);
    EXPECT_EQ(FWindow->Supervisor().WantedMikrotikState(), msConnected);
    EXPECT_TRUE(FWindow->StatusTimer().IsActive());
    EXPECT_TRUE(FBoxes.Seen().isEmpty()) << FBoxes.Seen().join("\n").toStdString();
}

TEST_F(MainWindow, StartingWithTheRadioAwayShowsNotConnectedAndLeavesBothButtonsUsable)
{
    Open(TAppTestRig::kThreeAccessPoints, [](TNastaveni& settings) { settings.MikrotikList[0].Port = "1"; });
    Tab().btnSnooper->click();
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Mikrotik není připojen!")));
    EXPECT_TRUE(Tab().btnRunMeasurement->isEnabled());
    EXPECT_TRUE(Tab().btnSnooper->isEnabled());
    EXPECT_EQ(Tab().btnSnooper->text(), QString::fromUtf8("Spustit SNOOPER"));
    EXPECT_EQ(FWindow->Supervisor().WantedMikrotikState(), msConnected);
}

TEST_F(MainWindow, ARadioThatDropsIsReconnectedAndTheScanRestoredWithoutClearingTheList)
{
    Open(TAppTestRig::kThreeAccessPoints + QStringLiteral("fault drop 3\n"));
    StartScan();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 3; }, 10000));
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FRig->Radio->Recorder().Connections() >= 2; }, 20000));
    const QDateTime reconnected = QDateTime::currentDateTime();
    ASSERT_TRUE(TAppTestRig::WaitUntil(
        [&] { return ScannerState() == msScan && FWindow->LiveTable().LastHeard(0) > reconnected; }, 20000));
    EXPECT_EQ(FWindow->LiveTable().Count(), 3);
    EXPECT_TRUE(FScannerTexts.contains(QString::fromUtf8("odpojeno"))
                || FScannerTexts.contains(QString::fromUtf8("připojuji")))
        << FScannerTexts.join(", ").toStdString();
    EXPECT_EQ(FRig->Radio->Recorder().Input().count("/interface wireless scan wlan1"), 2);
    EXPECT_EQ(Tab().btnRunMeasurement->text(), QString::fromUtf8("Ukončit SCAN"));
}

TEST_F(MainWindow, AFrozenScannerShowsConnectingAndIsReconnected)
{
    Open(TAppTestRig::kThreeAccessPoints + QStringLiteral("fault stall 2\n"));
    StartScan();
    ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("skenuji")));
    FScannerTexts.clear();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FRig->Radio->Recorder().Connections() >= 2; }, 20000));
    EXPECT_EQ(FScannerTexts.value(1), QString::fromUtf8("připojuji")) << FScannerTexts.join(", ").toStdString();
    // The wanted scan comes back on the new connection.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return ScannerState() == msScan; }, 20000));
}

TEST_F(MainWindow, ClosingDuringARunAndAnsweringNoKeepsTheProgramRunning)
{
    Open();
    StartScan();
    FBoxes.Answer(QString::fromUtf8("Právě probíhá měření!"), QString::fromUtf8("Ne"));
    EXPECT_FALSE(FWindow->close());
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Opravdu chceš program ukončit?")));
    EXPECT_TRUE(FWindow->isEnabled());
    EXPECT_TRUE(FWindow->StatusTimer().IsActive());
    EXPECT_EQ(ScannerState(), msScan);
    FScannerTexts.clear();
    TAppTestRig::Idle(3 * kTickMs);
    EXPECT_TRUE(FScannerTexts.contains(QString::fromUtf8("skenuji")));

    FBoxes.Answer(QString::fromUtf8("Právě probíhá měření!"), QString::fromUtf8("Ano"));
    EXPECT_TRUE(FWindow->close());
    EXPECT_FALSE(FWindow->Nastaveni().MikrotikThreadExist);
    EXPECT_FALSE(FWindow->Nastaveni().GPSThreadExist);
}

TEST_F(MainWindow, TheWheelOverTheLevelGaugeTurnsTheRotatorUnderMouseControl)
{
    Open();
    FWindow->Nastaveni().MouseRotatorControl = true;
    QProgressBar* gauge = Tab().LevelGauge();
    ASSERT_NE(gauge, nullptr);
    const auto turn = [&](int delta) {
        QWheelEvent wheel(QPointF(5, 5), gauge->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(gauge, &wheel);
    };
    turn(-120);
    EXPECT_EQ(FWindow->Nastaveni().RotatorJob, rjRotationToLeft);
    EXPECT_TRUE(TAppTestRig::WaitUntil([&] { return RotatorHeard("HL"); }, 5000));
    turn(120);
    EXPECT_EQ(FWindow->Nastaveni().RotatorJob, rjIdle);
    EXPECT_TRUE(TAppTestRig::WaitUntil([&] { return RotatorHeard("HS"); }, 5000));
}

TEST_F(MainWindow, ADoubleClickOnDbmSwitchesTheScannerDataLogging)
{
    Open();
    ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("připojeno")));
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), Tab().lblDbm->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Tab().lblDbm, &click);
    EXPECT_TRUE(FWindow->Supervisor().Scanner().Controller()->LogDataToFile());
    EXPECT_TRUE(WaitForScannerText(QString::fromUtf8("připojeno+[DBG]")));
    QApplication::sendEvent(Tab().lblDbm, &click);
    EXPECT_FALSE(FWindow->Supervisor().Scanner().Controller()->LogDataToFile());
    EXPECT_TRUE(WaitForScannerText(QString::fromUtf8("připojeno")));
}
