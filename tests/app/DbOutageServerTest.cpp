// A database server that goes away and comes back: the window says so, the
// run goes on and loses nothing, the other database users recover. Each test
// suite stops and starts a private server of its own, so the shared server
// of the other server tests is never touched.
#include "TMainWindowFixture.h"
#include "TModalScript.h"
#include "TPrivateFirebirdServer.h"
#include "TStallProbe.h"
#include "app/widgets/TRunCoordinator.h"
#include "app/widgets/TStatusBarPanels.h"
#include "browse/widgets/TMeasDataPage.h"
#include "browse/widgets/TSearchPage.h"
#include "core/widgets/RowNavigationView.h"
#include "database/TDbOutage.h"
#include "database/fb/FbError.h"
#include "measurement/ScanDeviceList.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTime>
#include <QtTest/QTest>
#include <thread>

namespace {

// Prefix of the status bar's message panel while the database is away. It is always compared with
// startsWith, so any retry detail after it does not matter. The wait dialog's state label is
// checked against it too.
const QString kOutageText = QString::fromUtf8("Databáze nedostupná – zkouším znovu…");
// Text of the outage message box. filter() keeps every seen box that contains it, so the counts
// below show how many times the box came up.
const QString kOutageBox = QString::fromUtf8("Databáze je nedostupná.");

// Each test opens the window on its own database file on the suite's private server. The test then
// stops and resumes that server through the static Server pointer. The fixture's helpers read the
// window's state through its status panel and tables.
class DbOutage : public TMainWindowFixture
{
protected:
    // Runs once before the suite's tests. A failed start is only recorded in StartFailure, so
    // SetUp skips every test with the reason instead of failing each one.
    static void SetUpTestSuite()
    {
        Server = new TPrivateFirebirdServer;
        if (!Server->Start())
            StartFailure = Server->Why();
    }

    // Runs after the last test of the suite; Server is reset so no test can reach the deleted
    // object.
    static void TearDownTestSuite()
    {
        delete Server;
        Server = nullptr;
    }

    void SetUp() override
    {
        if (!StartFailure.isEmpty())
            GTEST_SKIP() << "no private Firebird server: " << StartFailure.toStdString();
        // A failed ASSERT between a test's Stop and Resume leaves the shared server stopped, so
        // each test resumes it before opening the window.
        ASSERT_TRUE(Server->Resume()) << Server->Why().toStdString();
        // The file name joins the process id and the test's name, for example
        // outage-4711-ASearchDuring….fdb. This gives each test, and each test process, a database
        // of its own on the same server.
        FDatabase = Server->DataFolder()
            + QStringLiteral("outage-%1-%2.fdb")
                  .arg(QCoreApplication::applicationPid())
                  .arg(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The question has to have its answer registered before Open, since the box can come up
        // while the window is opening.
        FBoxes.Answer(QString::fromUtf8("Opravdu chceš spustit měření?"), QString::fromUtf8("Ano"));
        // The settings hook points the window at the private server: the server connection kind,
        // the server's address and password, and this test's database file.
        Open(TAppTestRig::kThreeAccessPoints, [this](TNastaveni& settings) {
            settings.DbConnectionKind = dckServer;
            settings.DbServerAddress = Server->Address();
            settings.DbPassword = Server->Password();
            settings.DbServerDatabase = FDatabase;
        });
        // The texts of the boxes seen are printed with the failure, because they usually tell why
        // the start failed.
        ASSERT_FALSE(FWindow->StartFailed()) << FBoxes.Seen().join('\n').toStdString();
    }

    // Tests poll this panel to learn whether the window currently counts the database as lost.
    QString StatusMessage() { return FWindow->StatusPanels().PanelText(TStatusBarPanels::spMessage); }

    // The server is away for about ten seconds; the window is watched for
    // stalls meanwhile and must have said so.
    void Outage(TStallProbe& probe, QTime& from, QTime& to)
    {
        // from and to bracket the outage in wall-clock time. Later they are formatted as
        // HH:mm:ss.zzz and compared with the z_time of the buffered observations.
        from = QTime::currentTime();
        ASSERT_TRUE(Server->Stop()) << Server->Why().toStdString();
        // Idle keeps the event loop running for the ten seconds, so the window works on while the
        // server is away.
        TAppTestRig::Idle(10000);
        to = QTime::currentTime();
        // The status is read before Resume, because after Resume it is expected to lose the outage
        // text.
        FSeenDuringOutage = StatusMessage();
        ASSERT_TRUE(Server->Resume()) << Server->Why().toStdString();
        // Up to 30 s are allowed for the window to notice the server is back and clear its outage
        // message.
        EXPECT_TRUE(TAppTestRig::WaitUntil([&] { return !StatusMessage().startsWith(kOutageText); }, 30000))
            << StatusMessage().toStdString();
        // The probe's longest recorded stall must stay under one second, so the GUI thread must
        // not block on the missing server.
        EXPECT_LT(probe.LongestMs(), 1000);
    }

    // Counts the buffered observations of the current run. The query goes through the window's
    // database, so it is only meaningful while the server is up.
    int TemporaryObservations() { return Rows(*FWindow, "SELECT COUNT(*) FROM tmp_zaznamy")[0][0].toInt(); }

    // The server goes while no run is under way; a search finds it out.
    void NoticeAnOutage()
    {
        // The start-up's questions are over.
        TAppTestRig::Idle(1000);
        // The server is stopped with no run under way, so the search below is the first database
        // work to hit the outage.
        ASSERT_TRUE(Server->Stop()) << Server->Why().toStdString();
        TSearchPage& page = FWindow->SearchPage();
        FWindow->Pages().setCurrentWidget(&page);
        // Clicking search with this SSID makes the page query the database, and that is how the
        // window finds the server gone.
        page.edtSsid->setText(QStringLiteral("hledana"));
        QTest::mouseClick(page.btnSearchRecords, Qt::LeftButton);
        // ASSERT, because the callers' next steps rely on the window already counting the database
        // as lost.
        ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return StatusMessage().startsWith(kOutageText); }, 30000))
            << StatusMessage().toStdString();
    }

    // The file of the database the window works on, as the engine names it.
    QString ConnectedFile()
    {
        // MON$DATABASE_NAME is the full path on the server's side. It is trimmed and cut to its
        // file name, so tests can compare names such as skarvo.fdb whatever folder holds them.
        return QFileInfo(
            Rows(*FWindow, "SELECT MON$DATABASE_NAME FROM MON$DATABASE")[0][0].toString().trimmed())
            .fileName();
    }

    // A run that has written rows of every device, then the server goes
    // and the window has noticed.
    void RunIntoAnOutage()
    {
        // At least 30 buffered rows mean the run has already written to the server before it is
        // stopped.
        StartScan();
        ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return TemporaryObservations() >= 30; }, 30000));
        ASSERT_TRUE(Server->Stop()) << Server->Why().toStdString();
        // ASSERT, because the callers go on to stop the run and rely on the outage being noticed
        // first.
        ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return StatusMessage().startsWith(kOutageText); }, 30000))
            << StatusMessage().toStdString();
    }

    // The run is stored once: one measurement, every device of the
    // simulator once with its observations, nothing left behind.
    void ExpectTheRunStoredOnce()
    {
        EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM mereni")[0][0].toInt(), 1);
        // Each row holds a MAC, then how many seznam rows carry it, then how many observations
        // join to them. The LEFT JOIN keeps a device with no observations, with a count of 0, so
        // the check below fails for it instead of the row vanishing.
        const QList<QVariantList> devices = Rows(*FWindow,
            "SELECT s.mac, COUNT(DISTINCT s.id), COUNT(z.id) FROM seznam s LEFT JOIN zaznamy z ON z.mac_id = s.id "
            "GROUP BY s.mac");
        // One row per MAC; kThreeAccessPoints gives the window three devices.
        EXPECT_EQ(devices.size(), 3);
        for (const QVariantList& device : devices) {
            EXPECT_EQ(device[1].toInt(), 1) << device[0].toString().toStdString();
            EXPECT_GT(device[2].toInt(), 0) << device[0].toString().toStdString();
        }
        // Both temporary tables must be empty, so storing moved everything out of the run's
        // buffer.
        EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM tmp_seznam")[0][0].toInt(), 0);
        EXPECT_EQ(TemporaryObservations(), 0);
        // A box containing the word "connection" is taken as the engine's own error text reaching
        // the user.
        for (const QString& box : FBoxes.Seen())
            EXPECT_FALSE(box.contains(QStringLiteral("connection"))) << "the engine's words: " << box.toStdString();
    }

    // The stopped run waits in the window: its button saves it, no other
    // run can start over it.
    void ExpectTheRunWaiting()
    {
        // The run must still be held, its state shown by the label and the stop caption on its
        // button.
        EXPECT_TRUE(FWindow->Runs().RunWaitsToBeSaved());
        EXPECT_TRUE(Tab().lblRunWaiting->isVisible());
        EXPECT_EQ(Tab().btnRunMeasurement->text(), QStringLiteral("Ukončit SCAN"));
        // The window's texts translated again (another language chosen)
        // keep the caption of the button that saves the run.
        FWindow->ChangeLanguage();
        EXPECT_EQ(Tab().btnRunMeasurement->text(), QStringLiteral("Ukončit SCAN"));
        // The snooper button must stay disabled, so nothing can start over the held run.
        EXPECT_FALSE(Tab().btnSnooper->isEnabled()) << "no other run over the waiting one";
        // The live table keeps the run's three devices while it waits.
        EXPECT_EQ(FWindow->LiveTable().Count(), 3);
    }

    // Closing asks about the waiting run; the server's return stores it.
    void ExpectClosingToAskAndTheReturnToStoreTheRun()
    {
        // The answer is no to closing, so close() is refused and the window stays visible.
        FBoxes.Answer(QString::fromUtf8("Opravdu chceš program ukončit?"), QString::fromUtf8("Ne"));
        FWindow->close();
        EXPECT_TRUE(FWindow->isVisible());
        EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Měření čeká na uložení, databáze je nedostupná!")))
            << FBoxes.Seen().join('\n').toStdString();

        // The run is stored without a click once the server is back. The wait allows up to 30 s
        // for that.
        ASSERT_TRUE(Server->Resume()) << Server->Why().toStdString();
        ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return !FWindow->Runs().RunWaitsToBeSaved(); }, 30000));
        EXPECT_FALSE(Tab().lblRunWaiting->isVisible());
        EXPECT_EQ(Tab().btnRunMeasurement->text(), QStringLiteral("Spustit SCAN"));
        EXPECT_TRUE(Tab().btnSnooper->isEnabled());
        ExpectTheRunStoredOnce();
    }

    // Shared by all tests of the suite; created in SetUpTestSuite and deleted in
    // TearDownTestSuite.
    static TPrivateFirebirdServer* Server;
    // Empty when the server started; otherwise the reason every test is skipped.
    static QString StartFailure;
    QString FDatabase;
    // The status text read at the end of the ten seconds, before the server is resumed.
    QString FSeenDuringOutage;
    // The lines of the scan cycles the window took in.
    QStringList FHeard;
};

TPrivateFirebirdServer* DbOutage::Server = nullptr;
QString DbOutage::StartFailure;

} // namespace

TEST_F(DbOutage, ARunLivesThroughAServerRestartAndStoresEveryDeviceOnceWithItsObservations)
{
    // Connected before StartScan so no cycle's lines are missed. The count of each MAC in these
    // lines is what the live table must account for.
    QObject::connect(&FWindow->Supervisor(), &TWorkerSupervisor::ScanCycle,
        [this](const TScanCycle& cycle) { FHeard << cycle.Lines; });
    StartScan();
    // Each device has had one buffer written before the server goes.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return TemporaryObservations() >= 90; }, 30000));

    // The probe lives across Outage, whose check reads its longest stall.
    TStallProbe probe;
    QTime from;
    QTime to;
    Outage(probe, from, to);
    EXPECT_TRUE(FSeenDuringOutage.startsWith(kOutageText)) << FSeenDuringOutage.toStdString();
    // The scanner is still in msScan after the outage, so the run went on.
    EXPECT_EQ(ScannerState(), msScan) << "the run goes on";
    // Exactly one box has been seen in all, so the outage during a run brought up no box of its
    // own.
    EXPECT_EQ(FBoxes.Seen().size(), 1) << FBoxes.Seen().join('\n').toStdString();

    // What was heard during the outage reaches the live table's rows, once.
    TAppTestRig::Idle(7000);
    // For each device of the run, this counts its buffered observations stamped between from and
    // to. At least 15 of the roughly ten seconds' worth must have reached the database after the
    // return.
    for (const QVariantList& device : Rows(*FWindow,
             QStringLiteral("SELECT s.mac, (SELECT COUNT(*) FROM tmp_zaznamy z WHERE z.mac_id = s.id AND z.z_time "
                            "BETWEEN '%1' AND '%2') FROM tmp_seznam s")
                 .arg(from.toString(QStringLiteral("HH:mm:ss.zzz")), to.toString(QStringLiteral("HH:mm:ss.zzz")))))
        EXPECT_GE(device[1].toInt(), 15) << device[0].toString().toStdString();
    // Every observation the live table took in is stored or still in its
    // buffer: none missing, none twice.
    const QList<QVariantList> stored = Rows(*FWindow, "SELECT mac_id, COUNT(*) FROM tmp_zaznamy GROUP BY mac_id");
    ASSERT_EQ(FWindow->LiveTable().Count(), 3);
    // Each device's rows written to tmp_zaznamy (matched by DbID) plus the rows still in its
    // buffer (RlanRecordsCounter) must equal the count of its MAC in all heard lines. For example,
    // 40 written plus 2 buffered must match 42 mentions. A device with no rows stored counts as 0
    // written.
    for (int entry = 0; entry < 3; ++entry) {
        const TScanRlanDevice& device = FWindow->LiveTable().Device(entry);
        int written = 0;
        for (const QVariantList& row : stored)
            if (row[0].toLongLong() == device.DbID)
                written = row[1].toInt();
        EXPECT_EQ(written + device.RlanRecordsCounter, FHeard.join('\n').count(device.Mac))
            << device.Mac.toStdString();
    }

    // Stopping the run stores it, so the checks after it read the final tables.
    Tab().btnRunMeasurement->click();
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM mereni")[0][0].toInt(), 1);
    const QList<QVariantList> devices = Rows(*FWindow, "SELECT mac, COUNT(*) FROM seznam GROUP BY mac");
    EXPECT_EQ(devices.size(), 3);
    for (const QVariantList& device : devices)
        EXPECT_EQ(device[1].toInt(), 1) << device[0].toString().toStdString();
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM tmp_seznam")[0][0].toInt(), 0);
    EXPECT_EQ(TemporaryObservations(), 0);
    // Storing the run after the outage added no box either.
    EXPECT_EQ(FBoxes.Seen().size(), 1) << FBoxes.Seen().join('\n').toStdString();
}

TEST_F(DbOutage, ASearchDuringAnOutageSaysSoOnceAndWorksWhenTheServerIsBack)
{
    // A stored measurement with one device whose last SSID is the searched one, so the search has
    // exactly one hit once the server is back.
    AddMeasurement(QStringLiteral("uložené"));
    {
        TFbTransaction& transaction = FWindow->Database().Connection().ibtrHlavni;
        TFbStatement(transaction,
            QStringLiteral("INSERT INTO seznam (id, ref_id, mereni_id, mac, last_ssid, last_date) VALUES "
                           "(1, -1, (SELECT MAX(id) FROM mereni), '00:1A:00:00:00:01', 'hledana', CURRENT_DATE)"))
            .Execute();
        CommitWork(&transaction, false);
    }
    TSearchPage& page = FWindow->SearchPage();
    FWindow->Pages().setCurrentWidget(&page);
    page.edtSsid->setText(QStringLiteral("hledana"));
    // The start-up's questions are over.
    TAppTestRig::Idle(1000);

    ASSERT_TRUE(Server->Stop()) << Server->Why().toStdString();
    QTest::mouseClick(page.btnSearchRecords, Qt::LeftButton);
    // Two clicks during the outage; the outage box must come up only for the first.
    QTest::mouseClick(page.btnSearchRecords, Qt::LeftButton);
    EXPECT_EQ(FBoxes.Seen().filter(kOutageBox).size(), 1) << FBoxes.Seen().join('\n').toStdString();
    for (const QString& box : FBoxes.Seen())
        EXPECT_FALSE(box.contains(QStringLiteral("connection"))) << "the engine's words: " << box.toStdString();
    EXPECT_TRUE(StatusMessage().startsWith(kOutageText)) << StatusMessage().toStdString();
    // No results are shown from a failed search.
    EXPECT_TRUE(page.Results().empty());

    ASSERT_TRUE(Server->Resume()) << Server->Why().toStdString();
    // The search is only retried after the window has cleared its outage message.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return !StatusMessage().startsWith(kOutageText); }, 30000));
    QTest::mouseClick(page.btnSearchRecords, Qt::LeftButton);
    ASSERT_EQ(page.Results().size(), 1u);
    // The successful search after the return brings up no further outage box.
    EXPECT_EQ(FBoxes.Seen().filter(kOutageBox).size(), 1);
}

TEST_F(DbOutage, AMeasurementOpenedDuringAnOutageSaysSoOnceAndOpensWhenTheServerIsBack)
{
    AddMeasurement(QStringLiteral("uložené"));
    {
        TFbTransaction& transaction = FWindow->Database().Connection().ibtrHlavni;
        TFbStatement(transaction,
            QStringLiteral("INSERT INTO seznam (id, ref_id, mereni_id, mac, last_ssid, last_date) VALUES "
                           "(1, -1, (SELECT MAX(id) FROM mereni), '00:1A:00:00:00:01', 'ulozena', CURRENT_DATE)"))
            .Execute();
        CommitWork(&transaction, false);
    }
    TMeasDataPage& page = FWindow->MeasDataPage();
    FWindow->Pages().setCurrentWidget(&page);
    // Up to 5 s are allowed for the page to list the one stored measurement before the server
    // goes.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return page.Measurements().size() == 1; }, 5000));
    // The start-up's questions are over.
    TAppTestRig::Idle(1000);
    // The index is taken while the list is filled and the server up. Selecting it later is what
    // loads the measurement.
    const QModelIndex measurement = page.vslMeasList->model()->index(0, 0);

    ASSERT_TRUE(Server->Stop()) << Server->Why().toStdString();
    // Selecting the measurement during the outage loads nothing, so the device list stays empty.
    page.vslMeasList->setCurrentIndex(measurement);
    EXPECT_TRUE(page.Devices().empty());
    EXPECT_EQ(FBoxes.Seen().filter(kOutageBox).size(), 1) << FBoxes.Seen().join('\n').toStdString();
    for (const QString& box : FBoxes.Seen())
        EXPECT_FALSE(box.contains(QStringLiteral("connection"))) << "the engine's words: " << box.toStdString();
    EXPECT_TRUE(StatusMessage().startsWith(kOutageText)) << StatusMessage().toStdString();

    ASSERT_TRUE(Server->Resume()) << Server->Why().toStdString();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return !StatusMessage().startsWith(kOutageText); }, 30000));
    // Setting the same current index again is no change, so the selection is cleared first to make
    // the second set reload the devices.
    page.vslMeasList->setCurrentIndex(QModelIndex());
    page.vslMeasList->setCurrentIndex(measurement);
    ASSERT_EQ(page.Devices().size(), 1u);
    EXPECT_EQ(FBoxes.Seen().filter(kOutageBox).size(), 1);
}

TEST_F(DbOutage, ARunStoppedWhileTheServerIsAwayWaitsForItAndIsStoredOnce)
{
    RunIntoAnOutage();
    FBoxes.Answer(QString::fromUtf8("Chceš počkat, až bude databáze opět dostupná?"), QString::fromUtf8("Ano"));
    std::thread resume;
    QString waitState;
    TModalScript user;
    // When the modal wait dialog comes up, the step reads its state label and resumes the server.
    // Resume runs on another thread so the dialog's event loop keeps running meanwhile.
    user.Then(QStringLiteral("fDatabaseWait"), [&](QWidget* dialog) {
        waitState = dialog->findChild<QLabel*>(QStringLiteral("lblDatabaseWaitState"))->text();
        resume = std::thread([] { Server->Resume(); });
    });
    // The click returns only after the wait dialog has closed.
    Tab().btnRunMeasurement->click();
    // The thread is joined only if the step ran. A joinable std::thread destroyed unjoined would
    // end the program.
    if (resume.joinable())
        resume.join();
    // Done shows the wait dialog really came up.
    EXPECT_TRUE(user.Done());
    EXPECT_TRUE(waitState.startsWith(kOutageText)) << waitState.toStdString();
    EXPECT_EQ(Tab().btnRunMeasurement->text(), QStringLiteral("Spustit SCAN"));
    EXPECT_FALSE(FWindow->Runs().RunWaitsToBeSaved());
    ExpectTheRunStoredOnce();
}

TEST_F(DbOutage, ARunKeptForLaterWaitsInTheWindowAndIsStoredOnceWhenTheServerIsBack)
{
    RunIntoAnOutage();
    FBoxes.Answer(QString::fromUtf8("Chceš počkat, až bude databáze opět dostupná?"), QString::fromUtf8("Ne"));
    Tab().btnRunMeasurement->click();
    ExpectTheRunWaiting();

    // Its button tries again; the server is still away.
    Tab().btnRunMeasurement->click();
    // Two wait questions: one from the first click and one from the retry with the server still
    // away.
    EXPECT_EQ(FBoxes.Seen().filter(QString::fromUtf8("Chceš počkat")).size(), 2);
    EXPECT_TRUE(FWindow->Runs().RunWaitsToBeSaved());

    ExpectClosingToAskAndTheReturnToStoreTheRun();
}

TEST_F(DbOutage, ARunStoppedWithTheRadioGoneWhileItsWritesWaitInMemoryIsKeptAndStoredOnce)
{
    RunIntoAnOutage();
    // Observations heard since the server went are held by the window only.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().HasUnstored(); }, 30000));
    // With the radio stopped, the run ends disconnected while its unstored writes are held in
    // memory only.
    FRig->Radio->Stop();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return ScannerState() == msDisconnected; }, 30000));

    FBoxes.Answer(
        QString::fromUtf8("Chceš počkat, až bude databáze opět dostupná?"), QString::fromUtf8("Ne"));
    Tab().btnRunMeasurement->click();
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Nic z něj není ztraceno.")))
        << FBoxes.Seen().join('\n').toStdString();
    ExpectTheRunWaiting();
    EXPECT_EQ(FWindow->Supervisor().WantedMikrotikState(), msConnected) << "the stopped run is not restored";

    ExpectClosingToAskAndTheReturnToStoreTheRun();
}

TEST_F(DbOutage, TheLocalDatabaseChosenDuringAnOutageTakesTheNextRunAndKeepsIt)
{
    NoticeAnOutage();
    // Ticking chkLocalDb on the database page switches the window to the local database while the
    // server is away.
    ChangeSettings([](TfNastChov& dialog) {
        dialog.ShowPage(TfNastChov::npDatabaze);
        dialog.findChild<QCheckBox*>(QStringLiteral("chkLocalDb"))->click();
    });
    // Leaving the lost server must clear the outage state and its status message.
    EXPECT_FALSE(TDbOutage::Program()->IsLost());
    EXPECT_FALSE(StatusMessage().startsWith(kOutageText)) << StatusMessage().toStdString();
    EXPECT_EQ(ConnectedFile(), QStringLiteral("skarvo.fdb"));

    StartScan();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return TemporaryObservations() >= 30; }, 30000));
    Tab().btnRunMeasurement->click();
    // On the local database, stopping the run stores it at once, with no wait question.
    EXPECT_FALSE(FBoxes.SawText(QString::fromUtf8("Chceš počkat"))) << FBoxes.Seen().join('\n').toStdString();
    EXPECT_FALSE(FWindow->Runs().RunWaitsToBeSaved());
    EXPECT_EQ(Tab().btnRunMeasurement->text(), QStringLiteral("Spustit SCAN"));
    ExpectTheRunStoredOnce();

    // The server answers again: the window stays with the database its
    // settings name (the tries of the outage would be back within 10 s).
    ASSERT_TRUE(Server->Resume()) << Server->Why().toStdString();
    // Twelve seconds cover the outage's retries with margin, so a reconnect to the server would
    // have happened by now.
    TAppTestRig::Idle(12000);
    EXPECT_EQ(ConnectedFile(), QStringLiteral("skarvo.fdb"));
    // The local database still holds only its own run.
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM mereni")[0][0].toInt(), 1);
}

TEST_F(DbOutage, AnotherServerDatabaseChosenDuringAnOutageIsTheOneConnectedWhenTheServerIsBack)
{
    // A second database on the same server, named after the process, so parallel test processes do
    // not share it.
    const QString other = Server->DataFolder()
        + QStringLiteral("outage-%1-druha.fdb").arg(QCoreApplication::applicationPid());
    // The database is created while the server is up, using the address:path form.
    ASSERT_TRUE(FWindow->Database().Connection().CreateDb(Server->Address() + u':' + other));
    NoticeAnOutage();
    // The answer is no to the local-database offer, so the window stays with the server.
    FBoxes.Answer(QString::fromUtf8("Chcete program spustit s připojením k lokální databází?"),
        QString::fromUtf8("Ne"));
    ChangeSettings([&](TfNastChov& dialog) {
        dialog.ShowPage(TfNastChov::npDatabaze);
        QLineEdit* name = dialog.findChild<QLineEdit*>(QStringLiteral("edtServerDb"));
        // selectAll makes the typed name replace the old one.
        name->selectAll();
        QTest::keyClicks(name, other);
    });
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Nepodařilo se připojit k databázi!")))
        << FBoxes.Seen().join('\n').toStdString();
    // The failed connect to the new database leaves the window counting the database as lost.
    EXPECT_TRUE(TDbOutage::Program()->IsLost());

    ASSERT_TRUE(Server->Resume()) << Server->Why().toStdString();
    // After the return, the window reconnects on its own, and to the newly chosen file rather than
    // the test's first one.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return !TDbOutage::Program()->IsLost(); }, 30000));
    EXPECT_EQ(ConnectedFile(), QFileInfo(other).fileName());
}
