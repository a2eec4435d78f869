// Figures for the page "Naměřená data" and the vendor table: opening a
// measurement of 5,000 devices and 250,000 observations with 35,000 vendors
// (counts included), the detail window's MAC lookup on 1,000,000 SEZNAM rows,
// deleting that measurement and importing 35,000 vendor lines. Each of ours
// beside the form the lists were first written in. The opening and the
// detail window also on ten years of data (TenYearSeed.h).
#include "BenchDatabase.h"
#include "OuiVendors.h"
#include "TenYearSeed.h"
#include "browse/TDeviceDetail.h"
#include "browse/TMeasurementBrowser.h"
#include "browse/TVendorRegistry.h"
#include "database/DbWork.h"
#include "database/fb/FbStatement.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

// Each import leaves exactly this many vendor lines: oui.txt is topped up or cut to this count.
constexpr int kVendors = 35'000;
constexpr int kDevices = 5'000;
constexpr int kObservationsPerDevice = 50;
// With kLargeSeznamMacs, each MAC gets 1,000,000 / 50,000 = 20 SEZNAM rows.
constexpr int kLargeSeznamRows = 1'000'000;
constexpr int kLargeSeznamMacs = 50'000;

// The IEEE registry as "vendor.dat" lines (Debian's ieee-data), topped up
// with made-up prefixes to 35,000 lines.
QString VendorLines()
{
    // A missing or unreadable oui.txt gives an empty text, so all 35,000 lines are made-up
    // prefixes.
    QFile oui(QStringLiteral("/usr/share/ieee-data/oui.txt"));
    QString text = oui.open(QIODevice::ReadOnly) ? OuiToVendorLines(oui.readAll()) : QString();
    // SkipEmptyParts keeps an empty text from counting as one line, so the top-up loop below
    // starts from zero.
    QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    std::printf("%lld vendor lines from oui.txt\n", static_cast<long long>(lines.size()));
    // Made-up prefixes are the index in three hex bytes. toUpper runs on the whole line, the name
    // included. For example, i = 300 gives 300 / 256 = 1 and 300 % 256 = 44 = 0x2c, so the line is
    // "FE:00:01:2C;VENDOR 300".
    for (int i = 0; lines.size() < kVendors; ++i)
        lines << QStringLiteral("FE:%1:%2:%3;Vendor %4")
                     .arg(i / 65536 % 256, 2, 16, QChar('0'))
                     .arg(i / 256 % 256, 2, 16, QChar('0'))
                     .arg(i % 256, 2, 16, QChar('0'))
                     .arg(i)
                     .toUpper();
    // Cuts the list when oui.txt alone yields more than kVendors lines; the top-up loop only ever
    // grows it.
    lines.resize(kVendors);
    // Joined with the same CRLF separator the split used, which is the line form ImportujVyrobce
    // and BM_ImportVendorsLiteral take apart.
    return lines.join(QStringLiteral("\r\n"));
}

// Executes one statement and commits at once, so each seeding step below is committed before the
// next begins.
void Run(TFbTransaction& tr, const QString& sql)
{
    tr.ExecuteImmediate(sql);
    CommitWork(&tr, true);
}

// Measurement 1: 5,000 devices with 50 observations each, one point with a
// spectrum per device; the vendor table full.
TBenchDatabase* MeasurementDatabase()
{
    // The caller owns the database. OpenedDatabase keeps one for the whole process, and the delete
    // benchmarks delete theirs.
    auto* db = new TBenchDatabase;
    TFbTransaction& tr = db->Connection.ibtrHlavni;
    // The vendor table is filled first, so every device row inserted below has vendors to be
    // matched against when the measurement is opened.
    TVendorRegistry(db->Connection).ImportujVyrobce(VendorLines(), QString());
    Run(tr, "INSERT INTO mereni (id, nazev, datum) VALUES (1, 'bench', CURRENT_DATE)");
    // MAC bytes are MOD(i, 90) + 10 and MOD(i / 90, 90) + 10, always two digits (10..99). For
    // 5,000 devices, i / 90 stays below 56, so each pair and each MAC is distinct. For example, i
    // = 100 gives "00:20:11:00:00:20". Each device gets one body row with the same id, one
    // spectrum row on that id and 50 zaznamy rows with levels -40 down to -94.
    Run(tr,
        QString("EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE o INTEGER; BEGIN WHILE (i < %1) DO BEGIN "
                "INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, last_freq, last_level) VALUES "
                "(:i + 1, -1, 1, "
                "'00:' || LPAD(MOD(:i, 90) + 10, 2, '0') || ':' || LPAD(MOD(:i / 90, 90) + 10, 2, '0') || "
                "':00:00:' || "
                "LPAD(MOD(:i, 90) + 10, 2, '0'), 'A', 2412, -60); "
                "INSERT INTO body (id, mac_id, mereni_id) VALUES (:i + 1, :i + 1, 1); "
                "INSERT INTO spectrum (mb_id) VALUES (:i + 1); "
                "o = 0; WHILE (o < %2) DO BEGIN INSERT INTO zaznamy (mac_id, z_level) VALUES (:i + 1, -40 - "
                "MOD(:o, 55)); "
                "o = o + 1; END "
                "i = i + 1; END END")
            .arg(kDevices)
            .arg(kObservationsPerDevice));
    // Recomputes the Firebird selectivity of the zaznamy MAC index after the bulk insert, so the
    // per-device counts are planned on the seeded spread.
    Run(tr, "SET STATISTICS INDEX IND_ZAZNAMY_MAC");
    return db;
}

TBenchDatabase& OpenedDatabase()
{
    // Built on first use and shared by BM_OpenMeasurement and BM_OpenMeasurementLiteral. The
    // seeding cost falls into the first timed run that calls it.
    static TBenchDatabase* db = MeasurementDatabase();
    return *db;
}

void OpenMeasurement(benchmark::State& state, TDbConnection& connection, int64_t measurement)
{
    TMeasurementBrowser browser(connection);
    size_t named = 0;
    size_t devices = 0;
    for (auto _ : state) {
        // The vendor table is read again each time: its load is part of the figure.
        connection.Vendors.Invalidate();
        const std::vector<TZarizeni> list = browser.GetDeviceList(measurement, false);
        devices = list.size();
        // Counts the devices that got a vendor name. The counters report the last run, since every
        // run reads the same measurement.
        named = static_cast<size_t>(
            std::count_if(list.begin(), list.end(), [](const TZarizeni& d) { return !d.MacVendor.isEmpty(); }));
    }
    state.counters["named"] = static_cast<double>(named);
    state.counters["devices"] = static_cast<double>(devices);
}

void BM_OpenMeasurement(benchmark::State& state)
{
    OpenMeasurement(state, OpenedDatabase().Connection, 1);
}

// The same measurement among ten years of data: 10,000,000 SEZNAM rows and
// 50,000,000 observations.
void BM_OpenMeasurement10M(benchmark::State& state)
{
    OpenMeasurement(state, TenYearSeed::Database().Connection, TenYearSeed::kLargeMeasurement);
}

// The statement of the first form: every device scans the vendor table.
void BM_OpenMeasurementLiteral(benchmark::State& state)
{
    TBenchDatabase& db = OpenedDatabase();
    TFbTransaction& tr = db.Connection.ibtrHlavni;
    for (auto _ : state) {
        // Built and executed in each run, so statement preparation is part of the figure. The
        // mac_vendor subquery is evaluated per SEZNAM row with a LIKE prefix match against the
        // vendor table.
        TFbStatement query(tr,
            "SELECT s.*,\r\n(\r\n  select COUNT(*)\r\n  FROM zaznamy z\r\n  WHERE z.mac_id = s.id\r\n) as "
            "pocet,\r\n"
            "( --nazev vyrobce\r\n  select first 1 v.nazev\r\n  from vyrobce v\r\n  where UPPER(s.mac) like "
            "(UPPER(v.mac) || '%')\r\n"
            ") as mac_vendor\r\nFROM seznam s WHERE (s.mereni_id = :mer_id) ORDER BY ID ASC");
        query.SetParam("mer_id", 1);
        query.Execute();
        int rows = 0;
        while (query.Fetch())
            ++rows;
        // Ends the read so each run starts in a fresh transaction, as BM_OpenMeasurement does
        // through the browser.
        CommitWork(&tr, false);
        benchmark::DoNotOptimize(rows);
    }
}

void BM_DeleteMeasurement(benchmark::State& state)
{
    for (auto _ : state) {
        // The measurement is gone after one delete, so each run seeds a new database. Only
        // DeleteMeasFromDb is timed.
        state.PauseTiming();
        TBenchDatabase* db = MeasurementDatabase();
        TMeasurementBrowser browser(db->Connection);
        state.ResumeTiming();
        browser.DeleteMeasFromDb(1);
        state.PauseTiming();
        delete db;
        state.ResumeTiming();
    }
}

// The statements of the first form: the spectra point by point, the
// observations device by device, the count, one commit.
void BM_DeleteMeasurementLiteral(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TBenchDatabase* db = MeasurementDatabase();
        TFbTransaction& tr = db->Connection.ibtrHlavni;
        state.ResumeTiming();
        // Reads the ids of one table for measurement 1, then runs a single prepared DELETE once
        // per id. The ids are read before their parent rows are deleted below, because afterwards
        // the select would find none.
        const auto eachId = [&tr](const char* select, const char* param, const char* sql, const char* key) {
            TFbStatement rows(tr, select);
            rows.SetParam(param, 1);
            rows.Execute();
            TFbStatement statement(tr, sql);
            while (rows.Fetch()) {
                statement.SetParam(key, rows.AsInt64("id"));
                statement.Execute();
            }
        };
        // Binds mer_id only when the statement has parameters, so the COUNT statement without one
        // runs as it is.
        const auto run = [&tr](const char* sql) {
            TFbStatement statement(tr, sql);
            if (!statement.ParamNames().isEmpty())
                statement.SetParam("mer_id", 1);
            statement.Execute();
        };
        eachId("SELECT id FROM body WHERE (mereni_id=:mer_id)", "mer_id",
            "DELETE FROM spectrum WHERE (mb_id=:m_id)", "m_id");
        run("DELETE FROM body WHERE (mereni_id=:mer_id)");
        eachId("SELECT id FROM seznam WHERE (mereni_id=:mer_id)", "mer_id",
            "DELETE FROM zaznamy WHERE (mac_id=:m_id)", "m_id");
        run("DELETE FROM seznam WHERE (mereni_id=:mer_id)");
        run("DELETE FROM mereni WHERE (id=:mer_id)");
        run("SELECT COUNT(*) as POCET FROM mereni");
        // Everything above is committed once, at the end, within the timed part.
        CommitWork(&tr, false);
        state.PauseTiming();
        delete db;
        state.ResumeTiming();
    }
}

// 1,000,000 SEZNAM rows: 50,000 MACs, 20 measurements each.
TBenchDatabase& LargeSeznam()
{
    // Built once on first call and kept for the process; BM_DetailWindowRows and
    // BM_DetailWindowRowsLiteral share it.
    static TBenchDatabase* database = [] {
        auto* db = new TBenchDatabase;
        TFbTransaction& tr = db->Connection.ibtrHlavni;
        QElapsedTimer timer;
        timer.start();
        // The MAC is built from m = MOD(i, 50,000) exactly as LargeSeznamMac builds it. For
        // example, m = 1234 gives 1234 / 65536 = 0, 1234 / 256 = 4 and 1234 % 256 = 210, hence
        // "00:1A:00:004:210". The first byte is always "00" here, since m stays below 65,536.
        Run(tr,
            QString("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
                    "INSERT INTO seznam (id, ref_id, mereni_id, mac) VALUES (:i + 1, -1, MOD(:i, 20) + 1, "
                    "'00:1A:' || LPAD(MOD(:i, %2) / 65536, 2, '0') || ':' || LPAD(MOD(MOD(:i, %2) / 256, "
                    "256), 3, '0') "
                    "|| ':' || LPAD(MOD(MOD(:i, %2), 256), 3, '0')); i = i + 1; END END")
                .arg(kLargeSeznamRows)
                .arg(kLargeSeznamMacs));
        Run(tr, "SET STATISTICS INDEX IND_SEZNAM_MAC");
        std::printf("SEZNAM with %d rows built in %.1f s\n", kLargeSeznamRows, timer.elapsed() / 1000.0);
        return db;
    }();
    return *database;
}

// Must stay in step with the SQL in LargeSeznam, or lookups find no rows; note the decimal,
// zero-padded three-digit fields.
QString LargeSeznamMac(int m)
{
    return QString("00:1A:%1:%2:%3")
        .arg(m / 65536, 2, 10, QChar('0'))
        .arg(m / 256 % 256, 3, 10, QChar('0'))
        .arg(m % 256, 3, 10, QChar('0'));
}

// What the detail window reads when it opens, committed once.
void DetailWindowRows(benchmark::State& state, TDbConnection& connection, const std::function<QString(int)>& macOf)
{
    TDeviceDetail detail(connection);
    int m = 0;
    size_t rows = 0;
    for (auto _ : state) {
        // m advances each run, so successive runs look up different MACs rather than hitting the
        // same cached rows. items.front() takes the first listed row as the device opened in the
        // window.
        const std::vector<TKeyedItem> items = detail.MeasurementsOfMac(macOf(m++));
        rows = items.size();
        benchmark::DoNotOptimize(detail.Device(items.front().Id));
        benchmark::DoNotOptimize(detail.Operators());
        benchmark::DoNotOptimize(detail.OperatorOfDevice(items.front().Id));
        // Commits the read once per window opening, as the comment above the function says the
        // window does.
        CommitWork(&connection.ibtrHlavni, false);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_DetailWindowRows(benchmark::State& state)
{
    DetailWindowRows(
        state, LargeSeznam().Connection, [](int m) { return LargeSeznamMac(m * 7919 % kLargeSeznamMacs); });
}

// A MAC among ten years of data, beside 5,000 operators.
void BM_DetailWindowRows10M(benchmark::State& state)
{
    DetailWindowRows(state, TenYearSeed::Database().Connection,
        [](int m) { return TenYearSeed::MacOfRow(int(int64_t(m) * 7919 % TenYearSeed::kRows)); });
}

void BM_DetailWindowRowsLiteral(benchmark::State& state)
{
    TFbTransaction& tr = LargeSeznam().Connection.ibtrHlavni;
    // Prepared once outside the loop; each run only rebinds the MAC and executes again.
    TFbStatement query(tr,
        "SELECT sez.id,mer.nazev FROM seznam AS sez LEFT JOIN mereni AS mer ON (sez.mereni_id = mer.id) "
        "WHERE (UPPER(sez.mac) = UPPER(:mac_adr))");
    int m = 0;
    for (auto _ : state) {
        // Same MAC sequence as BM_DetailWindowRows, so both forms look up the same rows.
        query.SetParam("mac_adr", LargeSeznamMac(m++ * 7919 % kLargeSeznamMacs));
        query.Execute();
        int rows = 0;
        while (query.Fetch())
            ++rows;
        CommitWork(&tr, false);
        benchmark::DoNotOptimize(rows);
    }
}

void BM_ImportVendors(benchmark::State& state)
{
    // Built once outside the loop, so reading and converting oui.txt is not part of the figure.
    const QString lines = VendorLines();
    for (auto _ : state) {
        state.PauseTiming();
        // A new empty database each run, so every import inserts all lines instead of skipping the
        // ones already present.
        auto* db = new TBenchDatabase;
        state.ResumeTiming();
        TVendorRegistry(db->Connection).ImportujVyrobce(lines, QString());
        state.PauseTiming();
        delete db;
        state.ResumeTiming();
    }
}

// The first form: per line a count, a key committed on its own and the insert.
void BM_ImportVendorsLiteral(benchmark::State& state)
{
    // No SkipEmptyParts here: VendorLines never ends in a separator, so the split yields exactly
    // its 35,000 lines.
    const QStringList lines = VendorLines().split(QStringLiteral("\r\n"));
    for (auto _ : state) {
        state.PauseTiming();
        auto* db = new TBenchDatabase;
        TFbTransaction& tr = db->Connection.ibtrHlavni;
        state.ResumeTiming();
        for (const QString& line : lines) {
            // The prefix is the first field, cut to 17 characters, the length of a full
            // "XX:XX:XX:XX:XX:XX" MAC.
            const QString mac = line.section(u';', 0, 0).left(17);
            // Prepared and executed anew for every line, as in the first form; prefixes already in
            // the table are skipped.
            TFbStatement count(tr, "SELECT count(*) as pocet FROM vyrobce v WHERE v.mac = :mac");
            count.SetParam("mac", mac);
            count.Execute();
            if (count.Fetch() && count.AsInt64("pocet") > 0)
                continue;
            count.Close();
            // A new key is taken from the VYROBCE generator for each inserted line.
            const int64_t key = GetGeneratorId(tr, "VYROBCE", true);
            TFbStatement insert(tr, "INSERT INTO vyrobce (id, mac, nazev) VALUES(:id, :mac, :name)");
            insert.SetParam("id", QVariant::fromValue<qint64>(key));
            insert.SetParam("mac", mac);
            // Everything after the first ';' is the name, trimmed and cut to 500 characters.
            insert.SetParam("name", line.section(u';', 1).trimmed().left(500));
            insert.Execute();
        }
        // The inserts are committed once, at the end of the whole import.
        CommitWork(&tr, false);
        state.PauseTiming();
        delete db;
        state.ResumeTiming();
    }
}

} // namespace

// Fixed iteration counts keep the long seeded runs bounded. The first forms get the fewest, since
// each run is slow.
BENCHMARK(BM_OpenMeasurement)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenMeasurement10M)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenMeasurementLiteral)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DeleteMeasurement)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DeleteMeasurementLiteral)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DetailWindowRows)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_DetailWindowRows10M)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_DetailWindowRowsLiteral)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportVendors)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportVendorsLiteral)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
