/*
 * End-to-end tests run the skarvo-cli executable as a separate process through TCliHome, with each
 * test building its own program folders. Each test fills a folder's database by importing
 * generated scan files, then runs commands and checks the exit status, stdout, stderr and the
 * files written. Helpers in the anonymous namespace read the measurement list back through the
 * tool's own --json output, so checks see the database only as the tool reports it. A few tests
 * open the database inside this process through TDbConnection, with SKARVO_HOME pointed at the
 * folder, either to change rows directly or to hold the file open while the tool runs. In these
 * cases, status 1 marks refused input and status 2 a failure at the database or a file.
 */
#include "../database/FakeDbUi.h"
#include "../database/PartlyStoredRun.h"
#include "ExportReaders.h"
#include "TCliRun.h"
#include "database/DbWork.h"
#include "database/TDbConnection.h"
#include "database/fb/FbStatement.h"
#include "settings/TNastaveni.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Two access points share the 4C:5E:0C prefix, so one vendor entry for that prefix names both, and
// their SSIDs let a search pick either one. ScanFile places the first at 14.100/50.100 and the
// second at 14.101/50.101.
const QList<std::pair<QString, QString>> kDevices
    = { { QStringLiteral("4C:5E:0C:80:00:11"), QStringLiteral("firma") },
          { QStringLiteral("4C:5E:0C:80:00:12"), QStringLiteral("sklad") } };

// The measurements the program folder's database holds, read by skarvo-cli itself.
QJsonArray Measurements(const TCliHome& home)
{
    // A non-zero status is recorded as a non-fatal failure, so the caller still gets whatever
    // array Json() yields.
    const TCliResult result = home.Run({ QStringLiteral("measurements"), QStringLiteral("--json") });
    EXPECT_EQ(result.Status, 0) << result.Err.toStdString();
    return result.Json().array();
}

// Their names, sorted.
QStringList MeasurementNames(const TCliHome& home)
{
    QStringList names;
    for (const QJsonValue& row : Measurements(home))
        names << row[QStringLiteral("name")].toString();
    // Sorting keeps comparisons independent of the order in which the tool lists measurements.
    names.sort();
    return names;
}

// Writes a generated scan file into the folder and imports it with the tool. The new measurement's
// id is then found by matching the file name against the listed measurements, because the import's
// own output is not parsed. The first measurement with that name wins, so names should be unique
// within one folder. When none matches, a failure is recorded and -1 is returned.
qint64 ImportScan(
    const TCliHome& home, const QString& name, const QList<std::pair<QString, QString>>& devices)
{
    home.WriteFile(name, ScanFile(devices));
    const TCliResult result
        = home.Run({ QStringLiteral("import"), QStringLiteral("csv"), home.FilePath(name) });
    EXPECT_EQ(result.Status, 0) << result.Err.toStdString();
    for (const QJsonValue& row : Measurements(home))
        if (row[QStringLiteral("name")].toString() == name)
            return row[QStringLiteral("id")].toInteger();
    ADD_FAILURE() << "no measurement " << name.toStdString();
    return -1;
}

// The backup of a car's database with its one run "auto.csv"; empty when it failed.
QString CarBackup(const TCliHome& car)
{
    // The car folder's only measurement uses a MAC and an SSID that are not in kDevices, so a
    // folder that imports it can tell the car's run apart from its own.
    ImportScan(
        car, QStringLiteral("auto.csv"), { { QStringLiteral("4C:5E:0C:80:00:61"), QStringLiteral("d") } });
    const QString backup = car.FilePath(QStringLiteral("auto.dbb"));
    const TCliResult made = car.Run({ QStringLiteral("backup"), backup });
    EXPECT_EQ(made.Status, 0) << made.Err.toStdString();
    // Callers ASSERT that the path is not empty, so a failed backup stops them before they import
    // anything.
    return made.Status == 0 ? backup : QString();
}

// Runs work in this process as a program of that folder.
void InHome(const TCliHome& home, const std::function<void()>& work)
{
    // The previous value is saved and put back after the work, so later code in this process sees
    // SKARVO_HOME as it was. The folder is given as an absolute path with a trailing slash.
    const QByteArray previous = qgetenv("SKARVO_HOME");
    qputenv("SKARVO_HOME", QDir(home.Path()).absolutePath().toLocal8Bit() + '/');
    work();
    qputenv("SKARVO_HOME", previous);
}

// Holds the program folder's database open while work runs, as another
// program would.
void HoldDatabase(const TCliHome& home, const std::function<void(TDbConnection&)>& work)
{
    InHome(home, [&] {
        // The settings are constructed and loaded inside InHome, after SKARVO_HOME already points
        // at the test folder.
        TNastaveni settings;
        settings.Load();
        FakeDbUi ui;
        TDbConnection connection(settings, ui);
        // When connecting fails, work never runs and no disconnect is attempted. The failure is
        // recorded without stopping the calling test.
        const bool connected = connection.ConnectToDatabase(false);
        EXPECT_TRUE(connected) << connection.LastError().toStdString();
        if (connected) {
            work(connection);
            connection.DisconnectDatabase();
        }
    });
}

// Runs the statements on the program folder's database between two runs of skarvo-cli.
void ChangeDatabase(const TCliHome& home, const QStringList& statements)
{
    // Each statement runs in order on the ibtrHlavni transaction. All of them are committed
    // together before HoldDatabase disconnects, so the next skarvo-cli run sees the changes.
    HoldDatabase(home, [&](TDbConnection& connection) {
        for (const QString& sql : statements)
            TFbStatement(connection.ibtrHlavni, sql).Execute();
        CommitWork(&connection.ibtrHlavni, true);
    });
}

} // namespace

// Runs ldd on the binary named by SKARVO_CLI: it must link Qt Core but not Qt Widgets. The test
// fails if ldd has not finished within 30 seconds.
TEST(CliProgram, LinksNoQtWidgets)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), { qEnvironmentVariable("SKARVO_CLI") });
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QByteArray libraries = ldd.readAllStandardOutput();
    EXPECT_TRUE(libraries.contains("libQt6Core")) << libraries.toStdString();
    EXPECT_FALSE(libraries.contains("libQt6Widgets")) << libraries.toStdString();
}

TEST(CliProgram, HelpAndVersion)
{
    TCliHome home;
    const TCliResult version = home.Run({ QStringLiteral("--version") });
    EXPECT_EQ(version.Status, 0);
    // SKARVO_VERSION_TEXT is a string literal, joined to the prefix at compile time.
    EXPECT_TRUE(version.Out.startsWith("skarvo-cli " SKARVO_VERSION_TEXT));
    const TCliResult help = home.Run({ QStringLiteral("search"), QStringLiteral("--help") });
    EXPECT_EQ(help.Status, 0);
    // The subcommand's help is checked by one of the search options it must list.
    EXPECT_TRUE(help.Out.contains("--radio-name")) << help.Out.toStdString();
}

// The evening's path: scan files in, listed, searched, exported and read
// back by the readers the window's exports are checked with.
TEST(CliProgram, ImportListSearchAndExport)
{
    TCliHome home;
    // One import yields exactly one measurement, and that measurement holds both kDevices.
    const qint64 id = ImportScan(home, QStringLiteral("jizda.csv"), kDevices);
    const QJsonArray measurements = Measurements(home);
    ASSERT_EQ(measurements.size(), 1);
    EXPECT_EQ(measurements[0][QStringLiteral("devices")].toInt(), 2);

    const TCliResult devices
        = home.Run({ QStringLiteral("devices"), QString::number(id), QStringLiteral("--csv") });
    EXPECT_EQ(devices.Status, 0) << devices.Err.toStdString();
    // Three lines: the header plus one row per device.
    EXPECT_EQ(devices.Out.count('\n'), 3) << devices.Out.toStdString();
    EXPECT_TRUE(devices.Out.startsWith("id,mac,vendor,ssid")) << devices.Out.toStdString();

    // "FIRM" finds only "firma", so the SSID match ignores case and accepts part of the name.
    const TCliResult search = home.Run({ QStringLiteral("search"), QStringLiteral("--ssid"),
        QStringLiteral("FIRM"), QStringLiteral("--json") });
    ASSERT_EQ(search.Status, 0) << search.Err.toStdString();
    const QJsonArray rows = search.Json().array();
    ASSERT_EQ(rows.size(), 1) << search.Out.toStdString();
    EXPECT_EQ(rows[0][QStringLiteral("mac")].toString(), kDevices[0].first);
    EXPECT_EQ(rows[0][QStringLiteral("measurement_id")].toInteger(), id);

    // A partial MAC made of the last two bytes matches only the second device. Without --json or
    // --csv the output is a text table.
    const TCliResult table
        = home.Run({ QStringLiteral("search"), QStringLiteral("--mac"), QStringLiteral("00:12") });
    EXPECT_EQ(table.Status, 0);
    EXPECT_TRUE(table.Out.contains("sklad") && !table.Out.contains("firma")) << table.Out.toStdString();

    const QString geojson = home.FilePath(QStringLiteral("jizda.geojson"));
    const TCliResult exported = home.Run({ QStringLiteral("export"), QStringLiteral("geojson"),
        QStringLiteral("--measurement-id"), QString::number(id), QStringLiteral("-o"), geojson });
    ASSERT_EQ(exported.Status, 0) << exported.Err.toStdString();
    // Reading the file back gives one feature per device.
    EXPECT_EQ(OgrFeatures(geojson).size(), 2);

    const QString xls = home.FilePath(QStringLiteral("prehled.xls"));
    ASSERT_EQ(
        home.Run({ QStringLiteral("export"), QStringLiteral("xls-overview"),
                     QStringLiteral("--measurement-id"), QString::number(id), QStringLiteral("-o"), xls })
            .Status,
        0);
    const QList<QStringList> sheet = XlrdRows(xls);
    // Only a lower bound of three rows is checked, not the exact layout.
    EXPECT_TRUE(sheet.size() >= 3) << sheet.size();

    const QString kml = home.FilePath(QStringLiteral("hledani.kml"));
    ASSERT_EQ(home.Run({ QStringLiteral("export"), QStringLiteral("search-kml"), QStringLiteral("--ssid"),
                           QStringLiteral("sklad"), QStringLiteral("-o"), kml })
                  .Status,
        0);
    // The KML must validate. The search for "sklad" gives a single point, whose coordinates start
    // with the second device's longitude 14.101, as ScanFile wrote it.
    EXPECT_TRUE(XmllintErrors(kml).isEmpty()) << XmllintErrors(kml).toStdString();
    const QStringList points = KmlElementTexts(kml, QStringLiteral("coordinates"));
    ASSERT_EQ(points.size(), 1);
    EXPECT_TRUE(points[0].startsWith(QStringLiteral("14.101"))) << points[0].toStdString();
}

// The GPS-bearing kinds, read back by GPSBabel and GDAL like the window's exports.
// A run that stored part of itself into its measurement and was cut off
// there is listed marked: it grows once its station saves it.
TEST(CliProgram, AMeasurementStillRecordingIsListedMarked)
{
    TCliHome home;
    ImportScan(home, QStringLiteral("kancelar.csv"), kDevices);
    // TPartlyStoredRun works inside this process, so InHome points it at the test folder. The tool
    // then lists that run with " (recording)" after its name, beside the completed import.
    InHome(
        home, [] { TPartlyStoredRun(QString::fromUtf8("Jízda"), { QStringLiteral("00:0C:42:00:00:31") }); });
    EXPECT_EQ(MeasurementNames(home),
        QStringList({ QString::fromUtf8("Jízda (recording)"), QStringLiteral("kancelar.csv") }));
}

TEST(CliProgram, GpxAndWigleExportsReadBackByOtherPrograms)
{
    TCliHome home;
    const qint64 id = ImportScan(home, QStringLiteral("jizda.csv"), kDevices);
    // Appends -o with a file in the program folder and returns that path whatever the status, so
    // the readers can still inspect the file.
    const auto exportTo = [&](const QStringList& arguments, const QString& name) {
        const QString file = home.FilePath(name);
        const TCliResult result = home.Run(arguments + QStringList { QStringLiteral("-o"), file });
        EXPECT_EQ(result.Status, 0) << result.Err.toStdString();
        return file;
    };
    const QString measurement = QString::number(id);
    // Two devices give two track points and two waypoints.
    const QString gpx
        = exportTo({ "export", "gpx", "--measurement-id", measurement }, QStringLiteral("trasa.gpx"));
    EXPECT_EQ(GpsbabelTrackPoints(gpx), 2);
    EXPECT_EQ(OgrFeatures(gpx, { QStringLiteral("waypoints") }).size(), 2);

    const QJsonArray all = OgrWigleFeatures(
        exportTo({ "export", "wigle", "--measurement-id", measurement }, QStringLiteral("wigle.csv")));
    EXPECT_EQ(all.size(), 2);
    const QJsonArray found = OgrWigleFeatures(
        exportTo({ "export", "search-wigle-strongest", "--ssid", "sklad" }, QStringLiteral("hledani.csv")));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0][QStringLiteral("properties")][QStringLiteral("MAC")].toString(), kDevices[1].first);
}

// Another station's database (its backup) comes in once: a second import
// finds its measurement already here.
TEST(CliProgram, ImportOfAnotherStationsDatabase)
{
    TCliHome office;
    TCliHome car;
    ImportScan(office, QStringLiteral("kancelar.csv"), kDevices);
    // CarBackup builds a separate folder's database and backs it up; the result stands for the
    // other station's file.
    const QString backup = CarBackup(car);
    ASSERT_FALSE(backup.isEmpty());

    const TCliResult imported = office.Run({ QStringLiteral("import"), QStringLiteral("car"), backup });
    ASSERT_EQ(imported.Status, 0) << imported.Err.toStdString();
    // The summary counts new measurements and ones already present. Importing the same backup
    // again adds nothing and reports the measurement as present.
    EXPECT_EQ(imported.Out.trimmed(), "imported 1 measurements, 0 already in the database");
    EXPECT_EQ(MeasurementNames(office),
        QStringList({ QStringLiteral("auto.csv"), QStringLiteral("kancelar.csv") }));

    const TCliResult again = office.Run({ QStringLiteral("import"), QStringLiteral("car"), backup });
    EXPECT_EQ(again.Status, 0) << again.Err.toStdString();
    EXPECT_EQ(again.Out.trimmed(), "imported 0 measurements, 1 already in the database");
    EXPECT_EQ(Measurements(office).size(), 2);

    // A file that is not a database must end with status 2 and leave both measurements in place.
    office.WriteFile(QStringLiteral("cizi.fdb"), QByteArray("not a database"));
    const TCliResult foreign = office.Run(
        { QStringLiteral("import"), QStringLiteral("car"), office.FilePath(QStringLiteral("cizi.fdb")) });
    EXPECT_EQ(foreign.Status, 2) << foreign.Err.toStdString();
    // Progress lines come first on stderr that is no terminal; the error is the last line.
    EXPECT_TRUE(foreign.Err.trimmed().split('\n').constLast().startsWith("skarvo-cli: import car: "))
        << foreign.Err.toStdString();
    EXPECT_EQ(Measurements(office).size(), 2);
}

// The vendor list grows from a file; prefixes already there are kept, and the
// devices list names the vendor.
TEST(CliProgram, VendorsImportNamesTheDevicesVendor)
{
    TCliHome home;
    // Lines starting with // are skipped, and every other line is read as prefix;name. The first
    // import adds both prefixes; the second adds none, because both already exist.
    home.WriteFile(QStringLiteral("vendor.dat"),
        QStringLiteral("// dodavatelé\n4C:5E:0C;Výrobce s.r.o.\n00:0C:42;Jiný\n").toUtf8());
    const QString file = home.FilePath(QStringLiteral("vendor.dat"));
    const TCliResult first = home.Run({ QStringLiteral("vendors"), QStringLiteral("import"), file });
    ASSERT_EQ(first.Status, 0) << first.Err.toStdString();
    EXPECT_EQ(first.Out.trimmed(), "2 vendors added");
    const TCliResult second = home.Run({ QStringLiteral("vendors"), QStringLiteral("import"), file });
    EXPECT_EQ(second.Status, 0) << second.Err.toStdString();
    EXPECT_EQ(second.Out.trimmed(), "0 vendors added");

    // Both kDevices share the 4C:5E:0C prefix, so both rows name the same vendor.
    const qint64 id = ImportScan(home, QStringLiteral("jizda.csv"), kDevices);
    const TCliResult devices
        = home.Run({ QStringLiteral("devices"), QString::number(id), QStringLiteral("--json") });
    ASSERT_EQ(devices.Status, 0) << devices.Err.toStdString();
    const QJsonArray rows = devices.Json().array();
    ASSERT_EQ(rows.size(), 2) << devices.Out.toStdString();
    for (const QJsonValue& row : rows)
        EXPECT_EQ(row[QStringLiteral("vendor")].toString(), QString::fromUtf8("Výrobce s.r.o."))
            << devices.Out.toStdString();

    // A file holding only a comment line has no entries. It is refused with status 1, and the
    // message names the expected prefix;name form.
    home.WriteFile(QStringLiteral("prazdny.dat"), QByteArray("// nic\n"));
    const TCliResult empty = home.Run({ QStringLiteral("vendors"), QStringLiteral("import"),
        home.FilePath(QStringLiteral("prazdny.dat")) });
    EXPECT_EQ(empty.Status, 1);
    EXPECT_TRUE(empty.Err.contains("prefix;name")) << empty.Err.toStdString();
}

// Bad input: one line on stderr, the right status, and the database as it was.
TEST(CliProgram, BadInputIsRefusedAndChangesNothing)
{
    TCliHome home;
    ImportScan(home, QStringLiteral("jizda.csv"), kDevices);
    // A case holds the arguments, the expected status, and a fragment that the single stderr line
    // must contain.
    struct TCase
    {
        QStringList Arguments;
        int Status;
        const char* Says;
    };
    // The cases cover an unknown option and an unknown command, an impossible date, a non-numeric
    // frequency, a --near without both coordinates, a short MAC, a malformed id and an absent one,
    // unreadable input files, a missing output folder and an unknown export kind.
    const TCase cases[] = {
        { { "measurements", "--bogus" }, 1, "bogus" },
        { { "frobnicate" }, 1, "unknown command" },
        { { "search", "--from", "31.02.2026" }, 1, "31.02.2026" },
        { { "search", "--freq", "pět" }, 1, "search" },
        { { "search", "--near", "50.1", "--radius", "2" }, 1, "LAT,LON" },
        { { "estimate", "00:11:22" }, 1, "not a MAC" },
        { { "devices", "abc" }, 1, "not an id" },
        { { "devices", "999" }, 1, "no measurement" },
        { { "import", "csv", "/nonexistent/scan.csv" }, 1, "cannot read" },
        { { "restore", "/nonexistent/x.dbb", "--yes" }, 1, "cannot read" },
        { { "export", "geojson", "-o", "/nonexistent/dir/x.geojson", "--measurement-id", "1" }, 1,
            "does not exist" },
        { { "export", "nonsense", "-o", "x" }, 1, "unknown kind" },
        { { "vendors", "import", "/nonexistent/vendor.dat" }, 1, "cannot read" },
    };
    // Every case must write exactly one newline to stderr and nothing to stdout. After all cases,
    // the single measurement must still be there.
    for (const TCase& item : cases) {
        const TCliResult result = home.Run(item.Arguments);
        EXPECT_EQ(result.Status, item.Status) << item.Arguments.join(' ').toStdString();
        EXPECT_EQ(result.Err.count('\n'), 1) << result.Err.toStdString();
        EXPECT_TRUE(result.Err.contains(item.Says)) << result.Err.toStdString();
        EXPECT_TRUE(result.Out.isEmpty()) << result.Out.toStdString();
    }
    EXPECT_EQ(Measurements(home).size(), 1);
}

TEST(CliProgram, BackupAndRestoreWithTheWindowsChecks)
{
    TCliHome home;
    // The backup holds only the first import, because the second is made after it. A restore
    // therefore goes from two measurements back to one.
    ImportScan(home, QStringLiteral("prvni.csv"), kDevices);
    const QString backup = home.FilePath(QStringLiteral("zaloha.dbb"));
    const TCliResult made = home.Run({ QStringLiteral("backup"), backup });
    ASSERT_EQ(made.Status, 0) << made.Err.toStdString();
    ASSERT_TRUE(QFile::exists(backup));
    ImportScan(
        home, QStringLiteral("druha.csv"), { { QStringLiteral("4C:5E:0C:80:00:21"), QStringLiteral("x") } });
    ASSERT_EQ(Measurements(home).size(), 2);

    // The question of the window becomes --yes: refused without it.
    const TCliResult unanswered = home.Run({ QStringLiteral("restore"), backup });
    EXPECT_EQ(unanswered.Status, 1);
    EXPECT_TRUE(unanswered.Err.contains("--yes")) << unanswered.Err.toStdString();
    EXPECT_EQ(Measurements(home).size(), 2);

    // A file that is no backup of this program leaves the database as it was.
    home.WriteFile(QStringLiteral("cizi.dbb"), QByteArray("not a backup"));
    const TCliResult foreign = home.Run(
        { QStringLiteral("restore"), home.FilePath(QStringLiteral("cizi.dbb")), QStringLiteral("--yes") });
    EXPECT_EQ(foreign.Status, 2) << foreign.Err.toStdString();
    EXPECT_EQ(Measurements(home).size(), 2);

    const TCliResult restored = home.Run({ QStringLiteral("restore"), backup, QStringLiteral("--yes") });
    EXPECT_EQ(restored.Status, 0) << restored.Err.toStdString();
    // One measurement after the restore shows that the backup's content replaced the current
    // database.
    EXPECT_EQ(Measurements(home).size(), 1);
}

// Two stations' program folders and the office's main folder.
TEST(CliProgram, SyncBetweenTwoStationsAndTheMainFolder)
{
    // One temporary folder serves as the main folder. Each station gets its path as maindbpath in
    // the [parametry] section, so the stations sync through it.
    QTemporaryDir main;
    const QString settings = QStringLiteral("maindbpath=%1\n").arg(main.path());
    TCliHome first(settings);
    TCliHome second(settings);
    // The first station gets two runs and the second station one. auto2.csv is missing after the
    // download, so the download replaces the station's data rather than merging into it.
    ImportScan(first, QStringLiteral("auto1.csv"), kDevices);
    ImportScan(first, QStringLiteral("auto1-odpoledne.csv"),
        { { QStringLiteral("4C:5E:0C:80:00:41"), QStringLiteral("b") } });
    ImportScan(second, QStringLiteral("auto2.csv"),
        { { QStringLiteral("4C:5E:0C:80:00:51"), QStringLiteral("c") } });

    // The main folder is empty: the upload is a question, refused without --yes.
    const TCliResult refused = first.Run({ QStringLiteral("sync") });
    EXPECT_EQ(refused.Status, 1) << refused.Err.toStdString();
    EXPECT_TRUE(refused.Err.contains("--yes")) << refused.Err.toStdString();
    // The absence of db-info.ini shows that the refusal wrote nothing to the main folder.
    EXPECT_FALSE(QFile::exists(main.filePath(QStringLiteral("db-info.ini"))));

    const TCliResult uploaded = first.Run({ QStringLiteral("sync"), QStringLiteral("--yes") });
    ASSERT_EQ(uploaded.Status, 0) << uploaded.Err.toStdString();
    EXPECT_EQ(uploaded.Out.trimmed(), "first upload");

    const TCliResult downloaded = second.Run({ QStringLiteral("sync") });
    ASSERT_EQ(downloaded.Status, 0) << downloaded.Err.toStdString();
    EXPECT_EQ(downloaded.Out.trimmed(), "downloaded");
    // The main copy had the newer data: the second station now has the first one's runs.
    EXPECT_EQ(MeasurementNames(second),
        QStringList({ QStringLiteral("auto1-odpoledne.csv"), QStringLiteral("auto1.csv") }));

    // The first station has not changed since its upload, so it finds itself equal to the main
    // copy.
    const TCliResult equal = first.Run({ QStringLiteral("sync") });
    EXPECT_EQ(equal.Status, 0) << equal.Err.toStdString();
    EXPECT_EQ(equal.Out.trimmed(), "equal");

    // A new station's database has no data version until it stores data:
    // it is not synchronised, and takes the main copy by a restore instead.
    TCliHome third(settings);
    const TCliResult unversioned = third.Run({ QStringLiteral("sync") });
    EXPECT_EQ(unversioned.Status, 2) << unversioned.Err.toStdString();
    EXPECT_TRUE(unversioned.Err.contains("DB_IMPORT_VERZE")) << unversioned.Err.toStdString();
    // The restore reads hlavni-db-server.dbb, which the upload left in the main folder. Afterwards
    // the third station holds both runs and its sync reports equal.
    const TCliResult restored = third.Run({ QStringLiteral("restore"),
        main.filePath(QStringLiteral("hlavni-db-server.dbb")), QStringLiteral("--yes") });
    ASSERT_EQ(restored.Status, 0) << restored.Err.toStdString();
    EXPECT_EQ(Measurements(third).size(), 2);
    const TCliResult joined = third.Run({ QStringLiteral("sync") });
    EXPECT_EQ(joined.Status, 0) << joined.Err.toStdString();
    EXPECT_EQ(joined.Out.trimmed(), "equal");
}

// The embedded engine lets one process open the file: while another holds
// it, skarvo-cli says so in one line and ends with a failure, and the data
// stays as it was.
TEST(CliProgram, RefusedWhileAnotherProcessHoldsTheEmbeddedDatabase)
{
    TCliHome home;
    ImportScan(home, QStringLiteral("jizda.csv"), kDevices);
    // The tool is run inside the work, while this process holds the connection. The re-import must
    // fail with status 2 and one stderr line, and once the connection is released the count is
    // still one.
    HoldDatabase(home, [&](TDbConnection&) {
        const TCliResult refused = home.Run(
            { QStringLiteral("import"), QStringLiteral("csv"), home.FilePath(QStringLiteral("jizda.csv")) });
        EXPECT_EQ(refused.Status, 2) << refused.Err.toStdString();
        EXPECT_EQ(refused.Err.count('\n'), 1) << refused.Err.toStdString();
        EXPECT_TRUE(refused.Err.contains("cannot open the database")) << refused.Err.toStdString();
    });
    EXPECT_EQ(Measurements(home).size(), 1);
}

TEST(CliProgram, EstimateAsTextAndJson)
{
    TCliHome home;
    ImportScan(home, QStringLiteral("jizda.csv"), kDevices);
    // The MAC is given in lower case with dashes, and the answer returns it in the colon form of
    // kDevices.
    const TCliResult json = home.Run(
        { QStringLiteral("estimate"), QStringLiteral("4c-5e-0c-80-00-11"), QStringLiteral("--json") });
    ASSERT_EQ(json.Status, 0) << json.Err.toStdString();
    const QJsonObject estimate = json.Json().object();
    EXPECT_EQ(estimate[QStringLiteral("mac")].toString(), kDevices[0].first);
    // With one sighting, the kind is strongest-centre and the latitude lies near the 50.100 that
    // ScanFile wrote.
    EXPECT_EQ(estimate[QStringLiteral("kind")].toString(), QStringLiteral("strongest-centre"));
    EXPECT_NEAR(estimate[QStringLiteral("lat")].toDouble(), 50.100, 0.01);
    // A MAC that was never seen gives status 1.
    const TCliResult unknown = home.Run({ QStringLiteral("estimate"), QStringLiteral("00:00:00:00:00:01") });
    EXPECT_EQ(unknown.Status, 1);
}

// What skarvo-cli stores raises the data version as the window does, so the
// synchronisation carries it to the main copy: another station's measurements
// and the vendor list alike.
TEST(CliProgram, ImportedCarDataAndVendorsReachTheMainCopy)
{
    QTemporaryDir main;
    const QString settings = QStringLiteral("maindbpath=%1\n").arg(main.path());
    TCliHome office(settings);
    TCliHome car;
    // The office makes its first upload before the car backup is imported. The sync after the
    // import must therefore find a raised data version and report uploaded.
    ImportScan(office, QStringLiteral("kancelar.csv"), kDevices);
    ASSERT_EQ(office.Run({ QStringLiteral("sync"), QStringLiteral("--yes") }).Out.trimmed(), "first upload");
    const QString backup = CarBackup(car);
    ASSERT_FALSE(backup.isEmpty());

    const TCliResult imported = office.Run({ QStringLiteral("import"), QStringLiteral("car"), backup });
    ASSERT_EQ(imported.Status, 0) << imported.Err.toStdString();
    const TCliResult carSync = office.Run({ QStringLiteral("sync") });
    EXPECT_EQ(carSync.Status, 0) << carSync.Err.toStdString();
    EXPECT_EQ(carSync.Out.trimmed(), "uploaded");

    // A vendor import on its own also raises the version, so the next sync uploads again.
    office.WriteFile(QStringLiteral("vendor.dat"), QByteArray("4C:5E:0C;Vyrobce\n"));
    ASSERT_EQ(office
                  .Run({ QStringLiteral("vendors"), QStringLiteral("import"),
                      office.FilePath(QStringLiteral("vendor.dat")) })
                  .Status,
        0);
    const TCliResult vendorSync = office.Run({ QStringLiteral("sync") });
    EXPECT_EQ(vendorSync.Status, 0) << vendorSync.Err.toStdString();
    EXPECT_EQ(vendorSync.Out.trimmed(), "uploaded");

    // A new station starts from the main copy: both changes are in it.
    TCliHome station(settings);
    // A new station restores the main copy's backup. It must see both measurements and the vendor
    // name on the office's device, so both changes reached the main copy.
    ASSERT_EQ(station
                  .Run({ QStringLiteral("restore"), main.filePath(QStringLiteral("hlavni-db-server.dbb")),
                      QStringLiteral("--yes") })
                  .Status,
        0);
    EXPECT_EQ(MeasurementNames(station),
        QStringList({ QStringLiteral("auto.csv"), QStringLiteral("kancelar.csv") }));
    const TCliResult devices = station.Run({ QStringLiteral("search"), QStringLiteral("--ssid"),
        QStringLiteral("firma"), QStringLiteral("--json") });
    ASSERT_EQ(devices.Status, 0) << devices.Err.toStdString();
    ASSERT_EQ(devices.Json().array().size(), 1) << devices.Out.toStdString();
    EXPECT_EQ(devices.Json().array()[0][QStringLiteral("vendor")].toString(), QStringLiteral("Vyrobce"));
}

// A command that only reads makes no database: a folder without one (a
// mistyped --home) ends with a failure and stays as it was.
TEST(CliProgram, ReadingCommandsOnAFolderWithoutADatabaseMakeNone)
{
    TCliHome home;
    // Each command only reads, including backup and an export. Each must fail with status 2 in one
    // line, leaving behind neither a database file nor a backup.
    const QStringList commands[] = {
        { "measurements" },
        { "devices", "1" },
        { "search", "--all" },
        { "estimate", "00:0C:42:00:00:01" },
        { "backup", home.FilePath(QStringLiteral("zaloha.dbb")) },
        { "export", "xls-overview", "--measurement-id", "1", "-o", home.FilePath(QStringLiteral("x.xls")) },
    };
    for (const QStringList& arguments : commands) {
        const TCliResult result = home.Run(arguments);
        EXPECT_EQ(result.Status, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(result.Err.count('\n'), 1) << result.Err.toStdString();
        EXPECT_TRUE(result.Err.contains("there is no database")) << result.Err.toStdString();
        EXPECT_TRUE(result.Out.isEmpty()) << result.Out.toStdString();
    }
    // db/skarvo.fdb is the path checked for a database the tool might have created.
    EXPECT_FALSE(QFile::exists(home.FilePath(QStringLiteral("db/skarvo.fdb"))));
    EXPECT_FALSE(QFile::exists(home.FilePath(QStringLiteral("zaloha.dbb"))));
}

// A database of an older schema is brought up to date when a command opens
// it; the user is told once, in one line on stderr, and the output stays clean.
TEST(CliProgram, AnUpgradeOfAnOlderSchemaIsSaid)
{
    TCliHome home;
    ImportScan(home, QStringLiteral("jizda.csv"), kDevices);
    // Setting DB_PROG_VERZE to 3 in db_information makes the stored schema look older, so the next
    // open performs the upgrade.
    ChangeDatabase(
        home, { QStringLiteral("UPDATE db_information SET hodnota = '3' WHERE nazev = 'DB_PROG_VERZE'") });
    const TCliResult upgraded = home.Run({ QStringLiteral("measurements"), QStringLiteral("--json") });
    ASSERT_EQ(upgraded.Status, 0) << upgraded.Err.toStdString();
    EXPECT_EQ(upgraded.Json().array().size(), 1);
    // The notice goes to stderr as one line while stdout still parses as JSON. A second run has
    // nothing to upgrade and leaves stderr empty.
    EXPECT_EQ(upgraded.Err.count('\n'), 1) << upgraded.Err.toStdString();
    EXPECT_TRUE(upgraded.Err.contains("upgraded from version 3")) << upgraded.Err.toStdString();
    const TCliResult again = home.Run({ QStringLiteral("measurements") });
    EXPECT_EQ(again.Status, 0);
    EXPECT_TRUE(again.Err.isEmpty()) << again.Err.toStdString();
}

// Like the search page, a search needs a criterion; --all asks for every
// device. A device seen without a GPS fix has no position: an empty cell,
// JSON null, never the stored placeholder.
TEST(CliProgram, SearchNeedsACriterionAndShowsNoPositionWithoutAFix)
{
    TCliHome home;
    ImportScan(home, QStringLiteral("jizda.csv"), kDevices);
    // Both coordinates of the second device get the stored no-fix placeholder, while the first
    // device keeps its fix.
    ChangeDatabase(home,
        { QStringLiteral("UPDATE seznam SET last_lat = -9999999, last_long = -9999999 WHERE mac = '%1'")
                .arg(kDevices[1].first) });

    const TCliResult refused = home.Run({ QStringLiteral("search") });
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Err.count('\n'), 1) << refused.Err.toStdString();
    EXPECT_TRUE(refused.Err.contains("--all")) << refused.Err.toStdString();
    EXPECT_TRUE(refused.Out.isEmpty()) << refused.Out.toStdString();

    const TCliResult all
        = home.Run({ QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--json") });
    ASSERT_EQ(all.Status, 0) << all.Err.toStdString();
    const QJsonArray rows = all.Json().array();
    ASSERT_EQ(rows.size(), 2) << all.Out.toStdString();
    // Per row: the device with a fix has numbers in lat and lon, and the other has null in both.
    for (const QJsonValue& row : rows) {
        const bool withFix = row[QStringLiteral("mac")].toString() == kDevices[0].first;
        for (const char* column : { "lat", "lon" }) {
            const QJsonValue value = row[QString::fromLatin1(column)];
            EXPECT_EQ(value.isDouble(), withFix) << column << " " << all.Out.toStdString();
            EXPECT_EQ(value.isNull(), !withFix) << column << " " << all.Out.toStdString();
        }
    }
    const TCliResult csv = home.Run(
        { QStringLiteral("search"), QStringLiteral("--ssid"), kDevices[1].second, QStringLiteral("--csv") });
    ASSERT_EQ(csv.Status, 0) << csv.Err.toStdString();
    EXPECT_FALSE(csv.Out.contains("9999999")) << csv.Out.toStdString();
    // The position cells of the second device are empty, so its CSV row ends with two empty cells.
    EXPECT_TRUE(csv.Out.trimmed().endsWith(",,")) << csv.Out.toStdString();

    // The devices listing of the single measurement must not show the placeholder either.
    const TCliResult devices = home.Run({ QStringLiteral("devices"),
        QString::number(Measurements(home)[0][QStringLiteral("id")].toInteger()) });
    EXPECT_FALSE(devices.Out.contains("9999999")) << devices.Out.toStdString();
}

// One run speaks one language: its own texts, the shared code's and Qt's. The
// program folder's setting decides, else the locale (Czech for a Czech one,
// otherwise English).
TEST(CliProgram, OneLanguagePerRun)
{
    // A case holds the LANG locale, text appended after the [parametry] header (here opening a
    // [program] section), and whether Czech is expected.
    struct TCase
    {
        const char* Locale;
        const char* Setting;
        bool Czech;
    };
    const TCase cases[] = {
        { "cs_CZ.UTF-8", "", true },
        { "en_US.UTF-8", "", false },
        { "de_DE.UTF-8", "", false },
        { "en_US.UTF-8", "\n[program]\njazyk=čeština\n", true },
        { "cs_CZ.UTF-8", "\n[program]\njazyk=English\n", false },
    };
    // Each case uses a fresh folder. The import, a refused search and a command's help run under
    // that locale, and their texts are gathered into one string.
    for (const TCase& item : cases) {
        const QString locale = QString::fromLatin1(item.Locale);
        const std::string context = item.Locale + std::string(" ") + item.Setting;
        const TCliHome home(QString::fromUtf8(item.Setting));
        home.WriteFile(QStringLiteral("jizda.csv"), ScanFile(kDevices));
        const TCliResult imported = home.Run(
            { QStringLiteral("import"), QStringLiteral("csv"), home.FilePath(QStringLiteral("jizda.csv")) },
            locale);
        const TCliResult search = home.Run({ QStringLiteral("search") }, locale);
        const TCliResult help
            = home.Run({ QStringLiteral("measurements"), QStringLiteral("--help") }, locale);
        ASSERT_EQ(imported.Status, 0) << context << imported.Err.toStdString();
        const QString all = QString::fromUtf8(imported.Out + imported.Err + search.Err + help.Out);
        // Shared texts (the import's summary and progress), the tool's own
        // (the refused search, the command's help) and Qt's (the help's frame).
        const QStringList czech { QString::fromUtf8("importováno, nových zařízení"),
            QString::fromUtf8("Načítám soubor"), QString::fromUtf8("zadej aspoň jedno kritérium"),
            QString::fromUtf8("Vypíše uložená měření"), QStringLiteral("Volby:") };
        const QStringList english { QStringLiteral("imported, new devices"),
            QStringLiteral("Reading the file"), QStringLiteral("give at least one criterion"),
            QStringLiteral("Lists the stored measurements"), QStringLiteral("Options:") };
        // The lists are paired by index: each Czech phrase must appear exactly when Czech is
        // expected, and its English counterpart exactly when it is not.
        for (qsizetype i = 0; i < czech.size(); ++i) {
            EXPECT_EQ(all.contains(czech[i]), item.Czech) << context << "\n" << all.toStdString();
            EXPECT_EQ(all.contains(english[i]), !item.Czech) << context << "\n" << all.toStdString();
        }
    }
}
