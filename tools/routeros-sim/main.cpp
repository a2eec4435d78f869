// routeros-sim: a RouterOS console over Telnet on 127.0.0.1 for tests and demos,
// or on standard input and output as the command an SSH server runs.
#include "RouterOsSimulator.h"
#include "SimSession.h"
#include "StopSignals.h"

#include <QString>
#include <cstdio>
#include <exception>

namespace {

void PrintUsage()
{
    std::printf("usage: routeros-sim [--port N | --stdio [--login NAME]] [--scenario FILE] [--instruments FILE]\n"
                "  --port N            listen on 127.0.0.1:N (0 picks a free port; default 2323)\n"
                "  --stdio             one console on standard input and output, already logged in\n"
                "                      (an SSH server's forced command); ends when the input does\n"
                "  --login NAME        with --stdio: the log-in name with its console options\n"
                "                      (default: $USER, the account the SSH server logged in)\n"
                "  --scenario FILE     scenario to play (default %s)\n"
                "  --instruments FILE  instrument-sim's --state-file, for placed transmitters\n",
                ROUTEROS_SIM_DEFAULT_SCENARIO);
}

// Serves a single console on descriptors 0 and 1 under the given log-in, with a recorder that
// lives only for this session; once Run() returns, the exit status is always 0.
int ServeStdio(const SimScenario& scenario, const QString& login)
{
    SimRecorder recorder;
    SimSession session(SimSession::TStdio { 0, 1, login }, scenario, recorder);
    session.Run();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int port = 2323;
    QString scenarioPath = QStringLiteral(ROUTEROS_SIM_DEFAULT_SCENARIO);
    QString instruments;
    bool stdio = false;
    // The default log-in comes from the USER environment variable, which under an SSH server's
    // forced command names the account that logged in; a later --login replaces it.
    QString login = qEnvironmentVariable("USER");
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // An option that needs a value but comes last fails this test and falls through to the
        // else branch, so a trailing "--port" prints the usage and exits with 2.
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        // A port that is not a number clears ok, e.g. "--port abc" gives the usage and exit code
        // 2.
        if (argument == "--port" && hasValue)
            port = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
        else if (argument == "--scenario" && hasValue)
            scenarioPath = QString::fromLocal8Bit(argv[++i]);
        else if (argument == "--instruments" && hasValue)
            instruments = QString::fromLocal8Bit(argv[++i]);
        else if (argument == "--stdio")
            stdio = true;
        else if (argument == "--login" && hasValue)
            login = QString::fromLocal8Bit(argv[++i]);
        else
            ok = false;
        // This is checked after each argument, so parsing stops at the first bad one. --help is
        // handled as an unknown option, and it is the only one whose usage text exits with 0.
        if (!ok || port < 0 || port > 65535) {
            PrintUsage();
            return argument == "--help" ? 0 : 2;
        }
    }

    // Block the stop signals before any thread starts, then wait for one.
    const sigset_t stopSignals = stdio ? sigset_t {} : BlockStopSignals();

    try {
        SimScenario scenario = SimScenario::LoadFile(scenarioPath);
        // The scenario file's own Instruments path is replaced only when --instruments was given.
        if (!instruments.isEmpty())
            scenario.Instruments = instruments;
        if (stdio)
            return ServeStdio(scenario, login);
        RouterOsSimulator simulator(scenario);
        // Start returns the port actually bound, which differs from the request when --port 0
        // asked for a free one.
        const uint16_t listening = simulator.Start(static_cast<uint16_t>(port));
        std::printf("routeros-sim: listening on 127.0.0.1:%u, scenario %s\n", listening,
                    scenarioPath.toLocal8Bit().constData());
        // The line is flushed before the main thread blocks, so a parent reading stdout through a
        // pipe sees the port at once.
        std::fflush(stdout);
        // Blocks until SIGINT or SIGTERM arrives; the simulator is then stopped and main returns
        // 0.
        WaitForStopSignal(stopSignals);
        simulator.Stop();
    } catch (const std::exception& error) {
        // A scenario that cannot be loaded or a port that cannot be listened on both end here with
        // exit code 1.
        std::fprintf(stderr, "routeros-sim: %s\n", error.what());
        return 1;
    }
    return 0;
}
