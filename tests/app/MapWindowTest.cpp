/*
 * Tests of the map page's tiles, caching, proxy, offline maps and MBTiles export. The fixture
 * starts a local tile simulator, opens the window with its URL and cache settings, switches to the
 * map tab and activates the window so keyboard shortcuts reach the map. Tests read the tile cache
 * database through their own TTileCache, poll with WaitUntil for asynchronous downloads, and
 * compare pixels of the composed image with the colour the simulator gives each tile. GDAL tools
 * build the MBTiles inputs and check the exported file.
 */
#include "TMainWindowFixture.h"
#include "TTileSimulator.h"
#include "app/widgets/TMapCommands.h"
#include "map/GdalPeer.h"
#include "map/TCachingThread.h"
#include "map/TMbTilesSource.h"
#include "map/TileUrl.h"
#include "map/widgets/TMapCachingPanel.h"
#include "map/widgets/TSimpleOsmMap.h"
#include "settings/widgets/TfNastChov.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace {

class MapWindow : public TMainWindowFixture
{
protected:
    // showGps decides whether GPS positions are shown from the start; the 30-day cache age is
    // checked again after clearing the cache.
    void OpenWithMap(bool showGps)
    {
        FTiles.Start();
        Open(TAppTestRig::kThreeAccessPoints, [&](TNastaveni& settings) {
            settings.OsmMapUrl = FTiles.UrlTemplate();
            settings.MapShowGps = showGps;
            settings.MapCacheDayTimeout = 30;
            settings.MapPointCacheRange = 100;
        });
        auto* tabs = FWindow->findChild<QTabWidget*>(QStringLiteral("pcHlavni"));
        ASSERT_NE(tabs, nullptr);
        auto* page = FWindow->findChild<QWidget*>(QStringLiteral("tsMapa"));
        ASSERT_NE(page, nullptr);
        tabs->setCurrentWidget(page);
        // The window must be active for the keyboard shortcuts sent to the map to work.
        FWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
        FMap = page->findChild<TSimpleOsmMap*>(QStringLiteral("osmMapa"));
        ASSERT_NE(FMap, nullptr);
    }
    // Red test: red above 200, green and blue below 60.
    bool RedAt(const QPoint& pixel)
    {
        const QColor c = FMap->ComposedImage().pixelColor(pixel);
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    }

    // The tile under the map's centre at zoom 7.
    TTileKey CentreTile() const
    {
        // int() truncates the fractional tile coordinate to the index of the tile containing it.
        return { TileUrlHost(FTiles.UrlTemplate()), QStringLiteral("png"), 7,
            int(LonDecToTileX(7, FMap->CenterPoint().LonDec)),
            int(LatDecToTileY(7, FMap->CenterPoint().LatDec)) };
    }

    TTileSimulator FTiles;
    TSimpleOsmMap* FMap = nullptr;
};

TEST_F(MapWindow, MapTabShowsTilesOfTheSettingsAndFollowsTheGps)
{
    OpenWithMap(true);
    // The tile cache database lives in the db subfolder of the test folder.
    EXPECT_EQ(FMap->DatabaseFilePath(), FRig->Folder.filePath(QStringLiteral("db/map_cache.fdb")));
    EXPECT_EQ(FMap->Zoom(), 7);
    EXPECT_DOUBLE_EQ(FMap->CenterPoint().LonDec, 15.3768225);

    // The GPS worker posts positions from the start, as the setting says.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return IsValidLatDec(FMap->GpsPosition().LatDec); }, 15000));
    EXPECT_NEAR(FMap->GpsPosition().LatDec, 50.085, 0.01);
    EXPECT_NEAR(FMap->GpsPosition().LonDec, 14.43, 0.02);
    // The red GPS marker is drawn at the pixel stored with the position.
    EXPECT_TRUE(TAppTestRig::WaitUntil(
        [&] { return RedAt(QPoint(FMap->GpsPosition().X, FMap->GpsPosition().Y)); }, 5000));

    // Ctrl+G on the map hides the marker and stops the positions.
    FMap->setFocus();
    // Ctrl+G both hides the marker and clears the MapShowGps setting.
    QTest::keyClick(FMap, Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(FMap->GpsVisible());
    EXPECT_FALSE(FWindow->Nastaveni().MapShowGps);

    // The tile under the centre has its own colour.
    const int tileX = int(LonDecToTileX(7, FMap->CenterPoint().LonDec));
    const int tileY = int(LatDecToTileY(7, FMap->CenterPoint().LatDec));
    const QPoint centre(FMap->width() / 2, FMap->height() / 2);
    // Tiles load asynchronously, so the centre pixel is polled until it shows the simulator's
    // colour for that tile.
    ASSERT_TRUE(TAppTestRig::WaitUntil(
        [&] { return FMap->ComposedImage().pixel(centre) == TTileSimulator::TileColour(7, tileX, tileY); },
        10000));
    // The simulator records the zoom/x/y path of each tile it served.
    EXPECT_TRUE(FTiles.TilePaths().contains(QStringLiteral("7/%1/%2").arg(tileX).arg(tileY)));
}

TEST_F(MapWindow, AProxyTurnedOnInTheSettingsCarriesTheNextTileDownloads)
{
    OpenWithMap(false);
    const TTileKey key = CentreTile();
    // A separate connection to the map's cache database; Open returns an empty string on success.
    TTileCache cache(QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    ASSERT_EQ(cache.Open(FMap->DatabaseFilePath()), QString());
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return cache.Find(key, -1).Found; }, 10000));
    // Before the proxy is set, no request has gone through it.
    for (const TTileRequest& request : FTiles.Requests())
        EXPECT_FALSE(request.ViaProxy) << request.Path.toStdString();

    // The tile simulator is the proxy as well, and wants its login.
    FTiles.SetProxyLogin(QStringLiteral("jan"), QStringLiteral("p@ss:w/rd"));
    const QString port = QString::number(FTiles.Port());
    // Ticks the proxy box on the settings dialog's other page and types the address, the
    // simulator's port and the login.
    ChangeSettings([&](TfNastChov& dialog) {
        dialog.ShowPage(TfNastChov::npOstatni);
        dialog.findChild<QCheckBox*>(QStringLiteral("chkUseProxy"))->click();
        const std::pair<const char*, QString> fields[] = { { "edtProxyIp", QStringLiteral("127.0.0.1") },
            { "edtProxyPort", port }, { "edtProxyLogin", QStringLiteral("jan") },
            { "edtProxyPass", QStringLiteral("p@ss:w/rd") } };
        for (const auto& [name, text] : fields)
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QString::fromLatin1(name)), text);
    });
    ASSERT_TRUE(FWindow->Nastaveni().Proxy.UseProxy);

    // The tiles fetched again go through the proxy with the login, else
    // the proxy's refusal would keep them out of the cache.
    FBoxes.Answer(QString::fromUtf8("Opravdu chcete vymazat keš paměť mapy?"), QString::fromUtf8("Ano"));
    // Old requests are dropped so that only the refetch is checked.
    FTiles.ClearRequests();
    Trigger("mniVycistitKes");
    const QString path = QStringLiteral("7/%1/%2").arg(key.X).arg(key.Y);
    // The tile must be both served again and back in the cache.
    ASSERT_TRUE(TAppTestRig::WaitUntil(
        [&] { return FTiles.TilePaths().contains(path) && cache.Find(key, -1).Found; }, 10000));
    const QList<TTileRequest> requests = FTiles.Requests();
    ASSERT_FALSE(requests.isEmpty());
    for (const TTileRequest& request : requests)
        EXPECT_TRUE(request.ViaProxy) << request.Path.toStdString();
}

TEST_F(MapWindow, PopupMenuAndClearingTheCache)
{
    OpenWithMap(false);
    QStringList texts;
    for (QAction* action : FMap->findChild<QMenu*>(QStringLiteral("pmMapa"))->actions())
        texts << action->text();
    EXPECT_EQ(texts,
        (QStringList { QString::fromUtf8("Kopírovat do schránky [CTRL + C]"), QString(),
            QString::fromUtf8("Přidat azimut"), QString::fromUtf8("Vymaž azimuty"), QString(),
            QString::fromUtf8("Zobraz polohu GPS [CTRL + G]"),
            QString::fromUtf8("Skryj popisky bodů [CTRL + L]"),
            QString::fromUtf8("Zobrazit body samostatně [CTRL + M]"), QString(),
            QString::fromUtf8("Vymaž všechny body v mapě"), QString::fromUtf8("Skrýt pokrytí"), QString(),
            QString::fromUtf8("Kešování mapy [CTRL + D]"), QString::fromUtf8("Vyčistit keš paměť"),
            QString::fromUtf8("Exportovat výřez do MBTiles..."), QString(),
            QString::fromUtf8("Obsazenost pásma..."), QString::fromUtf8("Skrýt obsazenost pásma") }));

    const int tileX = int(LonDecToTileX(7, FMap->CenterPoint().LonDec));
    const int tileY = int(LatDecToTileY(7, FMap->CenterPoint().LatDec));
    TTileCache cache(QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    ASSERT_EQ(cache.Open(FMap->DatabaseFilePath()), QString());
    const TTileKey key { TileUrlHost(FTiles.UrlTemplate()), QStringLiteral("png"), 7, tileX, tileY };
    // Waits until the first load has put the centre tile in the cache.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return cache.Find(key, -1).Found; }, 10000));

    // Answering No must leave the cached tile in place.
    FBoxes.Answer(QString::fromUtf8("Opravdu chcete vymazat keš paměť mapy?"), QString::fromUtf8("Ne"));
    Trigger("mniVycistitKes");
    EXPECT_TRUE(cache.Find(key, -1).Found);
    FBoxes.Answer(QString::fromUtf8("Opravdu chcete vymazat keš paměť mapy?"), QString::fromUtf8("Ano"));
    // Requests are cleared so that the refetch after Yes is the one seen.
    FTiles.ClearRequests();
    Trigger("mniVycistitKes");
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Opravdu chcete vymazat keš paměť mapy?")));
    // The age limit is back to the setting's, and the map fetches the deleted tiles again.
    EXPECT_EQ(FMap->CacheDayTimeout(), 30);
    EXPECT_TRUE(TAppTestRig::WaitUntil(
        [&] { return FTiles.TilePaths().contains(QStringLiteral("7/%1/%2").arg(tileX).arg(tileY)); }, 10000));
}

TEST_F(MapWindow, CopyPutsTheComposedPictureOnTheClipboard)
{
    OpenWithMap(false);
    const int tileX = int(LonDecToTileX(7, FMap->CenterPoint().LonDec));
    const int tileY = int(LatDecToTileY(7, FMap->CenterPoint().LatDec));
    const QPoint centre(FMap->width() / 2, FMap->height() / 2);
    // The centre tile is awaited before copying, so the copy contains it.
    ASSERT_TRUE(TAppTestRig::WaitUntil(
        [&] { return FMap->ComposedImage().pixel(centre) == TTileSimulator::TileColour(7, tileX, tileY); },
        10000));
    QClipboard* clipboard = QApplication::clipboard();

    // From the key on the map and from the popup menu alike: tiles with the scale bar on top.
    for (const bool byKey : { true, false }) {
        // Clearing first keeps an earlier image from passing the checks.
        clipboard->clear();
        if (byKey) {
            FMap->setFocus();
            QTest::keyClick(FMap, Qt::Key_C, Qt::ControlModifier);
        } else {
            Trigger("mniKopirovatMapu");
        }
        const QImage copied = clipboard->image();
        ASSERT_EQ(copied.size(), FMap->size()) << byKey;
        // Both images are converted to RGB32, so only pixels are compared, not image formats.
        EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
            FMap->ComposedImage().convertToFormat(QImage::Format_RGB32))
            << byKey;
        EXPECT_EQ(copied.pixel(centre), TTileSimulator::TileColour(7, tileX, tileY)) << byKey;
        // The pixel 5 from the left and 12 above the bottom must be black.
        EXPECT_EQ(copied.pixel(5, FMap->height() - 12), qRgb(0, 0, 0)) << "scale bar " << byKey;
    }
}

TEST_F(MapWindow, PreFetchFromTheKeyStopsAndStartsAgain)
{
    OpenWithMap(false);
    // Map objects of two kinds, both far from the map's centre.
    const QList<TDecLonLatPosition> objects { { 14.4205, 50.0823 }, { 16.6068, 49.1951 } };
    ASSERT_NE(FMap->AddMapObject(QStringLiteral("00:0c:42:00:00:01"), objects[0].LatDec, objects[0].LonDec,
                  QStringLiteral("hledané"), Qt::green, true, 10, mokGeneral),
        nullptr);
    ASSERT_NE(FMap->AddMapObjectDrawLine(QStringLiteral("k vysilaci"), objects[1].LatDec, objects[1].LonDec,
                  270, QString(), 3, Qt::red, 600000),
        nullptr);
    TMapCachingPanel& panel = FWindow->MapCommands().CachingPanel();
    // The first tile of the job hangs: the job is stopped from the panel.
    FTiles.SetFault(0, 0, 0, TTileFault::Hang);
    FMap->setFocus();
    // Ctrl+D shows the caching panel and starts the job.
    QTest::keyClick(FMap, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.btnCaching->text(), QString::fromUtf8("Zavřít kešování"));
    // Waiting for the hanging request ensures the job is mid-download when it is stopped.
    ASSERT_TRUE(
        TAppTestRig::WaitUntil([&] { return FTiles.TilePaths().contains(QStringLiteral("0/0/0")); }, 10000));
    // The panel's button stops the job and hides the panel.
    panel.btnCaching->click();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(panel.btnCaching->text(), QString::fromUtf8("Spustit kešování mapy"));

    // Started again at once, while the stopped job still waits for its tile.
    FTiles.SetFault(0, 0, 0, TTileFault::None);
    FWindow->findChild<QAction*>(QStringLiteral("mniKesovaniMapy"))->trigger();
    // The whole pre-fetch may take up to 60 s.
    ASSERT_TRUE(TAppTestRig::WaitUntil(
        [&] { return FBoxes.SawText(QString::fromUtf8("Kešování bylo dokončeno.")); }, 60000));
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(panel.lblCntTilt->text().startsWith(QString::fromUtf8("Počet obrázků: ")));
    // The last tile reported is at zoom 19.
    EXPECT_TRUE(panel.lblLastTilt->text().startsWith(QString::fromUtf8("Obrázek: 19/")))
        << panel.lblLastTilt->text().toStdString();

    // Every zoom around each object is in the cache now; the map's centre,
    // far from both, is not.
    TTileCache cache(QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    ASSERT_EQ(cache.Open(FMap->DatabaseFilePath()), QString());
    // Builds the cache key of the tile containing a position at one zoom.
    const auto cached = [&](int zoom, double lonDec, double latDec) {
        const TTileKey key { TileUrlHost(FTiles.UrlTemplate()), QStringLiteral("png"), zoom,
            int(LonDecToTileX(zoom, lonDec)), int(LatDecToTileY(zoom, latDec)) };
        return cache.Find(key, -1).Found;
    };
    // Zooms 0, 10 and 19 must be cached around both objects.
    for (const TDecLonLatPosition& object : objects)
        for (int zoom : { 0, 10, 19 })
            EXPECT_TRUE(cached(zoom, object.LonDec, object.LatDec)) << object.LonDec << " zoom " << zoom;
    EXPECT_FALSE(cached(19, FMap->CenterPoint().LonDec, FMap->CenterPoint().LatDec));
}

TEST_F(MapWindow, APreFetchThatCannotStartIsReportedAndItsPanelClosed)
{
    OpenWithMap(false);
    TMapCachingPanel& panel = FWindow->MapCommands().CachingPanel();
    const QString failure = QString::fromUtf8("Chyba: Nepodařilo se spustit kešování mapy!");
    // Counts how many shown messages contain the failure text.
    const auto failures = [&] { return FBoxes.Seen().filter(failure).size(); };
    // Nothing on the map: there is no area to fetch.
    Trigger("mniKesovaniMapy");
    EXPECT_EQ(failures(), 1) << FBoxes.Seen().join('\n').toStdString();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(panel.btnCaching->text(), QString::fromUtf8("Spustit kešování mapy"));

    // The job's own connection to the cache fails once it has started.
    ASSERT_NE(FMap->AddMapObject(
                  QStringLiteral("bod"), 50.0823, 14.4205, QString(), Qt::green, true, 10, mokGeneral),
        nullptr);
    // A file that is not a database, set as the caching job's own database path.
    FRig->Folder.writeFile(QStringLiteral("db/poskozena.fdb"), QByteArray("not a database"));
    FWindow->MapCommands().CachingThread().SetDbFilePath(
        FRig->Folder.filePath(QStringLiteral("db/poskozena.fdb")));
    Trigger("mniKesovaniMapy");
    // The failure from the started job is reported asynchronously, so the second message is
    // awaited.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return failures() == 2; }, 10000))
        << FBoxes.Seen().join('\n').toStdString();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(panel.btnCaching->text(), QString::fromUtf8("Spustit kešování mapy"));
    // After the failure, the caching thread has no download running.
    EXPECT_FALSE(FWindow->MapCommands().CachingThread().Downloading());
}

TEST_F(MapWindow, OfflineMapsChosenInTheSettingsReplaceTheTileServer)
{
    OpenWithMap(false);
    const TTileKey centre = CentreTile();
    TTileCache cache(QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    ASSERT_EQ(cache.Open(FMap->DatabaseFilePath()), QString());
    // Waits until the initial loads are done, so no late request disturbs the check after panning.
    ASSERT_TRUE(TAppTestRig::WaitUntil(
        [&] { return cache.Find(centre, -1).Found && FMap->PendingTiles() == 0; }, 10000));
    // An office's map of the tile under the centre, from GDAL.
    const QString office = GdalPeer::RasterMbTiles(
        FRig->Folder.path(), QStringLiteral("okres"), centre.Zoom, centre.X, centre.Y, 1, Qt::red, Qt::red);
    ASSERT_FALSE(office.isEmpty());
    const QString vector = GdalPeer::VectorMbTiles(FRig->Folder.path(), QStringLiteral("vektor"));
    ASSERT_FALSE(vector.isEmpty());

    const auto addFile = [&](const QString& path) {
        // Adds a file through the settings dialog, whose file chooser is answered with path.
        ChangeSettings([&](TfNastChov& dialog) {
            dialog.ShowPage(TfNastChov::npMapa);
            FBoxes.AnswerFileDialog(path);
            dialog.findChild<QPushButton*>(QStringLiteral("btnOfflineMapAdd"))->click();
        });
    };
    // A vector-tile file is refused with its reason; the tile server stays.
    addFile(vector);
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("nelze použít: obsahuje vektorové dlaždice")))
        << FBoxes.Seen().join('\n').toStdString();
    EXPECT_FALSE(FMap->OfflineMapsInUse());

    // Requests are cleared so that panning can be shown to fetch nothing.
    FTiles.ClearRequests();
    addFile(office);
    EXPECT_EQ(FWindow->Nastaveni().MapOfflineFiles, (QStringList { vector, office }));
    EXPECT_TRUE(FMap->OfflineMapsInUse());
    const QPoint middle(FMap->width() / 2, FMap->height() / 2);
    EXPECT_TRUE(RedAt(middle));
    // Panning asks the server for nothing.
    FMap->ShowMap(FMap->CenterPoint().LonDec + 0.1, FMap->CenterPoint().LatDec);
    QTest::qWait(500);
    EXPECT_EQ(FTiles.TilePaths(), QStringList());

    // Kept for the next start.
    TNastaveni stored;
    stored.Load();
    EXPECT_EQ(stored.MapOfflineFiles, (QStringList { vector, office }));
}

TEST_F(MapWindow, TheAreaOnScreenGoesIntoAnMbTilesFileThatGdalReads)
{
    OpenWithMap(false);
    const TTileKey centre = CentreTile();
    const QString path = FRig->Folder.filePath(QStringLiteral("vyrez.mbtiles"));
    FTiles.ClearRequests();
    // Handles the export window: zooms 7 to 8, the target path typed in, then export.
    TModalScript user;
    user.Then(QStringLiteral("fMbTilesExport"), [&](QWidget* window) {
        window->findChild<QSpinBox*>(QStringLiteral("spnZoomFrom"))->setValue(7);
        window->findChild<QSpinBox*>(QStringLiteral("spnZoomTo"))->setValue(8);
        QTest::keyClicks(window->findChild<QLineEdit*>(QStringLiteral("edtMbTilesFile")), path);
        window->findChild<QPushButton*>(QStringLiteral("btnExport"))->click();
    });
    Trigger("mniExportMbTiles");
    // Done confirms the scripted window was handled.
    ASSERT_TRUE(user.Done());
    ASSERT_TRUE(FBoxes.SawText(QString::fromUtf8("Výřez mapy je uložen")))
        << FBoxes.Seen().join('\n').toStdString();
    // The report must say no tiles were missing from the cache.
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8(", 0 chybí v keši")))
        << FBoxes.Seen().join('\n').toStdString();
    // The missing tiles came through the pre-fetch, with its user agent.
    const QString deeper = QStringLiteral("8/%1/%2").arg(2 * centre.X).arg(2 * centre.Y);
    EXPECT_TRUE(FTiles.TilePaths().contains(deeper));
    for (const TTileRequest& request : FTiles.Requests())
        EXPECT_EQ(request.UserAgent, THttpFetcher::DefaultUserAgent());

    int code = -1;
    // gdalinfo must read the file and list the zoom range and layer type in its metadata.
    const QString info = GdalPeer::Run(QStringLiteral("gdalinfo"), { path }, &code);
    ASSERT_EQ(code, 0) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("minzoom=7"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("maxzoom=8"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("type=baselayer"))) << info.toStdString();
    // gdal_translate must turn the file into a PNG without error.
    GdalPeer::Run(QStringLiteral("gdal_translate"),
        { QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("PNG"), path,
            FRig->Folder.filePath(QStringLiteral("vyrez.png")) },
        &code);
    EXPECT_EQ(code, 0);
    TMbTilesFault fault = TMbTilesFault::None;
    // Reading the file back gives the simulator's own PNG bytes at both zooms.
    const auto source = TMbTilesSource::Open(path, fault);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Tile(7, centre.X, centre.Y), TTileSimulator::TilePng(7, centre.X, centre.Y));
    EXPECT_EQ(
        source->Tile(8, 2 * centre.X, 2 * centre.Y), TTileSimulator::TilePng(8, 2 * centre.X, 2 * centre.Y));
}

} // namespace
