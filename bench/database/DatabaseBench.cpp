// Figures for the main database: the association lookup of a new device on
// a large SEZNAM (index-driven form against the reference form), the end of a
// run with many devices, and the ".dbb" compression against zlib's own.
#include "BenchDatabase.h"
#include "database/AssociationSql.h"
#include "database/DbWork.h"
#include "database/DbbFormat.h"
#include "database/IDbUserInterface.h"
#include "database/TDbConnection.h"
#include "database/TMeasurementStore.h"
#include "database/fb/FbStatement.h"
#include "settings/TNastaveni.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <zlib.h>

namespace {

// Both the indexed and the reference lookup run against this one table size.
constexpr int kSeznamRows = 1'000'000;
constexpr int kMacs = 50'000;

// 1,000,000 stored devices: 50,000 MACs, 20 rows each, at places spread over
// about 2 x 3 degrees, on three frequencies, over the last 100 days.
TBenchDatabase& LargeSeznam()
{
    // Seeded once and kept for the process; both association benchmarks share it, and the first
    // timed run pays for the build.
    static TBenchDatabase* database = [] {
        auto* db = new TBenchDatabase;
        QElapsedTimer timer;
        timer.start();
        TFbTransaction& tr = db->Connection.ibtrHlavni;
        // m = MOD(i * 7919, 50,000) scatters each MAC's 20 rows over the table. For example, i = 1
        // gives m = 7919, so the MAC is "00:1A:00:030:239" (7919 / 256 = 30 and 7919 % 256 = 239).
        // The frequency cycles 2412, 2437 and 2462. The place falls in latitude 49 to 50.999 and
        // longitude 13 to 15.999. last_date is 0 to 99 days back.
        tr.ExecuteImmediate(QString(
            "EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE m INTEGER; BEGIN "
            "WHILE (i < %1) DO BEGIN m = MOD(i * 7919, %2); "
            "INSERT INTO seznam (id, ref_id, mereni_id, mac, last_freq, last_level, last_date, last_lat, last_lat_char, "
            "last_long, last_long_char) VALUES (:i + 1, -1, 1, "
            "'00:1A:' || LPAD(:m / 65536, 2, '0') || ':' || LPAD(MOD(:m / 256, 256), 3, '0') || ':' || LPAD(MOD(:m, 256), 3, '0'), "
            "2412 + 25 * MOD(:i, 3), -40 - MOD(:i, 50), DATEADD(-MOD(:i, 100) DAY TO CURRENT_DATE), "
            "49 + MOD(:i * 37, 2000) / 1000.0, 'N', 13 + MOD(:i * 53, 3000) / 1000.0, 'E'); i = i + 1; END END")
                                                          .arg(kSeznamRows)
                                                          .arg(kMacs));
        // Refreshes the MAC index selectivity after the bulk insert, so both lookup forms are
        // planned on the seeded spread.
        tr.ExecuteImmediate("SET STATISTICS INDEX IND_SEZNAM_MAC");
        CommitWork(&tr, true);
        std::printf("SEZNAM with %d rows built in %.1f s\n", kSeznamRows, timer.elapsed() / 1000.0);
        return db;
    }();
    return *database;
}

// Per-lookup times, [0] for the indexed form and [1] for the reference form; main prints their
// ratio only when both ran.
double gLookupNanoseconds[2] = {0, 0};

// Nanoseconds of one lookup, set up time left out.
double AssociationLookup(benchmark::State& state, bool reference)
{
    TBenchDatabase& db = LargeSeznam();
    // Committing first starts the lookups in a fresh transaction on the work connection.
    TFbTransaction& tr = db.Connection.ibtrPracovni;
    CommitWork(&tr, true);
    const auto search = TAssociationSearch::SameFrequencyAndAge;
    // Prepared once before the timer starts, so only executing and fetching is timed.
    TFbStatement lookup(tr, reference ? ReferenceAssociationLookupSql(search) : AssociationLookupSql(search));
    // A fixed seed gives both forms the same sequence of MACs and places, which keeps their
    // figures comparable.
    QRandomGenerator random(42);
    int64_t found = 0;
    QElapsedTimer timer;
    // A plain QElapsedTimer spans the whole loop. Dividing by the iteration count below gives
    // nanoseconds per lookup, independent of the library's own unit.
    timer.start();
    for (auto _ : state) {
        const int m = random.bounded(kMacs);
        // Same MAC form as the seeded rows, so every lookup names a stored MAC; m is drawn from 0
        // to 49,999.
        lookup.SetParam("mac", QString("00:1A:%1:%2:%3").arg(m / 65536, 2, 10, QChar('0')).arg(m / 256 % 256, 3, 10, QChar('0')).arg(m % 256, 3, 10, QChar('0')));
        // Always one of the three seeded frequencies.
        lookup.SetParam("device_freq", 2412 + 25 * random.bounded(3));
        lookup.SetParam("device_date", QDate::currentDate());
        lookup.SetParam("day_diff", 30);
        lookup.SetParam("max_diff", 0.5);
        // Places drawn over the seeded area: longitude 13 to 16, latitude 49 to 51.
        lookup.SetParam("device_long", 13 + random.bounded(3.0));
        lookup.SetParam("device_lat", 49 + random.bounded(2.0));
        lookup.Execute();
        // Only whether a row came back is counted. Close releases the cursor before the next
        // Execute rebinds the parameters.
        found += lookup.Fetch() ? 1 : 0;
        lookup.Close();
    }
    const double nanoseconds = static_cast<double>(timer.nsecsElapsed()) / static_cast<double>(state.iterations());
    // Fraction of lookups that found an association, e.g. 0.8 when 1,600 of 2,000 did.
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    return nanoseconds;
}

void BM_AssociationLookupIndexed(benchmark::State& state)
{
    gLookupNanoseconds[0] = AssociationLookup(state, false);
}

void BM_AssociationLookupReference(benchmark::State& state)
{
    gLookupNanoseconds[1] = AssociationLookup(state, true);
}

BENCHMARK(BM_AssociationLookupIndexed)->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(BM_AssociationLookupReference)->Unit(benchmark::kMillisecond)->Iterations(20);

constexpr int kNewDevices = 2000;
constexpr int kObservationsPerDevice = 150;
QString gSavedDatabase;

// A run of 2,000 new devices with 150 observations each (10 m apart along a
// road), all written to the temporary tables, then stopped.
void BM_SaveAllMeasurementData(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The database is not deleted after the run.
        auto* db = new TBenchDatabase; // kept: the compression figures read its file
        TMeasurementStore store(db->Connection);
        QList<TScanRlanDevice> entries(kNewDevices);
        for (int d = 0; d < kNewDevices; ++d) {
            TScanRlanDevice& entry = entries[d];
            // Hex bytes from the device index: d = 300 gives 300 / 256 = 1 and 300 % 256 = 0x2c,
            // so "00:1B:01:2c:00:01".
            entry.Mac = QString("00:1B:%1:%2:00:01").arg(d / 256, 2, 16, QChar('0')).arg(d % 256, 2, 16, QChar('0'));
            entry.Ssid = QString("net-%1").arg(d);
            entry.Freq = 2412;
            entry.Level = -60;
            entry.LatCoord = 50 + d * 0.001;
            entry.LongCoord = 14.4;
            entry.LatChar = 'N';
            entry.LongChar = 'E';
            entry.Date = QDate::currentDate();
            entry.Time = QTime(12, 0);
            // Writes the device itself before its observations are buffered.
            store.SaveNewArrayDeviceToDatabase(entry);
            for (int o = 0; o < kObservationsPerDevice; ++o) {
                // Observations go into the entry's fixed buffer. Each full buffer of
                // kRlanRecordBufferSize is flushed to the database and the counter restarts at
                // zero. Records still buffered at the end stay counted for SaveAllMeasurementData.
                TRlanRecord& record = entry.RlanRecords[static_cast<size_t>(entry.RlanRecordsCounter++)];
                record.Ssid = entry.Ssid;
                record.Freq = 2412;
                record.Level = -90 + o % 40;
                // Each observation moves north by o * 10 / 111226.3 degrees from the device's
                // place, which is the 10 m step of the comment above.
                record.LatCoord = entry.LatCoord + o * 10 / 111226.3;
                record.LongCoord = 14.4;
                record.LatChar = 'N';
                record.LongChar = 'E';
                record.Date = entry.Date;
                // A one-second step per observation: o = 149 gives 12:02:29.
                record.Time = QTime(12, 0).addSecs(o);
                if (entry.RlanRecordsCounter == kRlanRecordBufferSize) {
                    store.SaveRlanRecordsToDatabase(entry);
                    entry.RlanRecordsCounter = 0;
                }
            }
        }
        TNoWorkProgress progress;
        // Only SaveAllMeasurementData is timed; the buffering above is set-up.
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const TMeasurementSaveResult result = store.SaveAllMeasurementData(progress, std::span(entries.data(), entries.size()), "bench");
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        const double observations = double(kNewDevices) * kObservationsPerDevice;
        std::printf("SaveAllMeasurementData: %lld new devices, %.0f observations in %.2f s = %.0f observations/s\n",
            static_cast<long long>(result.NewDevices), observations, seconds, observations / seconds);
        // Disconnecting first leaves the file closed for reading. BM_DbbCompression and
        // BM_Compress2Level9 read the file at gSavedDatabase, so they are registered after this
        // benchmark.
        db->Connection.DisconnectDatabase();
        gSavedDatabase = TDbConnection::LocalDatabasePath();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_SaveAllMeasurementData)->Unit(benchmark::kSecond)->Iterations(1);

// CPU seconds of the last run, [0] for the .dbb form and [1] for compress2; main prints their
// ratio when both are set.
double gCompressSeconds[2] = {0, 0};

void BM_DbbCompression(benchmark::State& state)
{
    QFile file(gSavedDatabase);
    file.open(QIODevice::ReadOnly);
    const QByteArray data = file.readAll();
    for (auto _ : state) {
        QBuffer source;
        source.setData(data);
        source.open(QIODevice::ReadOnly);
        QBuffer target;
        target.open(QIODevice::WriteOnly);
        // std::clock counts process CPU time, not wall time.
        const std::clock_t start = std::clock();
        CompressDbb(source, target, {});
        gCompressSeconds[0] = double(std::clock() - start) / CLOCKS_PER_SEC;
        // Compressed size over original size: 0.25 means a quarter of the bytes remain.
        state.counters["ratio"] = double(target.size()) / double(data.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * data.size());
}

void BM_Compress2Level9(benchmark::State& state)
{
    QFile file(gSavedDatabase);
    file.open(QIODevice::ReadOnly);
    const QByteArray data = file.readAll();
    // compressBound gives the largest output compress2 can need, so the one buffer serves every
    // run.
    QByteArray target(static_cast<qsizetype>(compressBound(static_cast<uLong>(data.size()))), '\0');
    for (auto _ : state) {
        // Reset in each run, because compress2 overwrites size with the compressed length.
        uLongf size = static_cast<uLongf>(target.size());
        const std::clock_t start = std::clock();
        compress2(reinterpret_cast<Bytef*>(target.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
            static_cast<uLong>(data.size()), 9);
        gCompressSeconds[1] = double(std::clock() - start) / CLOCKS_PER_SEC;
        state.counters["ratio"] = double(size) / double(data.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * data.size());
}

BENCHMARK(BM_DbbCompression)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Compress2Level9)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Skipped when either benchmark was filtered out and its slot is still zero.
    if (gLookupNanoseconds[0] > 0 && gLookupNanoseconds[1] > 0)
        std::printf("association lookup on %d rows: indexed %.3f ms, reference %.1f ms, %.0fx faster\n", kSeznamRows,
            gLookupNanoseconds[0] / 1e6, gLookupNanoseconds[1] / 1e6, gLookupNanoseconds[1] / gLookupNanoseconds[0]);
    // A ratio above 1 means the .dbb compression took more CPU time than compress2 at level 9.
    if (gCompressSeconds[0] > 0 && gCompressSeconds[1] > 0)
        std::printf(".dbb compression %.2f s CPU against compress2 level 9 %.2f s CPU: ratio %.2f\n", gCompressSeconds[0],
            gCompressSeconds[1], gCompressSeconds[0] / gCompressSeconds[1]);
    return 0;
}
