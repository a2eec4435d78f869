// The link's own cost per scan cycle: one redraw of a 300-device scan display
// received until its terminator, from the RouterOS simulator in a process of
// its own, over Telnet and over SSH (a real sshd running the simulator). The
// figure is the CPU time of the receiving thread; the wall time follows the
// simulator's redraw period.
#include "SshPeer.h"
#include "scanner/TSshClient.h"
#include "scanner/TTelnetClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A screen is accepted only if it is at least kDevices * 40 = 12000 characters long.
constexpr int kDevices = 300;
const QString kPassword = QStringLiteral("admin");

class LinkPeers
{
public:
    // The scenario has the login, the interface and the refresh, then one ap line per device. For
    // i = 300 the MAC is 00:0C:42:01:2c:01, the frequency is 5180 + 20 * 0 = 5180, and the signal
    // is -50 - 300 % 45 = -80.
    LinkPeers()
    {
        QString scenario = QStringLiteral("login admin\npassword admin\ninterface wlan1\nrefresh 5\n");
        for (int i = 0; i < kDevices; ++i)
            scenario += QStringLiteral("ap 00:0C:42:%1:%2:01 ssid=\"network %3\" name=radio-%3 freq=%4 flags=PR "
                                       "signal=%5 nf=-105\n")
                            .arg(i / 256, 2, 16, QChar('0'))
                            .arg(i % 256, 2, 16, QChar('0'))
                            .arg(i)
                            .arg(5180 + 20 * (i % 20))
                            .arg(-50 - i % 45);
        const QString scenarioPath = FFolder.filePath("scenario.txt");
        QFile file(scenarioPath);
        if (file.open(QIODevice::WriteOnly))
            file.write(scenario.toUtf8());
        file.close();

        // Port 0 lets the simulator choose its own port, which is read from its first output line.
        // If no line comes within 5 s, FTelnetPort stays empty.
        FTelnetPeer.start(ROUTEROS_SIM_PROGRAM, { "--port", "0", "--scenario", scenarioPath });
        // "routeros-sim: listening on 127.0.0.1:PORT, scenario …"
        if (FTelnetPeer.waitForReadyRead(5000))
            FTelnetPort = QRegularExpression("127\\.0\\.0\\.1:(\\d+)")
                              .match(QString::fromLatin1(FTelnetPeer.readLine()))
                              .captured(1);
        FSshPeer = std::make_unique<SshPeer>(FFolder.filePath("sshd"));
        // Start returns a problem text that BM_LinkCycleSsh treats as fatal when it is not empty.
        FSshProblem = FSshPeer->Start(
            { "admin+tc300w300h", kPassword, QStringLiteral(ROUTEROS_SIM_PROGRAM " --stdio --scenario ") + scenarioPath });
    }
    // Only the Telnet process is stopped here; the SSH peer is released afterwards by its
    // unique_ptr.
    ~LinkPeers()
    {
        FTelnetPeer.terminate();
        FTelnetPeer.waitForFinished(3000);
    }

    QTemporaryDir FFolder;
    QProcess FTelnetPeer;
    QString FTelnetPort;
    std::unique_ptr<SshPeer> FSshPeer;
    QString FSshProblem;
};

// The function-local static starts both peers once, on the first benchmark that asks for them, and
// shares them between the two benchmarks until program exit.
LinkPeers& Peers()
{
    static LinkPeers peers;
    return peers;
}

// Both link kinds run the same cycle: connect, wait for the prompt, and start the scan.
void ReceiveCycles(benchmark::State& state, TConsoleLink& link, const QString& port)
{
    link.SetTarget("127.0.0.1", port);
    if (!link.Open("admin+tc300w300h", kPassword) || !link.WaitFor("> ")) {
        state.SkipWithError(("no console: " + link.LastErrorDesc()).toStdString().c_str());
        return;
    }
    link.Send("/interface wireless scan wlan1\r\n");
    // The first screen after the command is read outside the timed loop, so each iteration waits
    // for exactly one further redraw up to its terminator.
    link.RecvTerminated("pause]");
    for (auto _ : state) {
        const QString screen = link.RecvTerminated("pause]");
        // A screen shorter than 12000 characters cannot hold all 300 device lines, so the run is
        // marked as skipped rather than reported with a wrong time.
        if (screen.size() < kDevices * 40) {
            state.SkipWithError("short screen");
            break;
        }
        benchmark::DoNotOptimize(screen);
    }
    link.Close();
}

void BM_LinkCycleTelnet(benchmark::State& state)
{
    TTelnetClient link;
    ReceiveCycles(state, link, Peers().FTelnetPort);
    state.SetLabel("300-device scan screen over Telnet");
}

void BM_LinkCycleSsh(benchmark::State& state)
{
    // When the SSH peer did not start, the benchmark reports why instead of trying to connect.
    if (!Peers().FSshProblem.isEmpty()) {
        state.SkipWithError(Peers().FSshProblem.toStdString().c_str());
        return;
    }
    TSshClient link;
    link.SetKnownHostsFile(Peers().FFolder.filePath("known_hosts"));
    // Both questions are answered without a user: the first always with true, the second with no
    // value.
    link.SetQuestions([](const QString&, const QString&) { return true; },
                      [](const QString&, bool) { return std::optional<QString>(); });
    ReceiveCycles(state, link, QString::number(Peers().FSshPeer->Port()));
    state.SetLabel("300-device scan screen over SSH");
}

} // namespace

BENCHMARK(BM_LinkCycleTelnet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinkCycleSsh)->Unit(benchmark::kMicrosecond);
