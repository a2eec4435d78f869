/*
 * Builds a large Firebird database for benchmarks once, caches it read-only, and opens it for each
 * bench run. TOpened looks for the cached file and, if it is missing, calls Build. Build creates
 * an empty program database in a "building" folder next to the seed and turns off forced writes
 * with gfix. It deactivates the unconstrained indexes of SEZNAM and ZAZNAMY, fills every table
 * through Fill, reactivates the indexes and refreshes statistics. It then marks the file read-only
 * and renames it into place. TOpened links the seed into a temporary program home, and when
 * connecting fails it opens the seed for writing once so the connection can bring it up to date.
 * MacOfRow repeats in C++ the SQL that spreads devices over MACs, so benches can look up MACs that
 * exist.
 */
#include "TenYearSeed.h"

#include "database/DbWork.h"
#include "database/fb/FbStatement.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <stdexcept>

namespace TenYearSeed {
namespace {

// Each EXECUTE BLOCK writes this many SEZNAM rows plus their observations, so the 10,000,000 rows
// take 100 statements.
constexpr int kRowsPerStatement = 100'000;
// The layout of the seed: a new number when the statements below change.
const QString kFileName = QStringLiteral("ten-years-1.fdb");

QString SeedFolder()
{
    // SKARVO_BENCH_SEED overrides the folder; without it the seed lives outside the repository.
    return qEnvironmentVariable("SKARVO_BENCH_SEED", QStringLiteral("/var/tmp/skarvo-bench-seed"));
}

// gfix on the embedded engine: no password is needed nor given.
void Gfix(const QStringList& arguments, const QString& database)
{
    QProcess gfix;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    gfix.setProcessEnvironment(environment);
    gfix.start(QStringLiteral("gfix"), arguments + QStringList { database });
    // waitForFinished(-1) waits with no timeout. A gfix that fails to start or exits nonzero
    // throws, with its standard error in the message.
    if (!gfix.waitForFinished(-1) || gfix.exitCode() != 0)
        throw std::runtime_error("gfix " + arguments.join(u' ').toStdString() + " failed: "
            + gfix.readAllStandardError().toStdString());
}

// Every statement of the build goes through here, so each one is followed by CommitWork before the
// next runs.
void Run(TFbTransaction& tr, const QString& sql)
{
    tr.ExecuteImmediate(sql);
    CommitWork(&tr, true);
}

// Reads the first column of each row. Firebird pads its system names with spaces, hence trimmed,
// so the names can be pasted into ALTER INDEX.
QStringList Names(TFbTransaction& tr, const QString& sql)
{
    TFbStatement query(tr, sql);
    query.Execute();
    QStringList names;
    while (query.Fetch())
        names << query.Value(0).toString().trimmed();
    CommitWork(&tr, false);
    return names;
}

// The indexes of the two big tables that no constraint owns: inactive while
// the rows go in, built once afterwards.
QStringList LoadIndexes(TFbTransaction& tr)
{
    return Names(tr,
        QStringLiteral("SELECT i.rdb$index_name FROM rdb$indices i WHERE i.rdb$relation_name IN ('SEZNAM', "
                       "'ZAZNAMY') AND NOT EXISTS (SELECT 1 FROM rdb$relation_constraints c WHERE "
                       "c.rdb$index_name = i.rdb$index_name)"));
}

// Recomputes the selectivity of every user index (system flag 0 or null), so plans are chosen from
// the loaded data rather than the empty tables.
void SetStatistics(TFbTransaction& tr)
{
    for (const QString& index :
        Names(tr, QStringLiteral("SELECT rdb$index_name FROM rdb$indices WHERE COALESCE(rdb$system_flag, 0) = 0")))
        Run(tr, QStringLiteral("SET STATISTICS INDEX %1").arg(index));
}

// Example: d = 1,234,567 gives 00:1A:23:45:67:01. Since d < 2,000,000, the last pair is only ever
// 00 or 01.
const QString kMacOfD = QStringLiteral(
    "'00:1A:' || LPAD(MOD(:d / 10000, 100), 2, '0') || ':' || LPAD(MOD(:d / 100, 100), 2, '0') || ':' || "
    "LPAD(MOD(:d, 100), 2, '0') || ':' || LPAD(:d / 1000000, 2, '0')");

// Rows lo to hi - 1 of SEZNAM with their observations. Row i belongs to
// measurement 1 (the first 5,000) or to one of 500 rows; device d of the
// k-th row of measurement m is spread over the MACs so that a MAC comes back
// in about five measurements.
QString RowsStatement(int lo, int hi)
{
    // Example: i = 0 gives m = 1, k = 0 and observations 1 to 50. i = 5000 gives m = 2, k = 0, n =
    // 5, z = 250,000, SEZNAM id 5001 and observations 250,001 to 250,005. The last row, i =
    // 9,999,999, lands in measurement 19,991. Its date is 2016-01-01 plus 3,652 days. Each
    // observation's time is n to 1 seconds before the row's time. Every tenth d gets an operator
    // in 1 to 5000.
    return QStringLiteral(
        "EXECUTE BLOCK AS DECLARE i INTEGER = %1; DECLARE m INTEGER; DECLARE k INTEGER; DECLARE d INTEGER; "
        "DECLARE n INTEGER; DECLARE o INTEGER; DECLARE z BIGINT; DECLARE dt DATE; DECLARE tm TIME; "
        "DECLARE lat NUMERIC(15,6); DECLARE lon NUMERIC(15,6); DECLARE v_ssid VARCHAR(50); "
        "DECLARE v_radio VARCHAR(50); DECLARE v_freq INTEGER; BEGIN WHILE (i < %2) DO BEGIN "
        "IF (i < 5000) THEN BEGIN m = 1; k = i; n = 50; z = i * 50; END "
        "ELSE BEGIN m = 2 + (i - 5000) / 500; k = MOD(i - 5000, 500); n = 5; z = 250000 + (i - 5000) * 5; END "
        "d = MOD(m * 48271 + k * 7919, 2000000); "
        "dt = DATEADD(((m - 1) * 3652) / 19990 DAY TO DATE '2016-01-01'); "
        "tm = DATEADD(MOD(k * 13, 36000) SECOND TO TIME '08:00:00'); "
        "lat = 48.6 + MOD(m * 37, 250) * 0.01 + (MOD(k * 31, 2001) - 1000) * 0.0001; "
        "lon = 12.1 + MOD(m * 53, 680) * 0.01 + (MOD(k * 17, 2001) - 1000) * 0.0001; "
        "v_ssid = IIF(MOD(d, 5) = 0, 'wifi-' || MOD(d, 20), 'net-' || MOD(d, 400000)); "
        "v_radio = 'radio ' || MOD(d, 50000); "
        "v_freq = IIF(MOD(d, 2) = 0, 2412 + MOD(d / 2, 13) * 5, 5180 + MOD(d / 2, 24) * 20); "
        "INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, provozovatel_id, last_ssid, last_radioname, "
        "last_freq, last_level, last_noise, last_snr, azimut, last_date, last_time, last_lat, last_long, "
        "last_lat_char, last_long_char) VALUES (:i + 1, -1, :m, %3, 'A', IIF(MOD(:d, 10) = 0, MOD(:d / 10, 5000) "
        "+ 1, NULL), :v_ssid, :v_radio, :v_freq, -40 - MOD(:i, 60), -95, 20, MOD(:i, 360), :dt, :tm, :lat, :lon, "
        "'N', 'E'); "
        "o = 0; WHILE (o < n) DO BEGIN "
        "INSERT INTO zaznamy (id, mac_id, ssid, radioname, freq, azimut, z_level, z_noise, z_snr, z_long, z_lat, "
        "z_date, z_time, z_long_char, z_lat_char) VALUES (:z + :o + 1, :i + 1, :v_ssid, :v_radio, :v_freq, "
        "MOD(:o * 30, 360), -40 - MOD(:i + :o, 60), -95, 20, :lon + :o * 0.0001, :lat, :dt, "
        "DATEADD(:o - :n SECOND TO :tm), 'E', 'N'); o = o + 1; END "
        "i = i + 1; END END")
        .arg(lo)
        .arg(hi)
        .arg(kMacOfD);
}

// Vendors, operators and measurements go in first. The measurements use the same date formula as
// RowsStatement, so each row's date matches its measurement's.
void Fill(TFbTransaction& tr)
{
    Run(tr, "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 35000) DO BEGIN "
            "INSERT INTO vyrobce (id, mac, nazev) VALUES (:i + 1, LPAD(MOD(:i, 100), 2, '0') || ':' || "
            "LPAD(MOD(:i / 100, 100), 2, '0') || ':' || LPAD(:i / 10000, 2, '0'), 'Vendor ' || :i); i = i + 1; "
            "END END");
    Run(tr, "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 5000) DO BEGIN "
            "INSERT INTO provozovatel (id, name) VALUES (:i + 1, 'Provozovatel ' || :i); i = i + 1; END END");
    Run(tr, "EXECUTE BLOCK AS DECLARE m INTEGER = 1; BEGIN WHILE (m <= 19991) DO BEGIN "
            "INSERT INTO mereni (id, nazev, datum) VALUES (:m, 'Jízda ' || :m, DATEADD(((:m - 1) * 3652) / 19990 "
            "DAY TO DATE '2016-01-01')); m = m + 1; END END");
    QElapsedTimer timer;
    timer.start();
    // kRows is a multiple of kRowsPerStatement, so the last block ends exactly at row kRows.
    for (int lo = 0; lo < kRows; lo += kRowsPerStatement) {
        Run(tr, RowsStatement(lo, lo + kRowsPerStatement));
        // Progress shows every 1,000,000 rows, that is every tenth statement.
        if ((lo + kRowsPerStatement) % 1'000'000 == 0)
            std::printf("  %d SEZNAM rows with their observations after %.0f s\n", lo + kRowsPerStatement,
                timer.elapsed() / 1000.0);
        std::fflush(stdout);
    }
    // The sequences restart at the highest id written, so later inserts do not collide with seeded
    // ids. For ZAZNAMY that is 50 per row for the first 5,000 rows, then 5 per row.
    for (const auto& [generator, value] : std::initializer_list<std::pair<const char*, qint64>> {
             { "SEZNAM", kRows }, { "ZAZNAMY", 250'000 + qint64(kRows - 5'000) * 5 }, { "MERENI", 19'991 },
             { "PROVOZOVATEL", 5'000 }, { "VYROBCE", 35'000 } })
        Run(tr, QStringLiteral("ALTER SEQUENCE GEN_%1_ID RESTART WITH %2").arg(generator).arg(value));
}

void Build(const QString& seed)
{
    QElapsedTimer timer;
    timer.start();
    // Built beside the seed, so the final rename stays in one folder. Leftovers of an earlier
    // interrupted build are removed first.
    const QString building = QFileInfo(seed).path() + QStringLiteral("/building");
    QDir(building).removeRecursively();
    qputenv("SKARVO_HOME", building.toLocal8Bit());
    // Read after SKARVO_HOME is set, so the path points into the building folder.
    const QString database = TDbConnection::LocalDatabasePath();
    {
        TNastaveni settings;
        settings.Load();
        TSilentUi ui;
        TDbConnection connection(settings, ui);
        if (!connection.ConnectToDatabase(false))
            throw std::runtime_error("cannot create " + database.toStdString());
        // Disconnected so gfix can change the file, then reconnected to fill it.
        connection.DisconnectDatabase();
        // A cache, not a record: no forced writes while it is filled.
        Gfix({ QStringLiteral("-write"), QStringLiteral("async") }, database);
        connection.ConnectToDatabase(false);
        TFbTransaction& tr = connection.ibtrHlavni;
        // The list is taken before deactivation and reused to reactivate exactly the same indexes.
        const QStringList indexes = LoadIndexes(tr);
        for (const QString& index : indexes)
            Run(tr, QStringLiteral("ALTER INDEX %1 INACTIVE").arg(index));
        Fill(tr);
        std::printf("  rows in after %.0f s; building the indexes\n", timer.elapsed() / 1000.0);
        for (const QString& index : indexes)
            Run(tr, QStringLiteral("ALTER INDEX %1 ACTIVE").arg(index));
        SetStatistics(tr);
        connection.DisconnectDatabase();
    }
    // Runs after the connection's scope has closed, so nothing holds the file when it becomes
    // read-only.
    Gfix({ QStringLiteral("-mode"), QStringLiteral("read_only") }, database);
    if (!QFile::rename(database, seed))
        throw std::runtime_error("cannot move the seed to " + seed.toStdString());
    QDir(building).removeRecursively();
    std::printf("ten-year seed built in %.0f s: %.2f GB in %s\n", timer.elapsed() / 1000.0,
        static_cast<double>(QFileInfo(seed).size()) / 1e9, qPrintable(seed));
}

} // namespace

// For i = 5000, m = 2 and k = 0, so d = 96,542 and the MAC is 00:1A:09:65:42:00, as the SQL gives.
QString MacOfRow(int i)
{
    // As RowsStatement spreads the devices.
    const int64_t m = i < 5000 ? 1 : 2 + (i - 5000) / 500;
    const int64_t k = i < 5000 ? i : (i - 5000) % 500;
    const int d = static_cast<int>((m * 48271 + k * 7919) % kDistinctMacs);
    return QStringLiteral("00:1A:%1:%2:%3:%4")
        .arg(d / 10000 % 100, 2, 10, QChar('0'))
        .arg(d / 100 % 100, 2, 10, QChar('0'))
        .arg(d % 100, 2, 10, QChar('0'))
        .arg(d / 1000000, 2, 10, QChar('0'));
}

TOpened::TOpened()
{
    const QString seed = SeedFolder() + u'/' + kFileName;
    if (!QFile::exists(seed)) {
        QDir().mkpath(SeedFolder());
        std::printf("building the ten-year seed in %s\n", qPrintable(SeedFolder()));
        Build(seed);
    }
    // Points the program home at the temporary folder, so the settings and the local database path
    // land there.
    qputenv("SKARVO_HOME", Home.path().toLocal8Bit());
    Settings.Load();
    const QString local = TDbConnection::LocalDatabasePath();
    QDir().mkpath(QFileInfo(local).path());
    // The program's database path becomes a link to the cached seed, so the benches open it in
    // place without copying.
    QFile::link(seed, local);
    bool connected = false;
    // A thrown TFbError is treated as a failed connection and leads to the upgrade below.
    try {
        connected = Connection.ConnectToDatabase(false);
    } catch (const TFbError&) {
        // A seed of an older schema: the upgrade cannot write to it.
    }
    if (connected)
        return;
    // Brought up to the program's schema once, then read-only again.
    std::printf("upgrading the ten-year seed to the current schema\n");
    Connection.DisconnectDatabase();
    // gfix runs on the seed itself, the link's target.
    Gfix({ QStringLiteral("-mode"), QStringLiteral("read_write") }, seed);
    if (!Connection.ConnectToDatabase(false))
        throw std::runtime_error("cannot open " + seed.toStdString());
    SetStatistics(Connection.ibtrHlavni);
    Connection.DisconnectDatabase();
    // The seed returns to read-only before the final connection, so benches cannot write to it.
    Gfix({ QStringLiteral("-mode"), QStringLiteral("read_only") }, seed);
    if (!Connection.ConnectToDatabase(false))
        throw std::runtime_error("cannot open " + seed.toStdString());
}

TOpened& Database()
{
    // Built on the first call and shared afterwards. It is never deleted, so its connection is not
    // torn down during static destruction.
    static auto* database = new TOpened;
    return *database;
}

} // namespace TenYearSeed
