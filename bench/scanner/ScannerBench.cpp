// One cycle of the radio's display with 300 devices: terminal codes stripped,
// the screen split into lines, the lines cut into prepared device lines.
#include "SimScreens.h"
#include "core/Cp1250.h"
#include "scanner/ScanOutputParsers.h"
#include "scanner/TerminalCodes.h"
#include "core/TextLines.h"

#include <benchmark/benchmark.h>
#include <deque>

namespace {

constexpr int kDevices = 300;

// The devices live in a static deque, because push_back on a deque never moves existing elements,
// so each row's Device pointer stays valid.
const std::vector<SimRow>& Rows()
{
    static const auto rows = [] {
        static std::deque<SimDevice> devices;
        std::vector<SimRow> made;
        for (int i = 0; i < kDevices; ++i) {
            SimDevice device;
            // For i = 0 the device is not an access point, has a frequency of 2412 (even i), flags
            // P and signal -50, and its row's last value is -50 + 105 = 55. For i = 1 the device
            // is an access point at 5200 with flags PR and signal -51.
            device.AccessPoint = i % 3 != 0;
            device.Mac = QStringLiteral("00:0C:42:%1:%2:%3")
                             .arg(i / 256, 2, 16, QChar('0'))
                             .arg(i % 256, 2, 16, QChar('0'))
                             .arg(i % 7, 2, 16, QChar('0'))
                             .toUpper();
            device.Ssid = QStringLiteral("network %1").arg(i);
            device.RadioName = QStringLiteral("radio-%1").arg(i);
            device.Freq = i % 2 ? 5180 + 20 * (i % 20) : 2412 + 5 * (i % 13);
            device.Flags = i % 4 ? QStringLiteral("PR") : QStringLiteral("P");
            device.Signal = { -50 - i % 55 };
            devices.push_back(device);
            made.push_back({ &devices.back(), i % 5 != 0, device.Signal[0], device.Signal[0] + 105 });
        }
        return made;
    }();
    return rows;
}

QString Screen(SimView view)
{
    SimTerminal terminal;
    terminal.Width = 300;
    terminal.Height = 400;
    std::vector<SimRow> rows = Rows();
    // The scan view drops the 100 devices with i % 3 == 0, leaving 200. The loop then refills the
    // list to 300 by copying rows[size % 100]: at size 200 it copies rows[0], and so on up to
    // rows[99].
    if (view == SimView::Scan)
        std::erase_if(rows, [](const SimRow& row) { return !row.Device->AccessPoint; });
    while (rows.size() < static_cast<size_t>(kDevices))
        rows.push_back(rows[rows.size() % 100]);
    const QByteArray bytes = SimScreens::Draw(SimScreens::Head(view, SimLayout::Channel),
                                              SimScreens::Rows(view, SimLayout::Channel, rows),
                                              SimScreens::Footer(view), terminal, false);
    // The screen is drawn as CP1250 bytes and decoded back, as received text would be.
    return FromCp1250(bytes);
}

void BM_StripTerminalCodes(benchmark::State& state)
{
    const QString raw = Screen(SimView::Scan);
    for (auto _ : state)
        benchmark::DoNotOptimize(StripTerminalCodes(raw));
    state.SetLabel("300-device scan screen");
}

// Stripping and splitting happen once, outside the loop, so only the parser is timed. Fresh begins
// and output are made in each iteration, so no state carries over between runs.
void Parse(benchmark::State& state, SimView view, decltype(&ParseScanOutput) parse)
{
    const QStringList lines = SplitTextLines(StripTerminalCodes(Screen(view)));
    for (auto _ : state) {
        TSectionBegins begins;
        begins.fill(-1);
        QStringList prepared;
        parse(lines, begins, prepared);
        benchmark::DoNotOptimize(prepared);
        if (prepared.size() != kDevices)
            state.SkipWithError("wrong number of devices");
    }
}

void BM_ParseScanOutput(benchmark::State& state)
{
    Parse(state, SimView::Scan, &ParseScanOutput);
}

void BM_ParseSnooperOutput(benchmark::State& state)
{
    Parse(state, SimView::Stations, &ParseSnooperOutput);
}

// Unlike Parse, this times stripping, splitting and parsing together on the raw screen.
void BM_WholeScanCycle(benchmark::State& state)
{
    const QString raw = Screen(SimView::Scan);
    for (auto _ : state) {
        TSectionBegins begins;
        begins.fill(-1);
        QStringList prepared;
        ParseScanOutput(SplitTextLines(StripTerminalCodes(raw)), begins, prepared);
        benchmark::DoNotOptimize(prepared);
    }
}

} // namespace

BENCHMARK(BM_StripTerminalCodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseScanOutput)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseSnooperOutput)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeScanCycle)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
