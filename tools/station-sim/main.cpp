// skarvo-station-sim: one recording station without a window, for runs of
// many stations against one server database (tests and benchmarks). The
// program folder is SKARVO_HOME; the server's SYSDBA password comes from
// SKARVO_STATION_PASSWORD, never from the command line.
#include "TStation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace {

// The parent treats any nonzero code as failure. Code 3 means the run ended but Run() reported
// that the report could not be written.
enum TExitCode { ecDone = 0, ecUsage = 2, ecNoReport = 3 };

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("skarvo-station-sim"));
    // process() exits the program on its own for --help and for unknown options.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("One Skarvo station recording a synthetic drive into a server database."));
    parser.addHelpOption();
    // The numeric defaults match the defaults of TDrive. The server, database and file options
    // have no default, so they are empty when not given.
    const QCommandLineOption station(QStringLiteral("station"), QStringLiteral("Number of this station."), QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption cycles(QStringLiteral("cycles"), QStringLiteral("Scan cycles to record."), QStringLiteral("n"), QStringLiteral("120"));
    const QCommandLineOption interval(QStringLiteral("interval-ms"), QStringLiteral("Pace of the cycles; 0: as fast as possible."), QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption lines(QStringLiteral("lines"), QStringLiteral("Devices per cycle."), QStringLiteral("n"), QStringLiteral("300"));
    const QCommandLineOption phase(QStringLiteral("phase-ms"), QStringLiteral("Wait before the first cycle."), QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption shared(QStringLiteral("shared"), QStringLiteral("MACs every station hears."), QStringLiteral("n"), QStringLiteral("50"));
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("Firebird server, host/port."), QStringLiteral("address"));
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("Database path on the server."), QStringLiteral("path"));
    const QCommandLineOption ready(QStringLiteral("ready-file"), QStringLiteral("Made when the cycles are done."), QStringLiteral("path"));
    const QCommandLineOption saveWhen(QStringLiteral("save-when"), QStringLiteral("The run is saved once this file exists."), QStringLiteral("path"));
    const QCommandLineOption report(QStringLiteral("report"), QStringLiteral("Where the station's report goes."), QStringLiteral("path"));
    parser.addOptions({ station, cycles, interval, phase, lines, shared, server, database, ready, saveWhen, report });
    parser.process(app);

    TStation::TOptions options;
    bool valid = true;
    // Each call folds its result into valid while still returning the value. For example,
    // "--cycles -5" parses but fails the check for zero or more, and "abc" fails toInt and yields
    // 0.
    const auto number = [&](const QCommandLineOption& option) {
        bool ok = false;
        const int value = parser.value(option).toInt(&ok);
        valid = valid && ok && value >= 0;
        return value;
    };
    options.Station = number(station);
    options.Drive.Cycles = number(cycles);
    options.Drive.IntervalMs = number(interval);
    options.Drive.PhaseMs = number(phase);
    options.Drive.LinesPerCycle = number(lines);
    options.Drive.SharedMacs = number(shared);
    options.Server = parser.value(server);
    options.Database = parser.value(database);
    // The password is not checked; an empty variable is passed on as an empty password.
    options.Password = qEnvironmentVariable("SKARVO_STATION_PASSWORD");
    options.ReadyFile = parser.value(ready);
    options.SaveWhen = parser.value(saveWhen);
    options.ReportFile = parser.value(report);
    // These options must not be empty; the password is not among them.
    for (const QString& required : { options.Server, options.Database, options.ReadyFile, options.SaveWhen, options.ReportFile })
        valid = valid && !required.isEmpty();
    if (!valid) {
        std::fputs("skarvo-station-sim: every option needs a value (numbers 0 or more); see --help\n", stderr);
        return ecUsage;
    }
    // A false result from Run() becomes exit code 3.
    return TStation(options).Run() ? ecDone : ecNoReport;
}
