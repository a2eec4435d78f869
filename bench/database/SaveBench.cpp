// The end-of-run save at the size of a whole day's drive, without driving:
// the temporary tables are seeded directly (a drive of 100,000 devices
// through the database takes hours) with N devices, each heard at 30 places
// 10 m apart along a road, then the live entries of those keys are saved as
// the window saves them. On the embedded engine and on the private Firebird
// server ("./do bench" and "./do test" start one; without it that run is
// skipped).
//
// Beside the save, the engine alone moves the same rows: the floor of any save.
// And the stop of a run that was stored as it went: all but one device in
// fifty already in the run's measurement, their temporary observations
// deleted during the drive.
//
// SKARVO_SAVE_DEVICES=N replaces the 100,000 devices for quick iteration.
#include "BenchDatabase.h"
#include "BenchServerDatabase.h"
#include "database/DbWork.h"
#include "database/ObservationRowSql.h"
#include "database/TDbConnection.h"
#include "database/TDeviceBlockMove.h"
#include "database/TMeasurementStore.h"
#include "database/fb/FbStatement.h"
#include "database/fb/FbTransaction.h"
#include "settings/TNastaveni.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kFullDevices = 100'000;
constexpr int kPlacesPerDevice = 30;

double ProcessCpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Devices 1..count in TMP_SEZNAM and their observations in TMP_ZAZNAMY,
// committed, as a run leaves them when it stops: written place by place, as
// the scan cycles write them, so that one device's rows lie apart.
void SeedTemporaryRows(TDbConnection& connection, int count)
{
    TFbTransaction& tr = connection.ibtrHlavni;
    tr.ExecuteImmediate(
        QStringLiteral("EXECUTE BLOCK AS DECLARE d INTEGER = 1; DECLARE p INTEGER = 0; BEGIN "
                       "WHILE (d <= %1) DO BEGIN "
                       "INSERT INTO tmp_seznam (id, ref_id, mereni_id, mac, mac_attrib, note, "
                       "provozovatel_id, last_ssid, "
                       "last_radioname, last_freq, last_level, last_noise, last_snr, last_date, last_time, "
                       "last_long, last_lat, azimut, "
                       "last_long_char, last_lat_char) VALUES (:d, -1, -1, "
                       "'02:5A:' || LPAD(:d / 65536, 2, '0') || ':' || LPAD(MOD(:d / 256, 256), 3, '0') || "
                       "':' || LPAD(MOD(:d, 256), 3, '0'), "
                       "'W', '', -1, 'net-' || :d, 'radio', 2412 + 5 * MOD(:d, 13), -50, -95, 45, "
                       "CURRENT_DATE, '12:00:00', "
                       "14 + MOD(:d, 300) / 100.0, 49 + MOD(:d / 300, 300) / 100.0, MOD(:d, 360), 'E', 'N'); "
                       "d = d + 1; END "
                       "WHILE (p < %2) DO BEGIN "
                       "d = 1; "
                       "WHILE (d <= %1) DO BEGIN "
                       "INSERT INTO tmp_zaznamy (mac_id, ssid, radioname, freq, azimut, z_level, z_noise, "
                       "z_snr, z_date, z_time, z_long, "
                       "z_lat, z_long_char, z_lat_char) VALUES (:d, 'net-' || :d, 'radio', 2412 + 5 * "
                       "MOD(:d, 13), MOD(:p * 37, 360), "
                       "-90 + MOD(:p * 7, 41), -95, 5 + MOD(:p * 7, 41), CURRENT_DATE, DATEADD(:p SECOND TO "
                       "TIME '10:00:00'), "
                       "14 + MOD(:d, 300) / 100.0, 49 + MOD(:d / 300, 300) / 100.0 + CAST(:p AS DOUBLE "
                       "PRECISION) * 10 / 111226.3, "
                       "'E', 'N'); "
                       "d = d + 1; END "
                       "p = p + 1; END END")
            .arg(count)
            .arg(kPlacesPerDevice));
    CommitWork(&tr, true);
}

// Seeds, saves and reports; a save that does not store every device once
// fails the run.
void SeedAndSave(benchmark::State& state, TDbConnection& connection, int count)
{
    QElapsedTimer seedClock;
    seedClock.start();
    SeedTemporaryRows(connection, count);
    const double seedSeconds = static_cast<double>(seedClock.nsecsElapsed()) / 1e9;
    QList<TScanRlanDevice> entries(count);
    for (int d = 0; d < count; ++d) {
        entries[d].DbID = d + 1;
        entries[d].DbSaved = true;
    }
    TMeasurementStore store(connection);
    TNoWorkProgress progress;
    QElapsedTimer saveClock;
    saveClock.start();
    const double cpuBefore = ProcessCpuSeconds();
    const TMeasurementSaveResult saved = store.SaveAllMeasurementData(
        progress, std::span(entries.data(), entries.size()), QStringLiteral("seeded"));
    const double saveSeconds = static_cast<double>(saveClock.nsecsElapsed()) / 1e9;
    const double saveCpuSeconds = ProcessCpuSeconds() - cpuBefore;
    TFbStatement check(connection.ibtrHlavni,
        QStringLiteral("SELECT (SELECT COUNT(*) FROM seznam WHERE mereni_id = %1) AS stored, "
                       "(SELECT COUNT(*) FROM zaznamy) AS observations, "
                       "(SELECT COUNT(*) FROM tmp_seznam) + (SELECT COUNT(*) FROM tmp_zaznamy) AS left_over "
                       "FROM rdb$database")
            .arg(saved.MeasurementId));
    check.Execute();
    check.Fetch();
    if (check.AsInt64(QStringLiteral("stored")) != count || check.AsInt64(QStringLiteral("left_over")) != 0)
        state.SkipWithError(QStringLiteral("the save stored %1 of %2 devices and left %3 temporary rows")
                                .arg(check.AsInt64(QStringLiteral("stored")))
                                .arg(count)
                                .arg(check.AsInt64(QStringLiteral("left_over")))
                                .toStdString()
                                .c_str());
    state.counters["seed_s"] = seedSeconds;
    state.counters["save_s"] = saveSeconds;
    state.counters["save_cpu_s"] = saveCpuSeconds;
    state.counters["devices"] = count;
    state.counters["stored_observations"]
        = static_cast<double>(check.AsInt64(QStringLiteral("observations")));
    std::printf("save of %d seeded devices x %d places: %.1f s (%.1f s processor), seeded in %.1f s\n", count,
        kPlacesPerDevice, saveSeconds, saveCpuSeconds, seedSeconds);
}

// The seeded rows as a drive stored as it went leaves them at the stop:
// devices above left are in the run's measurement (their rows moved by the
// engine alone here, not thinned), their temporary observations deleted and
// their TMP_SEZNAM rows naming their stored rows.
void StoreAllButTheFirst(TDbConnection& connection, int left)
{
    TFbTransaction& tr = connection.ibtrHlavni;
    tr.ExecuteImmediate(QStringLiteral("INSERT INTO mereni (id, nazev, datum, pocitac) VALUES (1, 'drive', "
                                       "CURRENT_DATE, 'bench')"));
    QStringList observations;
    for (const char* column : kObservationColumnNames)
        observations << QString::fromLatin1(column);
    for (const QString& statement :
        { QStringLiteral(
              "INSERT INTO seznam (id, mereni_id, provozovatel_id, %1) SELECT id + 1000000, 1, -1, %1 "
              "FROM tmp_seznam WHERE id > %2")
                .arg(TDeviceBlockMove::kCopiedColumns)
                .arg(left),
            QStringLiteral(
                "INSERT INTO zaznamy (%1) SELECT mac_id + 1000000, %2 FROM tmp_zaznamy WHERE mac_id > %3")
                .arg(observations.join(QStringLiteral(", ")), observations.mid(1).join(QStringLiteral(", ")))
                .arg(left),
            QStringLiteral("DELETE FROM tmp_zaznamy WHERE mac_id > %1").arg(left),
            QStringLiteral("UPDATE tmp_seznam SET seznam_id = id + 1000000, mereni_id = 1 WHERE id > %1")
                .arg(left) })
        tr.ExecuteImmediate(statement);
    CommitWork(&tr, true);
}

// Seeds, stores all but one device in fifty as a drive would have, then
// stops the run as the window does; a stop that does not leave every device
// stored once fails the run.
void SeedAndStop(benchmark::State& state, TDbConnection& connection, int count)
{
    SeedTemporaryRows(connection, count);
    const int left = std::max(1, count / 50);
    // The run's snapshot, begun before the drive deleted the rows it stored
    // and ended after the stop, as the program holds it.
    TFbTransaction driveSnapshot(connection.ibdTovrelDb);
    driveSnapshot.Start();
    StoreAllButTheFirst(connection, left);
    QList<TScanRlanDevice> entries(count);
    for (int d = 0; d < count; ++d) {
        entries[d].DbID = d + 1;
        entries[d].DbSaved = true;
        entries[d].StoredAsIdle = d + 1 > left;
    }
    TMeasurementStore store(connection);
    TNoWorkProgress progress;
    QElapsedTimer stopClock;
    stopClock.start();
    const double cpuBefore = ProcessCpuSeconds();
    const TMeasurementSaveResult saved = store.SaveAllMeasurementData(
        progress, std::span(entries.data(), entries.size()), QStringLiteral("drive"));
    const double stopSeconds = static_cast<double>(stopClock.nsecsElapsed()) / 1e9;
    const double stopCpuSeconds = ProcessCpuSeconds() - cpuBefore;
    driveSnapshot.Commit();
    TFbStatement check(connection.ibtrHlavni,
        QStringLiteral("SELECT (SELECT COUNT(*) FROM seznam WHERE mereni_id = %1) AS stored, "
                       "(SELECT COUNT(*) FROM tmp_seznam) + (SELECT COUNT(*) FROM tmp_zaznamy) AS left_over "
                       "FROM rdb$database")
            .arg(saved.MeasurementId));
    check.Execute();
    check.Fetch();
    if (saved.MeasurementId != 1 || check.AsInt64(QStringLiteral("stored")) != count
        || check.AsInt64(QStringLiteral("left_over")) != 0)
        state.SkipWithError(QStringLiteral("the stop stored %1 of %2 devices and left %3 temporary rows")
                                .arg(check.AsInt64(QStringLiteral("stored")))
                                .arg(count)
                                .arg(check.AsInt64(QStringLiteral("left_over")))
                                .toStdString()
                                .c_str());
    state.counters["stop_s"] = stopSeconds;
    state.counters["stop_cpu_s"] = stopCpuSeconds;
    state.counters["devices_left"] = left;
    std::printf("stop after %d devices, %d of them left to store: %.1f s (%.1f s processor)\n", count, left,
        stopSeconds, stopCpuSeconds);
}

// The same seeded rows moved by the engine alone: one statement a table, in
// one transaction, no thinning and nothing of the program between the rows;
// then the first read of the emptied table, which clears the deleted rows.
// The save cannot go below this on the machine that runs it.
void SeedAndMoveByEngineAlone(benchmark::State& state, TDbConnection& connection, int count)
{
    SeedTemporaryRows(connection, count);
    TFbTransaction& tr = connection.ibtrHlavni;
    QElapsedTimer moveClock;
    moveClock.start();
    const double cpuBefore = ProcessCpuSeconds();
    QStringList observations;
    for (const char* column : kObservationColumnNames)
        observations << QString::fromLatin1(column);
    for (const QString& statement :
        { QStringLiteral("INSERT INTO seznam (id, mereni_id, provozovatel_id, %1) SELECT id, 1, -1, %1 FROM "
                         "tmp_seznam")
                .arg(TDeviceBlockMove::kCopiedColumns),
            QStringLiteral("INSERT INTO zaznamy (%1) SELECT %1 FROM tmp_zaznamy ORDER BY mac_id, id DESC")
                .arg(observations.join(QStringLiteral(", "))),
            QStringLiteral("DELETE FROM tmp_zaznamy"), QStringLiteral("DELETE FROM tmp_seznam") })
        tr.ExecuteImmediate(statement);
    CommitWork(&tr, true);
    TFbStatement left(tr,
        QStringLiteral("SELECT (SELECT COUNT(*) FROM tmp_zaznamy) + (SELECT COUNT(*) FROM tmp_seznam) AS "
                       "left_over, (SELECT COUNT(*) FROM zaznamy) AS observations FROM rdb$database"));
    left.Execute();
    left.Fetch();
    const double moveSeconds = static_cast<double>(moveClock.nsecsElapsed()) / 1e9;
    const double moveCpuSeconds = ProcessCpuSeconds() - cpuBefore;
    if (left.AsInt64(QStringLiteral("left_over")) != 0)
        state.SkipWithError("the engine left temporary rows");
    state.counters["save_s"] = moveSeconds;
    state.counters["save_cpu_s"] = moveCpuSeconds;
    state.counters["stored_observations"] = static_cast<double>(left.AsInt64(QStringLiteral("observations")));
    std::printf("the engine alone moved %d seeded devices x %d places: %.1f s (%.1f s processor)\n", count,
        kPlacesPerDevice, moveSeconds, moveCpuSeconds);
}

void BM_SaveSeededEmbedded(benchmark::State& state)
{
    for (auto _ : state) {
        TBenchDatabase db;
        SeedAndSave(state, db.Connection, static_cast<int>(state.range(0)));
        db.Connection.DisconnectDatabase();
    }
}

void BM_SaveSeededEngineAlone(benchmark::State& state)
{
    for (auto _ : state) {
        TBenchDatabase db;
        SeedAndMoveByEngineAlone(state, db.Connection, static_cast<int>(state.range(0)));
        db.Connection.DisconnectDatabase();
    }
}

void BM_StopSeededEmbedded(benchmark::State& state)
{
    for (auto _ : state) {
        TBenchDatabase db;
        SeedAndStop(state, db.Connection, static_cast<int>(state.range(0)));
        db.Connection.DisconnectDatabase();
    }
}

// On a private server database of its own.
void OnServer(benchmark::State& state, void (*work)(benchmark::State&, TDbConnection&, int))
{
    for (auto _ : state) {
        QTemporaryDir home;
        qputenv("SKARVO_HOME", home.path().toLocal8Bit());
        TNastaveni settings;
        settings.Load();
        const QString skipped = WithServerDatabase(settings,
            QStringLiteral("skarvo-save-%1.fdb").arg(QCoreApplication::applicationPid()),
            [&](TDbConnection& connection) { work(state, connection, static_cast<int>(state.range(0))); });
        if (!skipped.isEmpty()) {
            state.SkipWithError(skipped.toStdString().c_str());
            break;
        }
    }
}

void BM_SaveSeededServer(benchmark::State& state)
{
    OnServer(state, SeedAndSave);
}

void BM_StopSeededServer(benchmark::State& state)
{
    OnServer(state, SeedAndStop);
}

void RegisterSaves()
{
    const int devices = qEnvironmentVariableIntValue("SKARVO_SAVE_DEVICES");
    for (auto* save : { benchmark::RegisterBenchmark("BM_SaveSeededEmbedded", BM_SaveSeededEmbedded),
             benchmark::RegisterBenchmark("BM_SaveSeededEngineAlone", BM_SaveSeededEngineAlone),
             benchmark::RegisterBenchmark("BM_SaveSeededServer", BM_SaveSeededServer),
             benchmark::RegisterBenchmark("BM_StopSeededEmbedded", BM_StopSeededEmbedded),
             benchmark::RegisterBenchmark("BM_StopSeededServer", BM_StopSeededServer) })
        save->Arg(devices > 0 ? devices : kFullDevices)
            ->Iterations(1)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RegisterSaves();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
