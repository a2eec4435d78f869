// A whole day's drive through the program's recording (live table, live
// writer, measurement store): one scan cycle a second for 8 hours (run as fast as the
// code allows), 300 lines a screen, 100,000 distinct devices appearing over
// the drive, GPS and azimuth on every line, then the end-of-run save of the
// whole drive. On the embedded engine and on the private Firebird server of
// the test build ("./do test" starts it; without it that run is skipped);
// and the live table alone (no database), whose figures at the full table
// size come in minutes where the database runs take hours.
//
// SKARVO_DRIVE="cycles,devices" replaces the full drive with a shorter one
// for quick iteration; the thresholds of the reported figures shrink with
// the device count.
#include "BenchDatabase.h"
#include "BenchServerDatabase.h"
#include "DriveScript.h"
#include "TestFirebirdServer.h"
#include "TimedPersistence.h"
#include "database/TDbConnection.h"
#include "database/fb/FbError.h"
#include "database/fb/FbStatement.h"
#include "measurement/ScanDeviceList.h"
#include "recording/TMainDatabase.h"
#include "recording/TRecording.h"
#include "session/TSession.h"
#include "settings/TNastaveni.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <optional>
#include <thread>

namespace {

constexpr int kFullCycles = 28'800;
constexpr int kFullDevices = 100'000;
constexpr qint64 kCyclePeriodNs = 1'000'000'000;

// A line of /proc/self/status in MB ("VmRSS", "VmHWM"); -1 when unreadable.
double StatusMegabytes(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The peak resident size starts again from the present one, so that each
// drive of the program reports its own.
void ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// This thread's processor time: the work itself, whatever else the machine runs.
qint64 ThreadCpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The processor time of the whole program, all its threads.
double ProcessCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double MaxRssMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Per-cycle times of the user-interface thread, kept per table size.
class TCycleTimes
{
public:
    explicit TCycleTimes(int devices)
    {
        for (size_t i = 0; i < kShares.size(); ++i)
            FThresholds[i] = std::max(1, static_cast<int>(static_cast<int64_t>(devices) * kShares[i] / kFullDevices));
    }

    // A window of cycles from the moment the table first holds a threshold's
    // entries: the thread's processor time, the time on the clock (longer
    // on a busy machine), and the share of the clock spent in the database.
    void Add(int entries, double cpuMs, double ms, double databaseMs)
    {
        for (size_t i = 0; i < kShares.size(); ++i)
            if (entries >= FThresholds[i] && FSamples[i].size() < kWindow) {
                FSamples[i].push_back(cpuMs);
                FClock[i].push_back(ms);
                FDatabase[i].push_back(databaseMs);
            }
    }

    void Report(benchmark::State& state)
    {
        for (size_t i = 0; i < kShares.size(); ++i) {
            std::vector<double>& samples = FSamples[i];
            if (samples.empty())
                continue;
            std::sort(samples.begin(), samples.end());
            const std::string name = std::string("ui_") + kLabels[i];
            state.counters[name + "_p50_ms"] = samples[samples.size() / 2];
            state.counters[name + "_p99_ms"] = samples[samples.size() * 99 / 100];
            state.counters[name + "_max_ms"] = samples.back();
            for (auto* series : { &FClock[i], &FDatabase[i] })
                std::sort(series->begin(), series->end());
            state.counters[name + "_clock_p50_ms"] = FClock[i][FClock[i].size() / 2];
            state.counters[name + "_db_p50_ms"] = FDatabase[i][FDatabase[i].size() / 2];
        }
    }

private:
    static constexpr std::array<int, 4> kShares { 1'000, 10'000, 50'000, 100'000 };
    static constexpr std::array<const char*, 4> kLabels { "1k", "10k", "50k", "100k" };
    static constexpr size_t kWindow = 600;
    std::array<int, 4> FThresholds {};
    std::array<std::vector<double>, 4> FSamples;
    std::array<std::vector<double>, 4> FClock;
    std::array<std::vector<double>, 4> FDatabase;
};

// The writer against a cycle a second: each cycle is handed over at its
// second (plus the window's work before the hand-over) and written after the
// one before it, taking as long as it took here. The queue is the cycles
// handed over and not committed at a hand-over, the new one included.
class TWriterClock
{
public:
    void Add(int cycle, qint64 handOverNs, qint64 writeNs)
    {
        const qint64 handedAt = cycle * kCyclePeriodNs + handOverNs;
        while (!FFinishes.empty() && FFinishes.front() <= handedAt)
            FFinishes.pop_front();
        const qint64 start = FFinishes.empty() ? handedAt : std::max(handedAt, FFinishes.back());
        FFinishes.push_back(start + writeNs);
        FQueueMax = std::max(FQueueMax, FFinishes.size());
        FWrites.push_back(static_cast<double>(writeNs) / 1e6);
    }

    void Report(benchmark::State& state)
    {
        if (FWrites.empty())
            return;
        std::sort(FWrites.begin(), FWrites.end());
        state.counters["writer_p50_ms"] = FWrites[FWrites.size() / 2];
        state.counters["writer_p99_ms"] = FWrites[FWrites.size() * 99 / 100];
        state.counters["writer_max_ms"] = FWrites.back();
        state.counters["writer_queue_max"] = static_cast<double>(FQueueMax);
    }

private:
    std::deque<qint64> FFinishes;
    size_t FQueueMax = 0;
    std::vector<double> FWrites;
};

// Nanoseconds until the writer has committed everything handed over.
qint64 WaitForWriter(TMainDatabase& storage, const QElapsedTimer& clock)
{
    while (storage.LiveWritesPending())
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    return clock.nsecsElapsed();
}

// The settings the session read, as the drive wants them.
void AdjustDriveSettings(TNastaveni& settings)
{
    settings.AzimutZKompasu = true;
    settings.ScanListAddToTop = true;
    settings.ScanlistHideDelay = 5;
}

int64_t CountRows(TDbConnection& connection, const QString& sql)
{
    TFbStatement query(connection.ibtrHlavni, sql);
    query.Execute();
    return query.Fetch() ? query.AsInt64(QStringLiteral("n")) : -1;
}

// Gives each new entry a key and stores nothing: the live table's own work
// over the whole drive, at the full table size, in minutes.
class TKeysOnly final : public IDevicePersistence
{
public:
    void SaveNewArrayDeviceToDatabase(TScanRlanDevice& device) override
    {
        device.DbID = ++FLastKey;
        device.DbSaved = true;
    }
    void SaveRlanRecordsToDatabase(const TScanRlanDevice&) override { }
    void ImproveDeviceRow(const TScanRlanDevice&) override { }
    std::vector<int64_t> CommitCycle() override { return {}; }
    QString GetMacVendor(const QString&) override { return QString(); }

private:
    int64_t FLastKey = 0;
};

// One drive of the session's recording, on its connected database through
// the live writer and then the run's save (a save that does not store every
// device once fails the run), or without a database.
void Drive(benchmark::State& state, TSession& session, bool withDatabase)
{
    const int cycles = static_cast<int>(state.range(0));
    const int devices = static_cast<int>(state.range(1));
    TRecording recording(session);
    TMainDatabase& storage = recording.Storage();
    TKeysOnly keysOnly;
    TimedPersistence timed(withDatabase ? storage.LivePersistence() : keysOnly);
    ScanDeviceList& table = recording.LiveTable();
    table.SetPersistence(&timed);
    TDriveScript script(cycles, devices);
    int cycle = 0;
    recording.SetInstrumentSource([&](std::optional<TMonotonicMs>) { return script.Instruments(cycle); });
    if (withDatabase)
        recording.BeginRun(QStringLiteral("drive"));

    ResetPeakMemory();
    TCycleTimes uiTimes(devices);
    TWriterClock writerClock;
    double rssAtLastNew = -1;
    for (; cycle < cycles; ++cycle) {
        const TScanCycle screen = script.Screen(cycle);
        const qint64 databaseBefore = timed.Nanoseconds();
        const qint64 cpuBefore = ThreadCpuNs();
        QElapsedTimer clock;
        clock.start();
        recording.TakeScanCycle(screen);
        const qint64 handOver = clock.nsecsElapsed();
        // The status tick of the same second.
        table.HideOldScanDevices();
        uiTimes.Add(table.Count(), static_cast<double>(ThreadCpuNs() - cpuBefore) / 1e6,
            static_cast<double>(clock.nsecsElapsed()) / 1e6,
            static_cast<double>(timed.Nanoseconds() - databaseBefore) / 1e6);
        if (withDatabase)
            writerClock.Add(cycle, handOver, WaitForWriter(storage, clock) - handOver);
        if (cycle == script.LastNewCycle())
            rssAtLastNew = StatusMegabytes("VmRSS");
    }
    const double rssAtEnd = StatusMegabytes("VmRSS");
    const double peak = StatusMegabytes("VmHWM");
    uiTimes.Report(state);
    state.counters["entries"] = table.Count();
    state.counters["cycles"] = cycles;
    state.counters["lines"] = static_cast<double>(script.LinesWritten());
    state.counters["peak_rss_mb"] = peak;
    state.counters["ru_maxrss_mb"] = MaxRssMegabytes();
    state.counters["rss_last_new_mb"] = rssAtLastNew;
    state.counters["rss_growth_mb"] = rssAtEnd - rssAtLastNew;
    if (!withDatabase)
        return;

    // The end of the run, as the window saves it.
    QElapsedTimer saveClock;
    saveClock.start();
    const double saveCpuBefore = ProcessCpuSeconds();
    const TRunSave saved = recording.StoreRun(QStringLiteral("drive"));
    const double saveSeconds = static_cast<double>(saveClock.nsecsElapsed()) / 1e9;
    // Beside save_s: how much of the save is work and how much waiting.
    const double saveCpuSeconds = ProcessCpuSeconds() - saveCpuBefore;
    recording.EndRun();

    TDbConnection& connection = session.Connection();
    const int64_t stored = CountRows(connection,
        QStringLiteral("SELECT COUNT(*) AS n FROM seznam WHERE mereni_id = %1").arg(saved.MeasurementId));
    const int64_t left = CountRows(connection,
        QStringLiteral("SELECT (SELECT COUNT(*) FROM tmp_seznam) + (SELECT COUNT(*) FROM tmp_zaznamy) AS n "
                       "FROM rdb$database"));
    if (stored != table.Count() || left != 0)
        state.SkipWithError(QStringLiteral("the save stored %1 of %2 devices and left %3 temporary rows")
                                .arg(stored)
                                .arg(table.Count())
                                .arg(left)
                                .toStdString()
                                .c_str());

    writerClock.Report(state);
    state.counters["save_s"] = saveSeconds;
    state.counters["save_cpu_s"] = saveCpuSeconds;
    state.counters["saved_devices"] = static_cast<double>(saved.NewDevices);
}

// The drive's program folder, with its database, lies in the build folder,
// which has the room for it; it goes when the drive ends.
class TDriveHome
{
public:
    TDriveHome()
        : FFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/long-drive-XXXXXX"))
    {
        qputenv("SKARVO_HOME", FFolder.path().toLocal8Bit());
    }
    ~TDriveHome() { qunsetenv("SKARVO_HOME"); }
    TDriveHome(const TDriveHome&) = delete;
    TDriveHome& operator=(const TDriveHome&) = delete;

private:
    QTemporaryDir FFolder;
};

void BM_LongDriveTable(benchmark::State& state)
{
    for (auto _ : state) {
        const TDriveHome home;
        TSilentUi ui;
        TSession session(ui);
        AdjustDriveSettings(session.Settings());
        Drive(state, session, false);
    }
}

void BM_LongDriveEmbedded(benchmark::State& state)
{
    for (auto _ : state) {
        const TDriveHome home;
        TSilentUi ui;
        TSession session(ui);
        AdjustDriveSettings(session.Settings());
        if (!session.Connect()) {
            state.SkipWithError("the database could not be created");
            break;
        }
        Drive(state, session, true);
        session.Connection().DisconnectDatabase();
    }
}

void BM_LongDriveServer(benchmark::State& state)
{
    for (auto _ : state) {
        const TDriveHome home;
        TSilentUi ui;
        TSession session(ui);
        TNastaveni& settings = session.Settings();
        AdjustDriveSettings(settings);
        // The helper's connection makes the database; the session records into it alone.
        const QString skipped = WithServerDatabase(settings,
            QStringLiteral("skarvo-drive-%1.fdb").arg(QCoreApplication::applicationPid()),
            [&](TDbConnection& maker) {
                maker.DisconnectDatabase();
                if (session.Connect())
                    Drive(state, session, true);
                else
                    state.SkipWithError(session.LastError().toStdString().c_str());
                session.Connection().DisconnectDatabase();
            });
        if (!skipped.isEmpty()) {
            state.SkipWithError(skipped.toStdString().c_str());
            break;
        }
    }
}

// The full drive, or the one SKARVO_DRIVE names.
void RegisterDrives()
{
    int64_t cycles = kFullCycles;
    int64_t devices = kFullDevices;
    const QStringList shorter = qEnvironmentVariable("SKARVO_DRIVE").split(QLatin1Char(','));
    if (shorter.size() == 2 && shorter[0].toInt() > 0 && shorter[1].toInt() > 0) {
        cycles = shorter[0].toInt();
        devices = shorter[1].toInt();
    }
    for (auto* drive : { benchmark::RegisterBenchmark("BM_LongDriveTable", BM_LongDriveTable),
             benchmark::RegisterBenchmark("BM_LongDriveEmbedded", BM_LongDriveEmbedded),
             benchmark::RegisterBenchmark("BM_LongDriveServer", BM_LongDriveServer) })
        drive->Args({ cycles, devices })->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RegisterDrives();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
