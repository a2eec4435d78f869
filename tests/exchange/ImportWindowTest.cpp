/*
 * Drives the main window's two import paths end to end: a scan file through mniImportCsv and a
 * compressed car database through mniImportAuto. Around them it checks that imports are refused
 * during a run, that a scan file the database rejects part-way leaves no rows, that an empty
 * selection imports nothing, the hand-over to the main folder at close, and that the window keeps
 * responding while the car copy opens. IsqlRows reads result databases through a separate process
 * once the program has let go of them. WhenListed and TWindowWatch let a test act inside modal
 * windows without blocking their nested event loops. RecordInTheCar must run before Open() in the
 * round-trip test, because it leaves its files in FCar and then resets the window and rig.
 */
#include "CarDatabaseFixture.h"
#include "TMainWindowFixture.h"
#include "TStallProbe.h"
#include "TModalScript.h"

#include "core/Cp1250.h"
#include "core/SystemDateTime.h"
#include "database/DbInfoFile.h"
#include "database/DbSchema.h"
#include "database/DbbFormat.h"
#include "database/fb/FbAttachment.h"
#include "exchange/TCarImport.h"
#include "exchange/widgets/TfCarImport.h"
#include "measurement/ScanDeviceList.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <thread>

// Measurements recorded by the program in one installation (the car) reach
// another one (the office) through the Program menu: as a scan file and as
// the car's database, checked afterwards with the engine's own query tool.
namespace {

// Rows of a query run by isql-fb on a database file that no one has open.
QStringList IsqlRows(const QString& database, const QString& select)
{
    // The query runs in an external process rather than through the program's connection, so
    // callers reset FWindow first to release the file.
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), { "-q", "-user", "SYSDBA", "-password", "lockerbox", database });
    // A single marker row in place of output makes a later equality check fail and show why,
    // instead of comparing two empty lists.
    if (!isql.waitForStarted())
        return { "<isql-fb missing>" };
    // SET HEADING OFF leaves only data lines. The terminating semicolon is added here, so callers
    // pass the select without one.
    isql.write(("SET HEADING OFF;\n" + select + ";\n").toUtf8());
    // Closing stdin ends the isql session after the one query, which lets waitForFinished return.
    isql.closeWriteChannel();
    // After 60 s the wait gives up, and whatever output exists so far is still parsed.
    isql.waitForFinished(60000);
    QStringList rows;
    // Each non-blank line, trimmed, becomes one row, so a multi-column row comes back as one
    // string in isql's own layout.
    for (const QString& line : QString::fromUtf8(isql.readAllStandardOutput()).split(u'\n'))
        if (!line.trimmed().isEmpty())
            rows << line.trimmed();
    return rows;
}

// Acts on the car-import window once it has listed the car's measurements,
// without blocking the window's own work (which runs in nested event loops).
void WhenListed(QWidget* window, std::function<void(TfCarImport*)> action)
{
    // The window handed over for "fCarImport" is taken to be a TfCarImport.
    auto* dialog = static_cast<TfCarImport*>(window);
    // The timer is parented to the dialog so it dies with it. Polling every 50 ms leaves the
    // dialog's event loops free to finish listing.
    auto* timer = new QTimer(dialog);
    QObject::connect(timer, &QTimer::timeout, dialog, [dialog, timer, action] {
        if (!dialog->Listed())
            return;
        // The timer stops before the action runs, so an action that spins an event loop cannot be
        // entered a second time.
        timer->stop();
        action(dialog);
    });
    timer->start(50);
}

// Calls back for every window shown or hidden while it lives.
class TWindowWatch : public QObject
{
public:
    explicit TWindowWatch(std::function<void(QWidget*, QEvent::Type)> seen)
        : FSeen(std::move(seen))
    {
        // The filter is application-wide, so every object's events pass through it until the
        // destructor removes it.
        qApp->installEventFilter(this);
    }
    ~TWindowWatch() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only show and hide events of top-level windows reach the callback.
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow())
            FSeen(static_cast<QWidget*>(watched), event->type());
        // Returning false never consumes the event, so watched windows behave as usual.
        return false;
    }

private:
    std::function<void(QWidget*, QEvent::Type)> FSeen;
};


class ImportWindow : public TMainWindowFixture
{
protected:
    // Creates triggers and exceptions on the main window's main transaction and commits them, so
    // the next import runs against them.
    void Ddl(const QString& sql)
    {
        TFbTransaction& transaction = FWindow->Database().Connection().ibtrHlavni;
        transaction.ExecuteImmediate(sql);
        CommitWork(&transaction, false);
    }

    // An empty result gives an empty row and an invalid QVariant, so the count reads as 0.
    int Count(const QString& table) { return Rows(*FWindow, "SELECT COUNT(*) FROM " + table).value(0).value(0).toInt(); }

    // A car database of an old program version, whose schema version row the
    // import's upgrade rewrites.
    QString OldCarDatabase()
    {
        const QString path = FCar.filePath("stare.fdb");
        const TFbConnectParams params = FWindow->Database().Connection().ConnectParams(path);
        // MakeOldCarDatabase builds the old schema; the version table is then added by hand.
        MakeOldCarDatabase(params);
        TFbAttachment car;
        car.Attach(params);
        TFbTransaction transaction(car);
        transaction.Start();
        transaction.ExecuteImmediate(CreateTableStatement("DB_INFORMATION"));
        // The created table has to be committed before rows can be inserted into it.
        // CommitRetaining keeps the same transaction open for the insert.
        transaction.CommitRetaining();
        TFbStatement(transaction, "INSERT INTO db_information (id, nazev, hodnota) VALUES (1, 'DB_PROG_VERZE', '1')").Execute();
        transaction.Commit();
        // Closing the attachment leaves the file free for the import to copy and open.
        car.Close();
        return path;
    }

    int DataVersion()
    {
        // A missing row reads as 0, so any stored change makes the value grow from there.
        return Rows(*FWindow, "SELECT hodnota FROM db_information WHERE nazev='DB_IMPORT_VERZE'").value(0).value(0).toInt();
    }

    // The car: one scan run of the simulated radio on the simulated route.
    // Its database is kept in FCar; a scan file of its observations is written there too.
    void RecordInTheCar()
    {
        Open();
        StartScan();
        // The test waits up to 10 s for all three simulated devices to appear, then idles 2.5 s so
        // that observations build up before the run ends.
        ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 3; }, 10000));
        TAppTestRig::Idle(2500);
        const int before = DataVersion();
        // A second click ends the scan and stores the run, which should leave the scanner
        // connected but idle.
        Tab().btnRunMeasurement->click();
        ASSERT_EQ(ScannerState(), msConnected);
        EXPECT_GT(DataVersion(), before) << "a stored run is a change the synchronisation carries";

        // The header follows the scanner's semicolon layout. Columns named X are written empty.
        QStringList lines = { "DATE;TIME;LONGITUDE;LATITUDE;X;ATTR;MAC;SSID;X;FREQ;LEVEL;NOISE;SNR;NAME" };
        for (const QVariantList& row : Rows(*FWindow,
                 "SELECT z.z_date, z.z_time, z.z_long, z.z_lat, s.mac_attrib, s.mac, z.ssid, z.freq, z.z_level, "
                 "z.z_noise, z.z_snr, z.radioname FROM zaznamy z JOIN seznam s ON s.id = z.mac_id ORDER BY z.id")) {
            // Coordinates get six decimals and a comma separator, so 14.5 becomes "14,500000". The
            // SSID is quoted, and date and time use the system format.
            lines << QStringList({ SystemDateText(row[0].toDate()), SystemTimeText(row[1].toTime()),
                                     QString::number(row[2].toDouble(), 'f', 6).replace('.', ','),
                                     QString::number(row[3].toDouble(), 'f', 6).replace('.', ','), "", row[4].toString(),
                                     row[5].toString(), "\"" + row[6].toString() + "\"", "", row[7].toString(),
                                     row[8].toString(), row[9].toString(), row[10].toString(), row[11].toString() })
                         .join(';');
        }
        // These trailer lines close the file the way a scan file ends.
        lines << "Scanned 3 devices" << "Scan Complete";
        QFile csv(FCar.filePath("auto.csv"));
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        // The file is written in CP1250 with CRLF line ends.
        csv.write(ToCp1250(lines.join("\r\n") + "\r\n"));
        csv.close();

        // The window goes first so the database file is closed before it is copied and compressed.
        FWindow.reset();
        ASSERT_TRUE(QFile::copy(FRig->Folder.filePath("db/skarvo.fdb"), FCar.filePath("auto.fdb")));
        QFile input(FCar.filePath("auto.fdb"));
        QFile output(FCar.filePath("auto.dbb"));
        ASSERT_TRUE(input.open(QIODevice::ReadOnly) && output.open(QIODevice::WriteOnly));
        CompressDbb(input, output, {});
        // Releasing the rig ends the car installation; only FCar keeps its files.
        FRig.reset();
    }

    // FCar holds the car's auto.csv, auto.fdb and auto.dbb, and it outlives FRig.
    QTemporaryDir FCar;
};

} // namespace

TEST_F(ImportWindow, ARunOfTheCarArrivesWholeByScanFileAndByCarImport)
{
    RecordInTheCar();
    const QString car = FCar.filePath("auto.fdb");
    // The expected values are read straight from the car's own file, independent of the program.
    const QStringList carMacs = IsqlRows(car, "SELECT mac FROM seznam ORDER BY mac");
    ASSERT_EQ(carMacs.size(), 3) << carMacs.join('\n').toStdString();
    const QStringList carName = IsqlRows(car, "SELECT nazev FROM mereni");
    ASSERT_EQ(carName.size(), 1);
    const QStringList carRecords = IsqlRows(car, "SELECT COUNT(*) FROM zaznamy");

    Open();
    // The file dialog is answered in advance because Trigger runs the menu action to the end.
    FBoxes.AnswerFileDialog(FCar.filePath("auto.csv"));
    Trigger("mniImportCsv");
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("dlgImportCsv: CSV scan data (*.csv *.CSV)")));
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Informace: Import dat z CSV:\r\n\"auto.csv\": importováno, nových zařízení 3")))
        << FBoxes.Seen().join('\n').toStdString();

    TModalScript user;
    bool imported = false;
    // TModalScript calls this once the fCarImport window appears.
    user.Then("fCarImport", [&](QWidget* window) {
        WhenListed(window, [&](TfCarImport* dialog) {
            dialog->SelectAll();
            // The import runs with every measurement selected. Rejecting the dialog then ends its
            // modal loop, so imported is true only if this point was reached.
            dialog->btnImportClick();
            dialog->reject();
            imported = true;
        });
    });
    FBoxes.AnswerFileDialog(FCar.filePath("auto.dbb"));
    Trigger("mniImportAuto");
    ASSERT_TRUE(imported) << FBoxes.Seen().join('\n').toStdString();
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Import byl úspěšně dokončen!"))) << FBoxes.Seen().join('\n').toStdString();
    // The working copy in temp is removed after the import.
    EXPECT_FALSE(QFile::exists(FRig->Folder.filePath("temp/skarvo.fdb")));

    // Importing the same car again: its measurement is listed as present and nothing is added.
    TModalScript again;
    bool listedPresent = false;
    again.Then("fCarImport", [&](QWidget* window) {
        WhenListed(window, [&](TfCarImport* dialog) {
            // The measurement is already in the office database, so SelectAll must leave it
            // unchecked.
            listedPresent = dialog->MeasList().size() == 1 && dialog->MeasList().front().InDatabase;
            dialog->SelectAll();
            EXPECT_FALSE(dialog->MeasList().front().Checked);
            dialog->reject();
        });
    });
    // This import uses the plain .fdb, not the compressed .dbb.
    FBoxes.AnswerFileDialog(car);
    Trigger("mniImportAuto");
    EXPECT_TRUE(listedPresent) << FBoxes.Seen().join('\n').toStdString();

    const QString office = FRig->Folder.filePath("db/skarvo.fdb");
    // The office database is closed so isql can read it.
    FWindow.reset();
    // The office holds two measurements: the CSV one named after its file and the car's under its
    // car name. Each carries the car's three MACs.
    EXPECT_EQ(IsqlRows(office, "SELECT nazev FROM mereni ORDER BY id"), QStringList({ "auto.csv", carName.first() }));
    const QString byName = "SELECT s.mac FROM seznam s JOIN mereni m ON m.id = s.mereni_id WHERE m.nazev = '%1' ORDER BY s.mac";
    EXPECT_EQ(IsqlRows(office, byName.arg("auto.csv")), carMacs);
    EXPECT_EQ(IsqlRows(office, byName.arg(carName.first())), carMacs);
    EXPECT_EQ(IsqlRows(office,
                  QString("SELECT COUNT(*) FROM zaznamy z JOIN seznam s ON s.id = z.mac_id JOIN mereni m ON m.id = "
                          "s.mereni_id WHERE m.nazev = '%1'")
                      .arg(carName.first())),
        carRecords);
}

TEST_F(ImportWindow, ImportsAreRefusedDuringARun)
{
    Open();
    StartScan();
    Trigger("mniImportCsv");
    Trigger("mniImportAuto");
    // Each menu item gives the refusal once, so the message appears twice.
    EXPECT_EQ(FBoxes.Seen().filter(QString::fromUtf8("Před importem dat je nutné ukončit měření!")).size(), 2)
        << FBoxes.Seen().join('\n').toStdString();
    // This ends the run started at the top of the test.
    Tab().btnRunMeasurement->click();
}

TEST_F(ImportWindow, AtCloseTheStationHandsWhatItImportedToTheMainFolder)
{
    QTemporaryDir main;
    Open(TAppTestRig::kThreeAccessPoints, [&](TNastaveni& settings) {
        // The local path points at a temporary main folder, and the version check at close is
        // switched on.
        settings.DbLocalPath = main.path() + "/";
        settings.DbLocalChekMainDbVersionOnClose = true;
    });
    // The scan file is one line with no header.
    FRig->Folder.writeFile("sken.csv", "2.5.2024;10:00;14;50;x;B;00:0C:42:00:00:09;b;x;5180;-60;-100;40;r\r\n");
    FBoxes.AnswerFileDialog(FRig->Folder.filePath("sken.csv"));
    Trigger("mniImportCsv");
    const int version = DataVersion();
    ASSERT_GT(version, 0);

    // The upload question is answered yes in advance, since close() asks it.
    FBoxes.Answer(QString::fromUtf8("Chceš do vzdáleného adresáře nahrát lokální databázi?"), QString::fromUtf8("Ano"));
    FWindow->close();
    // The remote folder is empty, yet close still writes db-info.ini with the imported version and
    // a .dbb copy.
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Ve zdáleném adresáři nebyla nalezena žádná databáze!")))
        << FBoxes.Seen().join('\n').toStdString();
    const TDbInfo info = ReadDbInfoFile(main.filePath("db-info.ini"));
    EXPECT_EQ(info.Db_Import_Verze, version);
    EXPECT_FALSE(info.In_Upgrade);
    EXPECT_TRUE(QFile::exists(main.filePath("hlavni-db-server.dbb")));
}

TEST_F(ImportWindow, AScanFileTheDatabaseRefusesHalfWayLeavesNothingBehind)
{
    Open();
    // The second device of the file cannot be stored.
    Ddl("CREATE EXCEPTION E_ODMITNUTO 'odmítnuto'");
    // The trigger raises the exception only for the second MAC, so the first device has already
    // gone in when the import fails.
    Ddl("CREATE TRIGGER T_ODMITNI FOR SEZNAM BEFORE INSERT AS BEGIN IF (NEW.MAC = '00:0C:42:00:00:02') THEN "
        "EXCEPTION E_ODMITNUTO; END");
    QStringList lines;
    for (int device = 1; device <= 3; ++device)
        lines << QString("2.5.2024;10:00;14;50;x;B;00:0C:42:00:00:0%1;sit;x;5180;-60;-100;40;r").arg(device);
    FRig->Folder.writeFile("sken.csv", lines.join("\r\n").toLatin1());
    const int version = DataVersion();

    FBoxes.AnswerFileDialog(FRig->Folder.filePath("sken.csv"));
    Trigger("mniImportCsv");
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("\"sken.csv\": nebyl importován"))) << FBoxes.Seen().join('\n').toStdString();
    // Every table, the tmp_ ones included, stays empty, so nothing of the failed import remains.
    for (const char* table : { "mereni", "seznam", "zaznamy", "tmp_seznam", "tmp_zaznamy" })
        EXPECT_EQ(Count(table), 0) << table;

    // Once the database takes the device, the same file arrives whole.
    Ddl("DROP TRIGGER T_ODMITNI");
    Trigger("mniImportCsv");
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("\"sken.csv\": importováno, nových zařízení 3")))
        << FBoxes.Seen().join('\n').toStdString();
    EXPECT_EQ(MeasurementNames(), "sken.csv");
    EXPECT_EQ(Count("seznam"), 3);
    // The data version grows only with the successful import.
    EXPECT_GT(DataVersion(), version);
}

TEST_F(ImportWindow, ACarImportWithNothingChosenSaysSoAndImportsNothing)
{
    Open();
    const QString car = OldCarDatabase();
    TModalScript user;
    bool pressed = false;
    user.Then("fCarImport", [&](QWidget* window) {
        WhenListed(window, [&](TfCarImport* dialog) {
            // Import is pressed with nothing selected.
            dialog->btnImportClick();
            pressed = true;
            dialog->reject();
        });
    });
    FBoxes.AnswerFileDialog(car);
    Trigger("mniImportAuto");
    ASSERT_TRUE(pressed) << FBoxes.Seen().join('\n').toStdString();
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Varování: Není vybráno žádné měření!")))
        << FBoxes.Seen().join('\n').toStdString();
    EXPECT_FALSE(FBoxes.SawText(QString::fromUtf8("Import byl úspěšně dokončen!")));
    // An empty string means no measurement was stored.
    EXPECT_EQ(MeasurementNames(), QString());
}

TEST_F(ImportWindow, TheCarDatabaseOpensBehindItsDialogWhileTheWindowStaysAlive)
{
    Open();
    const QString car = OldCarDatabase();
    // Another connection holds the copy's version row for a while once the
    // copy is made: opening it (its upgrade rewrites that row) takes that
    // long, as a large file would.
    TFbAttachment holder;
    TFbTransaction held(holder);
    std::thread release;
    QStringList opening;
    TWindowWatch watch([&](QWidget* window, QEvent::Type type) {
        // The first time the "Import databáze" window hides, a second attachment opens the working
        // copy. It updates the version row without committing, which blocks the upgrade until the
        // thread rolls back 3 s later.
        if (type == QEvent::Hide && window->windowTitle() == QString::fromUtf8("Import databáze") && !release.joinable()) {
            holder.Attach(FWindow->Database().Connection().ConnectParams(TCarImport::WorkingCopyPath()));
            held.Start();
            TFbStatement(held, "UPDATE db_information SET hodnota = '1' WHERE nazev = 'DB_PROG_VERZE'").Execute();
            release = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(3000));
                held.Rollback();
                holder.Close();
            });
        }
        // When the opening dialog shows, the test records its label text, whether the car window
        // behind it is disabled, and whether the wait cursor is set.
        if (type == QEvent::Show && window->windowTitle() == QString::fromUtf8("Otevírání databáze")) {
            QWidget* carWindow = window->parentWidget();
            opening << window->findChild<QLabel*>("lblInfo")->text()
                    << (carWindow && !carWindow->isEnabled() ? "disabled" : "enabled")
                    << (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor
                               ? "wait cursor"
                               : "no wait cursor");
        }
    });
    TModalScript user;
    bool listed = false;
    user.Then("fCarImport", [&](QWidget* window) {
        WhenListed(window, [&](TfCarImport* dialog) {
            listed = dialog->MeasList().size() == 3;
            dialog->reject();
        });
    });
    FBoxes.AnswerFileDialog(car);
    // The probe measures the longest stretch in which the event loop did not run during the
    // import. It must stay under 1 s although opening takes about 3 s.
    TStallProbe probe;
    Trigger("mniImportAuto");
    const qint64 stall = probe.LongestMs();
    // The thread is joined before the checks because it uses local objects.
    if (release.joinable())
        release.join();
    EXPECT_TRUE(listed) << FBoxes.Seen().join('\n').toStdString();
    EXPECT_EQ(opening, QStringList({ QString::fromUtf8("Připojování k databázi..."), "disabled", "wait cursor" }));
    EXPECT_LT(stall, 1000) << "the window stood still while the copy opened";
}
