// One scan cycle against a large live table: the table work alone, and the
// watch-list check that follows it.
#include "measurement/ScanDeviceList.h"
#include "measurement/WatchDeviceList.h"
#include "settings/TNastaveni.h"

#include <QCoreApplication>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTableSize = 5000;
constexpr int kCycleLines = 300;

QString Mac(int n)
{
    return QStringLiteral("00:0C:%1:%2:%3:%4")
        .arg((n >> 24) & 0xFF, 2, 16, QChar('0'))
        .arg((n >> 16) & 0xFF, 2, 16, QChar('0'))
        .arg((n >> 8) & 0xFF, 2, 16, QChar('0'))
        .arg(n & 0xFF, 2, 16, QChar('0'))
        .toUpper();
}

QString Line(int device, int level)
{
    const QString attributes = device % 3 == 0 ? QStringLiteral("AB") : QStringLiteral("A");
    return QStringLiteral("[||]||1||%1||%2||net%3||radio%3||%4||%5||-100||30||")
        .arg(attributes, Mac(device))
        .arg(device)
        .arg(5180 + device % 20 * 20)
        .arg(level);
}

// Lines of known devices spread over the table, with changing levels so that
// some of them improve.
QString Cycle(int round)
{
    QStringList lines;
    for (int i = 0; i < kCycleLines; ++i)
        lines.append(Line((i * 16 + round) % kTableSize, -90 + (i + round) % 40));
    return lines.join(QStringLiteral("\r\n"));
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
        table.UpdateScanList(lines.join(QStringLiteral("\r\n")));
    }
}

void BM_ScanCycleTableWork(benchmark::State& state)
{
    const TNastaveni settings = BenchSettings();
    ScanDeviceList table(settings);
    FillTable(table);
    QStringList cycles;
    for (int round = 0; round < 16; ++round)
        cycles.append(Cycle(round));
    int round = 0;
    for (auto _ : state)
        table.UpdateScanList(cycles[round++ % cycles.size()]);
    state.counters["entries"] = table.Count();
    state.counters["lines/cycle"] = kCycleLines;
}
BENCHMARK(BM_ScanCycleTableWork)->Unit(benchmark::kMillisecond);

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
