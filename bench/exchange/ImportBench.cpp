// Bringing data in and keeping stations in step: a large scan file, a large
// WiGLE CSV file, a large car database from its backup, and the synchronisation of a 200 MB database
// with a main folder.
#include "BenchDatabase.h"

#include "core/FileCopy.h"
#include "core/SystemDateTime.h"
#include "database/DbWork.h"
#include "database/DbbFormat.h"
#include "database/ISyncFileCopy.h"
#include "database/TDbBackup.h"
#include "database/TDbSynchronizer.h"
#include "database/TDbVersioning.h"
#include "database/TMeasurementStore.h"
#include "database/fb/FbStatement.h"
#include "exchange/TCarImport.h"
#include "exchange/TCsvImport.h"
#include "exchange/WigleCsv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// Returns the peak resident size in kilobytes as Linux reports it. Only differences taken around a
// step mean anything.
long MaxRssKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// 100,000 lines of 10,000 MACs: ten passes along a road, 10 m a step.
void WriteScanFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    const QString date = SystemDateText(QDate(2024, 5, 2));
    for (int line = 0; line < 100000; ++line) {
        const int device = line % 10000;
        const int pass = line / 10000;
        const QString text = QStringLiteral("%1;%2;14,400000;%3;x;B;00:1B:%4:%5:00:01;net-%6;x;2412;%7;-100;30;r\r\n")
                                 .arg(date, SystemTimeText(QTime(10, 0).addSecs(line / 100)),
                                     QString::number(50 + device * 0.001 + pass * 10 / 111226.3, 'f', 6).replace('.', ','))
                                 .arg(device / 256, 2, 16, QChar('0'))
                                 .arg(device % 256, 2, 16, QChar('0'))
                                 .arg(device)
                                 .arg(-90 + pass);
        // Written as Latin-1, so the decimal commas and field separators reach the file byte for
        // byte.
        file.write(text.toLatin1());
    }
}

// Notes when the save at the end of a file starts.
class TPhaseProgress : public TNoWorkProgress
{
public:
    // Only the first text starting with "Ukládám" is kept; later ones leave SaveStart alone. If no
    // such text arrives, SaveStart stays 0: lines_s reads 0 and save_s covers the whole import.
    void SetInfoText(const QString& text) override
    {
        if (SaveStart == 0 && text.startsWith(QStringLiteral("Ukládám")))
            SaveStart = Timer.nsecsElapsed();
    }
    QElapsedTimer Timer;
    qint64 SaveStart = 0;
};

// One file of the kind, written by write, imported as one measurement.
void ImportFile(benchmark::State& state, TScanFileKind kind, void (*write)(const QString&))
{
    for (auto _ : state) {
        // A fresh database, store and input file are made outside the timing, so only the import
        // itself is measured.
        state.PauseTiming();
        TBenchDatabase db;
        TMeasurementStore store(db.Connection);
        write(db.Home.filePath("jizda.csv"));
        TPhaseProgress progress;
        TCsvImport import(db.Connection, store, kind);
        state.ResumeTiming();
        // The timer starts just before the import, so SaveStart and the final reading both count
        // from its beginning. lines_s plus save_s is the whole import.
        progress.Timer.start();
        const TCsvImportResult result = import.ImportMeasuredData(db.Home.filePath("jizda.csv"), progress);
        state.PauseTiming();
        state.counters["lines_s"] = progress.SaveStart / 1e9;
        state.counters["save_s"] = (progress.Timer.nsecsElapsed() - progress.SaveStart) / 1e9;
        state.counters["devices"] = static_cast<double>(result.NewDevices);
        state.counters["lines"] = result.DeviceLines;
        db.Connection.DisconnectDatabase();
        state.ResumeTiming();
    }
}

void BM_CsvImport(benchmark::State& state)
{
    ImportFile(state, TScanFileKind::Scanner, &WriteScanFile);
}
BENCHMARK(BM_CsvImport)->Unit(benchmark::kSecond)->Iterations(1);

// 500,000 lines of 5,000 MACs: a hundred passes, 20 m apart, one second a line.
void WriteWigleFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    TWigleCsvWriter csv(file);
    csv.Begin();
    // Device is line % 5000 and pass is line / 5000, giving 100 passes. Each line is one second
    // later than the last. The level is -90 + pass % 50, so it repeats after 50 passes; for
    // example, pass 73 gives -67.
    for (int line = 0; line < 500000; ++line) {
        const int device = line % 5000;
        const int pass = line / 5000;
        csv.Row({ QStringLiteral("00:1B:00:%1:%2:01")
                      .arg(device / 256, 2, 16, QChar('0'))
                      .arg(device % 256, 2, 16, QChar('0')),
            QStringLiteral("net, \"%1\"").arg(device), QString(),
            QDateTime(QDate(2024, 5, 2), QTime(10, 0)).addSecs(line), 2412, -90 + pass % 50,
            50 + device * 0.001 + pass * 20 / 111226.3, 14.4 });
    }
}

void BM_WigleImport(benchmark::State& state)
{
    ImportFile(state, TScanFileKind::Wigle, &WriteWigleFile);
}
BENCHMARK(BM_WigleImport)->Unit(benchmark::kSecond)->Iterations(1);

// A car database: one measurement of 5,000 devices with 50 observations each, 30 m apart.
void FillCarDatabase(TDbConnection& connection)
{
    TFbTransaction& transaction = connection.ibtrHlavni;
    // One EXECUTE BLOCK writes the measurement, 5,000 devices and 250,000 observations in a single
    // statement. Latitude grows by 0.00027 a step, which the comment above gives as 30 m.
    transaction.ExecuteImmediate(
        QStringLiteral("EXECUTE BLOCK AS DECLARE d INTEGER = 0; DECLARE o INTEGER; BEGIN "
                       "INSERT INTO mereni (id, nazev, datum, pocitac) VALUES (1, 'auto', '2024-05-02', 'auto'); "
                       "WHILE (d < 5000) DO BEGIN "
                       "INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, provozovatel_id, last_ssid, last_freq, "
                       "last_level, last_noise, last_snr, last_long, last_lat, last_long_char, last_lat_char, last_date, "
                       "last_time, azimut) VALUES (:d + 1, -1, 1, '00:1B:' || LPAD(:d, 5, '0'), 'B', -1, 'net', 2412, -60, "
                       "-100, 40, 14.4, 50 + :d * 0.001, 'E', 'N', '2024-05-02', '10:00:00', -1); "
                       "o = 0; WHILE (o < 50) DO BEGIN "
                       "INSERT INTO zaznamy (mac_id, ssid, radioname, freq, azimut, z_level, z_noise, z_snr, z_date, z_time, "
                       "z_long, z_lat, z_long_char, z_lat_char) VALUES (:d + 1, 'net', 'r', 2412, -1, -90 + :o, -100, 10, "
                       "'2024-05-02', DATEADD(:o SECOND TO TIME '10:00:00'), 14.4, 50 + :d * 0.001 + :o * 0.00027, "
                       "'E', 'N'); o = o + 1; END d = d + 1; END END"));
    CommitWork(&transaction, true);
}

void BM_CarImportFromBackup(benchmark::State& state)
{
    for (auto _ : state) {
        // Building, filling and compressing the car database are all untimed. The block ends the
        // car's TBenchDatabase before the target one is created.
        state.PauseTiming();
        QTemporaryDir carHome;
        QString dbb;
        {
            TBenchDatabase car;
            FillCarDatabase(car.Connection);
            // The car database is disconnected before its file at
            // TDbConnection::LocalDatabasePath() is opened and compressed into carHome.
            car.Connection.DisconnectDatabase();
            dbb = carHome.filePath("auto.dbb");
            QFile input(TDbConnection::LocalDatabasePath());
            QFile output(dbb);
            input.open(QIODevice::ReadOnly);
            output.open(QIODevice::WriteOnly);
            CompressDbb(input, output, {});
        }
        TBenchDatabase db;
        TMeasurementStore store(db.Connection);
        // Read outside the timing, after the target database exists, so rss_growth_mb covers only
        // the import's own peak.
        const long rssBefore = MaxRssKb();
        state.ResumeTiming();
        TCarImport import(db.Connection, store);
        QString error;
        import.PrepareWorkingCopy(dbb, {}, error);
        import.Open(error);
        std::vector<TImport> list = import.GetMeasList();
        for (TImport& item : list)
            import.ImportMeasurement(item, [] { return false; }, {});
        import.Close();
        state.PauseTiming();
        // Reads the device counter of the first listed measurement, and 0 when the backup lists
        // none.
        state.counters["devices"] = list.empty() ? 0 : list.front().ZarizeniProgressCounter;
        state.counters["rss_growth_mb"] = (MaxRssKb() - rssBefore) / 1024.0;
        db.Connection.DisconnectDatabase();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CarImportFromBackup)->Unit(benchmark::kSecond)->Iterations(1);

class TBenchCopy : public ISyncFileCopy
{
public:
    bool CopyFileProgress(const QString& SourceFile, const QString& DestFile) override
    {
        // Reports success only for TCopyResult::Copied; any other result counts as a failed copy.
        return CopyFileWithProgress(SourceFile, DestFile) == TCopyResult::Copied;
    }
};

// Grows the database past 200 MB with observation rows.
void GrowTo200Mb(TDbConnection& connection)
{
    // Adds batches of 200,000 observation rows, committing after each batch, until the file
    // reaches 200 MiB. The file size is checked only between batches, so the final size can
    // overshoot by up to one batch.
    while (QFileInfo(TDbConnection::LocalDatabasePath()).size() < 200LL * 1024 * 1024) {
        connection.ibtrHlavni.ExecuteImmediate(
            QStringLiteral("EXECUTE BLOCK AS DECLARE o INTEGER = 0; BEGIN WHILE (o < 200000) DO BEGIN "
                           "INSERT INTO zaznamy (mac_id, ssid, radioname, freq, azimut, z_level, z_noise, z_snr, z_date, "
                           "z_time, z_long, z_lat, z_long_char, z_lat_char) VALUES (MOD(:o, 5000), 'net-' || :o, "
                           "'radio-' || MOD(:o, 977), 2412, -1, -90 + MOD(:o, 50), -100, 10, '2024-05-02', '10:00:00', "
                           "14.4 + :o * 0.0000001, 50 + :o * 0.000001, 'E', 'N'); o = o + 1; END END"));
        CommitWork(&connection.ibtrHlavni, true);
    }
}

void BM_SynchronizeDatabase(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir main;
        TBenchDatabase db;
        GrowTo200Mb(db.Connection);
        state.counters["db_mb"] = QFileInfo(TDbConnection::LocalDatabasePath()).size() / 1048576.0;
        // Raises the local database's version before the first synchronisation.
        TDbVersioning(db.Ui).IncreaseDbVersion(db.Connection.ibtrHlavni);
        db.Settings.DbLocalPath = main.path();
        TDbBackup backup(db.Connection);
        TBenchCopy copy;
        // The silent user answers No: the first upload is made here by hand.
        TDbInfo info;
        // The info file is written here with import version 0 and a file name, in place of the
        // upload the silent user declines.
        info.In_Upgrade = false;
        info.Db_Import_Verze = 0;
        info.Db_FileName = QStringLiteral("hlavni-db-server.dbb");
        WriteDbInfoFile(main.filePath("db-info.ini"), info);
        TDbSynchronizer synchronizer(db.Connection, backup, copy);

        QElapsedTimer timer;
        timer.start();
        // The first call uploads the local database to the main folder. Its time alone is
        // upload_s.
        synchronizer.SychronizeLocalAndMainDatabases(true);
        state.counters["upload_s"] = timer.nsecsElapsed() / 1e9;

        // The main copy is newer now: the download replaces the local database.
        info = ReadDbInfoFile(main.filePath("db-info.ini"));
        // Raising the import version above the one just written makes the main copy newer. The
        // second call therefore downloads it over the local database.
        info.Db_Import_Verze += 1;
        WriteDbInfoFile(main.filePath("db-info.ini"), info);
        timer.restart();
        synchronizer.SychronizeLocalAndMainDatabases(true);
        state.counters["download_s"] = timer.nsecsElapsed() / 1e9;
        // Disconnects inside the paused section, so closing the 200 MB database is not timed.
        db.Connection.DisconnectDatabase();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SynchronizeDatabase)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
