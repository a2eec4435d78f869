// What a fix read through gpsd costs a scan cycle: one TPV line of gpsd's
// JSON stream read into a fix, handed to the instrument snapshot as the GPS
// worker does, and the snapshot of the screen's moment taken as the live
// table does. The counter position_error_m is how far the fix lies from the
// place the line holds.
#include "core/Geodesy.h"
#include "core/MonotonicClock.h"
#include "instruments/GpsdReport.h"
#include "recording/TInstrumentSnapshotStore.h"

#include <benchmark/benchmark.h>

namespace {

const QByteArray kTpv = QByteArrayLiteral(
    R"({"class":"TPV","device":"/dev/ttyUSB0","mode":3,"time":"2025-07-15T10:15:02.000Z","ept":0.005,)"
    R"("lat":50.081234500,"lon":14.421234500,"altHAE":292.3000,"altMSL":245.4000,"alt":245.4000,)"
    R"("track":84.4000,"magtrack":81.3000,"magvar":-3.1,"speed":11.524,"climb":0.000,"geoidSep":46.900,)"
    R"("eph":17.100})");

void BM_GpsdFixToSnapshot(benchmark::State& state)
{
    TInstrumentSnapshotStore store;
    const TReadingLimits limits;
    double error = 0;
    for (auto _ : state) {
        const TGpsdReport report = ReadGpsdReport(kTpv);
        store.SetSharedGpsData(report.Fix);
        const TInstrumentSnapshot snapshot = store.SnapshotAt(MonotonicNowMs(), limits);
        error = DistanceMeters(snapshot.Gps.LatCoord, snapshot.Gps.LongCoord, 50.0812345, 14.4212345);
        benchmark::DoNotOptimize(snapshot.Gps.LatCoord);
    }
    state.counters["position_error_m"] = error;
}
BENCHMARK(BM_GpsdFixToSnapshot)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
