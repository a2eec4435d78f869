// Nothing lost, nothing stuck: failures and interruptions in the middle of
// the program's work leave a usable window and the data where the next start
// finds them.
#include "ComingAndGoingDrive.h"
#include "TMainWindowFixture.h"
#include "app/widgets/TDbWorkScope.h"
#include "app/widgets/TRunCoordinator.h"
#include "database/DbbFormat.h"
#include "database/IWorkProgress.h"
#include "measurement/MeasName.h"
#include "measurement/ScanDeviceList.h"
#include "recording/IRunStorage.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <csignal>
#include <stdexcept>

namespace {

class Robustness : public TMainWindowFixture
{
protected:
    TDbConnection& Connection() { return FWindow->Database().Connection(); }

    // Another connection ends ours, as a server restart or a broken network does.
    void BreakTheConnection()
    {
        TFbAttachment other;
        other.Attach(Connection().ConnectParams(TDbConnection::LocalDatabasePath()));
        TFbTransaction transaction(other);
        transaction.Start();
        transaction.ExecuteImmediate(
            QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
        transaction.Commit();
    }

    bool WaitForBox(const QString& fragment)
    {
        return TAppTestRig::WaitUntil([&] { return FBoxes.SawText(fragment); }, 15000);
    }
};

void Execute(TfHlavni& window, const QString& sql)
{
    TFbTransaction& transaction = window.Database().Connection().ibtrHlavni;
    TFbStatement(transaction, sql).Execute();
    CommitWork(&transaction, true);
}

// The run's database side, failing where the test says.
class TFailingStorage final : public IRunStorage
{
public:
    void CommitWork() override { throw std::runtime_error("commit failed"); }
    void BeginRun(const QString&) override { }
    void EndRun() override { }
    std::unique_ptr<IWorkProgress> BeginSaving() override { return nullptr; }
    TRunSave SaveAllMeasurementData(IWorkProgress&, const QString&) override { return {}; }
};

} // namespace

TEST_F(Robustness, ARunWithoutNewDevicesAndItsRecoverySaySoInTheStatusBar)
{
    const QString nothingNew = QString::fromUtf8("Žádné nové zařízení nebylo nalezeno ...");
    Open(QString());
    StartScan();
    TAppTestRig::Idle(3 * kTickMs);
    ASSERT_EQ(FWindow->LiveTable().Count(), 0);
    Tab().btnRunMeasurement->click();
    EXPECT_EQ(FWindow->Supervisor().StatusMessageText(), nothingNew);

    // Leftovers of observations of a stored device only: recovered, and
    // again nothing new.
    Execute(*FWindow, "INSERT INTO tmp_zaznamy (mac_id, z_level) VALUES (-5, -60)");
    FWindow.reset();
    FBoxes.Answer(QString::fromUtf8("Byla nalezena předchozí neuložená data!"), QString::fromUtf8("Ano"));
    FWindow = std::make_unique<TfHlavni>();
    FWindow->show();
    ASSERT_TRUE(WaitForBox(QString::fromUtf8("neuložená data")));
    ASSERT_TRUE(TAppTestRig::WaitUntil(
        [&] { return FWindow->Supervisor().StatusMessageText() == nothingNew; }, 10000));
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM zaznamy WHERE mac_id = 5")[0][0].toInt(), 1);
}

TEST_F(Robustness, ACycleThatArrivesWhileTheRunIsSavedLosesNothingAndBreaksNothing)
{
    const auto line = [](int device, int level) {
        return QStringLiteral("[||]||1||A||00:0C:42:00:00:%1||net||radio||5180||%2||-100||30||")
            .arg(device, 2, 10, QChar('0'))
            .arg(level);
    };
    Open();
    ScanDeviceList& table = FWindow->LiveTable();
    QStringList lines;
    for (int device = 0; device < 25; ++device)
        lines << line(device, -70);
    table.UpdateScanList(TScanCycle { lines });
    ASSERT_EQ(table.Count(), 25);
    // The save keeps the window responsive; a late cycle arrives meanwhile:
    // a device already written hears again, and a new one appears.
    // (The dialog's first repaint passes once before the save begins.)
    QTimer::singleShot(0, FWindow.get(), [&] {
        QTimer::singleShot(0, FWindow.get(), [&] {
            table.UpdateScanList(TScanCycle { { line(0, -71), line(40, -60) } });
        });
    });
    {
        const std::unique_ptr<IWorkProgress> progress = FWindow->Database().BeginSaving();
        FWindow->Database().SaveAllMeasurementData(*progress, "Trasa");
    }
    ASSERT_EQ(table.Count(), 26);
    EXPECT_EQ(table.Device(0).RlanRecordsCounter, 1) << "the late observation stays in the buffer";
    EXPECT_EQ(table.Device(0).RlanRecords[0].Level, -71);
    EXPECT_EQ(table.Device(25).Mac, "00:0C:42:00:00:40");
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM seznam")[0][0].toInt(), 26);
}

TEST_F(Robustness, FailuresInUserActionsAndTicksLeaveAUsableWindow)
{
    Open();
    ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("připojeno")));
    // A start whose commit fails: no run, both buttons usable, the user told.
    TFailingStorage failing;
    FWindow->Runs().SetStorage(&failing);
    Tab().btnRunMeasurement->click();
    EXPECT_FALSE(FWindow->Runs().RunActive());
    EXPECT_TRUE(Tab().btnRunMeasurement->isEnabled());
    EXPECT_TRUE(Tab().btnSnooper->isEnabled());
    EXPECT_EQ(Tab().btnRunMeasurement->text(), QString::fromUtf8("Spustit SCAN"));
    EXPECT_TRUE(FBoxes.SawText("commit failed")) << FBoxes.Seen().join('\n').toStdString();
    EXPECT_TRUE(FWindow->StatusTimer().IsActive());

    // The scanner's part of a status tick that throws shows "neznámá chyba".
    FWindow->Runs().SetStorage(&FWindow->Database());
    StartScan();
    QObject::connect(&FWindow->Supervisor(), &TWorkerSupervisor::MeasurementTick, FWindow.get(),
        [](TMikrotikControllerState) { throw std::runtime_error("tick failed"); });
    FWindow->StatusTimer().DisableTimer();
    EXPECT_NO_THROW(FWindow->Supervisor().AktualizujUkazateleStavu());
    EXPECT_EQ(FWindow->Supervisor().MikrotikStatus().Text, QString::fromUtf8("neznámá chyba"));
}

TEST_F(Robustness, ClosingOverABrokenConnectionStillEndsTheProgram)
{
    Open();
    BreakTheConnection();
    EXPECT_NO_THROW(EXPECT_TRUE(FWindow->close()));
    EXPECT_FALSE(FWindow->isVisible());
    EXPECT_FALSE(Connection().DbIsConnected());
    // Destroying the window destroys the database object without throwing.
    FWindow.reset();
}

TEST_F(Robustness, NestedWorkScopesKeepTheWindowDisabledUntilTheOutermostEnds)
{
    QWidget window;
    window.show();
    {
        TDbWorkScope outer(&window, QString::fromUtf8("Obnovení databáze ze zálohy"));
        {
            // As the server restore's check whether the database still exists.
            TDbWorkScope inner(&window, QString());
        }
        EXPECT_FALSE(window.isEnabled());
        {
            TDbWorkScope innerDialog(&window, QString::fromUtf8("Zálohování databáze"));
        }
        EXPECT_FALSE(window.isEnabled());
    }
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(Robustness, ALocalDatabaseThatCannotBeOpenedIsExplainedAndCanBeReplaced)
{
    FRig = std::make_unique<TAppTestRig>();
    FRig->WriteSettings();
    const QString database = FRig->Folder.filePath("db/skarvo.fdb");
    const auto startWith = [&](const QString& answer) {
        FBoxes.Answer(QString::fromUtf8("Nepodařilo se otevřít lokální databázi"), answer);
        FWindow = std::make_unique<TfHlavni>();
    };
    const auto brokenFiles = [&] {
        return QDir(FRig->Folder.filePath("db")).entryList({ "skarvo.fdb.poskozena-*" }, QDir::Files);
    };
    // A working database with one measurement, backed up; then the file breaks.
    startWith(QString());
    ASSERT_FALSE(FWindow->StartFailed());
    AddMeasurement("zalohovano");
    FWindow.reset();
    QDir().mkpath(FRig->Folder.filePath("db_backup"));
    {
        QFile source(database);
        QFile target(FRig->Folder.filePath("db_backup/01-01-2026.dbb"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly));
        CompressDbb(source, target, {});
    }
    // A new file, as a damaged copy put in place would be: the engine may
    // still hold the old one open for a moment.
    ASSERT_TRUE(QFile::remove(database));
    FRig->Folder.writeFile("db/skarvo.fdb", "this file was damaged");

    // Declined: the file is named with the engine's reason, and kept.
    startWith(QString::fromUtf8("Ne"));
    EXPECT_TRUE(FWindow->StartFailed()) << FBoxes.Seen().join('\n').toStdString();
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Nepodařilo se otevřít lokální databázi \"%1\"!").arg(database)))
        << FBoxes.Seen().join('\n').toStdString();
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Program bude ukončen.")));
    EXPECT_EQ(FRig->Folder.readFile("db/skarvo.fdb"), "this file was damaged");
    FWindow.reset();

    // The newest backup: the program runs on it, the broken file is kept beside.
    startWith(QString::fromUtf8("Ano"));
    ASSERT_FALSE(FWindow->StartFailed()) << FBoxes.Seen().join('\n').toStdString();
    EXPECT_EQ(MeasurementNames(), "zalohovano");
    EXPECT_EQ(brokenFiles().size(), 1);
    FWindow.reset();

    // Without a backup: a new database.
    QDir(FRig->Folder.filePath("db_backup")).removeRecursively();
    ASSERT_TRUE(QFile::remove(database));
    FRig->Folder.writeFile("db/skarvo.fdb", "damaged again");
    startWith(QString::fromUtf8("Ano"));
    ASSERT_FALSE(FWindow->StartFailed()) << FBoxes.Seen().join('\n').toStdString();
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Chceš vytvořit novou prázdnou databázi?")));
    EXPECT_EQ(MeasurementNames(), QString());
    EXPECT_EQ(brokenFiles().size(), 2);
}

// A second window that records into the local database holds the file; a
// window started meanwhile says so and leaves the file, its run and the
// backups alone, although a backup is there to restore.
TEST_F(Robustness, ALocalDatabaseHeldByAnotherWindowIsNotTakenForDamaged)
{
    FRig = std::make_unique<TAppTestRig>();
    FRig->WriteSettings();
    QProcess child;
    ASSERT_TRUE(TAppTestRig::StartRecordingProgram(child, 3));
    QDir().mkpath(FRig->Folder.filePath("db_backup"));
    {
        QFile source(FRig->Folder.filePath("db/skarvo.fdb"));
        QFile target(FRig->Folder.filePath("db_backup/01-01-2026.dbb"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly));
        CompressDbb(source, target, {});
    }
    FBoxes.Answer(QString::fromUtf8("Nepodařilo se otevřít lokální databázi"), QString::fromUtf8("Ano"));
    FWindow = std::make_unique<TfHlavni>();
    EXPECT_TRUE(FWindow->StartFailed());
    ASSERT_EQ(FBoxes.Seen().size(), 1) << FBoxes.Seen().join('\n').toStdString();
    EXPECT_TRUE(
        FBoxes.Seen()[0].contains(QString::fromUtf8("Lokální databázi \"%1\" právě používá jiný program")
                                      .arg(FRig->Folder.filePath("db/skarvo.fdb"))))
        << FBoxes.Seen()[0].toStdString();
    EXPECT_TRUE(FBoxes.Seen()[0].contains(QString::fromUtf8("Databáze zůstala beze změny.")));
    FWindow.reset();
    EXPECT_EQ(QDir(FRig->Folder.filePath("db")).entryList({ "skarvo.fdb*" }, QDir::Files),
        QStringList { "skarvo.fdb" });

    // The other window's run is still in the working database.
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    FBoxes.Answer(QString::fromUtf8("Byla nalezena předchozí neuložená data!"), QString::fromUtf8("Ne"));
    FWindow = std::make_unique<TfHlavni>();
    FWindow->show();
    EXPECT_TRUE(WaitForBox(QString::fromUtf8("Byla nalezena předchozí neuložená data!")))
        << FBoxes.Seen().join('\n').toStdString();
    TAppTestRig::Idle(200);
}

TEST_F(Robustness, TerminationSignalsCloseTheProgramInOrder)
{
    FRig = std::make_unique<TAppTestRig>();
    FRig->WriteSettings();
    for (const int signalNumber : { SIGTERM, SIGINT, SIGHUP }) {
        SCOPED_TRACE(signalNumber);
        FRig->WriteSettings();
        const QDateTime longAgo(QDate(2000, 1, 1), QTime(0, 0));
        {
            QFile settings(FRig->Folder.filePath("nastaveni.ini"));
            ASSERT_TRUE(settings.open(QIODevice::ReadWrite) && settings.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }
        QProcess child;
        ASSERT_TRUE(TAppTestRig::StartRecordingProgram(child, 3));
        ::kill(static_cast<pid_t>(child.processId()), signalNumber);
        ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return child.state() == QProcess::NotRunning; }, 10000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        // The settings were written on the way out.
        EXPECT_GT(QFileInfo(FRig->Folder.filePath("nastaveni.ini")).lastModified(), longAgo);

        // The run stays for the next start's recovery.
        FBoxes.Answer(QString::fromUtf8("Byla nalezena předchozí neuložená data!"), QString::fromUtf8("Ne"));
        FWindow = std::make_unique<TfHlavni>();
        FWindow->show();
        EXPECT_TRUE(WaitForBox(QString::fromUtf8("Byla nalezena předchozí neuložená data!")));
        TAppTestRig::Idle(200);
        FWindow.reset();
    }
}

// A signal while start-up waits for an answer (a logout, a shutdown) answers
// it "no" and ends the program in order instead of leaving it hanging.
TEST_F(Robustness, TerminationSignalDuringAStartQuestionEndsTheProgram)
{
    FRig = std::make_unique<TAppTestRig>();
    FRig->WriteSettings();
    // A new database offers to fill the vendor list from this file.
    {
        QFile vendors(FRig->Folder.filePath("vendor.dat"));
        ASSERT_TRUE(vendors.open(QIODevice::WriteOnly));
        vendors.write("00:0C:42;Vendor of the test\r\n");
    }
    QProcess child;
    const QString question = TAppTestRig::StartProgramUntilStartQuestion(child);
    ASSERT_TRUE(question.contains(QString::fromUtf8("Chceš naplnit seznam výrobců")))
        << question.toStdString();
    ::kill(static_cast<pid_t>(child.processId()), SIGTERM);
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return child.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();

    FWindow = std::make_unique<TfHlavni>();
    ASSERT_FALSE(FWindow->StartFailed()) << FBoxes.Seen().join('\n').toStdString();
    TFbStatement vendors(
        FWindow->Database().Connection().ibtrHlavni, QStringLiteral("SELECT COUNT(*) FROM vyrobce"));
    vendors.Execute();
    ASSERT_TRUE(vendors.Fetch());
    EXPECT_EQ(vendors.AsInt("COUNT"), 0) << "the question was answered yes";
}

namespace {

// A run that stores its devices as it goes, killed in the middle of storing:
// during the drive (its measurement holds part of the run and is marked as
// recording) or in the stop (the stop's blocks are undone).
class RunCutOffWhileStored : public Robustness, public ::testing::WithParamInterface<const char*>
{
protected:
    // Values of the query's first column, sorted, as another program sees
    // them while the window waits for an answer.
    QStringList Column(const QString& sql)
    {
        TFbAttachment other;
        other.Attach(Connection().ConnectParams(TDbConnection::LocalDatabasePath()));
        TFbTransaction transaction(other);
        transaction.Start();
        QStringList values;
        {
            TFbStatement query(transaction, sql);
            query.Execute();
            while (query.Fetch())
                values << query.Value(0).toString();
        }
        transaction.Commit();
        values.sort();
        return values;
    }

    int Count(const QString& sql) { return Rows(*FWindow, sql)[0][0].toInt(); }
};

} // namespace

TEST_P(RunCutOffWhileStored, TheNextStartSavesTheWholeRunOnceOrDeletesItWhole)
{
    FRig = std::make_unique<TAppTestRig>();
    FRig->WriteSettings();
    ASSERT_TRUE(TComingAndGoingDrive::RunUntilKilledAt(
        qEnvironmentVariable("SKARVO_COMING_AND_GOING_DRIVER"), GetParam()))
        << "the drive never got to " << GetParam();
    const QString database = FRig->Folder.filePath("db/skarvo.fdb");
    ASSERT_TRUE(QFile::copy(database, database + ".killed"));
    const QString question = QString::fromUtf8("Byla nalezena předchozí neuložená data!");

    for (const bool save : { true, false }) {
        SCOPED_TRACE(save ? "saved" : "deleted");
        if (FWindow) {
            FWindow.reset();
            ASSERT_TRUE(QFile::remove(database));
            ASSERT_TRUE(QFile::copy(database + ".killed", database));
        }
        QStringList devicesOfTheRun;
        QStringList storedDuringTheDrive;
        FBoxes.Answer(question, QString::fromUtf8(save ? "Ano" : "Ne"), [&] {
            devicesOfTheRun = Column(QStringLiteral("SELECT mac FROM tmp_seznam"));
            storedDuringTheDrive = Column(QStringLiteral("SELECT mac FROM seznam"));
        });
        const qsizetype seenBefore = FBoxes.Seen().size();
        FWindow = std::make_unique<TfHlavni>();
        FWindow->show();
        ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FBoxes.Seen().size() > seenBefore; }, 10000));
        TAppTestRig::Idle(200);
        ASSERT_TRUE(FBoxes.Seen().last().contains(question)) << FBoxes.Seen().join('\n').toStdString();
        ASSERT_EQ(devicesOfTheRun.size(), TComingAndGoingDrive::kDevices);
        EXPECT_FALSE(storedDuringTheDrive.isEmpty()) << "nothing was stored during the drive";

        if (save) {
            const QStringList stored = Column(QStringLiteral("SELECT mac FROM seznam"));
            EXPECT_EQ(stored, devicesOfTheRun) << "every device of the run stored once";
            EXPECT_EQ(MeasurementNames(), RecoveredMeasName());
            EXPECT_GT(Count("SELECT COUNT(*) FROM zaznamy"), 0);
        } else {
            EXPECT_EQ(Count("SELECT COUNT(*) FROM seznam"), 0);
            EXPECT_EQ(Count("SELECT COUNT(*) FROM zaznamy"), 0);
            EXPECT_EQ(Count("SELECT COUNT(*) FROM mereni"), 0);
        }
        EXPECT_EQ(Count("SELECT (SELECT COUNT(*) FROM tmp_seznam) + (SELECT COUNT(*) FROM tmp_zaznamy) "
                        "FROM rdb$database"),
            0);
        EXPECT_TRUE(FWindow->Database().Store().RecordingMeasurements().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Points, RunCutOffWhileStored,
    ::testing::Values("idle-block-committed", "stop-block-moved"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        QString name = QString::fromLatin1(info.param);
        name.remove(u'-');
        return name.toStdString();
    });
