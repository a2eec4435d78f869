// instrument-sim: a GPS, a compass and an antenna rotator on pseudo-terminals.
// See README.md.
#include "TInstrumentSim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <pthread.h>

namespace {

// Exit code 2 for every failure. std::exit runs no destructors of locals, and Fail is called only
// before the simulator exists or after it has been unwound.
[[noreturn]] void Fail(const QString& message)
{
    std::fprintf(stderr, "instrument-sim: %s\n", qPrintable(message));
    std::exit(2);
}

// Every option read here has a default value, so failing means the given text is not a number.
double NumberOption(const QCommandLineParser& parser, const QString& name)
{
    bool ok = false;
    const double value = parser.value(name).toDouble(&ok);
    if (!ok)
        Fail(QStringLiteral("--%1 needs a number").arg(name));
    return value;
}

// "fixed:90" sets heading 90, "turn:5" turns at 5° per second and "course" follows the GPS course;
// "fixed" or "turn" without a number fails.
TCompassSimOptions CompassOptions(const QString& text)
{
    TCompassSimOptions options;
    const QString mode = text.section(QLatin1Char(':'), 0, 0);
    bool ok = true;
    const double number = text.section(QLatin1Char(':'), 1).toDouble(&ok);
    if (mode == QLatin1String("course")) {
        options.Mode = TCompassMode::FollowCourse;
    } else if (mode == QLatin1String("fixed") && ok) {
        options.Heading = number;
    } else if (mode == QLatin1String("turn") && ok) {
        options.Mode = TCompassMode::Turning;
        options.TurnRate = number;
    } else {
        Fail(QStringLiteral("--compass takes fixed:DEG, turn:DEG_PER_S or course"));
    }
    return options;
}

TInstrumentSimOptions Options(const QCommandLineParser& parser)
{
    TInstrumentSimOptions options;
    options.Gps = !parser.isSet(QStringLiteral("no-gps"));
    options.Compass = !parser.isSet(QStringLiteral("no-compass"));
    options.Rotator = !parser.isSet(QStringLiteral("no-rotator"));
    options.TimeScale = NumberOption(parser, QStringLiteral("time-scale"));
    if (options.TimeScale <= 0)
        Fail(QStringLiteral("--time-scale must be above 0"));
    options.LinkDir = parser.value(QStringLiteral("link-dir"));
    options.StateFile = parser.value(QStringLiteral("state-file"));

    TGpsSimOptions& gps = options.GpsOptions;
    QString error;
    // --route wins over --points; with neither, error stays empty and the route is left as it is.
    if (parser.isSet(QStringLiteral("route")))
        gps.Route = TSimRoute::FromFile(parser.value(QStringLiteral("route")), &error);
    else if (parser.isSet(QStringLiteral("points")))
        gps.Route = TSimRoute::FromPointList(parser.value(QStringLiteral("points")), &error);
    if (!error.isEmpty())
        Fail(error);
    gps.SpeedKmh = NumberOption(parser, QStringLiteral("speed"));
    gps.Valid = !parser.isSet(QStringLiteral("no-fix"));
    // Truncated toward zero: 2.7 becomes 2.
    gps.BadChecksumEvery = static_cast<int>(NumberOption(parser, QStringLiteral("bad-checksum-every")));
    if (parser.isSet(QStringLiteral("start"))) {
        // An unparsable text gives an invalid date and stays invalid after setTimeSpec, so the
        // check below catches it.
        gps.Start = QDateTime::fromString(parser.value(QStringLiteral("start")), Qt::ISODate);
        gps.Start.setTimeSpec(Qt::UTC);
        if (!gps.Start.isValid())
            Fail(QStringLiteral("--start takes yyyy-MM-ddThh:mm:ss"));
    }

    options.CompassOptions = CompassOptions(parser.value(QStringLiteral("compass")));

    TRotatorSimOptions& rotator = options.RotatorOptions;
    rotator.Position = NumberOption(parser, QStringLiteral("rotator-position"));
    rotator.Speed = NumberOption(parser, QStringLiteral("rotator-speed"));
    rotator.Min = NumberOption(parser, QStringLiteral("rotator-min"));
    rotator.Max = NumberOption(parser, QStringLiteral("rotator-max"));
    // Matches the rotator's five-character position format ("090.0").
    if (rotator.Min < 0 || rotator.Max > 999 || rotator.Min > rotator.Max)
        Fail(QStringLiteral("the rotator's end stops must satisfy 0 <= min <= max <= 999"));
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    // Blocked here and in every thread started later; main waits for them.
    sigset_t stopSignals;
    // The signals are blocked before QCoreApplication and the simulator thread exist, so threads
    // made later inherit the mask and only sigwait below receives them.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A GPS ($GPRMC), a compass ($IIHDG) and an antenna rotator (HS/HW/HL/HR/HA) on pseudo-terminals."));
    parser.addHelpOption();
    parser.addOptions({
        { QStringLiteral("no-gps"), QStringLiteral("Do not play the GPS.") },
        { QStringLiteral("no-compass"), QStringLiteral("Do not play the compass.") },
        { QStringLiteral("no-rotator"), QStringLiteral("Do not play the rotator.") },
        { QStringLiteral("link-dir"), QStringLiteral("Make symlinks gps, compass, rotator in <dir>."), QStringLiteral("dir") },
        { QStringLiteral("state-file"),
            QStringLiteral("Keep the last position, heading and rotator position in <file> (for routeros-sim)."),
            QStringLiteral("file") },
        { QStringLiteral("time-scale"), QStringLiteral("Simulated seconds per real second (default 1)."), QStringLiteral("x"), QStringLiteral("1") },
        { QStringLiteral("route"), QStringLiteral("Route: a .gpx file or a file of lat,lon lines."), QStringLiteral("file") },
        { QStringLiteral("points"), QStringLiteral("Route: \"lat,lon;lat,lon;...\"."), QStringLiteral("list") },
        { QStringLiteral("speed"), QStringLiteral("Driving speed in km/h (default 50)."), QStringLiteral("kmh"), QStringLiteral("50") },
        { QStringLiteral("no-fix"), QStringLiteral("Send status V (no fix) without a position.") },
        { QStringLiteral("bad-checksum-every"), QStringLiteral("Spoil the checksum of every n-th $GPRMC (default 0: never)."), QStringLiteral("n"), QStringLiteral("0") },
        { QStringLiteral("start"), QStringLiteral("UTC time of the first fix, yyyy-MM-ddThh:mm:ss (default now)."), QStringLiteral("time") },
        { QStringLiteral("compass"), QStringLiteral("fixed:DEG, turn:DEG_PER_S or course (default fixed:0)."), QStringLiteral("mode"), QStringLiteral("fixed:0") },
        { QStringLiteral("rotator-position"), QStringLiteral("Start position in degrees (default 0)."), QStringLiteral("deg"), QStringLiteral("0") },
        { QStringLiteral("rotator-speed"), QStringLiteral("Turning speed in degrees per second (default 40)."), QStringLiteral("deg"), QStringLiteral("40") },
        { QStringLiteral("rotator-min"), QStringLiteral("Left end stop in degrees (default 0)."), QStringLiteral("deg"), QStringLiteral("0") },
        { QStringLiteral("rotator-max"), QStringLiteral("Right end stop in degrees (default 360)."), QStringLiteral("deg"), QStringLiteral("360") },
        { QStringLiteral("verbose"), QStringLiteral("Print every line sent and received.") },
    });
    // Exits here on --help or an unknown option.
    parser.process(app);

    try {
        // The simulator lives in this block; once sigwait returns, leaving the block stops its
        // thread, closes the terminals and removes the links and the state file.
        TInstrumentSim sim(Options(parser));
        QTextStream out(stdout);
        // One line per played instrument, for example "gps /dev/pts/5 /tmp/sim/gps".
        for (const auto& [name, instrument] : { std::pair { "gps", TSimInstrument::Gps },
                 std::pair { "compass", TSimInstrument::Compass }, std::pair { "rotator", TSimInstrument::Rotator } }) {
            if (sim.PortPath(instrument).isEmpty())
                continue;
            out << name << ' ' << sim.PortPath(instrument);
            if (!sim.LinkPath(instrument).isEmpty())
                out << ' ' << sim.LinkPath(instrument);
            out << Qt::endl;
        }
        // The trace is set after the ports are listed, so that listing comes first; the callback
        // runs on the simulator thread and flushes each line.
        if (parser.isSet(QStringLiteral("verbose")))
            sim.SetTrace([](const QString& line) {
                std::printf("%s\n", qPrintable(line));
                std::fflush(stdout);
            });
        // The signal number is not used; SIGINT and SIGTERM both end the program with code 0.
        int signal = 0;
        sigwait(&stopSignals, &signal);
    } catch (const std::exception& error) {
        Fail(QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
