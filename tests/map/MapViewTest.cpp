/*
 * Drives a visible TSimpleOsmMap widget against a local tile simulator and a cache file in a
 * temporary directory. The tests check which tiles are requested, what ends up in the composed
 * image and in the cache, and how mouse, wheel and buttons move the view. Each test gets a fresh
 * simulator and map from the fixture, and several open a second TTileCache on the same file to
 * inspect what the map stored. Waits are bounded by QTest::qWaitFor timeouts, so a tile that never
 * comes fails the check instead of blocking it.
 */
#include "TTileSimulator.h"
#include "map/TileUrl.h"
#include "map/widgets/TSimpleOsmMap.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A 512 x 512 map centred on (0, 0) at zoom 2 shows tiles x 1..3, y 1..3
// with tile (1, 1) at pixel (0, 0).
class MapView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The simulator starts before the map is built, since NewMap reads its URL template.
        FServer.Start();
        FMap = NewMap();
    }

    std::unique_ptr<TSimpleOsmMap> NewMap()
    {
        auto map = std::make_unique<TSimpleOsmMap>(QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
        map->resize(512, 512);
        // The cache file lies inside the temporary directory, so a second map from NewMap finds
        // the tiles the first one stored.
        map->SetDatabaseFilePath(CachePath());
        map->SetUseCache(true);
        map->SetOsmMapUrl(FServer.UrlTemplate());
        map->show();
        return map;
    }
    QString CachePath() const { return FDir.filePath(QStringLiteral("db/map_cache.fdb")); }

    // Waits until the download queue is empty and no tile is in flight.
    void WaitForTiles(int expectedArrivals)
    {
        // The spy counts only TileArrived signals emitted after it exists; the check is at least,
        // not exactly, the given number, within 15 seconds.
        QSignalSpy arrived(FMap.get(), &TSimpleOsmMap::TileArrived);
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.count() >= expectedArrivals; }, 15000))
            << arrived.count() << " of " << expectedArrivals;
    }
    QRgb PixelAt(int x, int y) { return FMap->ComposedImage().pixel(x, y); }
    QRgb Background() const { return FMap->palette().color(QPalette::Window).rgb(); }
    static QStringList Tiles(int zoom, int x1, int x2, int y1, int y2)
    {
        // Builds zoom/x/y paths for the inclusive rectangle in the form the simulator records
        // requests; Tiles(2, 1, 3, 1, 3) gives nine paths.
        QStringList paths;
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y)
                paths << QStringLiteral("%1/%2/%3").arg(zoom).arg(x).arg(y);
        return paths;
    }
    static int RedPixels(const QImage& image)
    {
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Counts strongly red pixels (red above 200, green and blue below 80), used below
                // to detect a tile label in a crop.
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        return red;
    }
    static QStringList Sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    // Members are destroyed in reverse order, so the map goes first, then the simulator, and the
    // directory holding the cache file last.
    QTemporaryDir FDir;
    TTileSimulator FServer;
    std::unique_ptr<TSimpleOsmMap> FMap;
};

TEST_F(MapView, ShowsTheTilesOfTheViewAndCachesThem)
{
    FMap->ShowMap(0, 0, 2);
    // With tile (1, 1) at pixel (0, 0) and 256-pixel tiles, pixel (100, 200) lies in tile (1, 1),
    // and pixels (300, 270) and (511, 511) in tile (2, 2).
    WaitForTiles(9);
    EXPECT_EQ(FMap->LastError(), QString());
    EXPECT_EQ(Sorted(FServer.TilePaths()), Sorted(Tiles(2, 1, 3, 1, 3)));
    EXPECT_EQ(PixelAt(100, 200), TTileSimulator::TileColour(2, 1, 1));
    EXPECT_EQ(PixelAt(300, 270), TTileSimulator::TileColour(2, 2, 2));
    EXPECT_EQ(PixelAt(511, 511), TTileSimulator::TileColour(2, 2, 2));

    // A second map on the same cache file draws everything without the network.
    FServer.ClearRequests();
    FMap = NewMap();
    FMap->ShowMap(0, 0, 2);
    // The cached tiles are drawn during ShowMap itself, so nothing is pending and the pixel is
    // right before any event loop runs; the short wait then lets any stray request reach the
    // server.
    EXPECT_EQ(FMap->PendingTiles(), 0);
    EXPECT_EQ(PixelAt(100, 200), TTileSimulator::TileColour(2, 1, 1));
    QTest::qWait(100);
    EXPECT_TRUE(FServer.TilePaths().isEmpty());
}

TEST_F(MapView, FaultsLeaveTheBackgroundAndGarbageIsStillCached)
{
    FServer.SetFault(2, 1, 1, TTileFault::NotFound);
    FServer.SetFault(2, 1, 2, TTileFault::Garbage);
    FServer.SetFault(2, 1, 3, TTileFault::Truncated);
    FServer.SetFault(2, 3, 3, TTileFault::Oversized);
    FMap->ShowMap(0, 0, 2);
    WaitForTiles(6); // 404, truncated and oversized are not handed over
    // The extra wait gives the three tiles that never arrive time to fail before pixels are read.
    QTest::qWait(200);
    // Pixel (100, 100) is the missing tile (1, 1) and (100, 300) the garbage tile (1, 2); both
    // show the background, yet the garbage bytes were stored, as the cache lookup shows.
    EXPECT_EQ(PixelAt(100, 100), Background());
    EXPECT_EQ(PixelAt(100, 300), Background());
    EXPECT_EQ(PixelAt(300, 300), TTileSimulator::TileColour(2, 2, 2));
    TTileCache cache(QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    ASSERT_EQ(cache.Open(CachePath()), QString());
    const TTileKey garbage { TileUrlHost(FServer.UrlTemplate()), QStringLiteral("png"), 2, 1, 2 };
    EXPECT_TRUE(cache.Find(garbage, -1).Found);
    EXPECT_FALSE(cache.Find({ garbage.Host, garbage.Extension, 2, 1, 1 }, -1).Found);
}

TEST_F(MapView, TileOfAnAbandonedViewIsStoredButNotDrawn)
{
    FServer.SetFault(2, 2, 2, TTileFault::Slow);
    FMap->ShowMap(0, 0, 2);
    // Tile (2, 2) is in flight; a new view starts at zoom 3 where pixel
    // (300, 270) belongs to tile (4, 4).
    ASSERT_TRUE(QTest::qWaitFor([&] { return FServer.TilePaths().contains(QStringLiteral("2/2/2")); }, 5000));
    // At zoom 3 the world is 2048 pixels wide; centred on (0, 0) the view starts at world pixel
    // 768, so view pixel 300 is world pixel 1068, in tile 4, and row 270 likewise.
    FMap->ShowMap(0, 0, 3);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return PixelAt(300, 270) == TTileSimulator::TileColour(3, 4, 4); }, 5000));
    TTileCache cache(QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    ASSERT_EQ(cache.Open(CachePath()), QString());
    const TTileKey late { TileUrlHost(FServer.UrlTemplate()), QStringLiteral("png"), 2, 2, 2 };
    // Waiting for the stored tile proves the slow download completed; the short wait after it
    // leaves time for a redraw that must not happen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cache.Find(late, -1).Found; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(PixelAt(300, 270), TTileSimulator::TileColour(3, 4, 4));
}

TEST_F(MapView, ExpiredTileShowsUntilItsReplacementArrives)
{
    FMap->SetCacheDayTimeout(3);
    TTileCache cache(QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    ASSERT_EQ(cache.Open(CachePath()), QString());
    // Tile (2, 1, 1) holds the picture of another tile, stored 5 days ago.
    const TTileKey key { TileUrlHost(FServer.UrlTemplate()), QStringLiteral("png"), 2, 1, 1 };
    // The stored bytes picture tile (5, 5, 5), so a stale tile is told from a fresh one by colour;
    // five days exceed the three-day timeout.
    cache.Store(key, TTileSimulator::TilePng(5, 5, 5), QDateTime::currentDateTime().addDays(-5));

    // Offline: the old tile, and placeholders where nothing is cached.
    FMap->SetWorkOffline(true);
    FMap->ShowMap(0, 0, 2);
    EXPECT_EQ(PixelAt(100, 100), TTileSimulator::TileColour(5, 5, 5));
    EXPECT_EQ(PixelAt(300, 270), Background());
    // The crop lies inside tile (2, 2), which starts at pixel (256, 256), where its placeholder
    // label is expected.
    EXPECT_GT(RedPixels(FMap->ComposedImage().copy(256 + 20, 256 + 100, 216, 56)), 20)
        << "tile label x=2, y=2, zoom=2";
    EXPECT_TRUE(FServer.TilePaths().isEmpty());

    // Online: the old tile shows at once and is replaced when the download comes.
    FMap->SetWorkOffline(false);
    // The slow download keeps the stale picture on screen long enough to be checked before its
    // replacement comes.
    FServer.SetFault(2, 1, 1, TTileFault::Slow);
    FMap->ShowMap();
    EXPECT_EQ(PixelAt(100, 100), TTileSimulator::TileColour(5, 5, 5));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return PixelAt(100, 100) == TTileSimulator::TileColour(2, 1, 1); }, 5000));
    // The entry becomes fresh under a three-day limit only once the new download has been stored
    // over the old one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cache.Find(key, 3).Fresh; }, 5000));
    EXPECT_EQ(cache.Find(key, 3).Bytes, TTileSimulator::TilePng(2, 1, 1));
}

TEST_F(MapView, ClearingTheCacheWorksEvenWhenTheLimitIsAlreadyZero)
{
    TTileCache cache(QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    ASSERT_EQ(cache.Open(CachePath()), QString());
    const TTileKey key { TileUrlHost(FServer.UrlTemplate()), QStringLiteral("png"), 2, 1, 1 };
    // The second round sets a zero timeout when it is already zero and must still clear the stored
    // tile.
    for (int round = 0; round < 2; ++round) {
        cache.Store(key, "tile", QDateTime::currentDateTime());
        FMap->SetCacheDayTimeout(0);
        EXPECT_FALSE(cache.Find(key, -1).Found) << round;
    }
    FMap->SetCacheDayTimeout(-1);
    // With a timeout of -1 a 400-day-old tile survives setting the timeout again.
    cache.Store(key, "tile", QDateTime::currentDateTime().addDays(-400));
    FMap->SetCacheDayTimeout(-1);
    EXPECT_TRUE(cache.Find(key, -1).Found);
}

TEST_F(MapView, PanZoomAndButtonsByMouse)
{
    FMap->ShowMap(0, 0, 2);
    WaitForTiles(9);
    const TCenterPosition start = FMap->CenterPoint();

    // Three pixels are no pan.
    QTest::mousePress(FMap.get(), Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(FMap.get(), QPoint(203, 202));
    QTest::mouseRelease(FMap.get(), Qt::LeftButton, {}, QPoint(203, 202));
    EXPECT_EQ(FMap->CenterPoint().LonDec, start.LonDec);
    EXPECT_EQ(FMap->CenterPoint().LatDec, start.LatDec);

    // A drag of 100 pixels to the right moves tile (1, 1) with it.
    QTest::mousePress(FMap.get(), Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(FMap.get(), QPoint(250, 200));
    // After the 100-pixel drag, pixel 200 shows what was at pixel 100, still tile (1, 1); pixel 50
    // shows what was at -50, tile (0, 1), which has to come from the server.
    QTest::mouseMove(FMap.get(), QPoint(300, 200));
    EXPECT_EQ(PixelAt(200, 150), TTileSimulator::TileColour(2, 1, 1)) << "layers move while dragging";
    QTest::mouseRelease(FMap.get(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_LT(FMap->CenterPoint().LonDec, start.LonDec);
    EXPECT_EQ(FMap->CenterPoint().LatDec, start.LatDec);
    EXPECT_EQ(PixelAt(200, 150), TTileSimulator::TileColour(2, 1, 1));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return PixelAt(50, 150) == TTileSimulator::TileColour(2, 0, 1); }, 5000));

    // The wheel keeps the point under the pointer.
    const QPoint pointer(150, 380);
    QTest::mouseMove(FMap.get(), pointer);
    const TMapPosition before = FMap->MouseCoordinates();
    // An angle delta of 120 is one wheel notch and raises the zoom by one.
    QWheelEvent wheel(
        pointer, FMap->mapToGlobal(pointer), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(FMap.get(), &wheel);
    EXPECT_EQ(FMap->Zoom(), 3);
    const QPoint after = FMap->PixelOf(before.LonDec, before.LatDec);
    EXPECT_LE(std::abs(after.x() - pointer.x()), 1);
    EXPECT_LE(std::abs(after.y() - pointer.y()), 1);

    // Buttons: zoom out, and a step to the right moves 50 pixels' worth of ground.
    QTest::mouseClick(FMap.get(), Qt::LeftButton, {}, QPoint(30, 70));
    EXPECT_EQ(FMap->Zoom(), 2);
    const double lon = FMap->CenterPoint().LonDec;
    QTest::mouseClick(FMap.get(), Qt::LeftButton, {}, QPoint(512 - 30, 70));
    // At zoom 2 the world is 1024 pixels for 360 degrees, so the longitude change converted to
    // pixels should be 50 within one pixel.
    EXPECT_NEAR((FMap->CenterPoint().LonDec - lon) / 360 * 1024, 50, 1);
    // A press that leaves its button does nothing.
    QTest::mousePress(FMap.get(), Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseRelease(FMap.get(), Qt::LeftButton, {}, QPoint(30, 130));
    EXPECT_EQ(FMap->Zoom(), 2);
    // Double click zooms in at the pointer.
    QTest::mouseDClick(FMap.get(), Qt::LeftButton, {}, QPoint(256, 256));
    EXPECT_EQ(FMap->Zoom(), 3);
}

TEST_F(MapView, LimitsAndFailures)
{
    FMap->ShowMap(0, 0, 19);
    QWheelEvent wheel(QPointF(100, 100), FMap->mapToGlobal(QPointF(100, 100)), {}, QPoint(0, 120),
        Qt::NoButton, {}, Qt::NoScrollPhase, false);
    // Zoom 19 is the highest: the wheel's step to 20 is refused, the zoom stays and the error
    // names the value.
    QApplication::sendEvent(FMap.get(), &wheel);
    EXPECT_EQ(FMap->Zoom(), 19);
    EXPECT_EQ(FMap->LastError(), QStringLiteral("Invalid zoom value \"20\""));

    // An area reaching above tile row 0 changes nothing.
    FMap->ShowMap(0, 80, 1);
    const TCenterPosition before = FMap->CenterPoint();
    QTest::mousePress(FMap.get(), Qt::LeftButton, Qt::ControlModifier, QPoint(100, 10));
    QTest::mouseMove(FMap.get(), QPoint(200, 100));
    QTest::mouseRelease(FMap.get(), Qt::LeftButton, Qt::ControlModifier, QPoint(200, 100));
    EXPECT_EQ(FMap->Zoom(), 1);
    EXPECT_EQ(FMap->CenterPoint().LatDec, before.LatDec);
    // An area inside the world zooms to it.
    FMap->ShowMap(0, 0, 2);
    QTest::mousePress(FMap.get(), Qt::LeftButton, Qt::ControlModifier, QPoint(256, 256));
    QTest::mouseMove(FMap.get(), QPoint(320, 300));
    QTest::mouseRelease(FMap.get(), Qt::LeftButton, Qt::ControlModifier, QPoint(320, 300));
    // 64 pixels wide at zoom 2 fill the 512 pixels at zoom 5.
    EXPECT_EQ(FMap->Zoom(), 5);
    // The dragged area lies right of and below the centre, so the new centre has positive
    // longitude and negative latitude.
    EXPECT_GT(FMap->CenterPoint().LonDec, 0);
    EXPECT_LT(FMap->CenterPoint().LatDec, 0);

    FMap->SetOsmMapUrl(QString());
    FMap->ShowMap();
    EXPECT_EQ(FMap->LastError(), QStringLiteral("Undefined map source"));

    TSimpleOsmMap empty(QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    empty.SetDatabaseFilePath(QString());
    EXPECT_EQ(empty.LastError(), QStringLiteral("Undefined DB path!"));
    empty.ShowMap(15, 50, 7);
    EXPECT_EQ(empty.LastError(), QStringLiteral("Can not show the map - database is not connected !"));
    empty.SetDatabaseFilePath(FDir.filePath(QStringLiteral("other.fdb")));
    // With a database path but a zero-size widget, ShowMap reports no error yet leaves the zoom
    // undefined.
    empty.resize(0, 0);
    empty.ShowMap(15, 50, 7);
    EXPECT_EQ(empty.LastError(), QString());
    EXPECT_EQ(empty.Zoom(), kUndefinedInt);
}

TEST_F(MapView, ClosingDuringAHangingDownloadDoesNotWait)
{
    FServer.SetFault(2, 2, 2, TTileFault::Hang);
    FMap->ShowMap(0, 0, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return FServer.TilePaths().contains(QStringLiteral("2/2/2")); }, 5000));
    // The download is aborted; a thread waiting for the window would hang
    // here until the test's time limit.
    FMap.reset();
    // The hanging tile was requested exactly once, and destroying the map returned while that
    // download still hung.
    EXPECT_EQ(FServer.TilePaths().count(QStringLiteral("2/2/2")), 1);
}

} // namespace
