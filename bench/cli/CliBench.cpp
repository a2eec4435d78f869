// skarvo-cli started as a process, start-up included, on the seeded
// database of 1,000,000 SEZNAM rows and 2,000 measurements: a search by
// SSID and the list of measurements.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A program folder holding a copy of the cached seeded database; the cache
// is made by bench_export's search benchmark when it is missing.
class TBenchHome
{
public:
    TBenchHome()
    {
        const QString cache = QStringLiteral(SEARCH_BENCH_CACHE);
        if (!QFile::exists(cache))
            QProcess::execute(
                QStringLiteral(BENCH_EXPORT), { QStringLiteral("--benchmark_filter=^BM_Search/ssid/") });
        QDir(FHome.path()).mkpath(QStringLiteral("db"));
        FReady = QFile::copy(cache, FHome.filePath(QStringLiteral("db/skarvo.fdb")));
    }
    QString Path() const { return FHome.path(); }
    // False: no seeded database (skarvo-cli would make an empty one).
    bool Ready() const { return FReady; }

private:
    QTemporaryDir FHome;
    bool FReady = false;
};

TBenchHome& Home()
{
    static auto* home = new TBenchHome;
    return *home;
}

void RunCli(benchmark::State& state, const QStringList& arguments)
{
    if (!Home().Ready()) {
        state.SkipWithError("no seeded database (bench_export makes it)");
        return;
    }
    const QStringList all = QStringList { QStringLiteral("--home"), Home().Path() } + arguments;
    for (auto _ : state) {
        QProcess cli;
        cli.start(QStringLiteral(SKARVO_CLI), all);
        cli.waitForFinished(-1);
        const QByteArray out = cli.readAllStandardOutput();
        if (cli.exitCode() != 0) {
            state.SkipWithError(cli.readAllStandardError().constData());
            return;
        }
        state.counters["lines"] = out.count('\n');
    }
}

void BM_CliSearchSsid(benchmark::State& state)
{
    RunCli(state, { QStringLiteral("search"), QStringLiteral("--ssid"), QStringLiteral("net-123") });
}

void BM_CliMeasurements(benchmark::State& state)
{
    RunCli(state, { QStringLiteral("measurements") });
}

} // namespace

BENCHMARK(BM_CliSearchSsid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CliMeasurements)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
