// The exchange formats at scale: 1,000,000 observations of one measurement
// (5,000 devices, 200 each) exported to WiGLE CSV and to GeoJSON with every
// observation (the WiGLE import is measured with the other imports).
#include "BenchDatabase.h"

#include "database/DbWork.h"
#include "exchange/TMeasuredDataExport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// Takes ru_maxrss in kilobytes, as Linux reports it, and divides by 1024 for megabytes. It is the
// process's peak resident size and never falls, so only its growth across a call says anything.
double PeakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Runs the statement on the transaction's attachment and commits at once, so the rows of each
// seeding step are committed before the next step reads them.
void Run(TFbTransaction& tr, const QString& sql)
{
    tr.Attachment().ExecuteImmediate(tr, sql);
    CommitWork(&tr, true);
}

TBenchDatabase& Seeded()
{
    // The static lambda seeds one database per process, the first time either export asks for it.
    // Both exports then read the same measurement, and the second skips the seeding and its
    // printed time.
    static auto* db = [] {
        auto* seeded = new TBenchDatabase;
        TFbTransaction& tr = seeded->Connection.ibtrHlavni;
        QElapsedTimer timer;
        timer.start();
        Run(tr, "INSERT INTO mereni (id, nazev, datum) VALUES (1, 'Jízda', '2024-05-01')");
        // 5,000 devices times 200 observations make 1,000,000 rows. Each SSID holds a comma and
        // double quotes, so every exported row goes through the formats' quoting. Longitude grows
        // by 0.0001 a step, latitude by 0.0001 a device.
        Run(tr,
            "EXECUTE BLOCK AS DECLARE d INTEGER = 0; DECLARE o INTEGER; BEGIN WHILE (d < 5000) DO BEGIN "
            "INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, last_ssid) VALUES (:d + 1, -1, 1, "
            "'00:1B:00:' || LPAD(:d / 100, 2, '0') || ':' || LPAD(MOD(:d, 100), 2, '0') || ':01', 'A', "
            "'net, \"' || :d || '\"'); o = 0; WHILE (o < 200) DO BEGIN INSERT INTO zaznamy (mac_id, ssid, "
            "radioname, freq, azimut, z_level, z_noise, z_snr, z_long, z_lat, z_date, z_time, z_long_char, "
            "z_lat_char) VALUES (:d + 1, 'net, \"' || :d || '\"', 'radio', 2412 + MOD(:d, 13) * 5, 30, "
            "-40 - MOD(:o, 60), -95, 20, 14.4 + :o / 10000.0, 50.1 + :d / 10000.0, DATE '2024-05-01', "
            "DATEADD(:o SECOND TO TIME '10:00:00'), 'E', 'N'); o = o + 1; END d = d + 1; END END");
        // Recomputes the index's selectivity after the bulk insert, so the exports' reads by
        // device use statistics of the filled table.
        Run(tr, "SET STATISTICS INDEX IND_ZAZNAMY_MAC");
        std::printf("seeded in %.1f s\n", timer.elapsed() / 1000.0);
        return seeded;
    }();
    return *db;
}

using TNoProgress = TSilentUi::TNoProgress;

void Export(benchmark::State& state, TExportType type, const QString& name)
{
    TBenchDatabase& db = Seeded();
    TNoProgress progress;
    const QString file = db.Home.filePath(name);
    // The peak before the loop includes the seeding. If that peak was already higher,
    // peak_growth_MB reads 0.
    const double before = PeakMegabytes();
    for (auto _ : state)
        TMeasuredDataExport(db.Connection).ExportMeasuredData(1, file, type, TExportSources(), progress);
    state.counters["MB"] = static_cast<double>(QFileInfo(file).size()) / (1024.0 * 1024.0);
    state.counters["peak_growth_MB"] = PeakMegabytes() - before;
}

void BM_ExportWigleCsv(benchmark::State& state)
{
    Export(state, etWigleCsv, "wigle.csv");
}
BENCHMARK(BM_ExportWigleCsv)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ExportGeoJson(benchmark::State& state)
{
    Export(state, etGeoJsonAll, "vse.geojson");
}
BENCHMARK(BM_ExportGeoJson)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
