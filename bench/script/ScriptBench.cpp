// The default scan script on a 300-device screen, next to the built-in
// parser on the same screen. Goal for the script: under 20 ms per screen.
#include "scanner/ScanOutputParsers.h"
#include "core/TextLines.h"
#include "profiles/ScriptFiles.h"
#include "scanner/script/TDataParser.h"

#include <benchmark/benchmark.h>

namespace {

// Builds a fixed-width scan table: a flags legend, a header, one row per device and the pause
// footer. The paddings line the values up under the header columns. For i = 299 the MAC is
// 00:0C:42:00:01:2B. Every fifth device gets signal -7, and the others get -40 - i % 50. Every
// seventh device gets SNR 0.
QStringList ScanScreen(int devices)
{
    QStringList lines{
        "Flags: A - active, P - privacy, R - routeros-network, N - nstreme, T - tdma, W - wds, B - bridge",
        "         ADDRESS           SSID                             BAND       FREQ SIG NF   SNR RADIO-NAME          "
        "ROUTEROS-VERSION"};
    for (int i = 0; i < devices; ++i) {
        const QString mac = QStringLiteral("00:0C:42:%1:%2:%3")
                                .arg(i / 65536 % 256, 2, 16, QChar('0'))
                                .arg(i / 256 % 256, 2, 16, QChar('0'))
                                .arg(i % 256, 2, 16, QChar('0'))
                                .toUpper();
        const QString ssid = QStringLiteral("network-%1").arg(i).leftJustified(33);
        const QString signal = QString::number(i % 5 == 0 ? -7 : -40 - i % 50).rightJustified(3);
        const QString snr = QString::number(i % 7 == 0 ? 0 : 60 - i % 50).rightJustified(3);
        lines.append(QStringLiteral("A  R     %1 %2%3%4 %5 -105 %6 %7%8")
                         .arg(mac, ssid, QStringLiteral("5ghz-a/n").leftJustified(11),
                              QString::number(5180 + 20 * (i % 30)), signal, snr,
                              QStringLiteral("radio-%1").arg(i).leftJustified(20), QStringLiteral("6.48.6")));
    }
    lines.append("-- [Q quit|D dump|C-z pause]");
    return lines;
}

void DefaultScanScript(benchmark::State& state)
{
    const QString screen = JoinTextLines(ScanScreen(300));
    TDataParser parser;
    parser.SetScript(ReadScriptsFile(SKARVO_SOURCE_DIR "/data/", kScanScriptFile));
    // A single run before timing checks that the script yields exactly 300 lines. Otherwise the
    // times would measure a script that does not do the job.
    QString check = screen;
    if (!parser.ParseMikrotikData(check, QString()) || SplitTextLines(check).size() != 300) {
        state.SkipWithError("the default scan script did not cut 300 devices");
        return;
    }
    for (auto _ : state) {
        // The screen is copied in each iteration because ParseMikrotikData rewrites its first
        // argument in place.
        QString data = screen;
        // The empty second argument leaves the parser with the script that was set once through
        // SetScript.
        if (!parser.ParseMikrotikData(data, QString())) {
            state.SkipWithError(parser.LastError().toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(data);
    }
    state.counters["devices"] = 300;
}
BENCHMARK(DefaultScanScript)->Unit(benchmark::kMillisecond);

void BuiltInScanParser(benchmark::State& state)
{
    // The built-in parser gets the same lines directly, without joining, and takes its begins from
    // a fresh interface record in each iteration.
    const QStringList screen = ScanScreen(300);
    for (auto _ : state) {
        TMikrotikIntefaceInforation interface;
        QStringList prepared;
        ParseScanOutput(screen, interface.ScanBegins, prepared);
        benchmark::DoNotOptimize(prepared);
    }
}
BENCHMARK(BuiltInScanParser)->Unit(benchmark::kMillisecond);

void CompileDefaultScanScript(benchmark::State& state)
{
    const QString script = ReadScriptsFile(SKARVO_SOURCE_DIR "/data/", kScanScriptFile);
    for (auto _ : state) {
        // A new parser is given the script text with empty data in each iteration. This is the
        // cost that DefaultScanScript avoids by calling SetScript once.
        TDataParser parser;
        QString data;
        parser.ParseMikrotikData(data, script);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(CompileDefaultScanScript)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
