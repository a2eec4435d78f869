// Figures for the map: redraw of a full-HD view from decoded tiles in memory
// and cold from the cache database; the pre-fetch of a drive's surroundings
// when everything is cached, against one query and one blocking
// progress call per tile visit; the purge of expired tiles by the UPD_TS
// index against DATEDIFF on every row; offline maps: a tile from an MBTiles
// file of 100,000 tiles, a cold redraw of the view from it, and an MBTiles
// export of 10,000 cached tiles.
#include "TTileSimulator.h"
#include "core/Geodesy.h"
#include "database/fb/FbAttachment.h"
#include "database/fb/FbStatement.h"
#include "database/fb/FbTransaction.h"
#include "map/MbTilesExport.h"
#include "map/TCachingThread.h"
#include "map/TMbTilesSource.h"
#include "map/TMbTilesWriter.h"
#include "map/TTileCache.h"
#include "map/TileUrl.h"
#include "map/widgets/TSimpleOsmMap.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

namespace {

// Rows in the seeded tile cache: the drive's tiles plus a filler block.
constexpr int kCacheRows = 100000;
constexpr double kLon = 15.3768225;
constexpr double kLat = 49.8816119;
constexpr int kZoom = 15;
constexpr int kDrivePoints = 1000;
// Pre-fetch radius in metres around each drive point.
constexpr int kRadius = 500;
const QString kUser = QStringLiteral("SYSDBA");
const QString kPassword = QStringLiteral("lockerbox");

// Index 0 is warm and index 1 is cold. The redraw benchmarks write average milliseconds here, and
// main prints them.
double gRedrawMs[2] = { 0, 0 };
// Index 0 is the pre-fetch thread and index 1 the literal walk. main prints the ratio only when
// both are above zero, so a filtered run skips it.
double gPrefetchMs[2] = { 0, 0 };
// Filled by BM_PrefetchDrive: the visits the thread defined, counting repeats, and the tile total
// from its last progress report.
qint64 gPrefetchVisits = 0;
qint64 gPrefetchTiles = 0;

// The tile server and its cache file, kept together for the whole process. Dir removes its folder
// when the struct is destroyed.
struct TBenchCache
{
    QTemporaryDir Dir;
    TTileSimulator Server;
    QString Path;
    QString Url;
};

// The drive: points 100 m apart heading north-east from the centre.
QList<TDecLonLatPosition> DrivePoints()
{
    QList<TDecLonLatPosition> points;
    for (int i = 0; i < kDrivePoints; ++i)
        points.append({ ShiftLonDecByMeters(70 * i, kLon, kLat), ShiftLatDecByMeters(70 * i, kLat) });
    return points;
}

// Every tile visit of the drive's pre-fetch in the literal order: points,
// zooms, columns, rows; overlaps are visited again.
void ForEachVisit(const std::function<void(int zoom, int x, int y)>& visit)
{
    for (const TDecLonLatPosition& point : DrivePoints())
        for (int zoom = 0; zoom <= kMaxZoom; ++zoom) {
            // The box spans 500 m either side of the point. y1 uses the northern edge because tile
            // rows grow southward.
            const double left = ShiftLonDecByMeters(-kRadius, point.LonDec, point.LatDec);
            const double right = ShiftLonDecByMeters(kRadius, point.LonDec, point.LatDec);
            const int x1 = int(LonDecToTileX(zoom, left));
            const int x2 = int(LonDecToTileX(zoom, right));
            const int y1 = int(LatDecToTileY(zoom, ShiftLatDecByMeters(kRadius, point.LatDec)));
            const int y2 = int(LatDecToTileY(zoom, ShiftLatDecByMeters(-kRadius, point.LatDec)));
            // At low zooms the whole box falls in one tile, so successive points visit the same
            // tile again.
            for (int x = x1; x <= x2; ++x)
                for (int y = y1; y <= y2; ++y)
                    visit(zoom, x, y);
        }
}

void InsertTiles(TFbTransaction& transaction, const QString& host,
    const QList<std::tuple<int, int, int>>& tiles, const QDateTime& stamp)
{
    // One prepared insert is reused for every tile; host and timestamp are bound only once.
    TFbStatement insert(transaction,
        QStringLiteral("INSERT INTO osm_tiles (url_base, zoom, x, y, img_extension, img_data, upd_ts)"
                       " VALUES (:host, :zoom, :x, :y, 'png', :data, :ts)"));
    insert.SetParam(QStringLiteral("host"), host);
    insert.SetParam(QStringLiteral("ts"), stamp);
    for (const auto& [zoom, x, y] : tiles) {
        insert.SetParam(QStringLiteral("zoom"), zoom);
        insert.SetParam(QStringLiteral("x"), x);
        insert.SetParam(QStringLiteral("y"), y);
        // The picture depends on zoom % 4, x % 8 and y % 8, so at most 256 distinct PNGs fill the
        // table.
        insert.SetParam(QStringLiteral("data"), TTileSimulator::TilePng(zoom % 4, x % 8, y % 8));
        insert.Execute();
    }
}

// A cache of 100,000 tiles holding every tile of the drive's pre-fetch and
// of the view, so both pre-fetch figures are the walk over the cache alone
// (a download costs the same either way).
TBenchCache& Cache()
{
    // Built on the first call. main calls it before any benchmark, so the seeding stays out of
    // every timing.
    static std::unique_ptr<TBenchCache> cache;
    if (cache)
        return *cache;
    cache = std::make_unique<TBenchCache>();
    cache->Server.Start();
    cache->Url = cache->Server.UrlTemplate();
    cache->Path = cache->Dir.filePath(QStringLiteral("map_cache.fdb"));
    // Opening and closing a TTileCache on the new path comes before the direct attach below.
    TTileCache creator(kUser, kPassword);
    creator.Open(cache->Path);
    creator.Close();

    QSet<qint64> seen;
    QList<std::tuple<int, int, int>> tiles;
    const auto add = [&](int zoom, int x, int y) {
        // Packs zoom, x and y into one key for the duplicate test; tile indices below 2^24 keep
        // the three fields apart.
        const qint64 id = (qint64(zoom) << 48) | (qint64(x) << 24) | y;
        if (!seen.contains(id)) {
            seen.insert(id);
            tiles.append({ zoom, x, y });
        }
    };
    ForEachVisit(add);
    // The rest of the 100,000 rows: a block at zoom 17 far away.
    for (int i = 0; tiles.size() < kCacheRows; ++i)
        add(17, i % 400, 1000 + i / 400);

    TFbAttachment attachment;
    attachment.Attach({ cache->Path, kUser, kPassword });
    TFbTransaction transaction(attachment);
    transaction.Start();
    // All rows are stamped two days back, well inside a 30-day timeout, so the purge finds nothing
    // to delete.
    InsertTiles(transaction, TileUrlHost(cache->Url), tiles, QDateTime::currentDateTime().addDays(-2));
    transaction.Commit();
    std::printf("tile cache with %lld rows\n", static_cast<long long>(tiles.size()));
    return *cache;
}

std::unique_ptr<TSimpleOsmMap> NewView()
{
    // Offline with the cache on, drawing from the seeded database. Cache() runs here too, so a
    // view is never made before the cache exists.
    auto view = std::make_unique<TSimpleOsmMap>(kUser, kPassword);
    view->resize(1920, 1080);
    view->SetDatabaseFilePath(Cache().Path);
    view->SetUseCache(true);
    view->SetWorkOffline(true);
    view->SetOsmMapUrl(Cache().Url);
    return view;
}

void BM_RedrawWarm(benchmark::State& state)
{
    auto view = NewView();
    // The first draw at the centre is not timed; only redraws of that same view are.
    view->ShowMap(kLon, kLat, kZoom);
    QElapsedTimer timer;
    qint64 total = 0;
    for (auto _ : state) {
        timer.start();
        view->ShowMap();
        total += timer.nsecsElapsed();
    }
    // The timer's total in nanoseconds divided by 1e6 and by the iteration count gives
    // milliseconds per redraw.
    gRedrawMs[0] = total / 1e6 / double(state.iterations());
}

void BM_RedrawCold(benchmark::State& state)
{
    QElapsedTimer timer;
    qint64 total = 0;
    for (auto _ : state) {
        // Building and destroying the view both happen with timing paused, so only ShowMap at the
        // centre is measured.
        state.PauseTiming();
        auto view = NewView();
        state.ResumeTiming();
        timer.start();
        view->ShowMap(kLon, kLat, kZoom);
        total += timer.nsecsElapsed();
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    gRedrawMs[1] = total / 1e6 / double(state.iterations());
}

BENCHMARK(BM_RedrawWarm)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_RedrawCold)->Unit(benchmark::kMillisecond)->Iterations(10);

// An MBTiles file of 100,000 tiles at zoom 17 (400 columns x 250 rows
// around the view's centre), each a small PNG of its own colour.
constexpr int kMbTilesColumns = 400;
constexpr int kMbTilesRows = 250;

const QString& MbTilesFile()
{
    static QTemporaryDir dir;
    static QString path;
    // Made on the first call; later calls return the same path.
    if (!path.isEmpty())
        return path;
    path = dir.filePath(QStringLiteral("offline.mbtiles"));
    // Top-left tile of the block, 200 columns left of and 125 rows above the view's centre tile,
    // so the centre sits in the middle.
    const int x0 = int(LonDecToTileX(17, kLon)) - kMbTilesColumns / 2;
    const int y0 = int(LatDecToTileY(17, kLat)) - kMbTilesRows / 2;
    TMbTilesWriter writer;
    writer.Create(path, { QStringLiteral("bench"), QStringLiteral("png"), {}, 17, 17 });
    // 64 pictures, made once: the figure is the file, not the encoder.
    QList<QByteArray> pictures;
    for (int i = 0; i < 64; ++i)
        pictures.append(TTileSimulator::TilePng(17, i % 8, i / 8));
    for (int x = 0; x < kMbTilesColumns; ++x)
        for (int y = 0; y < kMbTilesRows; ++y)
            writer.Add(17, x0 + x, y0 + y, pictures[(x % 8) + 8 * (y % 8)]);
    writer.Finish();
    return path;
}

void BM_MbTilesTile(benchmark::State& state)
{
    TMbTilesFault fault = TMbTilesFault::None;
    const auto source = TMbTilesSource::Open(MbTilesFile(), fault);
    const int x0 = int(LonDecToTileX(17, kLon)) - kMbTilesColumns / 2;
    const int y0 = int(LatDecToTileY(17, kLat)) - kMbTilesRows / 2;
    // A fixed seed gives the same tile sequence in every run. bounded(n) yields 0 to n - 1, so
    // every request falls inside the block.
    QRandomGenerator random(17);
    qint64 bytes = 0;
    for (auto _ : state)
        bytes += source->Tile(17, x0 + random.bounded(kMbTilesColumns), y0 + random.bounded(kMbTilesRows))
                     .size();
    // Total bytes returned divided by the iterations: the average size of a tile.
    state.counters["bytes_per_tile"] = double(bytes) / double(state.iterations());
}

// Cold (0): a new view, every tile read from the file and decoded. Warm
// (1): the view drawn again, the decoded tiles in memory.
void BM_MbTilesRedraw(benchmark::State& state)
{
    const bool warm = state.range(0) == 1;
    auto view = NewView();
    view->SetOfflineMaps({ MbTilesFile() });
    // The first draw at zoom 17 happens before timing starts; warm iterations redraw this view.
    view->ShowMap(kLon, kLat, 17);
    for (auto _ : state) {
        if (warm) {
            view->ShowMap();
            continue;
        }
        state.PauseTiming();
        // The replaced view is also destroyed while timing is paused.
        view = NewView();
        view->SetOfflineMaps({ MbTilesFile() });
        state.ResumeTiming();
        view->ShowMap(kLon, kLat, 17);
    }
}

// 400 x 25 tiles of the cache's block at zoom 17, all of them cached.
void BM_MbTilesExport(benchmark::State& state)
{
    TTileCache cache(kUser, kPassword);
    cache.Open(Cache().Path);
    TMbTilesExportArea area;
    // Tile rows grow southward, so row 1025 gives the lower latitude and row 1000 the upper. The
    // columns run from 0 to 400 of the filler block at zoom 17.
    area.Bounds
        = { TileXToLonDec(17, 0), TileYToLatDec(17, 1025), TileXToLonDec(17, 400), TileYToLatDec(17, 1000) };
    area.MinZoom = 17;
    area.MaxZoom = 17;
    QTemporaryDir dir;
    for (auto _ : state) {
        const TMbTilesExportResult result
            = ExportMbTiles(cache, Cache().Url, area, dir.filePath(QStringLiteral("export.mbtiles")), {});
        state.counters["written"] = double(result.Written);
        state.counters["missing"] = double(result.Missing);
    }
}

BENCHMARK(BM_MbTilesTile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MbTilesRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MbTilesExport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrefetchDrive(benchmark::State& state)
{
    const QString url = Cache().Url;
    for (auto _ : state) {
        TCachingThread thread(kUser, kPassword);
        thread.SetDbFilePath(Cache().Path);
        thread.DefineLonLatDecPointsForDownload(DrivePoints(), 0, kMaxZoom, kRadius, url);
        // The visit count includes repeats. gPrefetchTiles below takes the total from the progress
        // reports.
        gPrefetchVisits = thread.DefinedTileVisits();
        QEventLoop loop;
        int reports = 0;
        // Connected before StartDownload, so no report is lost. The loop quits when the downloaded
        // count reaches the total.
        QObject::connect(&thread, &TCachingThread::Progress, [&](const TProgressInfo& progress) {
            ++reports;
            gPrefetchTiles = progress.CntAllTiles;
            if (progress.CntDwnTiles == progress.CntAllTiles)
                loop.quit();
        });
        QElapsedTimer timer;
        timer.start();
        thread.StartDownload();
        loop.exec();
        // Read after the loop quits, so it covers the whole walk from StartDownload.
        gPrefetchMs[0] = timer.nsecsElapsed() / 1e6;
        state.counters["reports"] = reports;
    }
}

// The literal design: every visit queries its tile (DATEDIFF lookup) and
// blocks on a progress call into the UI thread.
void BM_PrefetchDriveLiteral(benchmark::State& state)
{
    // url_base holds only the host of the template, the same value InsertTiles stored.
    const QString host = TileUrlHost(Cache().Url);
    for (auto _ : state) {
        QObject ui;
        QEventLoop loop;
        qint64 visits = 0;
        QElapsedTimer timer;
        timer.start();
        // The walk runs on its own thread, with its own attachment and a read-committed no-wait
        // transaction, while the main thread runs the event loop.
        std::thread worker([&] {
            TFbAttachment attachment;
            attachment.Attach({ Cache().Path, kUser, kPassword });
            TFbTransaction transaction(attachment, TFbTransactionKind::ReadCommittedNoWait);
            transaction.Start();
            TFbStatement search(transaction,
                QStringLiteral(
                    "SELECT ot.*, DATEDIFF(DAY, upd_ts, cast('NOW' as timestamp)) as day_age FROM osm_tiles "
                    "ot"
                    " WHERE (ot.X = :x) and (ot.Y = :y) and (ot.ZOOM = :zoom) and (ot.url_base = :url_base)"
                    " and (ot.img_extension = :img_ext)"));
            search.SetParam(QStringLiteral("url_base"), host);
            search.SetParam(QStringLiteral("img_ext"), QStringLiteral("png"));
            ForEachVisit([&](int zoom, int x, int y) {
                search.SetParam(QStringLiteral("zoom"), zoom);
                search.SetParam(QStringLiteral("x"), x);
                search.SetParam(QStringLiteral("y"), y);
                search.Execute();
                search.Fetch();
                search.Close();
                ++visits;
                // Blocks the worker until the main thread's loop has run the empty call on ui,
                // which lives in the main thread. This makes one round trip per visit, and it
                // needs loop.exec to be running.
                QMetaObject::invokeMethod(
                    &ui, [] {}, Qt::BlockingQueuedConnection);
                // Every 1,000 visits the work so far is committed while the same transaction stays
                // open.
                if (visits % 1000 == 0)
                    transaction.CommitRetaining();
            });
            // Queued, so the loop quits from its own thread once the walk ends.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        // Joined after the loop returns, and visits is read only after the join.
        worker.join();
        gPrefetchMs[1] = timer.nsecsElapsed() / 1e6;
        state.counters["visits"] = double(visits);
    }
}

BENCHMARK(BM_PrefetchDrive)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrefetchDriveLiteral)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Purge(benchmark::State& state)
{
    TFbAttachment attachment;
    attachment.Attach({ Cache().Path, kUser, kPassword });
    TFbTransaction transaction(attachment);
    transaction.Start();
    // Nothing is older than 30 days: the figure is the search for expired rows.
    const bool literal = state.range(0) == 1;
    // Arg 1 runs DATEDIFF on every row's upd_ts, which no index can serve. Arg 0 compares upd_ts
    // directly with a bound timestamp.
    TFbStatement purge(transaction,
        literal ? QStringLiteral("DELETE FROM osm_tiles WHERE (:cache_timeout <> -1) and"
                                 " (DATEDIFF(DAY, upd_ts, cast('NOW' as timestamp)) >= :cache_timeout)")
                : QStringLiteral("DELETE FROM osm_tiles WHERE upd_ts < :cutoff"));
    if (literal)
        purge.SetParam(QStringLiteral("cache_timeout"), 30);
    else
        purge.SetParam(QStringLiteral("cutoff"), TTileCache::ExpiryCutoff(30));
    // Each iteration deletes again in the same transaction. With no expired rows, each one is only
    // the search.
    for (auto _ : state)
        purge.Execute();
    // The label shows the statement's plan, so the output tells which index, if any, the delete
    // used.
    state.SetLabel(purge.Plan().simplified().toStdString());
    // Rolled back, so the cache keeps its rows for the other argument and for later benchmarks.
    transaction.Rollback();
}

BENCHMARK(BM_Purge)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Offscreen unless the caller has set a platform, so the widgets draw without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Seeds the cache before any benchmark runs, so no benchmark times the seeding.
    Cache();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("redraw 1920x1080 at zoom %d over %d cached tiles: decoded in memory %.2f ms, cold from the "
                "database %.2f ms\n",
        kZoom, kCacheRows, gRedrawMs[0], gRedrawMs[1]);
    if (gPrefetchMs[0] > 0 && gPrefetchMs[1] > 0)
        std::printf("pre-fetch of %d points x %d m, zooms 0-19: %lld visits, %lld distinct tiles: %.0f ms "
                    "against %.0f ms "
                    "for a query and a blocking progress call per visit, %.0fx faster\n",
            kDrivePoints, kRadius, static_cast<long long>(gPrefetchVisits),
            static_cast<long long>(gPrefetchTiles), gPrefetchMs[0], gPrefetchMs[1],
            gPrefetchMs[1] / gPrefetchMs[0]);
    return 0;
}
