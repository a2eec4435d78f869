// Figures for the objects over the map: a repaint of the points layer with
// 10,000 points, merging and labels on (grid merge, pre-rendered dots), beside
// the pairwise merge alone; the watch list's question "is this device on the
// map and visible" for a 300-device cycle against 10,000 objects, by the name
// index and by comparing every name.
#include "LiteralPointMerge.h"
#include "map/MapObject.h"
#include "map/PointMerge.h"
#include "map/TMapObjectLayers.h"
#include "map/TMapObjectList.h"

#include <QApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPoints = 10000;
constexpr int kHeard = 300;
constexpr int kZoom = 15;
constexpr double kLon = 15.3768225;
constexpr double kLat = 49.8816119;

TMapViewport FullHdView()
{
    TMapViewport view;
    view.Zoom = kZoom;
    view.XTile = LonDecToTileX(kZoom, kLon);
    view.YTile = LatDecToTileY(kZoom, kLat);
    view.Width = 1920;
    view.Height = 1080;
    view.MetersPerPixel = MetersPerPixel(kZoom, kLat);
    return view;
}

QString MacOf(int index)
{
    return QStringLiteral("00:0C:42:%1:%2:%3")
        .arg((index >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((index >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(index & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Points over three times the view's width and height around its centre:
// a ninth of them in sight, dense enough to merge.
void AddPoints(TMapObjectList& list)
{
    QRandomGenerator random(9);
    const TMapViewport view = FullHdView();
    const QColor colours[] = { QColor(0, 0, 255), QColor(255, 0, 0) };
    for (int i = 0; i < kPoints; ++i) {
        const double x = view.XTile + (random.bounded(3.0 * view.Width) - 1.5 * view.Width) / kTileSize;
        const double y = view.YTile + (random.bounded(3.0 * view.Height) - 1.5 * view.Height) / kTileSize;
        list.Add(CreateMapObject(MacOf(i), QStringLiteral("ssid-%1").arg(i), TileYToLatDec(kZoom, y),
            TileXToLonDec(kZoom, x), true, colours[i % 2], 10, mokGeneral));
    }
}

// Argument bits: 1 merging on, 2 labels on (3: the measure with a goal).
void BM_ObjectLayerRepaint(benchmark::State& state)
{
    TMapObjectLayers layers;
    layers.ObjectMerging = state.range(0) & 1;
    layers.ShowObjectsLabel = state.range(0) & 2;
    AddPoints(layers.Objects());
    const TMapViewport view = FullHdView();
    for (auto _ : state)
        layers.Repaint(view);
}
BENCHMARK(BM_ObjectLayerRepaint)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(20);

std::vector<TMergePoint> PlacedPoints()
{
    TMapObjectList list;
    AddPoints(list);
    list.Place(FullHdView());
    std::vector<TMergePoint> points;
    for (const auto& object : list.Items())
        points.push_back({ QPoint(object->X, object->Y), object->Radius / 2, object->Color });
    return points;
}

void BM_MergeGrid(benchmark::State& state)
{
    const std::vector<TMergePoint> points = PlacedPoints();
    for (auto _ : state)
        benchmark::DoNotOptimize(MergeClosePoints(points));
}
BENCHMARK(BM_MergeGrid)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MergeLiteral(benchmark::State& state)
{
    const std::vector<TMergePoint> points = PlacedPoints();
    for (auto _ : state)
        benchmark::DoNotOptimize(LiteralMergeClosePoints(points));
}
BENCHMARK(BM_MergeLiteral)->Unit(benchmark::kMillisecond)->Iterations(3);

// Exists and IsVisible for every heard device, as the watch list asks.
void BM_WatchLookupIndexed(benchmark::State& state)
{
    TMapObjectList list;
    AddPoints(list);
    int found = 0;
    for (auto _ : state)
        for (int i = 0; i < kHeard; ++i) {
            const TMapObject* object = list.Find(MacOf(i * 37 % (2 * kPoints)));
            found += object && object->Visible;
        }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_WatchLookupIndexed)->Unit(benchmark::kMicrosecond);

void BM_WatchLookupLiteral(benchmark::State& state)
{
    TMapObjectList list;
    AddPoints(list);
    const auto find = [&](const QString& name) -> const TMapObject* {
        for (const auto& object : list.Items())
            if (object->Name().compare(name, Qt::CaseInsensitive) == 0)
                return object.get();
        return nullptr;
    };
    int found = 0;
    for (auto _ : state)
        for (int i = 0; i < kHeard; ++i) {
            const QString name = MacOf(i * 37 % (2 * kPoints));
            found += find(name) && find(name)->Visible;
        }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_WatchLookupLiteral)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
