/*
 * Tests the background tile-caching job against a local tile simulator. Each test defines points
 * or a rectangle and a zoom range, starts the download, and waits until the thread stops and its
 * latest progress report counts every tile as downloaded. The fixture starts the simulator, points
 * the thread at a cache database in a temporary folder, and stores the latest Progress signal in
 * FLast, so the assertions read the final counters after RunPoints returns. Results are checked on
 * both sides: which tile paths the simulator served, and what the cache database, or a map view
 * reading it offline, holds afterwards.
 */
#include "TTileSimulator.h"
#include "map/TCachingThread.h"
#include "map/TTileCache.h"
#include "map/TileUrl.h"
#include "map/widgets/TSimpleOsmMap.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CachingThread : public ::testing::Test
{
protected:
    // The Progress connection overwrites FLast on each report, so after a job FLast holds only the
    // latest counters.
    void SetUp() override
    {
        FServer.Start();
        FThread.SetDbFilePath(CachePath());
        QObject::connect(
            &FThread, &TCachingThread::Progress, [this](const TProgressInfo& progress) { FLast = progress; });
    }
    // The cache file lives in a db subfolder of the temporary directory, which is removed with the
    // fixture, so no test sees tiles cached by another.
    QString CachePath() const { return FDir.filePath(QStringLiteral("db/map_cache.fdb")); }
    // Returns false if the job is refused at definition or at start. Otherwise it waits up to 20 s
    // for the thread to stop with the downloaded count equal to the total. FLast is reset first so
    // that counters from an earlier run are not read as this run's.
    bool RunPoints(const QList<TDecLonLatPosition>& points, int zoomStart, int zoomStop, int radius = 500)
    {
        FLast = {};
        if (!FThread.DefineLonLatDecPointsForDownload(
                points, zoomStart, zoomStop, radius, FServer.UrlTemplate())
            || !FThread.StartDownload())
            return false;
        return QTest::qWaitFor(
            [&] { return !FThread.Downloading() && FLast.CntDwnTiles == FLast.CntAllTiles; }, 20000);
    }
    // Builds the cache key of a simulator tile: the host taken from the URL template, the png
    // type, and the tile's zoom, x and y, as TTileCache::Find takes it.
    TTileKey Key(int zoom, int x, int y) const
    {
        return { TileUrlHost(FServer.UrlTemplate()), QStringLiteral("png"), zoom, x, y };
    }

    QTemporaryDir FDir;
    TTileSimulator FServer;
    // The thread, and every TTileCache or map opened on the same file, use the same two
    // credentials.
    TCachingThread FThread { QStringLiteral("SYSDBA"), QStringLiteral("lockerbox") };
    TProgressInfo FLast;
};

// One point at zoom 0 lies in the single world tile, so exactly one request, 0/0/0, is made,
// progress ends at 100 and no error is left.
TEST_F(CachingThread, OnePointAtZoomZeroIsOneTile)
{
    ASSERT_TRUE(RunPoints({ { 15.0, 50.0 } }, 0, 0));
    EXPECT_EQ(FServer.TilePaths(), QStringList { QStringLiteral("0/0/0") });
    EXPECT_EQ(FLast.CntAllTiles, 1);
    EXPECT_EQ(FLast.ProgressProc, 100);
    EXPECT_EQ(FLast.LastTileUrl, TileUrlFor(FServer.UrlTemplate(), 0, 0, 0));
    EXPECT_EQ(FThread.LastError(), QString());
}

TEST_F(CachingThread, OverlapsAreFetchedOnceAndCachedTilesSkipped)
{
    // Two points 300 m apart: their areas overlap at every zoom.
    const QList<TDecLonLatPosition> points { { 14.42, 50.08 }, { 14.424, 50.08 } };
    ASSERT_TRUE(RunPoints(points, 12, 16));
    const QStringList fetched = FServer.TilePaths();
    // Comparing the list with the size of its set catches any path that was requested twice.
    EXPECT_EQ(fetched.size(), QSet<QString>(fetched.begin(), fetched.end()).size()) << "a tile fetched twice";
    EXPECT_EQ(FLast.CntAllTiles, fetched.size());
    // The job's total is smaller than DefinedTileVisits, so tiles shared by both points are
    // counted once.
    EXPECT_LT(FLast.CntAllTiles, FThread.DefinedTileVisits());

    // The view sees what the thread stored, without the network.
    TSimpleOsmMap map(QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    map.resize(256, 256);
    map.SetDatabaseFilePath(CachePath());
    map.SetUseCache(true);
    // Offline, the map can only show what the cache file holds, so a matching pixel shows that the
    // thread stored that tile.
    map.SetWorkOffline(true);
    map.SetOsmMapUrl(FServer.UrlTemplate());
    map.ShowMap(14.422, 50.08, 16);
    // x and y are the zoom-16 tile under the point. The pixel one right and one down from it is
    // expected to carry that tile's simulator colour.
    const int x = int(LonDecToTileX(16, 14.422));
    const int y = int(LatDecToTileY(16, 50.08));
    const QPoint pixel = map.PixelOf(14.422, 50.08);
    EXPECT_EQ(map.ComposedImage().pixel(pixel + QPoint(1, 1)), TTileSimulator::TileColour(16, x, y));

    // A second run finds everything cached.
    FServer.ClearRequests();
    // After ClearRequests, only this run's requests are logged. None are expected because every
    // tile is cached, yet CntAllTiles still reports the full set.
    ASSERT_TRUE(RunPoints(points, 12, 16));
    EXPECT_TRUE(FServer.TilePaths().isEmpty());
    EXPECT_EQ(FLast.CntAllTiles, fetched.size());
}

TEST_F(CachingThread, FailedTilesAreReportedAndTheJobGoesOn)
{
    FServer.SetFault(1, 0, 0, TTileFault::NotFound);
    // From zoom 0 to 2, the point near the north-west corner covers one tile per zoom, so
    // CntAllTiles is 3. The NotFound fault on 1/0/0 fails one of them.
    ASSERT_TRUE(RunPoints({ { -170, 80 } }, 0, 2));
    EXPECT_EQ(FLast.CntAllTiles, 3);
    // LastError still names the URL of the failed tile after the job has gone on to the next zoom.
    EXPECT_EQ(FThread.LastError(),
        QStringLiteral("Error downloading file \"%1\"").arg(TileUrlFor(FServer.UrlTemplate(), 0, 0, 1)));
    // Opening the cache file separately shows that the failed tile is absent while the zoom-2 tile
    // after it was stored.
    TTileCache cache(QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    ASSERT_EQ(cache.Open(CachePath()), QString());
    EXPECT_FALSE(cache.Find(Key(1, 0, 0), -1).Found);
    EXPECT_TRUE(cache.Find(Key(2, 0, 0), -1).Found);
}

TEST_F(CachingThread, RefusedJobs)
{
    const QString url = FServer.UrlTemplate();
    // A start zoom above the stop zoom is accepted at definition but refused at start.
    EXPECT_TRUE(FThread.DefineLonLatDecPointsForDownload({ { 15, 50 } }, 5, 4, 500, url));
    EXPECT_FALSE(FThread.StartDownload());
    EXPECT_EQ(FThread.LastError(), QStringLiteral("Some of the downloads parameters are undefined!"));

    // A left longitude of 15, east of the right one at 14, likewise passes definition and fails at
    // start.
    EXPECT_TRUE(FThread.DefineRectangleForDownload(15, 14, 50, 49, 3, 4, url));
    EXPECT_FALSE(FThread.StartDownload());
    EXPECT_EQ(FThread.LastError(),
        QStringLiteral("LeftTop coordinates must be \"lower\" then RightBottom coordinates!"));

    // Each of these definitions is refused at once. The table pairs each result with its expected
    // error. Braced initializers run in order, so LastError ends up holding the last case's text.
    const struct
    {
        bool Defined;
        const char* Error;
    } cases[] = {
        { FThread.DefineLonLatDecPointsForDownload({ { 15, 50 } }, 0, 20, 500, url),
            "Wrong zoom value \"20\"!" },
        { FThread.DefineLonLatDecPointsForDownload({ { 15, 50 } }, 0, 2, 0, url),
            "\"MeterRadius\" must be higher than 0!" },
        { FThread.DefineRectangleForDownload(14, 181, 50, 49, 3, 4, url),
            "Wrong RightLongitude value \"181.000000\"!" },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.Defined) << c.Error;
    }
    EXPECT_EQ(FThread.LastError(), QString::fromLatin1(cases[2].Error));
    // A refused definition leaves no job defined, so a start after it fails with the
    // undefined-parameters message.
    EXPECT_FALSE(FThread.StartDownload());
    EXPECT_EQ(FThread.LastError(), QStringLiteral("Some of the downloads parameters are undefined!"));
    // An empty point list is accepted as a definition but still gives nothing to start.
    EXPECT_TRUE(FThread.DefineLonLatDecPointsForDownload({}, 0, 2, 100, url));
    EXPECT_FALSE(FThread.StartDownload());

    // Stopping when nothing runs is refused with its own message.
    EXPECT_FALSE(FThread.StopDownload());
    EXPECT_EQ(FThread.LastError(), QStringLiteral("Downloading is not running."));
    // An empty database path makes the start fail on the connection.
    FThread.SetDbFilePath(QString());
    EXPECT_FALSE(FThread.StartDownload());
    EXPECT_EQ(FThread.LastError(), QStringLiteral("Connection to database is not established."));
}

TEST_F(CachingThread, ANewJobAfterAStopDuringAHangingDownloadIsNotLost)
{
    // The Hang fault keeps the only tile of the first job from ever completing.
    FServer.SetFault(0, 0, 0, TTileFault::Hang);
    ASSERT_TRUE(FThread.DefineLonLatDecPointsForDownload({ { 15, 50 } }, 0, 0, 500, FServer.UrlTemplate()));
    ASSERT_TRUE(FThread.StartDownload());
    // Waiting until the simulator has the request for 0/0/0 ensures the job is stuck inside that
    // download.
    ASSERT_TRUE(QTest::qWaitFor([&] { return FServer.TilePaths().contains(QStringLiteral("0/0/0")); }, 5000));
    // A new definition is refused while a job runs.
    EXPECT_TRUE(
        FThread.DefineLonLatDecPointsForDownload({ { 15, 50 } }, 3, 3, 500, FServer.UrlTemplate()) == false);
    // StopDownload returns, and Downloading is false, even though the hanging request has not
    // ended.
    ASSERT_TRUE(FThread.StopDownload());
    EXPECT_FALSE(FThread.Downloading());
    // Defined and started while the stopped job still winds down.
    ASSERT_TRUE(RunPoints({ { 15, 50 } }, 3, 3));
    // The zoom-3 job must run in full: its one tile, 3/4/2, reaches the simulator and the total is
    // 1.
    EXPECT_TRUE(FServer.TilePaths().contains(QStringLiteral("3/4/2")));
    EXPECT_EQ(FLast.CntAllTiles, 1);
}

} // namespace
