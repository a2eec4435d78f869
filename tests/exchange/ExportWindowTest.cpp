/*
 * Drives the main window through its export and import commands and checks the resulting files
 * with the external readers. The ExportWindow fixture writes rows straight into the database,
 * answers the save dialog in advance through FBoxes, and picks commands either by Trigger or
 * through a list's context menu as a user would. Each test opens the window, stores a run of 2001
 * devices with two observations, selects a measurement, device or search result, exports, and
 * reads the file back with xlrd, xmllint, GDAL or gpsbabel. The last test also imports its own
 * WiGLE export and compares the stored rows with the originals.
 */
#include "ExportReaders.h"
#include "TMainWindowFixture.h"
#include "browse/widgets/TMeasDataPage.h"
#include "browse/widgets/TSearchPage.h"
#include "core/widgets/RowNavigationView.h"
#include "database/fb/FbStatement.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

// The exports from the popups of the device list and the search results.
namespace {

class ExportWindow : public TMainWindowFixture
{
protected:
    // Runs the statement in the main transaction and then calls CommitWork on it, so the window
    // and later queries see the rows.
    void Sql(const QString& sql)
    {
        TFbTransaction& transaction = FWindow->Database().Connection().ibtrHlavni;
        transaction.ExecuteImmediate(sql);
        CommitWork(&transaction, true);
    }

    void StoredRun()
    {
        // The manufacturer prefix matches every MAC inserted below.
        Sql("INSERT INTO vyrobce (id, mac, nazev) VALUES (1, '00:0C:42', 'Routerboard')");
        Sql("INSERT INTO mereni (id, nazev, datum) VALUES (1, 'Jízda', '2024-05-01')");
        // 2001 devices, enough for a second page of results; LPAD pads the counter to five digits,
        // so device 1 has MAC 00:0C:42:00:00000, the SSIDs hold & and < for escaping, and all
        // positions are marked N and W.
        Sql("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 2001) DO BEGIN "
            "INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, last_ssid, last_freq, last_level, last_date, "
            "last_lat, last_long, last_lat_char, last_long_char) VALUES (:i + 1, -1, 1, '00:0C:42:00:' || "
            "LPAD(:i, 5, '0'), 'A', 'Kavárna & <' || :i || '>', 2412, -60, '2024-05-01', 50.5, 14.25, 'N', 'W'); "
            "i = i + 1; END END");
        // Both observations belong to device 1, one second apart, marked E and N.
        Sql("INSERT INTO zaznamy (mac_id, ssid, z_level, z_long, z_lat, z_long_char, z_lat_char, z_date, z_time) "
            "VALUES (1, 'Kavárna', -67, 14.5, 50.25, 'E', 'N', '2024-05-01', '10:00:00')");
        Sql("INSERT INTO zaznamy (mac_id, ssid, z_level, z_long, z_lat, z_long_char, z_lat_char, z_date, z_time) "
            "VALUES (1, 'Kavárna', -71, 14.6, 50.3, 'E', 'N', '2024-05-01', '10:00:01')");
    }

    QStringList SqlRows(const QString& sql)
    {
        // Commits the main transaction before the query, then returns column 0 of every row as
        // text.
        TFbTransaction& transaction = FWindow->Database().Connection().ibtrHlavni;
        CommitWork(&transaction, true);
        TFbStatement query(transaction, sql);
        query.Execute();
        QStringList rows;
        while (query.Fetch())
            rows << query.Value(0).toString();
        return rows;
    }

    QString File(const QString& name) { return FRig->Folder.filePath(name); }

    // Picks the command from the list's popup as the user does.
    void ChooseFromPopup(RowNavigationView* list, const char* actionName)
    {
        // Emitting the popup request below blocks in the menu's own event loop, so a 20 ms timer
        // polls for the active popup and answers it from inside that loop.
        bool chosen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // After a choice, later ticks do nothing, including any that arrive while the chosen
            // command runs.
            if (!menu || chosen)
                return;
            for (QAction* action : menu->actions())
                if (action->objectName() == QLatin1String(actionName)) {
                    chosen = true;
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            // A missing action fails the test and closes the menu, so the emit returns instead of
            // waiting.
            ADD_FAILURE() << actionName << " is not in the popup";
            chosen = true;
            menu->close();
        });
        poll.start(20);
        // Asks for the popup at the centre of row 0, column 1, where a right click would land.
        emit list->customContextMenuRequested(list->visualRect(list->model()->index(0, 1)).center());
        // poll is a local timer and stops when this function returns.
        EXPECT_TRUE(chosen) << actionName;
    }
};

} // namespace

TEST_F(ExportWindow, AllSearchResultsGoOutFromThePopupWithoutTurningThePage)
{
    Open();
    StoredRun();
    TSearchPage& page = FWindow->SearchPage();
    FWindow->Pages().setCurrentWidget(&page);
    // Lowercase "kavárna" finds all 2001 "Kavárna" devices, so the search ignores case.
    page.edtSsid->setText(QString::fromUtf8("kavárna"));
    page.btnSearchRecords->click();
    ASSERT_EQ(page.TotalCount(), 2001);

    // The name has no extension; the export adds .xls itself, as the file read below shows.
    FBoxes.AnswerFileDialog(File("hledani"));
    ChooseFromPopup(page.vslSearchResults, "mniExportHledaniMaplook");
    EXPECT_TRUE(FBoxes.SawText("dlgSaveExport: XLS soubor (*.xls)"));
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Informace: Export byl úspěšně dokončen.")))
        << FBoxes.Seen().join('\n').toStdString();
    EXPECT_TRUE(FWindow->isEnabled());
    EXPECT_EQ(FWindow->findChild<QWidget*>("dimmingLayer"), nullptr);
    const QList<QStringList> rows = XlrdRows(File("hledani.xls"));
    // A header plus all 2001 results, not just the visible page.
    ASSERT_EQ(rows.size(), 2002);
    // Row 1 holds the last inserted device, the first in the list's order.
    EXPECT_EQ(rows[1].value(2), QString::fromUtf8("Kavárna & <2000>"));
    // Column 11 holds the longitude as stored, with no sign for W.
    EXPECT_EQ(rows[1].value(11), "14.250000");
    EXPECT_EQ(page.lblSrchCount->text(), "1 z 2 ( 2001 )") << "the list stays on its page";

    FBoxes.AnswerFileDialog(File("hledani.kml"));
    Trigger("mniExportHledaniGoogle");
    EXPECT_EQ(XmllintErrors(File("hledani.kml")), QString());
    const QStringList coordinates = KmlElementTexts(File("hledani.kml"), "coordinates");
    ASSERT_EQ(coordinates.size(), 2001);
    // In KML the W letter turns into a negative longitude.
    EXPECT_EQ(coordinates[0], "-14.250000,50.500000,0");

    // The focused result's route.
    page.vslSearchResults->setCurrentIndex(page.vslSearchResults->model()->index(1999, 1));
    // Row 1999 is key 2, and both observations belong to key 1, so this route has nothing to
    // export.
    const int64_t focused = page.Results()[1999].MacDbId;
    ASSERT_EQ(focused, 2) << "newest first, then the higher key";
    FBoxes.AnswerFileDialog(File("trasa"));
    Trigger("mniExportHledaniTrasaExcel");
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Varování: Není co exportovat!")));
    // Nothing is written, not even an empty file.
    EXPECT_FALSE(QFile::exists(File("trasa.xls")));
}

TEST_F(ExportWindow, DeviceListCommandsCheckWhatTheyNeedAndTheTargetFolder)
{
    Open();
    StoredRun();
    TMeasDataPage& page = FWindow->MeasDataPage();
    FWindow->Pages().setCurrentWidget(&page);
    // Without a selected measurement the command stops with an error.
    Trigger("mniExportPrehledExcel");
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Chyba: Není vybráno žádné měření!")));

    // Selecting the measurement loads its 2001 devices, but no device is focused yet, so the route
    // command still refuses.
    page.vslMeasList->setCurrentIndex(page.vslMeasList->model()->index(0, 0));
    ASSERT_EQ(page.Devices().size(), 2001u);
    Trigger("mniExportTrasaZarizeniGoogle");
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Chyba: Není vybráno žádné zařízení!")));

    // A target in a folder that does not exist is refused before anything is written.
    FBoxes.AnswerFileDialog(File("chybi/prehled"));
    Trigger("mniExportVseExcel");
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Cílový adresář neexistuje.\r\nVyber jiný adresář !")));

    FBoxes.AnswerFileDialog(File("trasa.kml"));
    page.vslDeviceList->setCurrentIndex(page.vslDeviceList->model()->index(0, 1));
    // Device row 0 is key 1, whose two observations give the two points below.
    ChooseFromPopup(page.vslDeviceList, "mniExportTrasaZarizeniGoogle");
    EXPECT_TRUE(FBoxes.SawText("dlgSaveExport: KML soubor (*.kml)"));
    EXPECT_EQ(XmllintErrors(File("trasa.kml")), QString());
    EXPECT_EQ(KmlElementTexts(File("trasa.kml"), "coordinates"),
        QStringList({ "14.500000,50.250000,0", "14.600000,50.300000,0" }));

    // An .xlsx name still gets .xls appended, as the path read back shows.
    FBoxes.AnswerFileDialog(File("vse.xlsx"));
    Trigger("mniExportVseExcel");
    const QList<QStringList> rows = XlrdRows(File("vse.xlsx.xls"));
    // A header and one row per observation; the devices without observations add no rows.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].mid(5, 4), QStringList({ "KL", "Routerboard", "00:0C:42:00:00000", QString::fromUtf8("Kavárna") }));
    EXPECT_TRUE(FWindow->isEnabled());
}

TEST_F(ExportWindow, TheFocusedDevicesEstimateGoesOutAsPlacemarkAndEllipse)
{
    Open();
    StoredRun();
    // Six bearings of the first device from about 600 m around 50.25 N / 14.5 E, a few degrees off.
    const struct
    {
        const char* lat;
        const char* lon;
        int azimut;
    } bearings[] = { { "50.255390", "14.500000", 182 }, { "50.252695", "14.507300", 237 },
        { "50.247305", "14.507300", 301 }, { "50.244610", "14.500000", 358 }, { "50.247305", "14.492700", 63 },
        { "50.252695", "14.492700", 119 } };
    // 0.00539° of latitude is about 600 m; the first car lies north of the centre and looks 182°,
    // just west of due south.
    for (const auto& b : bearings)
        Sql(QStringLiteral("INSERT INTO zaznamy (mac_id, ssid, z_level, z_long, z_lat, z_long_char, z_lat_char, "
                           "z_date, z_time, azimut) VALUES (1, 'Kavárna', -60, %1, %2, 'E', 'N', '2024-05-01', "
                           "'10:01:00', %3)")
                .arg(b.lon, b.lat)
                .arg(b.azimut));
    TMeasDataPage& page = FWindow->MeasDataPage();
    FWindow->Pages().setCurrentWidget(&page);
    page.vslMeasList->setCurrentIndex(page.vslMeasList->model()->index(0, 0));
    // Row 1 of the device list is key 2, which has no observations.
    ASSERT_EQ(page.Devices()[1].MacDbId, 2);

    // A device without any observation has nothing to estimate.
    page.vslDeviceList->setCurrentIndex(page.vslDeviceList->model()->index(1, 1));
    // With nothing to estimate no .kml is written.
    FBoxes.AnswerFileDialog(File("nic"));
    Trigger("mniExportOdhadGoogle");
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Varování: Není co exportovat!")));
    EXPECT_FALSE(QFile::exists(File("nic.kml")));

    page.vslDeviceList->setCurrentIndex(page.vslDeviceList->model()->index(0, 1));
    FBoxes.AnswerFileDialog(File("odhad"));
    ChooseFromPopup(page.vslDeviceList, "mniExportOdhadGoogle");
    EXPECT_TRUE(FBoxes.SawText("dlgSaveExport: KML soubor (*.kml)"));
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Informace: Export byl úspěšně dokončen.")))
        << FBoxes.Seen().join('\n').toStdString();
    EXPECT_TRUE(FWindow->isEnabled());
    const QString path = File("odhad.kml");
    ASSERT_EQ(XmllintErrors(path), QString());
    EXPECT_TRUE(KmlElementTexts(path, "name").contains(QString::fromUtf8("00:0C:42:00:00000 Kavárna &amp; &lt;0&gt;")));
    const QStringList coordinates = KmlElementTexts(path, "coordinates");
    ASSERT_EQ(coordinates.size(), 8) << "point, ellipse and the six bearings";
    const QStringList point = coordinates[0].split(u',');
    // The fix lies within 0.0005° of longitude and 0.0003° of latitude of the centre, each about
    // 35 m at this latitude.
    EXPECT_NEAR(point.value(0).toDouble(), 14.5, 0.0005);
    EXPECT_NEAR(point.value(1).toDouble(), 50.25, 0.0003);
    const QStringList ring = coordinates[1].split(u' ');
    // 36 distinct points plus the repeat that closes the ring.
    EXPECT_EQ(ring.size(), 37);
    EXPECT_EQ(ring.constFirst(), ring.constLast());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The raw bytes show CRLF line ends between the polygon's elements.
    EXPECT_TRUE(bytes.contains("<Polygon>\r\n<tessellate>1</tessellate>\r\n<outerBoundaryIs>\r\n<LinearRing>"));
    // The run's two earlier rows keep the column's default azimuth -1, a bearing that misses the fix: set aside.
    EXPECT_TRUE(bytes.contains("použito 6, vyřazeno 2"))
        << KmlElementTexts(path, "description").join(u'\n').toStdString();

    // The same estimate for a GIS: the point and the ellipse as GDAL reads them.
    FBoxes.AnswerFileDialog(File("odhad"));
    ChooseFromPopup(page.vslDeviceList, "mniExportOdhadGeoJson");
    EXPECT_TRUE(FBoxes.SawText("dlgSaveExport: GeoJSON soubor (*.geojson)"));
    // DATE_AS_STRING makes GDAL keep date properties as text rather than typed dates.
    const QJsonArray features = OgrFeatures(File("odhad.geojson"), { "-oo", "DATE_AS_STRING=YES" });
    ASSERT_EQ(features.size(), 2);
    const QJsonArray estimate = features[0]["geometry"]["coordinates"].toArray();
    EXPECT_EQ(
        features[0]["properties"]["name"].toString(), QString::fromUtf8("00:0C:42:00:00000 Kavárna & <0>"));
    // The GeoJSON point matches the KML one to 1e-6°, and its name above is plain text, not
    // escaped.
    EXPECT_NEAR(estimate[0].toDouble(), point.value(0).toDouble(), 1e-6);
    EXPECT_NEAR(estimate[1].toDouble(), point.value(1).toDouble(), 1e-6);
    EXPECT_EQ(features[1]["geometry"]["type"].toString(), "Polygon");
    const QJsonArray outline = features[1]["geometry"]["coordinates"][0].toArray();
    // 73 positions against the KML's 37: 72 points plus the one that closes the ring.
    ASSERT_EQ(outline.size(), 73);
    EXPECT_EQ(outline.first(), outline.last());
}

TEST_F(ExportWindow, WigleRoundTripGeoJsonAndGpxFromThePopups)
{
    Open();
    StoredRun();
    // Devices 1 to 4 get full six-group MACs ending 01 to 04; the rest keep their five-digit
    // tails.
    Sql("UPDATE seznam SET mac = '00:0C:42:00:00:0' || id WHERE id <= 4");
    // The run was stored with its own keys: the import's keys come after them.
    Sql("SET GENERATOR gen_mereni_id TO 100");
    Sql("SET GENERATOR gen_seznam_id TO 5000");
    // A comma with quotes, a CRLF inside the text, and diacritics, for the CSV's quoting and
    // encoding.
    const char* const ssids[] = { "Obec, \"Příbram\"", "dva\r\nřádky", "Žluťoučký kůň úpěl" };
    // Observation i goes to device i + 2 at longitude "3.7" followed by that key (3.72, 3.73, 3.74
    // W) and 33.9 S, with levels -50, -51, -52; single quotes are doubled for SQL.
    for (int i = 0; i < 3; ++i)
        Sql(QStringLiteral(
            "INSERT INTO zaznamy (mac_id, ssid, freq, z_level, z_long, z_lat, z_long_char, z_lat_char, "
            "z_date, z_time) VALUES (%1, '%2', 5955, %3, 3.7%1, 33.9, 'W', 'S', '2024-05-02', "
            "'11:00:0%1')")
                .arg(i + 2)
                .arg(QString::fromUtf8(ssids[i]).replace("'", "''"))
                .arg(-50 - i));
    // Every observation of the named measurement as one text per row, sorted, so an import can be
    // compared row for row with the original.
    const QString stored
        = "SELECT s.mac || '|' || z.ssid || '|' || z.z_level || '|' || z.z_lat || z.z_lat_char || "
          "'|' || z.z_long || z.z_long_char FROM zaznamy z JOIN seznam s ON s.id = z.mac_id "
          "JOIN mereni m ON m.id = s.mereni_id WHERE m.nazev = '%1' ORDER BY 1";
    const QStringList original = SqlRows(stored.arg(QString::fromUtf8("Jízda")));
    // The run's two observations plus the three just added.
    ASSERT_EQ(original.size(), 5);

    TMeasDataPage& page = FWindow->MeasDataPage();
    FWindow->Pages().setCurrentWidget(&page);
    page.vslMeasList->setCurrentIndex(page.vslMeasList->model()->index(0, 0));
    FBoxes.AnswerFileDialog(File("wigle"));
    ChooseFromPopup(page.vslDeviceList, "mniExportWigle");
    EXPECT_TRUE(FBoxes.SawText("dlgSaveExport: WiGLE CSV soubor (*.csv)"));
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Informace: Export byl úspěšně dokončen.")))
        << FBoxes.Seen().join('\n').toStdString();
    // GDAL reads five points, one per observation, even with a CRLF inside one SSID.
    EXPECT_EQ(OgrWigleFeatures(File("wigle.csv")).size(), 5);

    FBoxes.AnswerFileDialog(File("wigle.csv"));
    // The import creates a measurement named after the file, with four new devices, one for each
    // MAC that had observations.
    Trigger("mniImportWigle");
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8(
        "Informace: Import dat z WiGLE CSV:\r\n\"wigle.csv\": importováno, nových zařízení 4")))
        << FBoxes.Seen().join('\n').toStdString();
    // The same query on the imported measurement has to give the same sorted rows.
    EXPECT_EQ(SqlRows(stored.arg("wigle.csv")), original) << "MACs, SSIDs, levels and positions come back";

    // The lists reloaded after the import: the user picks the drive again.
    const auto& measurements = page.Measurements();
    // After the reload the drive is looked up by name, since its row is not assumed.
    const auto drive = std::find_if(measurements.begin(), measurements.end(),
        [](const TMereni& m) { return m.Nazev == QString::fromUtf8("Jízda"); });
    ASSERT_NE(drive, measurements.end());
    page.vslMeasList->setCurrentIndex(
        page.vslMeasList->model()->index(static_cast<int>(drive - measurements.begin()), 0));
    FBoxes.AnswerFileDialog(File("trasa"));
    ChooseFromPopup(page.vslMeasList, "mniExportTrasaGpx");
    EXPECT_TRUE(FBoxes.SawText("dlgSaveExport: GPX soubor (*.gpx)"))
        << FBoxes.Seen().join('\n').toStdString();
    // Five track points, one per observation, and four waypoints, as many as the devices with
    // observations.
    EXPECT_EQ(GpsbabelTrackPoints(File("trasa.gpx")), 5);
    EXPECT_EQ(OgrFeatures(File("trasa.gpx"), { "waypoints" }).size(), 4);

    TSearchPage& search = FWindow->SearchPage();
    FWindow->Pages().setCurrentWidget(&search);
    search.edtSsid->setText(QString::fromUtf8("kavárna"));
    search.btnSearchRecords->click();
    FBoxes.AnswerFileDialog(File("hledani"));
    ChooseFromPopup(search.vslSearchResults, "mniExportHledaniGeoJson");
    EXPECT_TRUE(FBoxes.SawText("dlgSaveExport: GeoJSON soubor (*.geojson)"));
    const QJsonArray features = OgrFeatures(File("hledani.geojson"), { "-oo", "DATE_AS_STRING=YES" });
    // The results that have observations: the four of the drive and the imported copy of the first.
    QStringList points;
    // Each feature becomes "mac lon lat"; sorting makes the check independent of output order.
    for (const QJsonValue& feature : features)
        points << feature["properties"]["mac"].toString() + ' '
                + QString::number(feature["geometry"]["coordinates"][0].toDouble()) + ' '
                + QString::number(feature["geometry"]["coordinates"][1].toDouble());
    points.sort();
    // Points are observation positions, not the stored 50.5/14.25: device 1 appears twice, once
    // from the drive and once from the import, both at its first observation.
    EXPECT_EQ(points,
        QStringList(
            { "00:0C:42:00:00:01 14.5 50.25", "00:0C:42:00:00:01 14.5 50.25", "00:0C:42:00:00:02 -3.72 -33.9",
                "00:0C:42:00:00:03 -3.73 -33.9", "00:0C:42:00:00:04 -3.74 -33.9" }));
}
