/*
 * Drives the Program menu's database commands on the local database: backup and restore through
 * the menu, cancelling either, emptying the database and every list on screen, refusal during a
 * run, the daily backup question, the order of start and close questions, and falling back to the
 * local database when the server cannot be reached. Devices are fed by handing scan cycles
 * straight to the live table.
 */
#include "TMainWindowFixture.h"
#include "browse/widgets/TMeasDataPage.h"
#include "browse/widgets/TSearchPage.h"
#include "core/widgets/RowNavigationView.h"
#include "database/TDbBackup.h"
#include "measurement/ScanDeviceList.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// kOtherMac is heard before the backup and kMac after the restore, so the two rows tell backup
// data from new data.
const QString kMac = QStringLiteral("00:0C:42:1A:2B:77");
const QString kOtherMac = QStringLiteral("00:0C:42:1A:2B:78");

// The database commands of the Program menu on the local database.
class DatabaseMenu : public TMainWindowFixture
{
protected:
    // One scan cycle that hears the device at that level.
    void HearDevice(int level, const QString& mac = kMac)
    {
        // A single record with fields joined by "||"; only the MAC and the level change between
        // calls.
        FWindow->LiveTable().UpdateScanList(
            TScanCycle { { QStringLiteral("[||]||1||A||") + mac + QStringLiteral("||obec||radio||5180||")
                + QString::number(level) + QStringLiteral("||-100||30||") } });
    }
};

} // namespace

TEST_F(DatabaseMenu, ABackupRestoredFromTheMenuBringsBackItsData)
{
    Open();
    AddMeasurement(QStringLiteral("před zálohou"));
    // The live table's statements are prepared before the database goes away.
    HearDevice(-70, kOtherMac);

    // Given without an extension; the local kind adds ".dbb".
    FBoxes.AnswerFileDialog(FRig->Folder.filePath("zaloha"));
    Trigger("mniVytvoreniZalohy");
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("dlgSaveDatabase: záloha lokální databáze (*.dbb)")))
        << FBoxes.Seen().join('\n').toStdString();
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Informace: Databáze byla úspěšně zálohována!")));
    ASSERT_TRUE(QFile::exists(FRig->Folder.filePath("zaloha.dbb")));

    AddMeasurement(QStringLiteral("po záloze"));
    FBoxes.Answer(QString::fromUtf8("Obnovení databáze přepíše aktuálně používanou databázi!\r\n"
                                    "Doporučuji nejprve provést zálohu aktuální databáze.\r\n\r\n"
                                    "Pokračovat v obnovení databáze?"),
        QString::fromUtf8("Ano"));
    FBoxes.AnswerFileDialog(FRig->Folder.filePath("zaloha.dbb"));
    Trigger("mniNacteniZalohy");
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Informace: Databáze byla úspěšně obnovena ze zálohy!")))
        << FBoxes.Seen().join('\n').toStdString();
    EXPECT_EQ(MeasurementNames(), QString::fromUtf8("před zálohou"));
    EXPECT_TRUE(FWindow->isEnabled());

    // The live table writes on the new connection: a new entry, then its improvement.
    FWindow->LiveTable().Clear();
    // -61 is stronger than -66, so the second cycle updates kMac's row rather than adding one.
    HearDevice(-66);
    HearDevice(-61);
    // ORDER BY mac puts kMac, ending in 77, before kOtherMac, ending in 78.
    const QList<QVariantList> rows = Rows(*FWindow, "SELECT mac, last_level FROM tmp_seznam ORDER BY mac");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toString(), kMac);
    EXPECT_EQ(rows[0][1].toInt(), -61);
    // The restored tmp_seznam still holds the row heard before the backup, although the live table
    // was cleared.
    EXPECT_EQ(rows[1][0].toString(), kOtherMac) << "the backup's row";
}

TEST_F(DatabaseMenu, ARestoreOrBackupCancelledInItsDialogChangesNothing)
{
    Open();
    AddMeasurement(QStringLiteral("zůstává"));
    // No file is set for either file dialog, which these checks treat as cancelling it; No stops
    // the first restore before any file dialog.
    FBoxes.Answer(QString::fromUtf8("Pokračovat v obnovení databáze?"), QString::fromUtf8("Ne"));
    Trigger("mniNacteniZalohy");
    FBoxes.Answer(QString::fromUtf8("Pokračovat v obnovení databáze?"), QString::fromUtf8("Ano"));
    Trigger("mniNacteniZalohy");
    Trigger("mniVytvoreniZalohy");
    // The question twice, the open dialog only after Yes, then the save dialog.
    const QStringList seen = FBoxes.Seen();
    // Entry 1 is the second question; after Yes only the open dialog follows, and the backup shows
    // just its save dialog.
    ASSERT_EQ(seen.size(), 4) << seen.join('\n').toStdString();
    EXPECT_TRUE(seen[0].startsWith(QString::fromUtf8("Potvrzení: Obnovení databáze přepíše")));
    EXPECT_TRUE(seen[2].startsWith(QString::fromUtf8("dlgOpenDatabase: záloha lokální databáze (*.dbb)")));
    EXPECT_TRUE(seen[3].startsWith(QString::fromUtf8("dlgSaveDatabase: ")));
    EXPECT_EQ(MeasurementNames(), QString::fromUtf8("zůstává"));
}

TEST_F(DatabaseMenu, EmptyingTheDatabaseAsksAndEmptiesEveryListOnScreen)
{
    Open();
    AddMeasurement(QStringLiteral("stará data"));
    HearDevice(-70);
    {
        TFbTransaction& transaction = FWindow->Database().Connection().ibtrHlavni;
        // The SELECT ties the row to the single measurement AddMeasurement made, so exactly one
        // row is inserted and the SSID search below finds it.
        TFbStatement(transaction, "INSERT INTO seznam (id, mereni_id, mac, last_ssid) SELECT 1, id, '00:0C:42:1A:2B:79', "
                                  "'obec' FROM mereni").Execute();
        CommitWork(&transaction, false);
    }
    TSearchPage& search = FWindow->SearchPage();
    // The search results and the measurement list are filled before emptying, so the later checks
    // show that lists already on screen are cleared.
    FWindow->Pages().setCurrentWidget(&search);
    QTest::keyClicks(search.edtSsid, "obec");
    QTest::keyClick(search.edtSsid, Qt::Key_Return);
    ASSERT_EQ(search.Results().size(), 1u);
    FWindow->Pages().setCurrentWidget(&FWindow->MeasDataPage());
    ASSERT_EQ(FWindow->MeasDataPage().Measurements().size(), 1u);
    const QString question = QString::fromUtf8("Všechna data v databázi budou ztracena!\r\n\r\n"
                                               "Pokračovat v čištění databáze?");

    // No leaves the measurement, the live device and the lists as they were, with no success
    // message.
    FBoxes.Answer(question, QString::fromUtf8("Ne"));
    Trigger("mniVycistitDatabazi");
    EXPECT_EQ(MeasurementNames(), QString::fromUtf8("stará data"));
    EXPECT_EQ(FWindow->LiveTable().Count(), 1);
    EXPECT_FALSE(FBoxes.SawText(QString::fromUtf8("vyčištěna")));

    FBoxes.Answer(question, QString::fromUtf8("Ano"));
    Trigger("mniVycistitDatabazi");
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Informace: Databáze byla úspěšně vyčištěna!")))
        << FBoxes.Seen().join('\n').toStdString();
    EXPECT_EQ(MeasurementNames(), QString());
    EXPECT_EQ(FWindow->LiveTable().Count(), 0);
    // Labels return to their texts for an empty state, the measurement list showing a count of
    // [0].
    EXPECT_EQ(Tab().lblScanList->text(), QString::fromUtf8("WiFi zařízení naskenovaná v aktuálním měření"));
    EXPECT_TRUE(FWindow->MeasDataPage().Measurements().empty());
    EXPECT_EQ(FWindow->MeasDataPage().lblMeasList->text(), QString::fromUtf8("Seznam všech měření [0]"));
    EXPECT_TRUE(search.Results().empty());
    EXPECT_EQ(search.vslSearchResults->model()->rowCount(), 0);
    EXPECT_EQ(search.TotalCount(), 0);
    EXPECT_EQ(search.lblSearchResultCount->text(),
        QString::fromUtf8("Seznam zařízení odpovídajících parametrům vyhledávání"));
    EXPECT_TRUE(FWindow->isEnabled());
}

TEST_F(DatabaseMenu, DuringARunBackupRestoreAndEmptyingAreRefused)
{
    Open();
    // The restore case points at a file that exists, so its refusal does not come from a missing
    // file.
    FRig->Folder.writeFile("y.dbb", "not a backup");
    StartScan();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 3; }, 10000));
    // Confirms the restore question, should it come, so the refusal must come from the running
    // scan.
    FBoxes.Answer(QString::fromUtf8("Pokračovat"), QString::fromUtf8("Ano"));
    const struct
    {
        const char* action;
        const char* file;
        const char* warning;
        const char* error;
    } cases[] = {
        { "mniVytvoreniZalohy", "x", "Před zálohováním musíš měření ukončit.",
            "Nepodařilo se zálohovat databázi!" },
        { "mniNacteniZalohy", "y.dbb", "Před obnovením ze zálohy musíš měření ukončit.",
            "Nepodařilo se obnovit databázi!" },
        { "mniVycistitDatabazi", "", "Před vyčištěním databáze musíš měření ukončit.",
            "Nepodařilo se vyčistit databázi!" },
    };
    for (const auto& c : cases) {
        FBoxes.AnswerFileDialog(FRig->Folder.filePath(QString::fromLatin1(c.file)));
        Trigger(c.action);
        // Each command shows the running-measurement warning and then its own error box.
        EXPECT_TRUE(
            FBoxes.SawText(QString::fromUtf8("Varování: Probíhá měření!\r\n") + QString::fromUtf8(c.warning)))
            << FBoxes.Seen().join('\n').toStdString();
        EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Chyba: ") + QString::fromUtf8(c.error)));
    }
    // The scan runs on with its three devices in the table and in tmp_seznam, and no backup file
    // was written.
    EXPECT_FALSE(QFile::exists(FRig->Folder.filePath("x.dbb")));
    EXPECT_EQ(ScannerState(), msScan);
    EXPECT_EQ(FWindow->LiveTable().Count(), 3);
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM tmp_seznam")[0][0].toInt(), 3);
}

TEST_F(DatabaseMenu, TheDailyBackupIsOfferedUntilItWasMadeThatDay)
{
    Open(TAppTestRig::kThreeAccessPoints,
        [](TNastaveni& settings) { settings.DbLocalAutomaticDatabaseBackup = true; });
    // The daily backup path depends on today's date, so it is computed the same way the program
    // does.
    const QString daily = TDbBackup::DailyBackupPath(QDate::currentDate());
    const QString question
        = QString::fromUtf8("Dnešní záloha ještě nebyla provedena.\rChceš provést zálohu databáze?");
    // Declined at the first start, made at the second, not asked at the third.
    const char* answers[] = { "Ne", "Ano", nullptr };
    // The first pass reuses the window Open made; its question only comes while events run in the
    // 300 ms idle, after seenBefore was taken. A null answer means no answer is set and no
    // question is expected.
    for (const char* answer : answers) {
        if (answer)
            FBoxes.Answer(question, QString::fromUtf8(answer));
        const qsizetype seenBefore = FBoxes.Seen().size();
        if (!FWindow) {
            FWindow = std::make_unique<TfHlavni>();
            FWindow->show();
        }
        TAppTestRig::Idle(300);
        const QStringList seen = FBoxes.Seen().mid(seenBefore);
        EXPECT_EQ(seen,
            answer ? QStringList { QString::fromUtf8("Zálohování databáze: ") + question } : QStringList())
            << (answer ? answer : "third start");
        // The file is missing after No, made after Yes and still there at the third start.
        EXPECT_EQ(QFile::exists(daily), answer == nullptr || QString::fromLatin1(answer) == "Ano");
        FWindow.reset();
    }
}

TEST_F(DatabaseMenu, TheDailyBackupComesBeforeTheStartSynchronisationAndTheWorkersGoBeforeTheCloseOne)
{
    QTemporaryDir main;
    const QString backup = QString::fromUtf8("Chceš provést zálohu databáze?");
    const QString upload = QString::fromUtf8("Chceš do vzdáleného adresáře nahrát lokální databázi?");
    // Both questions are answered No beforehand because they come during start-up.
    FBoxes.Answer(backup, QString::fromUtf8("Ne"));
    FBoxes.Answer(upload, QString::fromUtf8("Ne"));
    Open(TAppTestRig::kThreeAccessPoints, [&](TNastaveni& settings) {
        settings.DbLocalAutomaticDatabaseBackup = true;
        settings.DbLocalChekMainDbVersionOnStart = true;
        settings.DbLocalChekMainDbVersionOnClose = true;
        settings.DbLocalPath = main.path() + QStringLiteral("/");
    });
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FBoxes.SawText(upload); }, 15000))
        << FBoxes.Seen().join('\n').toStdString();
    // Returns the index of the first box containing the fragment, or -1 when none does.
    const auto firstSeen = [&](const QString& fragment) {
        const QStringList seen = FBoxes.Seen();
        for (qsizetype index = 0; index < seen.size(); ++index)
            if (seen[index].contains(fragment))
                return index;
        return qsizetype(-1);
    };
    // Checked apart so a missing backup question cannot pass as -1 being less than the upload
    // index.
    ASSERT_GE(firstSeen(backup), 0);
    EXPECT_LT(firstSeen(backup), firstSeen(upload)) << FBoxes.Seen().join('\n').toStdString();

    // At close the synchronisation asks once every worker is gone.
    bool workersGone = false;
    // The callback runs when the upload question appears at close and records whether every worker
    // was already gone at that moment.
    FBoxes.Answer(upload, QString::fromUtf8("Ne"), [&] {
        TWorkerSupervisor& workers = FWindow->Supervisor();
        workersGone = !workers.Scanner().Exists() && !workers.Gps().Worker() && !workers.Compas().Worker()
            && !workers.Rotator().Worker();
    });
    // Counted before closing, so close must add exactly one more upload question.
    const qsizetype asked = FBoxes.Seen().filter(upload).size();
    FWindow->close();
    EXPECT_EQ(FBoxes.Seen().filter(upload).size(), asked + 1);
    EXPECT_TRUE(workersGone);
}

TEST_F(DatabaseMenu, AnUnreachableServerAtStartOffersTheLocalDatabase)
{
    // The rig is made directly so the server settings are written before any window starts.
    FRig = std::make_unique<TAppTestRig>();
    FRig->WriteSettings([](TNastaveni& settings) {
        settings.DbConnectionKind = dckServer;
        // Nothing listens on port 1 of the loopback address.
        settings.DbServerAddress = QStringLiteral("127.0.0.1/1");
        settings.DbServerDatabase = QStringLiteral("skarvo.fdb");
    });
    const QString question = QString::fromUtf8("Nepodařilo se připojit k serveru [127.0.0.1/1]!\r\n"
                                               "Chcete program spustit s připojením k lokální databází?.");
    const struct
    {
        const char* button;
        bool runs;
    } cases[] = { { "Ne", false }, { "Zrušit", false }, { "Ano", true } };
    // Each button gets a new window: No and Zrušit end the start with no connection; Ano starts on
    // the local kind and creates db/skarvo.fdb.
    for (const auto& c : cases) {
        FBoxes.Answer(question, QString::fromUtf8(c.button));
        const qsizetype seenBefore = FBoxes.Seen().size();
        TfHlavni window;
        EXPECT_EQ(FBoxes.Seen().mid(seenBefore), QStringList { QString::fromUtf8("Potvrzení: ") + question })
            << c.button;
        EXPECT_EQ(window.StartFailed(), !c.runs) << c.button;
        EXPECT_EQ(window.Database().Connection().DbIsConnected(), c.runs) << c.button;
        if (c.runs) {
            EXPECT_EQ(window.Nastaveni().DbConnectionKind, dckLocal);
            EXPECT_TRUE(QFile::exists(FRig->Folder.filePath("db/skarvo.fdb")));
        }
    }
}
