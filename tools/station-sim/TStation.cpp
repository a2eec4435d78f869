/*
 * Drives one simulated recording station against a database server and writes a report. Run calls
 * Record, adds any exception and each non-empty line of the error log, then writes the report.
 * Record connects and starts a run, then feeds one synthetic scan cycle per interval, timing how
 * long each takes to commit. Afterwards it creates the ready file, waits for the save-when file to
 * appear, and times saving the run. ScanCycle makes the first lines of each cycle share MACs
 * across stations, while the rest are new per station and cycle.
 */
#include "TStation.h"

#include "TQuietDbUi.h"
#include "core/ErrorLog.h"
#include "recording/TMainDatabase.h"
#include "recording/TRecording.h"
#include "session/TSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <exception>

namespace {

// In ScanCycle the non-shared device numbers move on by this much per cycle.
constexpr int kNewDevicesPerCycle = 5;
// A cycle that is not committed by then is reported and no longer waited for.
constexpr qint64 kCommitPatienceMs = 60000;

QString Mac(int value)
{
    // Formats the low 32 bits as four two-digit upper-case hex bytes after a fixed prefix, e.g.
    // 0xF00001 gives 02:5A:00:F0:00:01.
    return QStringLiteral("02:5A:%1:%2:%3:%4")
        .arg((value >> 24) & 0xFF, 2, 16, QChar(u'0'))
        .arg((value >> 16) & 0xFF, 2, 16, QChar(u'0'))
        .arg((value >> 8) & 0xFF, 2, 16, QChar(u'0'))
        .arg(value & 0xFF, 2, 16, QChar(u'0'))
        .toUpper();
}

QString Line(int device, const QString& mac, int level)
{
    // The frequency follows the device number modulo 20 in steps of 20, from 5180 to 5560, e.g.
    // device 23 gives 5180 + 3 * 20 = 5240.
    return QStringLiteral("[||]||1||A||%1||net%2||radio%2||%3||%4||-100||30||")
        .arg(mac)
        .arg(device)
        .arg(5180 + device % 20 * 20)
        .arg(level);
}

// A car on the move: each cycle about 55 m further, so every observation
// is a place of its own when the run is saved; the antenna turns. The
// stations drive the same road a few metres apart.
TInstrumentSnapshot Instruments(int station, int cycle)
{
    TInstrumentSnapshot snapshot;
    snapshot.Gps.Valid = true;
    snapshot.Gps.LatCoord = 49.0 + station * 0.0001 + cycle * 0.0005;
    snapshot.Gps.LongCoord = 16.0;
    snapshot.Gps.LatChar = u'N';
    snapshot.Gps.LongChar = u'E';
    snapshot.Gps.Date = QDate::currentDate();
    snapshot.Gps.Time = QTime::currentTime();
    // The azimuth turns 7 degrees per cycle, wrapping at 360, e.g. cycle 60 gives 420 % 360 = 60.
    snapshot.CompasAzimut = cycle * 7 % 360;
    return snapshot;
}

} // namespace

TStation::TStation(TOptions options)
    : FOptions(std::move(options))
{
}

TScanCycle TStation::ScanCycle(const TOptions& options, int cycle, QStringList* macs)
{
    QStringList lines;
    // The shared count is capped at the number of lines, so every line is either shared or new.
    const int shared = std::min(options.Drive.SharedMacs, options.Drive.LinesPerCycle);
    for (int i = 0; i < options.Drive.LinesPerCycle; ++i) {
        const int device = i < shared ? i : cycle * kNewDevicesPerCycle + i - shared;
        // Shared lines use 0xF00000 + i, the same in every station. The others carry Station + 1
        // from bit 20 up, e.g. station 0, device 10 gives 0x10000A.
        const QString mac = Mac(i < shared ? 0xF00000 + i : ((options.Station + 1) << 20) + device);
        lines << Line(device, mac, -90 + (i + cycle) % 40);
        if (macs)
            *macs << mac;
    }
    return TScanCycle { lines };
}

bool TStation::Run()
{
    TStationReport report;
    report.Measurement = QStringLiteral("station %1").arg(FOptions.Station);
    try {
        // An exception is kept as an error, and the report is still written.
        Record(report);
    } catch (const std::exception& error) {
        report.Errors << QString::fromUtf8(error.what());
    }
    QFile log(ErrorLogPath());
    // A missing error log adds nothing.
    if (log.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QByteArray& line : log.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                report.Errors << QString::fromLatin1(line.trimmed());
    return report.Write(FOptions.ReportFile);
}

void TStation::Record(TStationReport& report)
{
    TQuietDbUi ui;
    TSession session(ui);
    TNastaveni& settings = session.Settings();
    settings.DbConnectionKind = dckServer;
    settings.DbServerAddress = FOptions.Server;
    settings.DbServerDatabase = FOptions.Database;
    settings.DbPassword = FOptions.Password;
    settings.AzimutZKompasu = true;
    if (!session.Connect()) {
        // A failed connection records the error and the UI messages and returns; Run still writes
        // the report.
        report.Errors << session.LastError() << ui.Messages;
        return;
    }
    TRecording recording(session);
    recording.AttachDatabase();
    int cycle = 0;
    // The lambda captures cycle by reference, so each instrument snapshot follows the cycle the
    // loop below is on.
    recording.SetInstrumentSource(
        [&](std::optional<TMonotonicMs>) { return Instruments(FOptions.Station, cycle); });
    recording.BeginRun(report.Measurement);

    // Each station first waits its own PhaseMs, so stations given different phases take their
    // cycles at different moments.
    QThread::msleep(static_cast<unsigned long>(FOptions.Drive.PhaseMs));
    QElapsedTimer drive;
    drive.start();
    TMainDatabase& storage = recording.Storage();
    for (cycle = 0; cycle < FOptions.Drive.Cycles; ++cycle) {
        QStringList macs;
        const TScanCycle screen = ScanCycle(FOptions, cycle, &macs);
        QElapsedTimer latency;
        latency.start();
        recording.TakeScanCycle(screen);
        // Polls every 250 µs until the storage has no live writes pending, or until 60 s have
        // passed.
        while (storage.LiveWritesPending() && latency.elapsed() < kCommitPatienceMs)
            QThread::usleep(250);
        if (storage.LiveWritesPending())
            report.Errors << QStringLiteral("cycle %1 not committed after %2 ms").arg(cycle).arg(kCommitPatienceMs);
        // The latency is kept in fractional milliseconds, even for a cycle that ran out of
        // patience.
        report.CommitLatenciesMs.push_back(latency.nsecsElapsed() / 1e6);
        for (const QString& mac : macs)
            ++report.Observations[mac];
        // Deadlines count from the drive's start, so a slow cycle does not push later ones back; a
        // station already behind does not sleep at all.
        const qint64 next = qint64(cycle + 1) * FOptions.Drive.IntervalMs;
        if (drive.elapsed() < next)
            QThread::msleep(static_cast<unsigned long>(next - drive.elapsed()));
    }

    // The empty ready file tells the caller that all cycles are done. The station then polls every
    // 2 ms, with no time limit, for the save-when file.
    QFile ready(FOptions.ReadyFile);
    ready.open(QIODevice::WriteOnly);
    ready.close();
    while (!QFile::exists(FOptions.SaveWhen))
        QThread::msleep(2);

    QElapsedTimer save;
    save.start();
    const TRunSave saved = recording.StoreRun(report.Measurement);
    report.SaveMs = save.nsecsElapsed() / 1e6;
    recording.EndRun();
    // Only this outcome is reported; the save time is recorded whatever the outcome.
    if (saved.Outcome == TRunSaveOutcome::DatabaseAway)
        report.Errors << QStringLiteral("the writer still holds cycles at the end of the run");
    report.Errors << ui.Messages;
}
