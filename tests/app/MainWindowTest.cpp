/*
 * Drives the main window end to end against the simulated radio and instruments the fixture sets
 * up. Each test opens the window and usually starts a scan. It then presses the tab's buttons or
 * sends raw mouse and wheel events, and checks button captions, status panel texts, supervisor
 * state and rows read back with Rows. Fault lines appended to the simulator script make the radio
 * stall or hang up, to exercise reconnection and races around stopping. FBoxes answers message
 * boxes from a script and records every one, so a test can reply to a box or assert that none
 * appeared.
 */
#include "TMainWindowFixture.h"
#include "app/widgets/TMeasurementTab.h"
#include "app/widgets/TRunCoordinator.h"
#include "app/widgets/TStatusBarPanels.h"
#include "app/widgets/TfHlavni.h"
#include "app/widgets/TfOProgramu.h"
#include "database/DbWork.h"
#include "database/fb/FbStatement.h"
#include "measurement/MeasName.h"
#include "measurement/ScanDeviceList.h"
#include "recording/TMainDatabase.h"
#include "recording/TStatusTimer.h"
#include "recording/TWorkerSupervisor.h"
#include "scanner/TMikrotikController.h"
#include "session/TDbInformation.h"
#include "settings/TNastaveni.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <csignal>
#include <gtest/gtest.h>

namespace {

class MainWindow : public TMainWindowFixture
{
};

} // namespace

TEST_F(MainWindow, AScanFillsTheLiveListAndStoppingReturnsToIdle)
{
    Open();
    StartScan();
    // While a run is on, the snooper button and the name field are locked, and the name field
    // holds a generated name.
    EXPECT_EQ(Tab().btnRunMeasurement->text(), QString::fromUtf8("Ukončit SCAN"));
    EXPECT_FALSE(Tab().btnSnooper->isEnabled());
    EXPECT_FALSE(Tab().edtMeasName->isEnabled());
    EXPECT_TRUE(IsGeneratedMeasName(Tab().edtMeasName->text()));
    // Three devices are expected here, one per simulated access point.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 3; }, 10000));
    ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("skenuji")));
    const TStatusBarPanels& panels = FWindow->StatusPanels();
    EXPECT_EQ(panels.PanelText(TStatusBarPanels::spMikrotik), QString::fromUtf8("MIKROTIK: skenuji"));
    EXPECT_EQ(panels.PanelText(TStatusBarPanels::spCompas), QString::fromUtf8("KOMPAS: 123°"));
    EXPECT_EQ(panels.PanelCode(TStatusBarPanels::spGps), scWorking);
    EXPECT_EQ(
        Tab().lblScanList->text(), QString::fromUtf8("WiFi zařízení naskenovaná v aktuálním měření [3]"));
    // Every device is stamped with the compass heading and a GPS position.
    const TScanRlanDevice& device = FWindow->LiveTable().Device(0);
    EXPECT_EQ(device.LatChar, QChar('N'));
    EXPECT_NEAR(device.LatCoord, 50.08, 0.02);

    Tab().btnRunMeasurement->click();
    EXPECT_EQ(ScannerState(), msConnected);
    EXPECT_EQ(Tab().btnRunMeasurement->text(), QString::fromUtf8("Spustit SCAN"));
    EXPECT_TRUE(Tab().btnSnooper->isEnabled());
    EXPECT_TRUE(Tab().edtMeasName->isEnabled());
    // Stopping a run advances the measurement counter once: one stopped run gives 1.
    EXPECT_EQ(FWindow->Nastaveni().MeasCounter, 1);
    // After a stop the supervisor still wants the radio connected, not disconnected, so the status
    // tick keeps the link up for the next run.
    EXPECT_EQ(FWindow->Supervisor().WantedMikrotikState(), msConnected);
    EXPECT_TRUE(FWindow->StatusTimer().IsActive());
    // Any message box during a clean run fails the test, and every seen box text is printed.
    EXPECT_TRUE(FBoxes.Seen().isEmpty()) << FBoxes.Seen().join("\n").toStdString();
}

TEST_F(MainWindow, ASecondPressWhileTheStopWaitsForTheRadioStopsNothingTwice)
{
    // The radio stops redrawing a second into the run: the scanner's thread
    // holds the link waiting for a screen when the stop comes, and the stop
    // waits for it processing events.
    Open(TAppTestRig::kThreeAccessPoints + QStringLiteral("fault stall 1\n"));
    StartScan();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 3; }, 10000));
    // Stalled for a few ticks, not yet long enough to count as frozen.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->Supervisor().MikrotikFreezCounter() >= 3; }, 10000));
    // The counter must be at least 3 but below kFreezeTicks, so the stop meets a stalled scanner
    // that has not yet been treated as frozen and reconnected.
    ASSERT_LT(FWindow->Supervisor().MikrotikFreezCounter(), TWorkerSupervisor::kFreezeTicks);

    bool pressedAgain = false;
    // This zero-delay timer can only fire inside the event loop the stop spins while it waits for
    // the radio. When it fires it checks that the button is disabled and then tries a second,
    // re-entrant press.
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(Tab().btnRunMeasurement->isEnabled()) << "the stop button is usable while stopping";
        Tab().btnRunMeasurement->click();
        pressedAgain = true;
    });
    Tab().btnRunMeasurement->click();
    // If this is true, the stop processed events while waiting, so the second press really
    // happened during it.
    ASSERT_TRUE(pressedAgain);
    TAppTestRig::Idle(200);

    EXPECT_EQ(FWindow->Supervisor().WantedMikrotikState(), msConnected);
    EXPECT_EQ(Tab().btnRunMeasurement->text(), QString::fromUtf8("Spustit SCAN"));
    EXPECT_TRUE(Tab().btnRunMeasurement->isEnabled());
    EXPECT_TRUE(Tab().btnSnooper->isEnabled());
    // Exactly one measurement and three device rows prove that the second press stored nothing
    // again.
    EXPECT_EQ(FWindow->Nastaveni().MeasCounter, 1);
    EXPECT_NE(FWindow->Supervisor().StatusMessageText(), QString::fromUtf8("Žádné nové zařízení nebylo nalezeno ..."));
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM mereni")[0][0].toInt(), 1);
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM seznam")[0][0].toInt(), 3);
    // One stored run: the database's first change.
    TDbInformation information(FWindow->Database().Connection().ibtrHlavni);
    EXPECT_EQ(information.Value(QStringLiteral("DB_IMPORT_VERZE"), QString()), "2");
    EXPECT_TRUE(FBoxes.Seen().isEmpty()) << FBoxes.Seen().join("\n").toStdString();
}

TEST_F(MainWindow, AStopPressedRightBehindTheTicksRestartOfTheRunWinsAndStoresItOnce)
{
    // The radio hangs up three seconds into every display; the status tick
    // logs in again and restarts the run.
    Open(TAppTestRig::kThreeAccessPoints + QStringLiteral("fault drop 3\n"));
    StartScan();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 3; }, 10000));

    // The press comes in right after the tick that handed the restart to the radio's thread.
    TScannerSupervisor& scanner = FWindow->Supervisor().Scanner();
    QObject pressWatch;
    bool pressed = false;
    qint64 stopMs = -1;
    // The handler reacts to the first status change that finds the controller starting, which is
    // the tick's restart after the drop. The pressed flag keeps it to a single queued click.
    QObject::connect(&FWindow->Supervisor(), &TWorkerSupervisor::StatusChanged, &pressWatch, [&] {
        if (pressed || !scanner.Controller() || !scanner.Controller()->StartInProgress())
            return;
        pressed = true;
        // Zero delay puts the click right after the tick's handler returns. Using pressWatch as
        // context drops the callback if the watcher is gone.
        QTimer::singleShot(0, &pressWatch, [&] {
            QElapsedTimer stop;
            stop.start();
            Tab().btnRunMeasurement->click();
            stopMs = stop.elapsed();
        });
    });
    // stopMs stays at -1 until the click returns. The 60 s bound covers the drop three seconds in,
    // the reconnect and the stop itself.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return stopMs >= 0; }, 60000))
        << "no restart, or a stop that never ended";
    // A stop that blocked for 30 s or more counts as hung on the restart it raced.
    EXPECT_LT(stopMs, 30000);

    EXPECT_EQ(Tab().btnRunMeasurement->text(), QString::fromUtf8("Spustit SCAN"));
    EXPECT_EQ(FWindow->Supervisor().WantedMikrotikState(), msConnected);
    // The restart never opens the display behind the stop.
    for (int tick = 0; tick < 10; ++tick) {
        EXPECT_NE(ScannerState(), msScan);
        TAppTestRig::Idle(kTickMs);
    }
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM mereni")[0][0].toInt(), 1);
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM seznam")[0][0].toInt(), 3);
    // An empty tmp_seznam means the run's temporary rows were moved into the permanent tables and
    // not left behind.
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM tmp_seznam")[0][0].toInt(), 0);
}

TEST_F(MainWindow, ARunStoppedAfterTheRadioWentAwayIsSavedWithEverythingItHeard)
{
    Open();
    StartScan();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 3; }, 10000));
    // A few cycles only: the observations are still in the live table's buffers.
    TAppTestRig::Idle(2000);
    // The radio goes away with observations still buffered, so the stop below must save them
    // without a live link.
    FRig->Radio->Stop();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return ScannerState() == msDisconnected; }, 30000));

    Tab().btnRunMeasurement->click();
    EXPECT_EQ(Tab().btnRunMeasurement->text(), QString::fromUtf8("Spustit SCAN"));
    EXPECT_TRUE(Tab().btnSnooper->isEnabled());
    EXPECT_EQ(FWindow->Supervisor().WantedMikrotikState(), msConnected);
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM mereni")[0][0].toInt(), 1);
    // The LEFT JOIN lists a device even when it has no observations, giving a count of 0 that the
    // loop below rejects.
    const QList<QVariantList> devices = Rows(*FWindow,
        "SELECT s.mac, COUNT(z.id) FROM seznam s LEFT JOIN zaznamy z ON z.mac_id = s.id GROUP BY s.mac");
    ASSERT_EQ(devices.size(), 3);
    for (const QVariantList& device : devices)
        EXPECT_GT(device[1].toInt(), 0) << device[0].toString().toStdString();
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM tmp_seznam")[0][0].toInt(), 0);
}

TEST_F(MainWindow, StartingWithTheRadioAwayShowsNotConnectedAndLeavesBothButtonsUsable)
{
    // Port "1" makes the first configured radio unreachable before the window tries to connect.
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
    // Two connections mean the drop forced at least one reconnect.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FRig->Radio->Recorder().Connections() >= 2; }, 20000));
    // Only a device heard after this moment proves that scanning resumed on the new connection
    // rather than showing old data.
    const QDateTime reconnected = QDateTime::currentDateTime();
    ASSERT_TRUE(TAppTestRig::WaitUntil(
        [&] { return ScannerState() == msScan && FWindow->LiveTable().LastHeard(0) > reconnected; }, 20000));
    // The count is still three: the reconnect refilled the list without clearing it.
    EXPECT_EQ(FWindow->LiveTable().Count(), 3);
    EXPECT_TRUE(FScannerTexts.contains(QString::fromUtf8("odpojeno"))
        || FScannerTexts.contains(QString::fromUtf8("připojuji")))
        << FScannerTexts.join(", ").toStdString();
    // The scan command is sent exactly twice, once on each connection.
    EXPECT_EQ(FRig->Radio->Recorder().Input().count("/interface wireless scan wlan1"), 2);
    EXPECT_EQ(Tab().btnRunMeasurement->text(), QString::fromUtf8("Ukončit SCAN"));
}

TEST_F(MainWindow, AFrozenScannerShowsConnectingAndIsReconnected)
{
    Open(TAppTestRig::kThreeAccessPoints + QStringLiteral("fault stall 2\n"));
    StartScan();
    ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("skenuji")));
    // Cleared so that only the texts shown after the freeze are checked.
    FScannerTexts.clear();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FRig->Radio->Recorder().Connections() >= 2; }, 20000));
    // value(1) gives an empty string when fewer texts were seen, so a short history fails the
    // check instead of reading out of range.
    EXPECT_EQ(FScannerTexts.value(1), QString::fromUtf8("připojuji"))
        << FScannerTexts.join(", ").toStdString();
    // The wanted scan comes back on the new connection.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return ScannerState() == msScan; }, 20000));
}

TEST_F(MainWindow, ClosingDuringARunAndAnsweringNoKeepsTheProgramRunning)
{
    Open();
    StartScan();
    // The reply is scripted before close because the confirmation box is shown inside close
    // itself.
    FBoxes.Answer(QString::fromUtf8("Právě probíhá měření!"), QString::fromUtf8("Ne"));
    // A refused close returns false and must leave the window enabled, the timer running and the
    // scan going.
    EXPECT_FALSE(FWindow->close());
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Opravdu chceš program ukončit?")));
    EXPECT_TRUE(FWindow->isEnabled());
    EXPECT_TRUE(FWindow->StatusTimer().IsActive());
    EXPECT_EQ(ScannerState(), msScan);
    FScannerTexts.clear();
    // Three ticks are long enough for the scanner to report its scanning text again.
    TAppTestRig::Idle(3 * TMainWindowFixture::kTickMs);
    EXPECT_TRUE(FScannerTexts.contains(QString::fromUtf8("skenuji")));

    FBoxes.Answer(QString::fromUtf8("Právě probíhá měření!"), QString::fromUtf8("Ano"));
    EXPECT_TRUE(FWindow->close());
    // After the confirmation, both worker threads are flagged as gone.
    EXPECT_FALSE(FWindow->Nastaveni().MikrotikThreadExist);
    EXPECT_FALSE(FWindow->Nastaveni().GPSThreadExist);
}

TEST_F(MainWindow, TheWheelOverTheLevelGaugeTurnsTheRotatorUnderMouseControl)
{
    Open();
    FWindow->Nastaveni().MouseRotatorControl = true;
    QProgressBar* gauge = Tab().LevelGauge();
    ASSERT_NE(gauge, nullptr);
    // Sends a wheel event at the gauge's local point (5,5) with a vertical angle delta; 120 is one
    // notch. One notch down starts a left turn, and one notch up while it turns returns the
    // rotator to idle.
    const auto turn = [&](int delta) {
        QWheelEvent wheel(QPointF(5, 5), gauge->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(gauge, &wheel);
    };
    turn(-120);
    EXPECT_EQ(FWindow->Nastaveni().RotatorJob, rjRotationToLeft);
    EXPECT_TRUE(TAppTestRig::WaitUntil([&] { return RotatorHeard("HL"); }, 5000));
    turn(120);
    EXPECT_EQ(FWindow->Nastaveni().RotatorJob, rjIdle);
    EXPECT_TRUE(TAppTestRig::WaitUntil([&] { return RotatorHeard("HS"); }, 5000));
}

// Each double-click on the dBm label toggles the scanner's data logging, and the scanner text
// gains or loses the +[DBG] suffix to match.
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

TEST_F(MainWindow, AStoppedScanIsStoredAsOneMeasurementWithThinnedObservations)
{
    Open();
    StartScan();
    // The generated name is read while the run is on, so it can be compared with the stored
    // measurement's name.
    const QString name = Tab().edtMeasName->text();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 3; }, 10000));
    // About ten cycles of the radio's display.
    TAppTestRig::Idle(2500);
    Tab().btnRunMeasurement->click();
    ASSERT_EQ(ScannerState(), msConnected);

    const QList<QVariantList> measurements = Rows(*FWindow, "SELECT id, nazev FROM mereni");
    ASSERT_EQ(measurements.size(), 1);
    EXPECT_EQ(measurements[0][1].toString(), name);
    const QList<QVariantList> devices = Rows(*FWindow,
        "SELECT mac, last_level, last_lat_char, last_lat, last_long, azimut, id FROM seznam ORDER BY mac");
    ASSERT_EQ(devices.size(), 3);
    // The expected devices are sorted by MAC to match the query's ORDER BY; best is the strongest
    // level the simulator gives each device.
    const struct
    {
        const char* mac;
        int best;
    } expected[]
        = { { "00:0C:42:1A:2B:01", -60 }, { "00:0C:42:1A:2B:02", -70 }, { "4C:5E:0C:80:00:11", -57 } };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(devices[i][0].toString(), expected[i].mac);
        EXPECT_EQ(devices[i][1].toInt(), expected[i].best) << expected[i].mac;
        EXPECT_EQ(devices[i][2].toString(), "N");
        EXPECT_NEAR(devices[i][3].toDouble(), 50.08, 0.02);
        EXPECT_NEAR(devices[i][4].toDouble(), 14.42, 0.03);
        // Only the magnitude is checked, because stored azimuths may carry a negative sign (123
        // can be stored as -123).
        EXPECT_EQ(std::abs(devices[i][5].toInt()), 123) << "the compass heading";
        const QList<QVariantList> records = Rows(*FWindow,
            QStringLiteral("SELECT COUNT(*) FROM zaznamy WHERE mac_id=%1").arg(devices[i][6].toLongLong()));
        // One row per 20 m driven: a few, not one per cycle.
        EXPECT_GE(records[0][0].toInt(), 1);
        // Ten cycles stored one row each would exceed 5; one to five rows shows the thinning by
        // distance driven.
        EXPECT_LE(records[0][0].toInt(), 5);
    }
    EXPECT_FALSE(FWindow->Database().Store().OldDataInTemporaryDatabase());
}

TEST_F(MainWindow, AProgramKilledDuringARunLeavesItsDataForTheNextStart)
{
    // Only the rig is built here, because a separate child process does the recording and gets
    // killed.
    FRig = std::make_unique<TAppTestRig>();
    FRig->WriteSettings();
    const auto runAndKill = [&] {
        QProcess child;
        ASSERT_TRUE(TAppTestRig::StartRecordingProgram(child, 3));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(10000));
        // CrashExit confirms the child died from the signal and did not exit on its own.
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    };
    const QString database = FRig->Folder.filePath("db/skarvo.fdb");
    runAndKill();
    // The killed state is copied so the No branch can start again from the same leftovers.
    ASSERT_TRUE(QFile::copy(database, database + ".killed"));

    // Yes: the leftovers become today's "neuloženo" measurement.
    FBoxes.Answer(QString::fromUtf8("Byla nalezena předchozí neuložená data!"), QString::fromUtf8("Ano"));
    FWindow = std::make_unique<TfHlavni>();
    FWindow->show();
    ASSERT_TRUE(
        TAppTestRig::WaitUntil([&] { return FBoxes.SawText(QString::fromUtf8("neuložená data")); }, 10000));
    TAppTestRig::Idle(200);
    const QList<QVariantList> measurements = Rows(*FWindow, "SELECT nazev FROM mereni");
    ASSERT_EQ(measurements.size(), 1);
    EXPECT_EQ(measurements[0][0].toString(), RecoveredMeasName());
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM seznam")[0][0].toInt(), 3);
    EXPECT_FALSE(FWindow->Database().Store().OldDataInTemporaryDatabase());
    // The recovery does not put its name into the name field, which stays empty.
    EXPECT_TRUE(Tab().edtMeasName->text().isEmpty());
    // The window is destroyed before the file is replaced, so it no longer uses the database.
    FWindow.reset();

    // No: the leftovers are deleted.
    ASSERT_TRUE(QFile::remove(database));
    ASSERT_TRUE(QFile::copy(database + ".killed", database));
    FBoxes.Answer(QString::fromUtf8("Byla nalezena předchozí neuložená data!"), QString::fromUtf8("Ne"));
    // Boxes already seen are counted so the wait below notices only the question from the new
    // start.
    const qsizetype seenBefore = FBoxes.Seen().size();
    FWindow = std::make_unique<TfHlavni>();
    FWindow->show();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FBoxes.Seen().size() > seenBefore; }, 10000));
    TAppTestRig::Idle(200);
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM mereni")[0][0].toInt(), 0);
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM seznam")[0][0].toInt(), 0);
    EXPECT_FALSE(FWindow->Database().Store().OldDataInTemporaryDatabase());
}

TEST_F(MainWindow, TheAboutBoxCountsWhatTheDatabaseHolds)
{
    Open();
    StartScan();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 3; }, 10000));
    Tab().btnRunMeasurement->click();
    // The about box reads its figures through the main database transaction.
    TDbInformation information(FWindow->Database().Connection().ibtrHlavni);
    TfOProgramu about(information);
    EXPECT_EQ(about.ShownValue(QString::fromUtf8("Počet měření:")), "1");
    // The stored run is the database's first change.
    EXPECT_EQ(about.ShownValue(QString::fromUtf8("Verze databáze:")), "2");
    EXPECT_NE(about.ShownValue(QString::fromUtf8("Poslední změna:")), "??.??.???? ??:??:??");
    // Device counts show a placeholder until FindOut asks the database for them, and then both
    // counts are 3.
    EXPECT_EQ(about.ShownValue(QString::fromUtf8("Počet zařízení:")), QString::fromUtf8("zjistit ..."));
    about.FindOut(QString::fromUtf8("Počet zařízení:"));
    about.FindOut(QString::fromUtf8("Počet unikátních zařízení:"));
    EXPECT_EQ(about.ShownValue(QString::fromUtf8("Počet zařízení:")), "3");
    EXPECT_EQ(about.ShownValue(QString::fromUtf8("Počet unikátních zařízení:")), "3");
}
