#include "../database/FakeDbUi.h"
#include "ExportReaders.h"
#include "TCliRun.h"
#include "database/TDbConnection.h"
#include "settings/TNastaveni.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QList<std::pair<QString, QString>> kDevices
    = { { QStringLiteral("4C:5E:0C:80:00:11"), QStringLiteral("firma") },
          { QStringLiteral("4C:5E:0C:80:00:12"), QStringLiteral("sklad") } };

// The measurements the program folder's database holds, read by skarvo-cli itself.
QJsonArray Measurements(const TCliHome& home)
{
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
    names.sort();
    return names;
}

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

} // namespace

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
    EXPECT_TRUE(version.Out.startsWith("skarvo-cli " SKARVO_VERSION_TEXT));
    const TCliResult help = home.Run({ QStringLiteral("search"), QStringLiteral("--help") });
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.contains("--radio-name")) << help.Out.toStdString();
}

// The evening's path: scan files in, listed, searched, exported and read
// back by the readers the window's exports are checked with.
TEST(CliProgram, ImportListSearchAndExport)
{
    TCliHome home;
    const qint64 id = ImportScan(home, QStringLiteral("jizda.csv"), kDevices);
    const QJsonArray measurements = Measurements(home);
    ASSERT_EQ(measurements.size(), 1);
    EXPECT_EQ(measurements[0][QStringLiteral("devices")].toInt(), 2);

    const TCliResult devices
        = home.Run({ QStringLiteral("devices"), QString::number(id), QStringLiteral("--csv") });
    EXPECT_EQ(devices.Status, 0) << devices.Err.toStdString();
    EXPECT_EQ(devices.Out.count('\n'), 3) << devices.Out.toStdString();
    EXPECT_TRUE(devices.Out.startsWith("id,mac,vendor,ssid")) << devices.Out.toStdString();

    const TCliResult search = home.Run({ QStringLiteral("search"), QStringLiteral("--ssid"),
        QStringLiteral("FIRM"), QStringLiteral("--json") });
    ASSERT_EQ(search.Status, 0) << search.Err.toStdString();
    const QJsonArray rows = search.Json().array();
    ASSERT_EQ(rows.size(), 1) << search.Out.toStdString();
    EXPECT_EQ(rows[0][QStringLiteral("mac")].toString(), kDevices[0].first);
    EXPECT_EQ(rows[0][QStringLiteral("measurement_id")].toInteger(), id);

    const TCliResult table
        = home.Run({ QStringLiteral("search"), QStringLiteral("--mac"), QStringLiteral("00:12") });
    EXPECT_EQ(table.Status, 0);
    EXPECT_TRUE(table.Out.contains("sklad") && !table.Out.contains("firma")) << table.Out.toStdString();

    const QString geojson = home.FilePath(QStringLiteral("jizda.geojson"));
    const TCliResult exported = home.Run({ QStringLiteral("export"), QStringLiteral("geojson"),
        QStringLiteral("--measurement-id"), QString::number(id), QStringLiteral("-o"), geojson });
    ASSERT_EQ(exported.Status, 0) << exported.Err.toStdString();
    EXPECT_EQ(OgrFeatures(geojson).size(), 2);

    const QString xls = home.FilePath(QStringLiteral("prehled.xls"));
    ASSERT_EQ(
        home.Run({ QStringLiteral("export"), QStringLiteral("xls-overview"),
                     QStringLiteral("--measurement-id"), QString::number(id), QStringLiteral("-o"), xls })
            .Status,
        0);
    const QList<QStringList> sheet = XlrdRows(xls);
    EXPECT_TRUE(sheet.size() >= 3) << sheet.size();

    const QString kml = home.FilePath(QStringLiteral("hledani.kml"));
    ASSERT_EQ(home.Run({ QStringLiteral("export"), QStringLiteral("search-kml"), QStringLiteral("--ssid"),
                           QStringLiteral("sklad"), QStringLiteral("-o"), kml })
                  .Status,
        0);
    EXPECT_TRUE(XmllintErrors(kml).isEmpty()) << XmllintErrors(kml).toStdString();
    const QStringList points = KmlElementTexts(kml, QStringLiteral("coordinates"));
    ASSERT_EQ(points.size(), 1);
    EXPECT_TRUE(points[0].startsWith(QStringLiteral("14.101"))) << points[0].toStdString();
}

// The GPS-bearing kinds, read back by GPSBabel and GDAL like the window's exports.
TEST(CliProgram, GpxAndWigleExportsReadBackByOtherPrograms)
{
    TCliHome home;
    const qint64 id = ImportScan(home, QStringLiteral("jizda.csv"), kDevices);
    const auto exportTo = [&](const QStringList& arguments, const QString& name) {
        const QString file = home.FilePath(name);
        const TCliResult result = home.Run(arguments + QStringList { QStringLiteral("-o"), file });
        EXPECT_EQ(result.Status, 0) << result.Err.toStdString();
        return file;
    };
    const QString measurement = QString::number(id);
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
    ImportScan(
        car, QStringLiteral("auto.csv"), { { QStringLiteral("4C:5E:0C:80:00:61"), QStringLiteral("d") } });
    const QString backup = car.FilePath(QStringLiteral("auto.dbb"));
    ASSERT_EQ(car.Run({ QStringLiteral("backup"), backup }).Status, 0);

    const TCliResult imported = office.Run({ QStringLiteral("import"), QStringLiteral("car"), backup });
    ASSERT_EQ(imported.Status, 0) << imported.Err.toStdString();
    EXPECT_EQ(imported.Out.trimmed(), "imported 1 measurements, 0 already in the database");
    EXPECT_EQ(MeasurementNames(office),
        QStringList({ QStringLiteral("auto.csv"), QStringLiteral("kancelar.csv") }));

    const TCliResult again = office.Run({ QStringLiteral("import"), QStringLiteral("car"), backup });
    EXPECT_EQ(again.Status, 0) << again.Err.toStdString();
    EXPECT_EQ(again.Out.trimmed(), "imported 0 measurements, 1 already in the database");
    EXPECT_EQ(Measurements(office).size(), 2);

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
    home.WriteFile(QStringLiteral("vendor.dat"),
        QStringLiteral("// dodavatelé\n4C:5E:0C;Výrobce s.r.o.\n00:0C:42;Jiný\n").toUtf8());
    const QString file = home.FilePath(QStringLiteral("vendor.dat"));
    const TCliResult first = home.Run({ QStringLiteral("vendors"), QStringLiteral("import"), file });
    ASSERT_EQ(first.Status, 0) << first.Err.toStdString();
    EXPECT_EQ(first.Out.trimmed(), "2 vendors added");
    const TCliResult second = home.Run({ QStringLiteral("vendors"), QStringLiteral("import"), file });
    EXPECT_EQ(second.Status, 0) << second.Err.toStdString();
    EXPECT_EQ(second.Out.trimmed(), "0 vendors added");

    const qint64 id = ImportScan(home, QStringLiteral("jizda.csv"), kDevices);
    const TCliResult devices
        = home.Run({ QStringLiteral("devices"), QString::number(id), QStringLiteral("--json") });
    ASSERT_EQ(devices.Status, 0) << devices.Err.toStdString();
    const QJsonArray rows = devices.Json().array();
    ASSERT_EQ(rows.size(), 2) << devices.Out.toStdString();
    for (const QJsonValue& row : rows)
        EXPECT_EQ(row[QStringLiteral("vendor")].toString(), QString::fromUtf8("Výrobce s.r.o."))
            << devices.Out.toStdString();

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
    struct TCase
    {
        QStringList Arguments;
        int Status;
        const char* Says;
    };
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
    EXPECT_EQ(Measurements(home).size(), 1);
}

// Two stations' program folders and the office's main folder.
TEST(CliProgram, SyncBetweenTwoStationsAndTheMainFolder)
{
    QTemporaryDir main;
    const QString settings = QStringLiteral("maindbpath=%1\n").arg(main.path());
    TCliHome first(settings);
    TCliHome second(settings);
    ImportScan(first, QStringLiteral("auto1.csv"), kDevices);
    ImportScan(first, QStringLiteral("auto1-odpoledne.csv"),
        { { QStringLiteral("4C:5E:0C:80:00:41"), QStringLiteral("b") } });
    ImportScan(second, QStringLiteral("auto2.csv"),
        { { QStringLiteral("4C:5E:0C:80:00:51"), QStringLiteral("c") } });

    // The main folder is empty: the upload is a question, refused without --yes.
    const TCliResult refused = first.Run({ QStringLiteral("sync") });
    EXPECT_EQ(refused.Status, 1) << refused.Err.toStdString();
    EXPECT_TRUE(refused.Err.contains("--yes")) << refused.Err.toStdString();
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

    const TCliResult equal = first.Run({ QStringLiteral("sync") });
    EXPECT_EQ(equal.Status, 0) << equal.Err.toStdString();
    EXPECT_EQ(equal.Out.trimmed(), "equal");

    // A new station's database has no data version until it stores data:
    // it is not synchronised, and takes the main copy by a restore instead.
    TCliHome third(settings);
    const TCliResult unversioned = third.Run({ QStringLiteral("sync") });
    EXPECT_EQ(unversioned.Status, 2) << unversioned.Err.toStdString();
    EXPECT_TRUE(unversioned.Err.contains("DB_IMPORT_VERZE")) << unversioned.Err.toStdString();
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
    const QByteArray previous = qgetenv("SKARVO_HOME");
    qputenv("SKARVO_HOME", QDir(home.Path()).absolutePath().toLocal8Bit() + '/');
    {
        TNastaveni settings;
        settings.Load();
        FakeDbUi ui;
        TDbConnection holder(settings, ui);
        ASSERT_TRUE(holder.ConnectToDatabase(false)) << holder.LastError().toStdString();
        const TCliResult refused = home.Run(
            { QStringLiteral("import"), QStringLiteral("csv"), home.FilePath(QStringLiteral("jizda.csv")) });
        EXPECT_EQ(refused.Status, 2) << refused.Err.toStdString();
        EXPECT_EQ(refused.Err.count('\n'), 1) << refused.Err.toStdString();
        EXPECT_TRUE(refused.Err.contains("cannot open the database")) << refused.Err.toStdString();
        holder.DisconnectDatabase();
    }
    qputenv("SKARVO_HOME", previous);
    EXPECT_EQ(Measurements(home).size(), 1);
}

TEST(CliProgram, EstimateAsTextAndJson)
{
    TCliHome home;
    ImportScan(home, QStringLiteral("jizda.csv"), kDevices);
    const TCliResult json = home.Run(
        { QStringLiteral("estimate"), QStringLiteral("4c-5e-0c-80-00-11"), QStringLiteral("--json") });
    ASSERT_EQ(json.Status, 0) << json.Err.toStdString();
    const QJsonObject estimate = json.Json().object();
    EXPECT_EQ(estimate[QStringLiteral("mac")].toString(), kDevices[0].first);
    EXPECT_EQ(estimate[QStringLiteral("kind")].toString(), QStringLiteral("strongest-centre"));
    EXPECT_NEAR(estimate[QStringLiteral("lat")].toDouble(), 50.100, 0.01);
    const TCliResult unknown = home.Run({ QStringLiteral("estimate"), QStringLiteral("00:00:00:00:00:01") });
    EXPECT_EQ(unknown.Status, 1);
}
