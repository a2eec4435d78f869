/*
 * Drives TMeasuredDataExport over a small seeded database and reads every written file back
 * through the ExportReaders helpers, comparing cells, coordinates, properties and UTC times with
 * the stored rows. The fixture seeds measurement 1 with devices 10 and 11 and five observations,
 * loads that measurement's device list, and collects a search page for the MAC filter "00:". It
 * hands the list, the page and a factory for a fresh full-search reader to every export through
 * Sources. Each test calls Export with an id whose meaning depends on the type (measurement,
 * device, or -1 for the list and search sources), then checks the file or that none was written.
 */
#include "BrowseDbFixture.h"
#include "ExportReaders.h"
#include "ScopedTimeZone.h"
#include "browse/SearchCriteria.h"
#include "browse/TMeasurementBrowser.h"
#include "browse/TSearchResultReader.h"
#include "core/SystemDateTime.h"
#include "database/IWorkProgress.h"
#include "exchange/TKmlWriter.h"
#include "exchange/TMeasuredDataExport.h"

#include <QFile>
#include <QJsonObject>

// Every kind of export from a seeded database, read back by xlrd, xmllint,
// GDAL and GPSBabel, on a machine in Prague: the stored times are local.
namespace {

// Progress sink that drops all text and log calls and keeps only the last range maximum and value,
// so a test can check that an export set its range to the number of rows it wrote.
class TQuietProgress : public IWorkProgress
{
public:
    void SetInfoText(const QString&) override { }
    void SetProgressRange(int, int maximum) override { Maximum = maximum; }
    void SetProgress(int value) override { Value = value; }
    int Progress() const override { return Value; }
    void SetLogVisible(bool) override { }
    void SetLogText(const QString&) override { }
    void AppendLog(const QString&) override { }
    void KeepResponsive() override { }
    int Maximum = 0;
    int Value = 0;
};

// The Prague zone is a member, so it is in place from construction, before SetUp inserts any local
// times, and for the whole test.
class MeasuredDataExport : public BrowseDbFixture
{
protected:
    void SetUp() override
    {
        BrowseDbFixture::SetUp();
        // Vendor 1's prefix matches device 10's MAC only, so device 10 exports with the vendor
        // "Routerboard" and device 11 with an empty vendor.
        Sql("INSERT INTO vyrobce (id, mac, nazev) VALUES (1, '00:0C:42', 'Routerboard')");
        Sql("INSERT INTO mereni (id, nazev, datum) VALUES (1, 'Jízda', '2024-05-01')");
        // Device 10 fills every last_* column, while device 11 leaves radioname, noise, SNR and
        // time unset; the preview table expects those cells as the "prázdné" placeholder. Device
        // 11's W and S letters make its coordinates negative in GDAL's reading, so 3.7 W becomes
        // -3.7.
        Sql("INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, last_ssid, last_radioname, last_freq, "
            "last_level, last_noise, last_snr, azimut, last_date, last_time, last_long, last_lat, last_long_char, "
            "last_lat_char) VALUES (10, -1, 1, '00:0C:42:00:00:01', 'A', 'Kavárna Žluťoučký', 'rádio', 2412, -67, "
            "-95, 28, -1001, '2024-05-01', '10:00:00', 14.5, 50.25, 'E', 'N')");
        Sql("INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, last_ssid, last_freq, last_level, azimut, "
            "last_date, last_long, last_lat, last_long_char, last_lat_char) VALUES (11, -1, 1, '00:1A:2B:00:00:02', "
            "'AB R', 'Bar & <Grill>', 5180, -123, 45, '2024-05-02', 3.7, 33.9, 'W', 'S')");
        // Observations 1 to 3 belong to device 10 and 4 to 5 to device 11. Observation 2 (30
        // April) is device 10's earliest, and observation 3 has no frequency, level or hemisphere
        // letters, so it has no place. The strongest levels are -67 for device 10 and -9 for
        // device 11, even though device 11's own row stores -123.
        const char* const observations[] = {
            "(1, 10, 'Kavárna Žluťoučký', 'rádio', 2412, -1001, -67, -95, 28, 14.5, 50.25, '2024-05-01', '10:00:05', 'E', 'N')",
            "(2, 10, 'Kavárna Žluťoučký', 'rádio', 2412, 30, -100, -95, 5, 14.6, 50.3, '2024-04-30', '09:00:00', 'E', 'N')",
            "(3, 10, 'Kavárna Žluťoučký', 'rádio', NULL, 31, NULL, NULL, NULL, 14.7, 50.4, '2024-05-01', '08:00:00', '', '')",
            "(4, 11, 'Bar & <Grill>', '', 5180, 45, -9, -90, 3, 3.7, 33.9, '2024-05-02', '11:00:00', 'W', 'S')",
            "(5, 11, 'Bar & <Grill>', '', 5180, 46, -123, -90, 3, 3.8, 33.8, '2024-05-02', '11:00:01', 'W', 'S')",
        };
        // Each tuple is its own INSERT, decoded from UTF-8 so the Czech SSIDs are stored intact.
        for (const char* values : observations)
            Sql(QStringLiteral("INSERT INTO zaznamy (id, mac_id, ssid, radioname, freq, azimut, z_level, z_noise, "
                               "z_snr, z_long, z_lat, z_date, z_time, z_long_char, z_lat_char) VALUES %1")
                    .arg(QString::fromUtf8(values)));
        // Devices and Page are members because Sources keeps only pointers to them; they must
        // outlive every export in the test.
        Devices = TMeasurementBrowser(connection).GetDeviceList(1, true);
        TSearchFilter filter;
        filter.Mac = "00:";
        Criteria = BuildSearchCriteria(filter);
        // Reads every search result into Page. Here the page is the whole result, which is why
        // SearchResultCount equals its size.
        TSearchResultReader reader(connection.ibtrHlavni, connection.Vendors, Criteria);
        for (TVyhledavani row; reader.Next(row);)
            Page.push_back(row);
        Sources.Devices = &Devices;
        Sources.SearchPage = &Page;
        Sources.SearchResultCount = static_cast<int64_t>(Page.size());
        // Each call builds a new reader over the same Criteria, so an export of all results can
        // walk them from the start regardless of Page.
        Sources.AllSearchResults = [this] {
            return std::make_unique<TSearchResultReader>(connection.ibtrHlavni, connection.Vendors, Criteria);
        };
    }

    // The file name is relative to home. The same Progress object serves every call, so its
    // Maximum reflects the latest export only.
    bool Export(int64_t id, TExportType type, const QString& file)
    {
        return TMeasuredDataExport(connection).ExportMeasuredData(id, home.filePath(file), type, Sources, Progress);
    }

    // The placemarks' coordinates the stored observations with hemisphere
    // letters give, in key order.
    QStringList StoredCoordinates(const QString& where, const QString& order)
    {
        QStringList coordinates;
        // Builds the expected KML coordinates straight from the database. Only rows with both
        // letters among N/S and E/W count, as the export leaves the others off the map. The
        // callers splice where and order into the SQL as raw text, and Rows gives each row's
        // columns joined by '|'.
        for (const QString& row : Rows("SELECT z_long, z_long_char, z_lat, z_lat_char FROM zaznamy WHERE "
                 + where + " AND z_lat_char IN ('N', 'S') AND z_long_char IN ('E', 'W') ORDER BY " + order)) {
            const QStringList v = row.split(u'|');
            coordinates << KmlCoordinates(v[0].toDouble(), v[1].isEmpty() ? QChar() : v[1][0], v[2].toDouble(),
                v[3].isEmpty() ? QChar() : v[3][0]);
        }
        return coordinates;
    }

    TScopedTimeZone Prague { "Europe/Prague" };
    std::vector<TZarizeni> Devices;
    std::vector<TVyhledavani> Page;
    TSearchCriteria Criteria;
    TExportSources Sources;
    TQuietProgress Progress;
};

// Expected first row of the tables with one observation per row, in 15 columns. It is compared
// only for cases that list 15 cells or just date and time.
const QStringList kObservationHeader = { "DATE", "TIME", "Longitude (Longitude)", "Latitude (Latitude)", "Azimut", "ATTR",
    "MAC VENDOR", "MAC ADRESS", "SSID", "BAND", "FREQ", "Level (dBm)", "NOISE", "SN", "RADIONAME" };

} // namespace

TEST_F(MeasuredDataExport, TablesHoldTheirRowsInOrderWithEveryCellReadable)
{
    const QString kavarna = QString::fromUtf8("Kavárna Žluťoučký");
    const QString empty = QString::fromUtf8("prázdné");
    // Dates go through SystemDateText because the tables write dates in the system format, not as
    // stored.
    const QString date = SystemDateText(QDate(2024, 5, 1));
    // id is the measurement, the device, or -1 for the device list and search sources. rows
    // excludes the header, checkedRow counts from 1 after the header, and cells is compared as a
    // prefix of that row.
    const struct
    {
        TExportType type;
        int64_t id;
        int rows;
        int checkedRow;
        QStringList cells;
    } cases[] = {
        { etExcelTabPreview, 1, 2, 1,
            { date, "10:00:00", "14.500000", "50.250000", "?", "KL", "Routerboard", "00:0C:42:00:00:01",
                kavarna, "2.4 ghz", "2412", "-67", "-95", "28", QString::fromUtf8("rádio") } },
        // Nothing stored for noise and SNR: empty cells.
        { etExcelTabPreview, 1, 2, 2,
            { SystemDateText(QDate(2024, 5, 2)), empty, "3.700000", "33.900000", "45", "AP", empty,
                "00:1A:2B:00:00:02", "Bar & <Grill>", "5 ghz", "5180", "-123", empty, empty, empty } },
        { etExcelTabAll, 1, 5, 1, { SystemDateText(QDate(2024, 4, 30)), "09:00:00" } },
        { etMaplookTraceAll, 1, 5, 5,
            { SystemDateText(QDate(2024, 5, 2)), "11:00:01", "3.800000", "33.800000", "46", "AP", empty,
                "00:1A:2B:00:00:02", "Bar & <Grill>", "5 ghz", "5180", "-123", "-90", "3", empty } },
        { etMaplookTrace, 10, 3, 1, { date, "10:00:05" } },
        // An observation without frequency, level, noise, SNR and hemisphere
        // letters: its magnitudes are no place.
        { etMaplookTrace, 10, 3, 3,
            { date, "08:00:00", empty, empty, "31", "KL", "Routerboard", "00:0C:42:00:00:01", kavarna, empty,
                empty, empty, empty, empty, QString::fromUtf8("rádio") } },
        { etExcelTrace, 10, 3, 3, { date, "10:00:05" } },
        { etMaplookSearchAllTraces, -1, 5, 2, { SystemDateText(QDate(2024, 5, 2)), "11:00:01" } },
        { etPreviewMaplook, -1, 2, 2,
            { empty, "00:1A:2B:00:00:02", "Bar & <Grill>", empty, "5180", "-123", "0", "0", "3.700000",
                "33.900000", "AP" } },
        { etSearchPreviewExcel, -1, 2, 1,
            { empty, "00:1A:2B:00:00:02", "Bar & <Grill>", empty, "5180", "-123", "0", "0",
                SystemDateText(QDate(2024, 5, 2)), QString::fromUtf8("Jízda"), empty, "AP" } },
        { etSearchPreviewMaplook, -1, 2, 2,
            { "Routerboard", "00:0C:42:00:00:01", kavarna, QString::fromUtf8("rádio"), "2412", "-67", "-95",
                "28", date, QString::fromUtf8("Jízda"), empty, "14.500000", "50.250000", "KL" } },
    };
    // Traced orders: a single device's trace keeps observation id order (its row 3 is observation
    // 3 at 08:00). The all-observations table starts with observation 2 of 30 April. The search
    // outputs list device 11 first.
    for (const auto& c : cases) {
        const QString file = QStringLiteral("kind%1.xls").arg(c.type);
        ASSERT_TRUE(Export(c.id, c.type, file)) << c.type;
        const QList<QStringList> rows = XlrdRows(home.filePath(file));
        // The extra row is the header line.
        ASSERT_EQ(rows.size(), c.rows + 1) << c.type;
        // The preview layouts have their own headers, so the observation header is checked only
        // for the 15-cell and date-and-time cases.
        if (c.cells.size() == kObservationHeader.size() || c.cells.size() == 2) {
            EXPECT_EQ(rows[0], kObservationHeader) << c.type;
        }
        EXPECT_EQ(rows[c.checkedRow].mid(0, c.cells.size()), c.cells) << c.type;
        // The progress range equals the number of data rows written, for example 5 for all
        // observations of measurement 1.
        EXPECT_EQ(Progress.Maximum, c.rows) << c.type;
    }
    // Reuses the file of the etSearchPreviewMaplook case to check the titles from column 8 onward.
    const QList<QStringList> search = XlrdRows(home.filePath(QStringLiteral("kind%1.xls").arg(etSearchPreviewMaplook)));
    EXPECT_EQ(search[0].mid(8), QStringList({ "Datum", "Mereni", "Provozovatel", "Longitude (Longitude)",
                                     "Latitude (Latitude)", "Atributy" }));
}

TEST_F(MeasuredDataExport, KmlPlacemarksSitWhereTheStoredRowsAre)
{
    // where and order select the rows whose coordinates the file must hold, in that order; name is
    // the first <name> text, the document's title.
    const struct
    {
        TExportType type;
        int64_t id;
        const char* where;
        const char* order;
        const char* name;
    } cases[] = {
        { etGoogleEarthTrace, 10, "mac_id = 10", "id", "00:0C:42:00:00:01" },
        { etGoogleEarthAllTraces, 1, "1 = 1", "mac_id, id", "Export seznamu zařízení" },
        // The page lists the newest device first.
        { etGoogleEarthSearchAllTraces, -1, "1 = 1", "mac_id DESC, id", "Export výsledku vyhledávání" },
    };
    for (const auto& c : cases) {
        const QString file = home.filePath(QStringLiteral("kind%1.kml").arg(c.type));
        // Export takes the relative name, while the readers need the absolute path held in file.
        ASSERT_TRUE(Export(c.id, c.type, QStringLiteral("kind%1.kml").arg(c.type))) << c.type;
        // An empty xmllint result means the KML parsed without errors.
        EXPECT_EQ(XmllintErrors(file), QString()) << c.type;
        EXPECT_EQ(KmlElementTexts(file, "coordinates"), StoredCoordinates(c.where, c.order)) << c.type;
        EXPECT_EQ(KmlElementTexts(file, "name").value(0), QString::fromUtf8(c.name));
    }
    const QString trace = home.filePath(QStringLiteral("kind%1.kml").arg(etGoogleEarthTrace));
    // After the document title, each placemark is named by its level: observations 1 and 2 of
    // device 10 give -67 and -100.
    EXPECT_EQ(KmlElementTexts(trace, "name").mid(1), QStringList({ "-67 dBm", "-100 dBm" }))
        << "the observation without hemisphere letters is no placemark";
    EXPECT_EQ(KmlElementTexts(trace, "styleUrl").mid(22), QStringList({ "#map_60", "#map_100" }));
    // The first placemark's description joins date, SSID, azimuth in brackets, time and MAC;
    // device 10's stored azimuth is written as "?".
    EXPECT_EQ(KmlElementTexts(trace, "description").value(0),
        SystemDateText(QDate(2024, 5, 1)) + QString::fromUtf8(" - Kavárna Žluťoučký [?°] 10:00:05 00:0C:42:00:00:01"));

    // Both preview sources hold devices 10 and 11, each with a place, hence two coordinates.
    // Device 11's description uses its stored azimuth 45, and only the search preview puts its
    // date in front.
    for (const TExportType type : { etPreviewGoogle, etSearchPreviewGoogle }) {
        const QString file = home.filePath(QStringLiteral("kind%1.kml").arg(type));
        ASSERT_TRUE(Export(-1, type, QStringLiteral("kind%1.kml").arg(type)));
        EXPECT_EQ(XmllintErrors(file), QString());
        EXPECT_EQ(KmlElementTexts(file, "coordinates").size(), 2) << type;
        const QString date = type == etSearchPreviewGoogle ? SystemDateText(QDate(2024, 5, 2)) + " - " : QString();
        EXPECT_TRUE(KmlElementTexts(file, "description").contains(XmlText(date + QString::fromUtf8("Bar & <Grill> [45°] 00:1A:2B:00:00:02"))))
            << type;
    }
}

TEST_F(MeasuredDataExport, NoRowsWriteNoFile)
{
    // Device 999 has no observations, so each export reports failure and leaves no file behind.
    for (const TExportType type : { etGoogleEarthTrace, etMaplookTrace, etExcelTrace }) {
        EXPECT_FALSE(Export(999, type, "missing")) << type;
        EXPECT_FALSE(QFile::exists(home.filePath("missing"))) << type;
    }
    std::vector<TZarizeni> none;
    // Pointing the list source at an empty vector makes the device-list preview fail the same way.
    Sources.Devices = &none;
    EXPECT_FALSE(Export(-1, etPreviewGoogle, "none.kml"));
    EXPECT_FALSE(QFile::exists(home.filePath("none.kml")));
}

namespace {

// [lon, lat] of every feature's point as GDAL gives them; features without
// geometry are passed over.
QList<QPair<double, double>> PointsOf(const QJsonArray& features)
{
    QList<QPair<double, double>> points;
    for (const QJsonValue& feature : features) {
        // GDAL gives a null geometry for a feature written without a point.
        if (feature["geometry"].isNull())
            continue;
        const QJsonArray xy = feature["geometry"]["coordinates"].toArray();
        // GeoJSON order is longitude first, so each pair reads [lon, lat].
        points << qMakePair(xy[0].toDouble(), xy[1].toDouble());
    }
    return points;
}

// The property of every feature without geometry.
QStringList UnlocatedOf(const QJsonArray& features, const char* name)
{
    QStringList values;
    for (const QJsonValue& feature : features)
        if (feature["geometry"].isNull())
            values << feature["properties"][name].toVariant().toString();
    return values;
}

QStringList PropertyOf(const QJsonArray& features, const char* name)
{
    QStringList values;
    // Takes every feature, placed or not, in file order.
    for (const QJsonValue& feature : features)
        values << feature["properties"][name].toVariant().toString();
    return values;
}

using TPoints = QList<QPair<double, double>>;

// GDAL would turn MACs ("00:0C:42:...") and times into its time types.
QJsonArray GeoJsonFeatures(const QString& path)
{
    return OgrFeatures(path, { "-oo", "DATE_AS_STRING=YES" });
}

// The stored observations' positions, signed: 2, 1 of the first device by
// time (3 between them has no hemisphere letters, so no place), then 4 and 5.
const TPoints kObservationPoints = { { 14.6, 50.3 }, { 14.5, 50.25 }, { -3.7, -33.9 }, { -3.8, -33.8 } };

} // namespace

TEST_F(MeasuredDataExport, WigleCsvGoesOutAsGdalReadsItEveryObservationOrTheStrongest)
{
    const struct
    {
        TExportType type;
        int64_t id;
        TPoints points;
        const char* levels;
    } cases[] = {
        { etWigleCsv, 1, kObservationPoints, "-100 -67 -9 -123" },
        { etWigleCsvStrongest, 1, { kObservationPoints[1], kObservationPoints[2] }, "-67 -9" },
        // All search results, the newest device first.
        { etSearchWigleCsv, -1, kObservationPoints.mid(2) + kObservationPoints.mid(0, 2),
            "-9 -123 -100 -67" },
        { etSearchWigleCsvStrongest, -1, { kObservationPoints[2], kObservationPoints[1] }, "-9 -67" },
    };
    for (const auto& c : cases) {
        const QString name = QStringLiteral("wigle%1.csv").arg(c.type);
        ASSERT_TRUE(Export(c.id, c.type, name)) << c.type;
        const QJsonArray features = OgrWigleFeatures(home.filePath(name));
        EXPECT_EQ(PointsOf(features), c.points) << c.type;
        EXPECT_EQ(PropertyOf(features, "RSSI").join(' '), c.levels) << c.type;
        // Every row's Type starts the joined text with WIFI, so the first record is at least a
        // Wi-Fi row.
        EXPECT_TRUE(PropertyOf(features, "Type").join(' ').startsWith("WIFI")) << c.type;
    }
    const QJsonArray all = OgrWigleFeatures(home.filePath(QStringLiteral("wigle%1.csv").arg(etWigleCsv)));
    EXPECT_EQ(PropertyOf(all, "SSID").value(0), QString::fromUtf8("Kavárna Žluťoučký"));
    EXPECT_EQ(PropertyOf(all, "SSID").value(2), "Bar & <Grill>");
    EXPECT_EQ(PropertyOf(all, "FirstSeen").value(0), "2024-04-30 07:00:00")
        << "stored 09:00 in Prague, UTC out";
    // 2412 MHz maps to channel 1 and 5180 MHz to 36, in the order 2, 1, 4, 5.
    EXPECT_EQ(PropertyOf(all, "Channel").join(' '), "1 1 36 36");
    EXPECT_EQ(PropertyOf(all, "MAC").value(3), "00:1A:2B:00:00:02");
}

TEST_F(MeasuredDataExport, GeoJsonHoldsEachDeviceAtItsStrongestAndOnRequestEveryObservation)
{
    ASSERT_TRUE(Export(1, etGeoJson, "zarizeni.geojson"));
    const QJsonArray devices = GeoJsonFeatures(home.filePath("zarizeni.geojson"));
    // Each device stands at its strongest observation, so device 11 is at observation 4 with level
    // -9, not at its stored -123.
    EXPECT_EQ(PointsOf(devices), TPoints({ kObservationPoints[1], kObservationPoints[2] }));
    EXPECT_EQ(PropertyOf(devices, "mac"), QStringList({ "00:0C:42:00:00:01", "00:1A:2B:00:00:02" }));
    EXPECT_EQ(PropertyOf(devices, "ssid"),
        QStringList({ QString::fromUtf8("Kavárna Žluťoučký"), "Bar & <Grill>" }));
    EXPECT_EQ(PropertyOf(devices, "level"), QStringList({ "-67", "-9" }));
    EXPECT_EQ(PropertyOf(devices, "vendor"), QStringList({ "Routerboard", "" }));
    EXPECT_EQ(PropertyOf(devices, "azimuth"), QStringList({ "", "45" })) << "no azimuth is null";
    // Seen times span all of a device's observations, even unplaced ones. Device 10 runs from
    // observation 2 (09:00 local, 07:00Z) to observation 1 (10:00:05, 08:00:05Z); observation 3 at
    // 06:00Z falls between.
    EXPECT_EQ(
        PropertyOf(devices, "first_seen"), QStringList({ "2024-04-30T07:00:00Z", "2024-05-02T09:00:00Z" }));
    EXPECT_EQ(
        PropertyOf(devices, "last_seen"), QStringList({ "2024-05-01T08:00:05Z", "2024-05-02T09:00:01Z" }));

    ASSERT_TRUE(Export(1, etGeoJsonAll, "vse.geojson"));
    const QJsonArray all = GeoJsonFeatures(home.filePath("vse.geojson"));
    TPoints observations;
    TPoints strongest;
    // Features of kind "device" are the strongest points and the rest observations; PointsOf drops
    // the unplaced observation 3.
    for (int i = 0; i < all.size(); ++i)
        (all[i]["properties"]["kind"] == "device" ? strongest : observations) << PointsOf({ all[i] });
    EXPECT_EQ(observations, kObservationPoints);
    EXPECT_EQ(strongest, PointsOf(devices));
    EXPECT_EQ(UnlocatedOf(all, "time"), QStringList { "2024-05-01T06:00:00Z" })
        << "the observation without hemisphere letters keeps its data without a point";

    ASSERT_TRUE(Export(-1, etSearchGeoJson, "hledani.geojson"));
    // The search source lists device 11 first.
    EXPECT_EQ(PointsOf(GeoJsonFeatures(home.filePath("hledani.geojson"))),
        TPoints({ kObservationPoints[2], kObservationPoints[1] }));
}

TEST_F(MeasuredDataExport, GpxTrackAndWaypointsReadByGdalAndGpsbabel)
{
    ASSERT_TRUE(Export(1, etGpxTrack, "jizda.gpx"));
    const QString path = home.filePath("jizda.gpx");
    EXPECT_EQ(XmllintErrors(path), QString());
    // Four track points: the five observations minus observation 3, which has no place.
    EXPECT_EQ(GpsbabelTrackPoints(path), 4);
    const QJsonArray waypoints = OgrFeatures(path, { "waypoints" });
    EXPECT_EQ(PointsOf(waypoints), TPoints({ kObservationPoints[1], kObservationPoints[2] }));
    // A waypoint's name is the MAC followed by the SSID.
    EXPECT_EQ(PropertyOf(waypoints, "name").value(1), "00:1A:2B:00:00:02 Bar & <Grill>");
    // The drive by time: 2 (30 April), 1, 4, 5; 3 has no place.
    const QJsonArray track = OgrFeatures(path, { "track_points" });
    EXPECT_EQ(PointsOf(track), kObservationPoints);
    EXPECT_EQ(PropertyOf(track, "time").value(0), "2024-04-30T07:00:00Z")
        << "stored local time, written in UTC";
}

TEST_F(MeasuredDataExport, NewFormatsWriteNoFileWithoutRows)
{
    // Device 999 has no rows; etGeoJsonEstimate is exercised only by this check.
    for (const TExportType type :
        { etWigleCsv, etWigleCsvStrongest, etGeoJson, etGeoJsonAll, etGeoJsonEstimate, etGpxTrack }) {
        EXPECT_FALSE(Export(999, type, "missing")) << type;
        EXPECT_FALSE(QFile::exists(home.filePath("missing"))) << type;
    }
}

TEST_F(MeasuredDataExport, RowsWithoutAPlaceStayOffTheMapAndADeviceStandsAtItsStrongestPlacedObservation)
{
    // Measurement 2: a device seen strongest without a GPS fix (0 with "?")
    // and once at 0,0 with letters, as an import of empty columns stores it,
    // but twice with a place; and a device seen only without a fix.
    Sql("INSERT INTO mereni (id, nazev, datum) VALUES (2, 'Bez GPS', '2024-06-01')");
    // Both devices' own rows store 0,0 with "?" letters, so neither has a place at the device
    // level.
    for (const char* device : { "(20, -1, 2, 'AA:00:00:00:00:01', 'B', 'Pole', 2412, -40, -1001, "
                                "'2024-06-01', '12:00:00', 0, 0, '?', '?')",
             "(21, -1, 2, 'AA:00:00:00:00:02', 'B', 'Sklep', 2437, -60, -1001, '2024-06-01', '12:00:30', 0, "
             "0, '?', "
             "'?')" })
        Sql(QStringLiteral(
            "INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, last_ssid, last_freq, "
            "last_level, azimut, last_date, last_time, last_long, last_lat, last_long_char, "
            "last_lat_char) VALUES %1")
                .arg(QString::fromLatin1(device)));
    // The first value is the observation's own id and the second its device: 21, 25, 22 and 23
    // belong to device 20, and 24 to device 21. Observation 25 sits at 0,0 with E and N letters,
    // and the expectations below treat it as unplaced as well.
    for (const char* observation : {
             "(21, 20, 'Pole', 2412, -40, '2024-06-01', '12:00:00', 0, 0, '?', '?')",
             "(25, 20, 'Pole', 2412, -50, '2024-06-01', '12:00:05', 0, 0, 'E', 'N')",
             "(22, 20, 'Pole', 2412, -70, '2024-06-01', '12:00:10', 14.4, 50.1, 'E', 'N')",
             "(23, 20, 'Pole', 2412, -80, '2024-06-01', '12:00:20', 14.41, 50.11, 'E', 'N')",
             "(24, 21, 'Sklep', 2437, -60, '2024-06-01', '12:00:30', 0, 0, '?', '?')",
         })
        Sql(QStringLiteral(
            "INSERT INTO zaznamy (id, mac_id, ssid, freq, z_level, z_date, z_time, z_long, z_lat, "
            "z_long_char, z_lat_char) VALUES %1")
                .arg(QString::fromLatin1(observation)));
    const TPoints placed = { { 14.4, 50.1 }, { 14.41, 50.11 } };

    ASSERT_TRUE(Export(2, etWigleCsv, "wigle.csv"));
    const QJsonArray wigle = OgrWigleFeatures(home.filePath("wigle.csv"));
    EXPECT_EQ(PointsOf(wigle), placed);
    // Only observations 22 and 23 are placed, so levels -40 and -50 drop out.
    EXPECT_EQ(PropertyOf(wigle, "RSSI").join(' '), "-70 -80");
    ASSERT_TRUE(Export(2, etWigleCsvStrongest, "nejsilnejsi.csv"));
    const QJsonArray strongest = OgrWigleFeatures(home.filePath("nejsilnejsi.csv"));
    // The strongest placed observation of device 20 is 22 at -70, even though 21 (-40) and 25
    // (-50) are stronger.
    EXPECT_EQ(PointsOf(strongest), placed.mid(0, 1));
    EXPECT_EQ(PropertyOf(strongest, "RSSI").join(' '), "-70");

    ASSERT_TRUE(Export(2, etGeoJson, "zarizeni.geojson"));
    const QJsonArray devices = GeoJsonFeatures(home.filePath("zarizeni.geojson"));
    EXPECT_EQ(PointsOf(devices), placed.mid(0, 1));
    // Device 21 has no placed observation, yet it is still written with its level -60.
    EXPECT_EQ(PropertyOf(devices, "level"), QStringList({ "-70", "-60" }));
    EXPECT_EQ(UnlocatedOf(devices, "mac"), QStringList { "AA:00:00:00:00:02" }) << "kept without a point";
    ASSERT_TRUE(Export(2, etGeoJsonAll, "vse.geojson"));
    const QJsonArray all = GeoJsonFeatures(home.filePath("vse.geojson"));
    EXPECT_EQ(PointsOf(all), placed + placed.mid(0, 1));
    // Unplaced observations 21, 25 and 24, followed by the device feature of device 21, which has
    // the same -60 level.
    EXPECT_EQ(UnlocatedOf(all, "level"), QStringList({ "-40", "-50", "-60", "-60" }));

    ASSERT_TRUE(Export(2, etGpxTrack, "jizda.gpx"));
    const QString gpx = home.filePath("jizda.gpx");
    EXPECT_EQ(XmllintErrors(gpx), QString());
    EXPECT_EQ(GpsbabelTrackPoints(gpx), 2);
    EXPECT_EQ(PointsOf(OgrFeatures(gpx, { "waypoints" })), placed.mid(0, 1));
    EXPECT_EQ(PointsOf(OgrFeatures(gpx, { "track_points" })), placed);

    ASSERT_TRUE(Export(20, etGoogleEarthTrace, "trasa.kml"));
    EXPECT_EQ(KmlElementTexts(home.filePath("trasa.kml"), "coordinates"),
        QStringList({ "14.400000,50.100000,0", "14.410000,50.110000,0" }));
    // Device 21's only observation has no place, so the KML would hold no placemark and the export
    // fails.
    EXPECT_FALSE(Export(21, etGoogleEarthTrace, "sklep.kml")) << "no placemark, no file";
    EXPECT_FALSE(QFile::exists(home.filePath("sklep.kml")));
    // Reassigning the member vector changes what Sources.Devices points at, so the preview now
    // sees measurement 2's devices.
    Devices = TMeasurementBrowser(connection).GetDeviceList(2, true);
    ASSERT_EQ(Devices.size(), 2u);
    EXPECT_FALSE(Export(-1, etPreviewGoogle, "prehled.kml")) << "both devices are strongest without a fix";

    const QString empty = QString::fromUtf8("prázdné");
    const struct
    {
        TExportType type;
        QList<QStringList> coordinates;
    } tables[] = {
        { etExcelTabAll,
            { { empty, empty }, { empty, empty }, { "14.400000", "50.100000" }, { "14.410000", "50.110000" },
                { empty, empty } } },
        { etExcelTabPreview, { { empty, empty }, { empty, empty } } },
    };
    for (const auto& t : tables) {
        const QString file = QStringLiteral("kind%1.xls").arg(t.type);
        ASSERT_TRUE(Export(2, t.type, file)) << t.type;
        const QList<QStringList> rows = XlrdRows(home.filePath(file));
        QList<QStringList> coordinates;
        for (const QStringList& row : rows.mid(1))
            coordinates << row.mid(2, 2);
        EXPECT_EQ(coordinates, t.coordinates) << t.type;
    }
    ASSERT_TRUE(Export(-1, etPreviewMaplook, "maplook.xls"));
    // Columns 8 and 9 of the first device row are its longitude and latitude, empty for a device
    // without a fix.
    EXPECT_EQ(XlrdRows(home.filePath("maplook.xls")).value(1).mid(8, 2), QStringList({ empty, empty }));
}

TEST_F(MeasuredDataExport, TimesGoOutInUtcOnBothSidesOfTheDaylightSavingChanges)
{
    // Local times in Prague: before and after the spring change (one hour
    // apart in UTC), and in winter time after the autumn change.
    Sql("INSERT INTO mereni (id, nazev, datum) VALUES (3, 'Jaro', '2026-03-29')");
    // Device 30's own row repeats observation 31, so its first-seen time comes from 01:30 on the
    // spring change day.
    Sql("INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, last_level, last_date, last_time, "
        "last_long, "
        "last_lat, last_long_char, last_lat_char) VALUES (30, -1, 3, 'BB:00:00:00:00:01', 'B', -50, "
        "'2026-03-29', "
        "'01:30:00', 14.4, 50.1, 'E', 'N')");
    // 01:30 is CET (UTC+1), giving 00:30Z. 03:30 falls after the spring change, in CEST (UTC+2),
    // giving 01:30Z. 12:00 on 25 October falls after the autumn change, back in CET, giving
    // 11:00Z. The two spring times are two local hours apart but one hour apart in UTC.
    for (const char* observation : { "(31, 30, -50, '2026-03-29', '01:30:00', 14.4, 50.1, 'E', 'N')",
             "(32, 30, -60, '2026-03-29', '03:30:00', 14.5, 50.2, 'E', 'N')",
             "(33, 30, -70, '2026-10-25', '12:00:00', 14.6, 50.3, 'E', 'N')" })
        Sql(QStringLiteral(
            "INSERT INTO zaznamy (id, mac_id, z_level, z_date, z_time, z_long, z_lat, z_long_char, "
            "z_lat_char) VALUES %1")
                .arg(QString::fromLatin1(observation)));
    const QStringList iso = { "2026-03-29T00:30:00Z", "2026-03-29T01:30:00Z", "2026-10-25T11:00:00Z" };

    ASSERT_TRUE(Export(3, etWigleCsv, "jaro.csv"));
    // WiGLE writes the same UTC moments with a space and no zone suffix.
    EXPECT_EQ(PropertyOf(OgrWigleFeatures(home.filePath("jaro.csv")), "FirstSeen"),
        QStringList({ "2026-03-29 00:30:00", "2026-03-29 01:30:00", "2026-10-25 11:00:00" }));

    ASSERT_TRUE(Export(3, etGeoJsonAll, "jaro.geojson"));
    const QJsonArray features = GeoJsonFeatures(home.filePath("jaro.geojson"));
    // The three observation features come first; the fourth is the device, whose seen times span
    // the first and last observations.
    EXPECT_EQ(PropertyOf(features, "time").mid(0, 3), iso);
    EXPECT_EQ(PropertyOf(features, "first_seen").value(3), iso[0]);
    EXPECT_EQ(PropertyOf(features, "last_seen").value(3), iso[2]);

    ASSERT_TRUE(Export(3, etGpxTrack, "jaro.gpx"));
    // The GPX holds exactly the three track point times, all in UTC.
    EXPECT_EQ(KmlElementTexts(home.filePath("jaro.gpx"), "time"), iso);
}
