/*
 * Runs the main window on the server connection kind against a Firebird test server: backup,
 * restore and emptying through the server, the question before a scan, another station's run left
 * alone at start, and synchronisation refused while the server kind is saved. The fixture skips
 * every test when the server port does not answer, gives each test process its own database file
 * and drops that file afterwards.
 */
#include "TMainWindowFixture.h"
#include "TestFirebirdServer.h"
#include "database/fb/FbError.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

// The main window on the server kind, against the Firebird server that
// "./do test" starts.
namespace {

class MainWindowOnServer : public TMainWindowFixture
{
protected:
    // A plain TCP connect with a 2000 ms limit decides whether the server is up; without it each
    // test is skipped instead of failing.
    void SetUp() override
    {
        QTcpSocket probe;
        probe.connectToHost(TestFirebirdServer::Host(), TestFirebirdServer::Port());
        if (!probe.waitForConnected(2000))
            GTEST_SKIP() << TestFirebirdServer::NotRunningText().toStdString();
        // The process id in the file name keeps concurrent test processes on separate databases.
        FDatabase = TestFirebirdServer::DataFolder() + QStringLiteral("skarvo-app-test-%1.fdb")
                        .arg(QCoreApplication::applicationPid());
        Open(TAppTestRig::kThreeAccessPoints, [this](TNastaveni& settings) {
            settings.DbConnectionKind = dckServer;
            settings.DbServerAddress = TestFirebirdServer::Address();
            settings.DbPassword = TestFirebirdServer::Password();
            settings.DbServerDatabase = FDatabase;
        });
        ASSERT_FALSE(FWindow->StartFailed()) << FBoxes.Seen().join('\n').toStdString();
    }

    void TearDown() override
    {
        if (!FWindow)
            return;
        // The connect parameters are taken while the window still exists, since the connection
        // belongs to it; destroying the window closes its attachment before a separate one drops
        // the database.
        TDbConnection& connection = FWindow->Database().Connection();
        const TFbConnectParams params = connection.ConnectParams(connection.ServerDatabaseText());
        FWindow.reset();
        TFbAttachment database;
        try {
            database.Attach(params);
            database.Drop();
        } catch (const TFbError&) {
            // Emptied by the test and not created again.
        }
    }

    QString FDatabase;
};

} // namespace

TEST_F(MainWindowOnServer, BackupRestoreAndEmptyingGoThroughTheServer)
{
    AddMeasurement(QStringLiteral("před zálohou"));
    // The name has no extension; the server kind adds ".fbk", as the dialog filter and the file
    // check show.
    FBoxes.AnswerFileDialog(FRig->Folder.filePath("zaloha"));
    Trigger("mniVytvoreniZalohy");
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("dlgSaveDatabase: záloha databáze serveru (*.fbk)")));
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Informace: Databáze byla úspěšně zálohována!")))
        << FBoxes.Seen().join('\n').toStdString();
    ASSERT_TRUE(QFile::exists(FRig->Folder.filePath("zaloha.fbk")));

    AddMeasurement(QStringLiteral("po záloze"));
    FBoxes.Answer(QString::fromUtf8("Pokračovat"), QString::fromUtf8("Ano"));
    FBoxes.AnswerFileDialog(FRig->Folder.filePath("zaloha.fbk"));
    Trigger("mniNacteniZalohy");
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Informace: Databáze byla úspěšně obnovena ze zálohy!")))
        << FBoxes.Seen().join('\n').toStdString();
    // Only the measurement from before the backup is left after the restore.
    EXPECT_EQ(MeasurementNames(), QString::fromUtf8("před zálohou"));

    Trigger("mniVycistitDatabazi");
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Informace: Databáze byla úspěšně vyčištěna!")))
        << FBoxes.Seen().join('\n').toStdString();
    EXPECT_EQ(MeasurementNames(), QString());
    EXPECT_TRUE(FWindow->isEnabled());
}

TEST_F(MainWindowOnServer, AScanStartsOnlyWhenTheUserConfirmsMeasuringOnTheServer)
{
    ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("připojeno")));
    const QString question
        = QString::fromUtf8("Jsi připojen k SERVERU!\r\n"
                            "Měření by se mělo spouštět pouze při použití místní databáze.\r\n\r\n"
                            "Opravdu chceš spustit měření?");
    FBoxes.Answer(question, QString::fromUtf8("Ne"));
    Tab().btnRunMeasurement->click();
    // Seen holds each box as its title, a colon and its text, so exactly this one question was
    // shown.
    EXPECT_EQ(FBoxes.Seen(), QStringList { QString::fromUtf8("Potvrzení: ") + question });
    // After No the scanner stays connected and the button keeps its start text.
    EXPECT_EQ(ScannerState(), msConnected);
    EXPECT_TRUE(Tab().btnSnooper->isEnabled());
    EXPECT_EQ(Tab().btnRunMeasurement->text(), QString::fromUtf8("Spustit SCAN"));

    FBoxes.Answer(question, QString::fromUtf8("Ano"));
    Tab().btnRunMeasurement->click();
    EXPECT_EQ(ScannerState(), msScan);
    EXPECT_EQ(Tab().btnRunMeasurement->text(), QString::fromUtf8("Ukončit SCAN"));
}

TEST_F(MainWindowOnServer, AnotherStationsRunningMeasurementIsNotTakenForLeftovers)
{
    // Station A: the program in another process, recording into this database.
    FWindow.reset();
    // The fixture's window is destroyed first so only the other process records into the test
    // database, here with 3 as its device count.
    QProcess stationA;
    ASSERT_TRUE(TAppTestRig::StartRecordingProgram(stationA, 3));

    // Station B starts meanwhile: it finds A's rows and leaves them alone.
    FBoxes.Answer(QString::fromUtf8("Byla nalezena předchozí neuložená data!"), QString::fromUtf8("Ano"));
    FWindow = std::make_unique<TfHlavni>();
    FWindow->show();
    EXPECT_TRUE(TAppTestRig::WaitUntil(
        [&] { return FBoxes.SawText(QString::fromUtf8("Do databáze právě měří jiná stanice.")); }, 15000))
        << FBoxes.Seen().join('\n').toStdString();
    // Gives a leftover question time to follow the warning before the check that it never came.
    TAppTestRig::Idle(300);
    EXPECT_FALSE(FBoxes.SawText(QString::fromUtf8("Byla nalezena předchozí neuložená data!")));
    // None of A's rows became a measurement, and its at least three live rows stay in tmp_seznam.
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM mereni")[0][0].toInt(), 0);
    EXPECT_GE(Rows(*FWindow, "SELECT COUNT(*) FROM tmp_seznam")[0][0].toInt(), 3);

    // A ends in order; its run is now a leftover for the next start.
    ::kill(static_cast<pid_t>(stationA.processId()), SIGTERM);
    // After A has ended, its rows count as old data and no run is in progress elsewhere.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return stationA.state() == QProcess::NotRunning; }, 10000));
    EXPECT_TRUE(FWindow->Database().Store().OldDataInTemporaryDatabase());
    EXPECT_FALSE(FWindow->Database().Store().RunInProgressElsewhere());
}

TEST_F(MainWindowOnServer, SynchronizeNowIsRefusedWhileTheServerIsInUse)
{
    QTemporaryDir main;
    TModalScript user;
    // Runs when the settings dialog opens modally; the local kind and main folder are changed on
    // screen only, never saved.
    user.Then(QStringLiteral("fNastChov"), [&](QWidget* window) {
        auto* dialog = static_cast<TfNastChov*>(window);
        dialog->ShowPage(TfNastChov::npDatabaze);
        // The local kind ticked and a main folder picked, not yet saved.
        dialog->findChild<QCheckBox*>(QStringLiteral("chkLocalDb"))->click();
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("edtMainDbPath")), main.path());
        dialog->findChild<QPushButton*>(QStringLiteral("btnSyncNow"))->click();
        // Rejected, so the settings keep the server kind that the last check expects.
        dialog->reject();
    });
    Trigger("mniNastaveni");
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return user.Done(); }, 10000));
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Varování: Synchronizovat lze jen lokální databázi!\r\n"
                                                 "Ulož nastavení s lokální databází a zkus to znovu.")))
        << FBoxes.Seen().join('\n').toStdString();
    // The refused synchronisation wrote nothing into the chosen folder.
    EXPECT_TRUE(QDir(main.path()).isEmpty());
    EXPECT_EQ(FWindow->Nastaveni().DbConnectionKind, dckServer);
}
