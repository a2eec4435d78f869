/*
 * Starts one station process per planned station against a single server database, waits until
 * each has written its ready file or ended, then creates one shared save file so that every
 * station saves its run at the same moment, and gathers the stations' reports. The constructor
 * points the program's settings at the server, CreateDatabase opens the parent's own connection,
 * Check compares what the database holds with the reports of the last Run, and DropDatabase
 * disconnects and removes the database. These are meant to be called in that order: Check and
 * DropDatabase need the connection that CreateDatabase opened.
 */
#include "TStationFleet.h"

#include "database/DbWork.h"
#include "database/fb/FbAttachment.h"
#include "database/fb/FbError.h"
#include "database/fb/FbStatement.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <memory>

namespace {

// Enough for the slowest station of a loaded machine to save its run.
constexpr int kStationPatienceMs = 30 * 60 * 1000;

// Each station gets a subfolder "station-N" of the temporary folder; it is the station's
// SKARVO_HOME and also holds its "ready" and "report.txt" files.
QString StationFolder(const QTemporaryDir& folder, int station)
{
    return folder.filePath(QStringLiteral("station-%1").arg(station));
}

// A station's own moment within the interval, the same every run.
int PhaseMs(const TFleetPlan& plan, int station)
{
    // No phase is used when own phases are off or the interval is 0 or less, since bounded() needs
    // a positive bound.
    if (!plan.OwnPhases || plan.Drive.IntervalMs <= 0)
        return 0;
    // The generator is seeded with station + 1, so a given station number gets the same phase in
    // every run; the result lies in [0, IntervalMs), for example 0 to 999 for an interval of 1000
    // ms.
    return static_cast<int>(
        QRandomGenerator(static_cast<quint32>(station + 1)).bounded(plan.Drive.IntervalMs));
}

// The query must name its count column "n"; a query that returns no row counts as 0.
int64_t Count(TFbTransaction& transaction, const QString& sql)
{
    TFbStatement count(transaction, sql);
    count.Execute();
    return count.Fetch() ? count.AsInt64(QStringLiteral("n")) : 0;
}

} // namespace

TStationFleet::TStationFleet(const QString& program, const QString& server, const QString& database, const QString& password)
    : FProgram(program)
{
    // The stored settings are loaded first and then overridden with the server connection; these
    // overrides have to be in place before CreateDatabase connects.
    FSettings.Load();
    FSettings.DbConnectionKind = dckServer;
    FSettings.DbServerAddress = server;
    FSettings.DbServerDatabase = database;
    FSettings.DbPassword = password;
}

TStationFleet::~TStationFleet()
{
    // The temporary folder holding the station folders is removed later, when FFolder is
    // destroyed.
    FConnection.DisconnectDatabase();
}

bool TStationFleet::CreateDatabase()
{
    // On failure the connection's own error text is kept, with a prefix, in FLastError.
    if (FConnection.ConnectToDatabase(true))
        return true;
    FLastError = QStringLiteral("the database could not be created: ") + FConnection.LastError();
    return false;
}

bool TStationFleet::ServerUnreachable() const
{
    // This is true only when a last failure exists and it is a network error; after a successful
    // connect it is false.
    return FConnection.LastFailure() && FConnection.LastFailure()->IsNetworkError();
}

bool TStationFleet::Run(const TFleetPlan& plan)
{
    // This single file is passed to every station as --save-when, and its creation below releases
    // all of their saves at once.
    const QString saveNow = FFolder.filePath(QStringLiteral("save"));
    std::vector<std::unique_ptr<QProcess>> stations;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The password reaches the stations through the environment rather than their arguments. The
    // one environment object is reused, with SKARVO_HOME overwritten for each station before it is
    // handed to that process.
    environment.insert(QStringLiteral("SKARVO_STATION_PASSWORD"), FSettings.DbPassword);
    for (int station = 0; station < plan.Stations; ++station) {
        const QString folder = StationFolder(FFolder, station);
        // The folder must exist before the station starts, because the station uses it as its
        // program folder.
        QDir().mkpath(folder);
        environment.insert(QStringLiteral("SKARVO_HOME"), folder);
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        // The stations' output appears in the parent's own console.
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        // These arguments mirror the options that main.cpp parses. start() does not block, and a
        // station that fails to start only shows up later as not running or as a bad exit.
        process->start(FProgram,
            { QStringLiteral("--station"), QString::number(station), QStringLiteral("--cycles"),
                QString::number(plan.Drive.Cycles), QStringLiteral("--interval-ms"),
                QString::number(plan.Drive.IntervalMs), QStringLiteral("--phase-ms"),
                QString::number(PhaseMs(plan, station)), QStringLiteral("--lines"),
                QString::number(plan.Drive.LinesPerCycle), QStringLiteral("--shared"),
                QString::number(plan.Drive.SharedMacs), QStringLiteral("--server"), FSettings.DbServerAddress,
                QStringLiteral("--database"), FSettings.DbServerDatabase, QStringLiteral("--ready-file"),
                folder + QStringLiteral("/ready"), QStringLiteral("--save-when"), saveNow,
                QStringLiteral("--report"), folder + QStringLiteral("/report.txt") });
        stations.push_back(std::move(process));
    }
    // All stations save at the same moment: once the last one is ready.
    for (int station = 0; station < plan.Stations; ++station)
        while (!QFile::exists(StationFolder(FFolder, station) + QStringLiteral("/ready")))
            if (stations[station]->waitForFinished(20) || stations[station]->state() == QProcess::NotRunning)
                break;
    // At this point every station has either reported ready or stopped running, so creating the
    // empty save file lets all waiting stations save together.
    QFile save(saveNow);
    save.open(QIODevice::WriteOnly);
    save.close();
    // Both are reset so that a second Run does not mix in results from the previous one.
    FReports.clear();
    FLastError.clear();
    for (int station = 0; station < plan.Stations; ++station) {
        QProcess& process = *stations[station];
        // Each wait is measured from when that station's turn begins. A station that is still
        // running after 30 minutes is killed, and it then counts as failed because it did not exit
        // normally.
        if (!process.waitForFinished(kStationPatienceMs)) {
            process.kill();
            process.waitForFinished();
        }
        // The report is read in every case; a missing or malformed file gives no report.
        const std::optional<TStationReport> report
            = TStationReport::Read(StationFolder(FFolder, station) + QStringLiteral("/report.txt"));
        // A station counts only if it exited normally with code 0 and left a readable report. Any
        // other station is described in FLastError and left out, so FReports can hold fewer
        // reports than plan.Stations.
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !report) {
            FLastError += QStringLiteral("station %1 ended with %2 and %3; ")
                              .arg(station)
                              .arg(process.exitCode())
                              .arg(report ? QStringLiteral("a report") : QStringLiteral("no report"));
            continue;
        }
        FReports.push_back(*report);
    }
    return FLastError.isEmpty();
}

QStringList TStationFleet::Check()
{
    // A fresh snapshot: the stations' saves are committed.
    CommitWork(&FConnection.ibtrHlavni, true);
    // Only the reports of stations that succeeded in the last Run are checked.
    return StoredRunDifferences(FConnection.ibtrHlavni, FReports);
}

void TStationFleet::DropDatabase()
{
    // The connection parameters are read while the connection is still open; the drop then goes
    // through a separate attachment of its own.
    const TFbConnectParams params = FConnection.ConnectParams(FConnection.ServerDatabaseText());
    FConnection.DisconnectDatabase();
    try {
        TFbAttachment database;
        database.Attach(params);
        database.Drop();
    } catch (const TFbError&) {
        // Never made.
    }
}

QStringList StoredRunDifferences(TFbTransaction& transaction, const std::vector<TStationReport>& reports)
{
    // Collects one readable line per mismatch; an empty list means the database matches every
    // report.
    QStringList differences;
    // Both temporary tables must be empty once the stations have saved.
    for (const QString& table : { QStringLiteral("tmp_seznam"), QStringLiteral("tmp_zaznamy") })
        if (const int64_t left = Count(transaction, QStringLiteral("SELECT COUNT(*) AS n FROM ") + table); left != 0)
            differences << QStringLiteral("%1 still holds %2 rows").arg(table).arg(left);
    // Both statements are prepared once and reused for every report, with Close between uses.
    TFbStatement measurement(transaction, QStringLiteral("SELECT id FROM mereni WHERE nazev = :nazev"));
    TFbStatement devices(transaction,
        QStringLiteral("SELECT s.mac, (SELECT COUNT(*) FROM zaznamy z WHERE z.mac_id = s.id) AS observations "
                       "FROM seznam s WHERE s.mereni_id = :mereni_id"));
    for (const TStationReport& report : reports) {
        // Any line a station logged as an error counts as a difference in itself.
        for (const QString& error : report.Errors)
            differences << QStringLiteral("%1 logged: %2").arg(report.Measurement, error);
        measurement.SetParam(QStringLiteral("nazev"), report.Measurement);
        measurement.Execute();
        std::vector<int64_t> ids;
        while (measurement.Fetch())
            ids.push_back(measurement.AsInt64(QStringLiteral("id")));
        measurement.Close();
        // The report's measurement name must match exactly one stored measurement. With none or
        // with duplicates, that report's MACs are not compared.
        if (ids.size() != 1) {
            differences << QStringLiteral("%1 is stored %2 times").arg(report.Measurement).arg(ids.size());
            continue;
        }
        // Each MAC maps to one observation count per stored device row, so a MAC stored twice
        // gives a list of two entries.
        QMap<QString, QList<int>> stored;
        devices.SetParam(QStringLiteral("mereni_id"), static_cast<qint64>(ids.front()));
        devices.Execute();
        while (devices.Fetch())
            stored[devices.AsString(QStringLiteral("mac"))] << devices.AsInt(QStringLiteral("observations"));
        devices.Close();
        for (auto heard = report.Observations.cbegin(); heard != report.Observations.cend(); ++heard) {
            // take() removes each MAC that was heard, so whatever remains afterwards was stored
            // but never heard. For example, a MAC heard with 3 observations and stored once with 3
            // adds nothing; one that is not stored at all gives "stored 0 times".
            const QList<int> rows = stored.take(heard.key());
            if (rows.size() != 1)
                differences << QStringLiteral("%1: %2 stored %3 times").arg(report.Measurement, heard.key()).arg(rows.size());
            else if (rows.front() != heard.value())
                differences << QStringLiteral("%1: %2 has %3 observations, %4 heard")
                                   .arg(report.Measurement, heard.key())
                                   .arg(rows.front())
                                   .arg(heard.value());
        }
        // These are the leftovers: device rows under this measurement for MACs the station never
        // reported.
        for (auto extra = stored.cbegin(); extra != stored.cend(); ++extra)
            differences << QStringLiteral("%1: %2 stored %3 times, never heard there")
                               .arg(report.Measurement, extra.key())
                               .arg(extra.value().size());
    }
    return differences;
}
