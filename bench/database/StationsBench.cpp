// Stations recording into one database on the private Firebird server at
// once ("./do bench" starts it), each a skarvo-station-sim process with the
// program's session, live table and live writer, 300 devices a cycle; then
// all of them save their runs at the same moment. Figures: the commit
// latency of the cycles (from a screen's arrival to its writes' commit),
// the save times, and how many stored rows differ from what the stations
// heard (nothing may be lost). Without the server the benchmark reports an
// error and stops.
#include "TStationFleet.h"
#include "TestFirebirdServer.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// state.range: stations, cycles, milliseconds between cycles (0: as fast as
// possible); ownPhases: each station's cycles at a moment of its own instead
// of all in step.
void RunStations(benchmark::State& state, bool ownPhases = false)
{
    QTemporaryDir home;
    qputenv("SKARVO_HOME", home.path().toUtf8());
    static int run = 0;
    TStationFleet fleet(QStringLiteral(STATION_SIM), TestFirebirdServer::Address(),
        TestFirebirdServer::DataFolder()
            + QStringLiteral("skarvo-stations-bench-%1-%2.fdb").arg(QCoreApplication::applicationPid()).arg(++run),
        TestFirebirdServer::Password());
    if (!fleet.CreateDatabase()) {
        state.SkipWithError(qPrintable(fleet.LastError()));
        return;
    }
    TFleetPlan plan;
    plan.Stations = static_cast<int>(state.range(0));
    plan.Drive.Cycles = static_cast<int>(state.range(1));
    plan.Drive.IntervalMs = static_cast<int>(state.range(2));
    plan.OwnPhases = ownPhases;
    QStringList differences;
    for (auto _ : state) {
        if (!fleet.Run(plan)) {
            state.SkipWithError(qPrintable(fleet.LastError()));
            break;
        }
        differences = fleet.Check();
    }
    std::vector<double> latencies;
    std::vector<double> saves;
    for (const TStationReport& report : fleet.Reports()) {
        latencies.insert(latencies.end(), report.CommitLatenciesMs.begin(), report.CommitLatenciesMs.end());
        saves.push_back(report.SaveMs / 1000);
        state.counters["save_s_" + std::to_string(saves.size() - 1)] = saves.back();
    }
    state.counters["commit_p50_ms"] = Percentile(latencies, 0.5);
    state.counters["commit_p99_ms"] = Percentile(latencies, 0.99);
    state.counters["commit_max_ms"] = Percentile(latencies, 1.0);
    state.counters["save_slowest_s"] = saves.empty() ? 0 : *std::max_element(saves.begin(), saves.end());
    state.counters["rows_wrong"] = differences.size();
    for (const QString& difference : differences.mid(0, 20))
        std::fprintf(stderr, "%s\n", qPrintable(difference));
    fleet.DropDatabase();
    qunsetenv("SKARVO_HOME");
}

// Ten stations at the field's pace for ten minutes, all saving at once; the
// cycles of all ten start in step, so that their writes always meet.
void BM_TenStations(benchmark::State& state)
{
    RunStations(state);
}
BENCHMARK(BM_TenStations)->Args({ 10, 600, 1000 })->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The same with each station's cycles at a moment of its own, as cars that
// started their runs apart scan.
void BM_TenStationsOwnPhases(benchmark::State& state)
{
    RunStations(state, true);
}
BENCHMARK(BM_TenStationsOwnPhases)
    ->Args({ 10, 600, 1000 })
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The same run of one station alone, as fast as it goes: its save is what
// the ten saves at once are measured against.
void BM_OneStationSave(benchmark::State& state)
{
    RunStations(state);
}
BENCHMARK(BM_OneStationSave)->Args({ 1, 600, 0 })->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
