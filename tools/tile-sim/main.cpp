// tile-sim: an HTTP tile server on 127.0.0.1 for tests and demos.
#include "StopSignals.h"
#include "TTileSimulator.h"

#include <QString>
#include <cstdio>
#include <exception>

namespace {

void PrintUsage()
{
    std::printf("usage: tile-sim [--port N] [--proxy-login USER:PASSWORD]\n"
                "  --port N                    listen on 127.0.0.1:N (0 picks a free port; default 8088)\n"
                "  --proxy-login USER:PASSWORD act as a proxy that wants this login (407 without it)\n");
}

} // namespace

int main(int argc, char** argv)
{
    int port = 8088;
    QString proxyLogin;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // A flag given as the last argument has no value, so it falls through to the else branch
        // and is rejected like an unknown argument.
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        if (argument == "--port" && hasValue)
            port = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
        else if (argument == "--proxy-login" && hasValue)
            proxyLogin = QString::fromLocal8Bit(argv[++i]);
        else
            ok = false;
        // Validation runs after every argument, so parsing stops at the first bad one; for example
        // "--port 70000" parses but fails the range check, and "--proxy-login bob" fails for
        // lacking a colon.
        if (!ok || port < 0 || port > 65535 || (!proxyLogin.isEmpty() && !proxyLogin.contains(':'))) {
            PrintUsage();
            // "--help" is not a recognised flag, so it always lands here and exits 0 rather than
            // the usage-error code 2.
            return argument == "--help" ? 0 : 2;
        }
    }

    const sigset_t stopSignals = BlockStopSignals();

    try {
        TTileSimulator simulator;
        if (!proxyLogin.isEmpty())
            simulator.SetProxyLogin(proxyLogin.section(':', 0, 0), proxyLogin.section(':', 1));
        // The earlier range check keeps port within 0..65535, so this cast does not truncate.
        simulator.Start(static_cast<uint16_t>(port));
        std::printf("tile-sim: serving %s\n", simulator.UrlTemplate().toLocal8Bit().constData());
        // Flushing lets a process reading through a pipe see the URL before main blocks waiting
        // for a stop signal.
        std::fflush(stdout);
        WaitForStopSignal(stopSignals);
        simulator.Stop();
    } catch (const std::exception& error) {
        // Any std::exception from construction, Start or Stop ends the program with exit code 1.
        std::fprintf(stderr, "tile-sim: %s\n", error.what());
        return 1;
    }
    return 0;
}
