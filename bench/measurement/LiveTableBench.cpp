// One scan cycle against a large live table: the table work alone, the same
// with the database writes on the embedded engine (time split into table and
// database work), and the watch-list check that follows it.
#include "ScanLines.h"
#include "SilentDbUi.h"
#include "TimedPersistence.h"
#include "database/TDbConnection.h"
#include "database/TDbOutage.h"
#include "database/TMeasurementStore.h"
#include "database/fb/FbStatement.h"
#include "measurement/DbDevicePersistence.h"
#include "measurement/ScanDeviceList.h"
#include "measurement/TLiveWriter.h"
#include "measurement/WatchDeviceList.h"
#include "settings/TNastaveni.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kTableSize = 5000;
constexpr int kCycleLines = 300;

using ScanLines::Line;
using ScanLines::Mac;

// Lines of known devices spread over the table, with changing levels so that
// some of them improve.
TScanCycle Cycle(int round)
{
    QStringList lines;
    for (int i = 0; i < kCycleLines; ++i)
        lines.append(Line((i * 16 + round) % kTableSize, -90 + (i + round) % 40));
    return TScanCycle { lines };
}

TNastaveni BenchSettings()
{
    TNastaveni settings;
    settings.AzimutZKompasu = true;
    settings.ScanListAddToTop = true;
    settings.ScanlistHideDelay = 5;
    settings.MinWatchInterval = 1;
    return settings;
}

void FillTable(ScanDeviceList& table)
{
    for (int start = 0; start < kTableSize; start += kCycleLines) {
        QStringList lines;
        for (int device = start; device < std::min(start + kCycleLines, kTableSize); ++device)
            lines.append(Line(device, -95));
        table.UpdateScanList(TScanCycle { lines });
    }
}

void BM_ScanCycleTableWork(benchmark::State& state)
{
    const TNastaveni settings = BenchSettings();
    ScanDeviceList table(settings);
    FillTable(table);
    std::vector<TScanCycle> cycles;
    for (int round = 0; round < 16; ++round)
        cycles.push_back(Cycle(round));
    int round = 0;
    for (auto _ : state)
        table.UpdateScanList(cycles[round++ % cycles.size()]);
    state.counters["entries"] = table.Count();
    state.counters["lines/cycle"] = kCycleLines;
}
BENCHMARK(BM_ScanCycleTableWork)->Unit(benchmark::kMillisecond);

// A cycle of a car on the move: 300 known devices in consecutive blocks, so
// each is heard about every 17th cycle; one line in ten is 1 dBm stronger
// than its device's best, the others weaker; then the new devices.
TScanCycle DrivingCycle(const ScanDeviceList& table, int cycle, int newDevices, int& nextNew)
{
    QStringList lines;
    for (int i = 0; i < kCycleLines - newDevices; ++i) {
        const int device = (cycle * kCycleLines + i) % kTableSize;
        const int best = table.Device(device).Level;
        lines.append(Line(device, i % 10 == 0 ? best + 1 : best - 5));
    }
    for (int i = 0; i < newDevices; ++i)
        lines.append(Line(nextNew++, -80));
    return TScanCycle { lines };
}

// A database with a realistic amount of stored data: devices of earlier
// measurements (none of them heard here) and a vendor table the size of the
// public prefix list.
void FillStoredData(TDbConnection& connection)
{
    constexpr int kStoredDevices = 20000;
    constexpr int kVendors = 30000;
    TFbTransaction& transaction = connection.ibtrHlavni;
    {
        TFbStatement device(transaction,
            QStringLiteral("INSERT INTO seznam (id, mereni_id, mac, last_freq, last_level, last_date, "
                           "last_long, last_lat, last_long_char, last_lat_char) VALUES (:id, 1, :mac, "
                           "5180, -70, CURRENT_DATE, :lon, 50.08, 'E', 'N')"));
        for (int i = 1; i <= kStoredDevices; ++i) {
            device.SetParam(QStringLiteral("id"), i);
            device.SetParam(QStringLiteral("mac"), Mac(0x1000000 + i));
            device.SetParam(QStringLiteral("lon"), 14.0 + i * 0.0001);
            device.Execute();
        }
        TFbStatement vendor(
            transaction, QStringLiteral("INSERT INTO vyrobce (id, mac, nazev) VALUES (:id, :mac, :name)"));
        for (int i = 1; i <= kVendors; ++i) {
            vendor.SetParam(QStringLiteral("id"), i);
            vendor.SetParam(QStringLiteral("mac"), Mac(i << 8).mid(6, 8));
            vendor.SetParam(QStringLiteral("name"), QStringLiteral("Vendor %1").arg(i));
            vendor.Execute();
        }
    }
    transaction.Commit();
    transaction.Start();
}

// The rows the live table would have written for its entries, in one
// transaction; buffers are spread over all fill levels.
void StoreEntries(TDbConnection& connection, ScanDeviceList& table)
{
    TFbTransaction& transaction = connection.ibtrPracovni;
    {
        TFbStatement insert(transaction,
            QStringLiteral("INSERT INTO tmp_seznam (id, ref_id, mereni_id, mac, mac_attrib, "
                           "last_ssid, last_freq, last_level) VALUES (:id, -1, -1, :mac, "
                           ":attrib, :ssid, :freq, :level)"));
        for (int i = 0; i < table.Count(); ++i) {
            TScanRlanDevice& device = table.DeviceForUpdate(i);
            device.DbID = i + 1;
            device.DbSaved = true;
            device.RlanRecordsCounter = 1 + i % kRlanRecordBufferSize;
            device.RlanRecords.fill(device.RlanRecords[0]);
            insert.SetParam(QStringLiteral("id"), static_cast<qint64>(device.DbID));
            insert.SetParam(QStringLiteral("mac"), device.Mac);
            insert.SetParam(QStringLiteral("attrib"), device.Attributes);
            insert.SetParam(QStringLiteral("ssid"), device.Ssid);
            insert.SetParam(QStringLiteral("freq"), device.Freq);
            insert.SetParam(QStringLiteral("level"), device.Level);
            insert.Execute();
        }
    }
    transaction.Commit();
    transaction.Start();
    TFbStatement(
        transaction, QStringLiteral("ALTER SEQUENCE GEN_TMP_SEZNAM_ID RESTART WITH %1").arg(table.Count()))
        .Execute();
    transaction.Commit();
    transaction.Start();
}

// One cycle of 300 lines, with every write of the live table going to a
// database file of the embedded engine through the writer thread (db_ms is
// the time the user-interface thread spends on the database, writer_thread_ms
// the writer's time for the cycle); about one line in 30 writes its
// device's 30 observations, and state.range(0) lines are new devices.
void BM_ScanCycleWithDatabase(benchmark::State& state)
{
    QTemporaryDir home;
    qputenv("SKARVO_HOME", home.path().toUtf8());
    const TNastaveni settings = BenchSettings();
    SilentDbUi ui;
    TDbConnection connection(settings, ui);
    if (!connection.ConnectToDatabase(false)) {
        state.SkipWithError("the database could not be created");
        return;
    }
    FillStoredData(connection);
    TMeasurementStore store(connection);
    DbDevicePersistence database(connection, store);
    // As the program writes: the cycle's writes go to the writer's thread.
    TDbOutage outage(connection);
    TLiveWriter writer(connection, store, database, outage);
    TimedPersistence timed(writer);
    ScanDeviceList table(settings);
    FillTable(table);
    StoreEntries(connection, table);
    table.SetPersistence(&timed);

    const int newPerCycle = static_cast<int>(state.range(0));
    int cycle = 0;
    int nextNew = kTableSize;
    timed.Reset();
    qint64 totalNs = 0;
    qint64 backgroundNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const TScanCycle screen = DrivingCycle(table, cycle++, newPerCycle, nextNew);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        table.UpdateScanList(screen);
        totalNs += timer.nsecsElapsed();
        // A cycle comes about every second: the writer is done by the next one.
        state.PauseTiming();
        timer.restart();
        writer.Finish();
        backgroundNs += timer.nsecsElapsed();
        state.ResumeTiming();
    }
    const auto perCycle
        = [&](double value) { return benchmark::Counter(value, benchmark::Counter::kAvgIterations); };
    const auto report = [&](const char* name, const TimedPersistence::TKind& kind) {
        state.counters[std::string(name) + "/cycle"] = perCycle(kind.Calls);
        state.counters[std::string(name) + "_ms"] = perCycle(kind.Nanoseconds / 1e6);
    };
    state.counters["db_ms"] = perCycle(timed.Nanoseconds() / 1e6);
    state.counters["writer_thread_ms"] = perCycle(backgroundNs / 1e6);
    state.counters["table_ms"] = perCycle((totalNs - timed.Nanoseconds()) / 1e6);
    report("improve", timed.Improvements);
    report("flush", timed.Flushes);
    report("new", timed.NewDevices);
    report("commit", timed.Commits);
    report("vendor", timed.VendorLookups);
    connection.DisconnectDatabase();
    qunsetenv("SKARVO_HOME");
}
BENCHMARK(BM_ScanCycleWithDatabase)
    ->Arg(0)
    ->Arg(10)
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_CheckWatchList(benchmark::State& state)
{
    const TNastaveni settings = BenchSettings();
    ScanDeviceList table(settings);
    FillTable(table);
    table.UpdateScanList(Cycle(0));
    WatchDeviceList watch(settings);
    for (int i = 0; i < state.range(0); ++i) {
        TWatchRlanDevice wanted;
        wanted.Mac = Mac(kTableSize + i); // never heard: every check walks the whole table
        watch.AddWatchToList(wanted);
    }
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state)
        watch.CheckWatchList(table, {}, now);
    state.counters["entries"] = table.Count();
}
BENCHMARK(BM_CheckWatchList)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
