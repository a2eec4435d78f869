#include "BrowseDbFixture.h"
#include "ExportReaders.h"
#include "browse/SearchCriteria.h"
#include "browse/TMeasurementBrowser.h"
#include "browse/TSearchResultReader.h"
#include "core/SystemDateTime.h"
#include "database/IWorkProgress.h"
#include "exchange/TKmlWriter.h"
#include "exchange/TMeasuredDataExport.h"

#include <QFile>
#include <QJsonObject>

// Every kind of export from a seeded database, read back by xlrd and xmllint.
namespace {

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

class MeasuredDataExport : public BrowseDbFixture
{
protected:
    void SetUp() override
    {
        BrowseDbFixture::SetUp();
        Sql("INSERT INTO vyrobce (id, mac, nazev) VALUES (1, '00:0C:42', 'Routerboard')");
        Sql("INSERT INTO mereni (id, nazev, datum) VALUES (1, 'Jízda', '2024-05-01')");
        Sql("INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, last_ssid, last_radioname, last_freq, "
            "last_level, last_noise, last_snr, azimut, last_date, last_time, last_long, last_lat, last_long_char, "
            "last_lat_char) VALUES (10, -1, 1, '00:0C:42:00:00:01', 'A', 'Kavárna Žluťoučký', 'rádio', 2412, -67, "
            "-95, 28, -1001, '2024-05-01', '10:00:00', 14.5, 50.25, 'E', 'N')");
        Sql("INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, last_ssid, last_freq, last_level, azimut, "
            "last_date, last_long, last_lat, last_long_char, last_lat_char) VALUES (11, -1, 1, '00:1A:2B:00:00:02', "
            "'AB R', 'Bar & <Grill>', 5180, -123, 45, '2024-05-02', 3.7, 33.9, 'W', 'S')");
        const char* const observations[] = {
            "(1, 10, 'Kavárna Žluťoučký', 'rádio', 2412, -1001, -67, -95, 28, 14.5, 50.25, '2024-05-01', '10:00:05', 'E', 'N')",
            "(2, 10, 'Kavárna Žluťoučký', 'rádio', 2412, 30, -100, -95, 5, 14.6, 50.3, '2024-04-30', '09:00:00', 'E', 'N')",
            "(3, 10, 'Kavárna Žluťoučký', 'rádio', NULL, 31, NULL, NULL, NULL, 14.7, 50.4, '2024-05-01', '08:00:00', '', '')",
            "(4, 11, 'Bar & <Grill>', '', 5180, 45, -9, -90, 3, 3.7, 33.9, '2024-05-02', '11:00:00', 'W', 'S')",
            "(5, 11, 'Bar & <Grill>', '', 5180, 46, -123, -90, 3, 3.8, 33.8, '2024-05-02', '11:00:01', 'W', 'S')",
        };
        for (const char* values : observations)
            Sql(QStringLiteral("INSERT INTO zaznamy (id, mac_id, ssid, radioname, freq, azimut, z_level, z_noise, "
                               "z_snr, z_long, z_lat, z_date, z_time, z_long_char, z_lat_char) VALUES %1")
                    .arg(QString::fromUtf8(values)));
        Devices = TMeasurementBrowser(connection).GetDeviceList(1, true);
        TSearchFilter filter;
        filter.Mac = "00:";
        Criteria = BuildSearchCriteria(filter);
        TSearchResultReader reader(connection.ibtrHlavni, connection.Vendors, Criteria);
        for (TVyhledavani row; reader.Next(row);)
            Page.push_back(row);
        Sources.Devices = &Devices;
        Sources.SearchPage = &Page;
        Sources.SearchResultCount = static_cast<int64_t>(Page.size());
        Sources.AllSearchResults = [this] {
            return std::make_unique<TSearchResultReader>(connection.ibtrHlavni, connection.Vendors, Criteria);
        };
    }

    bool Export(int64_t id, TExportType type, const QString& file)
    {
        return TMeasuredDataExport(connection).ExportMeasuredData(id, home.filePath(file), type, Sources, Progress);
    }

    // The placemarks' coordinates the stored observations give, in key order.
    QStringList StoredCoordinates(const QString& where, const QString& order)
    {
        QStringList coordinates;
        for (const QString& row : Rows("SELECT z_long, z_long_char, z_lat, z_lat_char FROM zaznamy WHERE " + where
                 + " ORDER BY " + order)) {
            const QStringList v = row.split(u'|');
            coordinates << KmlCoordinates(v[0].toDouble(), v[1].isEmpty() ? QChar() : v[1][0], v[2].toDouble(),
                v[3].isEmpty() ? QChar() : v[3][0]);
        }
        return coordinates;
    }

    std::vector<TZarizeni> Devices;
    std::vector<TVyhledavani> Page;
    TSearchCriteria Criteria;
    TExportSources Sources;
    TQuietProgress Progress;
};

const QStringList kObservationHeader = { "DATE", "TIME", "Longitude (Longitude)", "Latitude (Latitude)", "Azimut", "ATTR",
    "MAC VENDOR", "MAC ADRESS", "SSID", "BAND", "FREQ", "Level (dBm)", "NOISE", "SN", "RADIONAME" };

} // namespace

TEST_F(MeasuredDataExport, TablesHoldTheirRowsInOrderWithEveryCellReadable)
{
    const QString kavarna = QString::fromUtf8("Kavárna Žluťoučký");
    const QString empty = QString::fromUtf8("prázdné");
    const QString date = SystemDateText(QDate(2024, 5, 1));
    const struct
    {
        TExportType type;
        int64_t id;
        int rows;
        int checkedRow;
        QStringList cells;
    } cases[] = {
        { etExcelTabPreview, 1, 2, 1,
            { date, "10:00:00", "14.500000", "50.250000", "?", "KL", "Routerboard", "00:0C:42:00:00:01", kavarna,
                "2.4 ghz", "2412", "-67", "-95", "28", QString::fromUtf8("rádio") } },
        // Nothing stored for noise and SNR: empty cells.
        { etExcelTabPreview, 1, 2, 2,
            { SystemDateText(QDate(2024, 5, 2)), empty, "3.700000", "33.900000", "45", "AP", empty,
                "00:1A:2B:00:00:02", "Bar & <Grill>", "5 ghz", "5180", "-123", empty, empty, empty } },
        { etExcelTabAll, 1, 5, 1, { SystemDateText(QDate(2024, 4, 30)), "09:00:00" } },
        { etMaplookTraceAll, 1, 5, 5,
            { SystemDateText(QDate(2024, 5, 2)), "11:00:01", "3.800000", "33.800000", "46", "AP", empty,
                "00:1A:2B:00:00:02", "Bar & <Grill>", "5 ghz", "5180", "-123", "-90", "3", empty } },
        { etMaplookTrace, 10, 3, 1, { date, "10:00:05" } },
        // An observation without frequency, level, noise and SNR.
        { etMaplookTrace, 10, 3, 3,
            { date, "08:00:00", "14.700000", "50.400000", "31", "KL", "Routerboard", "00:0C:42:00:00:01", kavarna, empty,
                empty, empty, empty, empty, QString::fromUtf8("rádio") } },
        { etExcelTrace, 10, 3, 3, { date, "10:00:05" } },
        { etMaplookSearchAllTraces, -1, 5, 2, { SystemDateText(QDate(2024, 5, 2)), "11:00:01" } },
        { etPreviewMaplook, -1, 2, 2,
            { empty, "00:1A:2B:00:00:02", "Bar & <Grill>", empty, "5180", "-123", "0", "0", "3.700000", "33.900000",
                "AP" } },
        { etSearchPreviewExcel, -1, 2, 1,
            { empty, "00:1A:2B:00:00:02", "Bar & <Grill>", empty, "5180", "-123", "0", "0",
                SystemDateText(QDate(2024, 5, 2)), QString::fromUtf8("Jízda"), empty, "AP" } },
        { etSearchPreviewMaplook, -1, 2, 2,
            { "Routerboard", "00:0C:42:00:00:01", kavarna, QString::fromUtf8("rádio"), "2412", "-67", "-95", "28",
                date, QString::fromUtf8("Jízda"), empty, "14.500000", "50.250000", "KL" } },
    };
    for (const auto& c : cases) {
        const QString file = QStringLiteral("kind%1.xls").arg(c.type);
        ASSERT_TRUE(Export(c.id, c.type, file)) << c.type;
        const QList<QStringList> rows = XlrdRows(home.filePath(file));
        ASSERT_EQ(rows.size(), c.rows + 1) << c.type;
        if (c.cells.size() == kObservationHeader.size() || c.cells.size() == 2) {
            EXPECT_EQ(rows[0], kObservationHeader) << c.type;
        }
        EXPECT_EQ(rows[c.checkedRow].mid(0, c.cells.size()), c.cells) << c.type;
        EXPECT_EQ(Progress.Maximum, c.rows) << c.type;
    }
    const QList<QStringList> search = XlrdRows(home.filePath(QStringLiteral("kind%1.xls").arg(etSearchPreviewMaplook)));
    EXPECT_EQ(search[0].mid(8), QStringList({ "Datum", "Mereni", "Provozovatel", "Longitude (Longitude)",
                                     "Latitude (Latitude)", "Atributy" }));
}

TEST_F(MeasuredDataExport, KmlPlacemarksSitWhereTheStoredRowsAre)
{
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
        ASSERT_TRUE(Export(c.id, c.type, QStringLiteral("kind%1.kml").arg(c.type))) << c.type;
        EXPECT_EQ(XmllintErrors(file), QString()) << c.type;
        EXPECT_EQ(KmlElementTexts(file, "coordinates"), StoredCoordinates(c.where, c.order)) << c.type;
        EXPECT_EQ(KmlElementTexts(file, "name").value(0), QString::fromUtf8(c.name));
    }
    const QString trace = home.filePath(QStringLiteral("kind%1.kml").arg(etGoogleEarthTrace));
    EXPECT_EQ(KmlElementTexts(trace, "name").mid(1), QStringList({ "-67 dBm", "-100 dBm", "-1 dBm" }));
    EXPECT_EQ(KmlElementTexts(trace, "styleUrl").mid(22), QStringList({ "#map_60", "#map_100", "#map_100" }));
    EXPECT_EQ(KmlElementTexts(trace, "description").value(0),
        SystemDateText(QDate(2024, 5, 1)) + QString::fromUtf8(" - Kavárna Žluťoučký [?°] 10:00:05 00:0C:42:00:00:01"));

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
    for (const TExportType type : { etGoogleEarthTrace, etMaplookTrace, etExcelTrace }) {
        EXPECT_FALSE(Export(999, type, "missing")) << type;
        EXPECT_FALSE(QFile::exists(home.filePath("missing"))) << type;
    }
    std::vector<TZarizeni> none;
    Sources.Devices = &none;
    EXPECT_FALSE(Export(-1, etPreviewGoogle, "none.kml"));
    EXPECT_FALSE(QFile::exists(home.filePath("none.kml")));
}

namespace {

// [lon, lat] of every feature's point as GDAL gives them.
QList<QPair<double, double>> PointsOf(const QJsonArray& features)
{
    QList<QPair<double, double>> points;
    for (const QJsonValue& feature : features) {
        const QJsonArray xy = feature["geometry"]["coordinates"].toArray();
        points << qMakePair(xy[0].toDouble(), xy[1].toDouble());
    }
    return points;
}

QStringList PropertyOf(const QJsonArray& features, const char* name)
{
    QStringList values;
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

// The stored observations' positions, signed: 2, 3, 1 of the first device by
// time (3 has no hemisphere letters), then 4 and 5.
const TPoints kObservationPoints
    = { { 14.6, 50.3 }, { -14.7, -50.4 }, { 14.5, 50.25 }, { -3.7, -33.9 }, { -3.8, -33.8 } };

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
        { etWigleCsv, 1, kObservationPoints, "-100 0 -67 -9 -123" },
        { etWigleCsvStrongest, 1, { kObservationPoints[2], kObservationPoints[3] }, "-67 -9" },
        // All search results, the newest device first.
        { etSearchWigleCsv, -1, kObservationPoints.mid(3) + kObservationPoints.mid(0, 3),
            "-9 -123 -100 0 -67" },
        { etSearchWigleCsvStrongest, -1, { kObservationPoints[3], kObservationPoints[2] }, "-9 -67" },
    };
    for (const auto& c : cases) {
        const QString name = QStringLiteral("wigle%1.csv").arg(c.type);
        ASSERT_TRUE(Export(c.id, c.type, name)) << c.type;
        const QJsonArray features = OgrWigleFeatures(home.filePath(name));
        EXPECT_EQ(PointsOf(features), c.points) << c.type;
        EXPECT_EQ(PropertyOf(features, "RSSI").join(' '), c.levels) << c.type;
        EXPECT_TRUE(PropertyOf(features, "Type").join(' ').startsWith("WIFI")) << c.type;
    }
    const QJsonArray all = OgrWigleFeatures(home.filePath(QStringLiteral("wigle%1.csv").arg(etWigleCsv)));
    EXPECT_EQ(PropertyOf(all, "SSID").value(0), QString::fromUtf8("Kavárna Žluťoučký"));
    EXPECT_EQ(PropertyOf(all, "SSID").value(3), "Bar & <Grill>");
    EXPECT_EQ(PropertyOf(all, "FirstSeen").value(0), "2024-04-30 09:00:00");
    EXPECT_EQ(PropertyOf(all, "Channel").join(' '), "1 0 1 36 36") << "no frequency, no channel";
    EXPECT_EQ(PropertyOf(all, "MAC").value(4), "00:1A:2B:00:00:02");
}

TEST_F(MeasuredDataExport, GeoJsonHoldsEachDeviceAtItsStrongestAndOnRequestEveryObservation)
{
    ASSERT_TRUE(Export(1, etGeoJson, "zarizeni.geojson"));
    const QJsonArray devices = GeoJsonFeatures(home.filePath("zarizeni.geojson"));
    EXPECT_EQ(PointsOf(devices), TPoints({ kObservationPoints[2], kObservationPoints[3] }));
    EXPECT_EQ(PropertyOf(devices, "mac"), QStringList({ "00:0C:42:00:00:01", "00:1A:2B:00:00:02" }));
    EXPECT_EQ(PropertyOf(devices, "ssid"),
        QStringList({ QString::fromUtf8("Kavárna Žluťoučký"), "Bar & <Grill>" }));
    EXPECT_EQ(PropertyOf(devices, "level"), QStringList({ "-67", "-9" }));
    EXPECT_EQ(PropertyOf(devices, "vendor"), QStringList({ "Routerboard", "" }));
    EXPECT_EQ(PropertyOf(devices, "azimuth"), QStringList({ "", "45" })) << "no azimuth is null";
    EXPECT_EQ(
        PropertyOf(devices, "first_seen"), QStringList({ "2024-04-30T09:00:00", "2024-05-02T11:00:00" }));
    EXPECT_EQ(
        PropertyOf(devices, "last_seen"), QStringList({ "2024-05-01T10:00:05", "2024-05-02T11:00:01" }));

    ASSERT_TRUE(Export(1, etGeoJsonAll, "vse.geojson"));
    const QJsonArray all = GeoJsonFeatures(home.filePath("vse.geojson"));
    TPoints observations;
    TPoints strongest;
    for (int i = 0; i < all.size(); ++i)
        (all[i]["properties"]["kind"] == "device" ? strongest : observations) << PointsOf({ all[i] });
    EXPECT_EQ(observations, kObservationPoints);
    EXPECT_EQ(strongest, PointsOf(devices));

    ASSERT_TRUE(Export(-1, etSearchGeoJson, "hledani.geojson"));
    EXPECT_EQ(PointsOf(GeoJsonFeatures(home.filePath("hledani.geojson"))),
        TPoints({ kObservationPoints[3], kObservationPoints[2] }));
}

TEST_F(MeasuredDataExport, GpxTrackAndWaypointsReadByGdalAndGpsbabel)
{
    ASSERT_TRUE(Export(1, etGpxTrack, "jizda.gpx"));
    const QString path = home.filePath("jizda.gpx");
    EXPECT_EQ(XmllintErrors(path), QString());
    EXPECT_EQ(GpsbabelTrackPoints(path), 5);
    const QJsonArray waypoints = OgrFeatures(path, { "waypoints" });
    EXPECT_EQ(PointsOf(waypoints), TPoints({ kObservationPoints[2], kObservationPoints[3] }));
    EXPECT_EQ(PropertyOf(waypoints, "name").value(1), "00:1A:2B:00:00:02 Bar & <Grill>");
    // The drive by time: 2 (30 April), 3, 1, 4, 5.
    const QJsonArray track = OgrFeatures(path, { "track_points" });
    EXPECT_EQ(PointsOf(track), kObservationPoints);
    const QDateTime first = QDateTime(QDate(2024, 4, 30), QTime(9, 0)).toUTC();
    EXPECT_EQ(PropertyOf(track, "time").value(0), first.toString(Qt::ISODate))
        << "stored local time, written in UTC";
}

TEST_F(MeasuredDataExport, NewFormatsWriteNoFileWithoutRows)
{
    for (const TExportType type :
        { etWigleCsv, etWigleCsvStrongest, etGeoJson, etGeoJsonAll, etGeoJsonEstimate, etGpxTrack }) {
        EXPECT_FALSE(Export(999, type, "missing")) << type;
        EXPECT_FALSE(QFile::exists(home.filePath("missing"))) << type;
    }
}
