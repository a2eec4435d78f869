// Figures for where a signal is on the map: one device's coverage trail read
// and first painted; the band occupancy grid over a full-HD view with
// 1,000,000 observations in it, computed and repainted; and the freeze probe:
// the longest gap of a 10 ms timer on the user-interface thread while the
// occupancy is computed through the map popup's command. The seeded database
// is built once and cached in the bench build folder.
#include "BenchDatabase.h"
#include "BoxCloser.h"
#include "browse/BandOccupancy.h"
#include "browse/DeviceCoverage.h"
#include "browse/widgets/TOccupancyCommand.h"
#include "browse/widgets/TfObsazenost.h"
#include "database/DbWork.h"
#include "database/fb/FbStopSwitch.h"
#include "locate/TStoredBearings.h"
#include "map/widgets/TSimpleOsmMap.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kDevices = 5000;
constexpr int kObservations = 1000000;
// Device row 1 is the one whose trail is drawn.
constexpr int kTrailObservations = 20000;
// The observations lie on a raster of 0.1 x 0.05 degrees round this centre.
constexpr double kLon = 14.45;
constexpr double kLat = 50.075;
constexpr int kOccupancyZoom = 14;

void Run(TFbTransaction& transaction, const QString& sql)
{
    transaction.ExecuteImmediate(sql);
    CommitWork(&transaction, true);
}

// Every device heard on 5 GHz in May 2024; row 1 kTrailObservations times
// along a line through the area, the others in turn over a 1000 x 500 raster.
void Seed(TFbTransaction& tr)
{
    QElapsedTimer timer;
    timer.start();
    Run(tr, "INSERT INTO mereni (id, nazev, datum) VALUES (1, 'bench', DATE '2024-05-01')");
    Run(tr,
        QString("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
                "INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, last_freq, last_level) VALUES "
                "(:i + 1, -1, 1, '00:0C:' || LPAD(MOD(:i / 10000, 100), 2, '0') || ':' || "
                "LPAD(MOD(:i / 100, 100), 2, '0') || ':' || LPAD(MOD(:i, 100), 2, '0') || ':01', 'A', 5180, -60); "
                "i = i + 1; END END")
            .arg(kDevices));
    Run(tr,
        QString("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
                "INSERT INTO zaznamy (mac_id, freq, azimut, z_level, z_date, z_time, z_lat, z_long, z_lat_char, "
                "z_long_char) VALUES (1, 5180, MOD(:i, 360), -40 - MOD(:i, 55), DATE '2024-05-01', "
                "DATEADD(MOD(:i, 80000) SECOND TO TIME '00:00:00'), %2 - 0.025 + :i * 0.05e0 / %1, "
                "%3 - 0.05 + :i * 0.1e0 / %1, 'N', 'E'); i = i + 1; END END")
            .arg(kTrailObservations)
            .arg(kLat)
            .arg(kLon));
    Run(tr,
        QString("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
                "INSERT INTO zaznamy (mac_id, freq, azimut, z_level, z_date, z_lat, z_long, z_lat_char, "
                "z_long_char) VALUES (MOD(:i, %2) + 2, 5180 + MOD(:i, 30) * 20, -1000, -40 - MOD(:i, 55), "
                "DATE '2024-05-01' + MOD(:i, 31), %3 - 0.025 + MOD(:i / 1000, 500) * 0.0001, "
                "%4 - 0.05 + MOD(:i, 1000) * 0.0001, 'N', 'E'); i = i + 1; END END")
            .arg(kObservations - kTrailObservations)
            .arg(kDevices - 1)
            .arg(kLat)
            .arg(kLon));
    Run(tr, "SET STATISTICS INDEX IND_ZAZNAMY_MAC");
    std::printf("seeded %d observations of %d devices in %.1f s\n", kObservations, kDevices,
        timer.elapsed() / 1000.0);
}

TCachedBenchDatabase& Database()
{
    static auto* database = new TCachedBenchDatabase(QStringLiteral(SIGNAL_MAP_BENCH_CACHE), Seed);
    return *database;
}

// A full-HD map over an empty tile cache, offline: the figures are the
// layers' own, the tiles stay blank.
std::unique_ptr<TSimpleOsmMap> NewMap()
{
    static QTemporaryDir cacheFolder;
    auto map = std::make_unique<TSimpleOsmMap>(QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    map->resize(1920, 1080);
    map->SetDatabaseFilePath(cacheFolder.filePath(QStringLiteral("map_cache.fdb")));
    map->SetUseCache(true);
    map->SetWorkOffline(true);
    map->SetOsmMapUrl(QStringLiteral("http://127.0.0.1:9/[zoom]/[x]/[y].png"));
    return map;
}

TOccupancyQuery OccupancyQuery(const TSimpleOsmMap& map)
{
    return { OccupancyArea(map.Viewport()), 5150, 5850, QDate(2024, 5, 1), QDate(2024, 5, 31) };
}

// The device popup's "Zobraz pokrytí na mapě": the observations read, the
// trail set and the map painted once.
void BM_CoverageTrail(benchmark::State& state)
{
    TDbConnection& connection = Database().Connection;
    const auto map = NewMap();
    size_t dots = 0;
    double queryMs = 0;
    double paintMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        TFbTransaction& transaction = connection.ibtrHlavni;
        const std::vector<TBearingObservation> observations
            = ReadWork(transaction, [&] { return TStoredBearings(transaction).OfDevice(1); });
        queryMs += timer.nsecsElapsed() / 1e6;
        timer.restart();
        map->ShowCoverage(CoverageCaption(QStringLiteral("00:0C:00:00:00:01"), QString()), CoverageDots(observations));
        benchmark::DoNotOptimize(map->ComposedImage());
        paintMs += timer.nsecsElapsed() / 1e6;
        dots = map->Coverage().Dots().size();
        map->HideCoverage();
    }
    state.counters["dots"] = double(dots);
    // The two parts, each an average of the runs.
    state.counters["query_ms"] = queryMs / double(state.iterations());
    state.counters["paint_ms"] = paintMs / double(state.iterations());
}
BENCHMARK(BM_CoverageTrail)->Unit(benchmark::kMillisecond)->Iterations(10);

// The occupancy worker's part: its own connection, the query, the cells.
void BM_OccupancyCompute(benchmark::State& state)
{
    TDbConnection& connection = Database().Connection;
    const auto map = NewMap();
    map->ShowMap(kLon, kLat, kOccupancyZoom);
    const TFbConnectParams params = connection.ConnectParams(connection.DatabaseName());
    size_t cells = 0;
    for (auto _ : state) {
        TFbStopSwitch stop;
        cells = ComputeOccupancy(params, OccupancyQuery(*map), stop).size();
    }
    state.counters["cells"] = double(cells);
}
BENCHMARK(BM_OccupancyCompute)->Unit(benchmark::kMillisecond)->Iterations(5);

// The user-interface thread's part once the grid arrives: the layer
// repainted and the map composed.
void BM_OccupancyRepaint(benchmark::State& state)
{
    TDbConnection& connection = Database().Connection;
    const auto map = NewMap();
    map->ShowMap(kLon, kLat, kOccupancyZoom);
    TFbStopSwitch stop;
    const TOccupancyQuery query = OccupancyQuery(*map);
    const TOccupancyGrid grid { query.Area, TOccupancyMeasure::DeviceCount,
        ComputeOccupancy(connection.ConnectParams(connection.DatabaseName()), query, stop) };
    for (auto _ : state) {
        map->SetOccupancy(grid);
        benchmark::DoNotOptimize(map->ComposedImage());
    }
    state.counters["cells"] = double(grid.Cells.size());
}
BENCHMARK(BM_OccupancyRepaint)->Unit(benchmark::kMillisecond)->Iterations(50);

// "Obsazenost pásma..." from the map's popup, answered in its dialog, until
// the grid is drawn; meanwhile a 10 ms timer on the user-interface thread
// notes its longest gap.
void BM_OccupancyFreezeProbe(benchmark::State& state)
{
    TDbConnection& connection = Database().Connection;
    const auto map = NewMap();
    map->show();
    map->ShowMap(kLon, kLat, kOccupancyZoom);
    QMenu popup;
    TOccupancyCommand command(popup, *map, connection, nullptr);
    // A failed computation's error box would stop the run.
    const TBoxCloser boxes;
    double longestGapMs = 0;
    int round = 0;
    for (auto _ : state) {
        map->ClearOccupancy();
        // Each round asks for the other measure, so each is a new request.
        const int measure = round++ % 2;
        QTimer::singleShot(0, [measure] {
            auto* dialog = qobject_cast<TfObsazenost*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->spnFreqOd->setValue(5150);
            dialog->spnFreqDo->setValue(5850);
            dialog->dtpOd->setDate(QDate(2024, 5, 1));
            dialog->dtpDo->setDate(QDate(2024, 5, 31));
            dialog->cbbMira->setCurrentIndex(measure);
            dialog->btnZobrazit->click();
        });
        QElapsedTimer sinceTick;
        QTimer probe;
        probe.setInterval(10);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            longestGapMs = std::max(longestGapMs, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        sinceTick.start();
        probe.start();
        command.mniObsazenostPasma->trigger();
        const bool drawn = QTest::qWaitFor([&] { return !command.Busy() && !map->Occupancy().Empty(); }, 60000);
        // The gap to the first tick after the grid was drawn counts too.
        QTest::qWait(20);
        probe.stop();
        if (!drawn)
            state.SkipWithError(("the grid was not drawn: " + boxes.Texts()).c_str());
    }
    state.counters["longest_gap_ms"] = longestGapMs;
}
BENCHMARK(BM_OccupancyFreezeProbe)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Database();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
