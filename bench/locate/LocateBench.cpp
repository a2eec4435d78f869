// The position of one transmitter from 10,000 observations: a 2 km drive
// with an observation every 20 cm, 5 degrees of bearing noise and 10 %
// reflections.
#include "SimulatedDrive.h"
#include "locate/TransmitterLocator.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LocateTransmitter(benchmark::State& state)
{
    TDriveOptions options;
    options.StepMetres = options.LengthMetres / static_cast<double>(state.range(0));
    const TSimulatedDrive drive = SimulateDrive(7, options);
    for (auto _ : state) {
        const TTransmitterEstimate estimate = LocateTransmitter(drive.Observations);
        benchmark::DoNotOptimize(estimate.Lat);
    }
    state.counters["observations"] = static_cast<double>(drive.Observations.size());
}
BENCHMARK(BM_LocateTransmitter)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
