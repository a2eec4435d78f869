// Figures for the database search and the exports on 1,000,000 SEZNAM rows
// (2,000 measurements, 50,000 MACs, 35,000 vendors, 1,000 operators) and
// 100,000 observations of one measurement: count and first page, a later
// page, the exports to XLS and KML, and all 200,000 results of a search
// exported. The search beside the statement of the first form (quoted
// criteria, a derived table joined back by key, the vendor subquery per row).
// The seeded database is built once and cached in the bench build folder.
// The same searches run on ten years of data too (TenYearSeed.h). Beside it, the exchange formats (WiGLE CSV, GeoJSON with every
// observation) on 1,000,000 observations of one measurement.
#include "BenchDatabase.h"
#include "TenYearSeed.h"
#include "browse/SearchCriteria.h"
#include "browse/TMeasurementBrowser.h"
#include "browse/TSearchResultKeys.h"
#include "browse/TSearchResultReader.h"
#include "database/DbWork.h"
#include "database/fb/FbStatement.h"
#include "exchange/TMeasuredDataExport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int kSeznamRows = 1'000'000;
// Page size shared by the key reader's pages and the first form's FIRST clause, so both forms
// fetch pages of the same length.
constexpr int kPageSize = 2000;

// Runs one statement and commits it at once; every seeding step goes through here, so each step is
// committed on its own.
void Run(TFbTransaction& tr, const QString& sql)
{
    tr.ExecuteImmediate(sql);
    CommitWork(&tr, true);
}

void Seed(TFbTransaction& tr)
{
    QElapsedTimer timer;
    timer.start();
    // Vendor prefixes come from pairs of digits of i: i = 12345 gives MOD(i, 100) = 45, MOD(i /
    // 100, 100) = 23 and i / 10000 = 1, so '45:23:01'. Ids run from 1 to 35,000.
    Run(tr, "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 35000) DO BEGIN "
            "INSERT INTO vyrobce (id, mac, nazev) VALUES (:i + 1, LPAD(MOD(:i, 100), 2, '0') || ':' || "
            "LPAD(MOD(:i / 100, 100), 2, '0') || ':' || LPAD(:i / 10000, 2, '0'), 'Vendor ' || :i); i = i + 1; END END");
    Run(tr, "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 1000) DO BEGIN "
            "INSERT INTO provozovatel (id, name) VALUES (:i + 1, 'Provozovatel ' || :i); i = i + 1; END END");
    // Measurement dates move one day per id and wrap after 1,825 days, so ids 1 and 1,826 share
    // 2020-01-01.
    Run(tr, "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 2000) DO BEGIN "
            "INSERT INTO mereni (id, nazev, datum) VALUES (:i + 1, 'Jízda ' || :i, DATEADD(MOD(:i, 1825) DAY TO "
            "DATE '2020-01-01')); i = i + 1; END END");
    // Row i goes to measurement MOD(i, 2000) + 1, which gives 500 rows each. Its MAC comes from m
    // = MOD(i, 50000), so each of the 50,000 MACs repeats 20 times: i = 123456 gives m = 23456 and
    // '00:1A:02:34:56:00'. Every tenth row gets an operator and the rest get NULL. SSIDs cycle
    // over 400 names, so 'net-123' matches 2,500 rows. Even rows sit at 2.4 GHz and odd rows at
    // 5180 + 20 * MOD(i, 24). Only residues 17, 19 and 21 fall in 5500-5600, which is 125,000
    // rows. last_date wraps over 1,825 days, so 2021 holds about a fifth of the rows: 200,000.
    Run(tr, QString("EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE m INTEGER; BEGIN WHILE (i < %1) DO BEGIN "
                    "m = MOD(i, 50000); "
                    "INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, provozovatel_id, last_ssid, "
                    "last_radioname, last_freq, last_level, last_noise, last_snr, azimut, last_date, last_time, "
                    "last_lat, last_long, last_lat_char, last_long_char) VALUES (:i + 1, -1, MOD(:i, 2000) + 1, "
                    "'00:1A:' || LPAD(:m / 10000, 2, '0') || ':' || LPAD(MOD(:m / 100, 100), 2, '0') || ':' || "
                    "LPAD(MOD(:m, 100), 2, '0') || ':00', 'A', IIF(MOD(:i, 10) = 0, MOD(:i / 10, 1000) + 1, NULL), "
                    "'net-' || MOD(:i, 400), 'radio ' || MOD(:i, 77), IIF(MOD(:i, 2) = 0, 2412 + MOD(:i, 13) * 5, "
                    "5180 + MOD(:i, 24) * 20), -40 - MOD(:i, 60), -95, 20, -1001, DATEADD(MOD(:i, 1825) DAY TO "
                    "DATE '2020-01-01'), '12:00:00', 48.6 + MOD(:i, 2000) / 1000.0, 12.1 + MOD(:i / 2000, 500) * "
                    "0.01, 'N', 'E'); i = i + 1; END END")
                .arg(kSeznamRows));
    // Measurement 1 holds 500 devices: 200 observations each.
    Run(tr, "EXECUTE BLOCK AS DECLARE d BIGINT; DECLARE o INTEGER; BEGIN FOR SELECT id FROM seznam WHERE mereni_id "
            "= 1 INTO :d DO BEGIN o = 0; WHILE (o < 200) DO BEGIN INSERT INTO zaznamy (mac_id, ssid, radioname, "
            "freq, azimut, z_level, z_noise, z_snr, z_long, z_lat, z_date, z_time, z_long_char, z_lat_char) VALUES "
            "(:d, 'net', 'radio', 2412, 30, -40 - MOD(:o, 60), -95, 20, 14.4 + :o / 10000.0, 50.1, DATE "
            "'2024-05-01', DATEADD(:o SECOND TO TIME '10:00:00'), 'E', 'N'); o = o + 1; END END END");
    // SET STATISTICS recomputes each index's selectivity after the bulk load, so the optimizer
    // plans the searches with the seeded figures rather than with those of the empty tables.
    for (const char* index : { "IND_SEZNAM_MAC", "IND_SEZNAM_MERID", "IND_ZAZNAMY_MAC" })
        Run(tr, QString("SET STATISTICS INDEX %1").arg(index));
    std::printf("seeded in %.1f s\n", timer.elapsed() / 1000.0);
}

TCachedBenchDatabase& Database()
{
    // Constructed on the first call and kept for the life of the process; Seed is passed along
    // with the cache folder.
    static auto* database = new TCachedBenchDatabase(QStringLiteral(SEARCH_BENCH_CACHE), Seed);
    return *database;
}

// A search of the table of cases, with the criterion of the first form.
struct TCase
{
    const char* name;
    TSearchFilter filter;
    // The same criterion written as the first form's WHERE text, appended as it stands to
    // kLiteralFrom by BM_SearchLiteral.
    const char* literal;
};

std::vector<TCase> Cases()
{
    // Every case starts from the N and E hemisphere letters and then sets its own fields through
    // the setter lambda.
    const auto filter = [](auto set) {
        TSearchFilter f;
        f.LatLetter = "N";
        f.LongLetter = "E";
        set(f);
        return f;
    };
    // main picks cases[3] and cases[5] by position for the search export, so date must stay fourth
    // and operator sixth.
    return {
        { "ssid", filter([](TSearchFilter& f) { f.Ssid = "net-123"; }), "(UPPER(sez.last_ssid) LIKE '%NET-123%')" },
        { "mac", filter([](TSearchFilter& f) { f.Mac = "1A:03:14"; }), "(UPPER(sez.mac) LIKE '%1A:03:14%')" },
        { "freq", filter([](TSearchFilter& f) { f.Freq = "5500-5600"; }),
            "((sez.last_freq >= 5500) AND (sez.last_freq <= 5600))" },
        { "date", filter([](TSearchFilter& f) {
             // The whole of 2021, which is 365 of the seed's 1,825 distinct dates.
             f.DatumOd = QDate(2021, 1, 1);
             f.DatumDo = QDate(2021, 12, 31);
         }),
            "(sez.last_date >= '2021-01-01') AND (sez.last_date <= '2021-12-31')" },
        { "radius", filter([](TSearchFilter& f) {
             f.Lat = "50.0";
             f.Long = "14.5";
             f.RadiusKm = "10";
         }),
            " (abs(sez_coord.dec_long - 14.500000) <= 0.139753) and (abs(sez_coord.dec_lat - 50.000000) <= "
            "0.139753)" },
        { "operator", filter([](TSearchFilter& f) {
             f.JenProvozovatel = true;
             f.Provozovatel = "Provozovatel 12";
         }),
            "(UPPER(prov.name) LIKE '%PROVOZOVATEL 12%')" },
    };
}

// The first page with the count of all rows, as a new search reads it: the
// keys of all rows, then the page's rows by their keys.
TSearchResultKeys FirstPage(TDbConnection& connection, const TSearchCriteria& criteria)
{
    TFbTransaction& tr = connection.ibtrHlavni;
    TSearchResultKeys keys(tr, criteria);
    // The reader gets only the first page's keys and looks up vendors through connection.Vendors.
    TSearchResultReader reader(tr, connection.Vendors, keys.Page(1, kPageSize));
    for (TVyhledavani row; reader.Next(row);)
        benchmark::DoNotOptimize(row.MacDbId);
    CommitWork(&tr, false);
    // The keys are returned so that SearchLaterPage can take the count and any page from them
    // without a second search.
    return keys;
}

void Search(benchmark::State& state, TDbConnection& connection, const TCase& c)
{
    const TSearchCriteria criteria = BuildSearchCriteria(c.filter);
    // Called once before the timed loop, so the cost of the first vendor lookup falls outside the
    // measurement.
    connection.Vendors.VendorOf(QString());
    int64_t count = 0;
    for (auto _ : state)
        count = FirstPage(connection, criteria).Count();
    state.counters["rows"] = static_cast<double>(count);
}

// The last page, as the pager turns to it after the first.
void SearchLaterPage(benchmark::State& state, TDbConnection& connection, const TCase& c)
{
    const TSearchCriteria criteria = BuildSearchCriteria(c.filter);
    connection.Vendors.VendorOf(QString());
    // The first page is read before the loop and is not timed; only the read of the last page is
    // measured.
    const TSearchResultKeys keys = FirstPage(connection, criteria);
    // Ceiling division: 200,000 rows give page 100, 2,500 rows give page 2, and an empty result
    // gives 0.
    const int last = static_cast<int>((keys.Count() + kPageSize - 1) / kPageSize);
    TFbTransaction& tr = connection.ibtrHlavni;
    for (auto _ : state) {
        // keys stays the same across iterations, so every iteration reads the same page.
        TSearchResultReader reader(tr, connection.Vendors, keys.Page(last, kPageSize));
        for (TVyhledavani row; reader.Next(row);)
            benchmark::DoNotOptimize(row.MacDbId);
        CommitWork(&tr, false);
    }
    state.counters["page"] = last;
}

void BM_Search(benchmark::State& state, const TCase& c)
{
    // Database() is called before the timed loop starts, so opening or seeding the database the
    // first time is not counted.
    Search(state, Database().Connection, c);
}

void BM_SearchLaterPage(benchmark::State& state, const TCase& c)
{
    SearchLaterPage(state, Database().Connection, c);
}

// The same searches on ten years of data (10,000,000 SEZNAM rows).
void BM_Search10M(benchmark::State& state, const TCase& c)
{
    Search(state, TenYearSeed::Database().Connection, c);
}

void BM_SearchLaterPage10M(benchmark::State& state, const TCase& c)
{
    SearchLaterPage(state, TenYearSeed::Database().Connection, c);
}

// The FROM and the start of the WHERE of the first form. seznam appears twice, joined to the
// derived table sez_coord by id, which computes signed decimal coordinates from the N/S/E/W
// letters. The caller appends the criterion and a closing parenthesis.
const QString kLiteralFrom = QStringLiteral(
    " FROM seznam AS sez,\r\n (SELECT sz.id,\r\n   sz.mereni_id, sz.provozovatel_id,\r\n   case upper(sz.last_long_char)\r\n"
    "     when 'W' then (-1) * sz.last_long\r\n     when 'E' then sz.last_long\r\n     else sz.last_long\r\n   end as "
    "dec_long,\r\n   case upper(sz.last_lat_char)\r\n     when 'S' then (-1) * sz.last_lat\r\n     when 'N' then "
    "sz.last_lat\r\n     else sz.last_lat\r\n   end as dec_lat\r\n  FROM seznam as sz\r\n ) as sez_coord\r\n LEFT JOIN "
    "mereni AS mer ON (mer.id = sez_coord.mereni_id)\r\n LEFT JOIN provozovatel AS prov ON (prov.id = "
    "sez_coord.provozovatel_id)\r\n WHERE ( (sez_coord.id = sez.id) AND ");

// The first form: the count, then the page with the vendor subquery per row.
void BM_SearchLiteral(benchmark::State& state, const TCase& c)
{
    TFbTransaction& tr = Database().Connection.ibtrHlavni;
    const QString criteria = QString::fromUtf8(c.literal);
    for (auto _ : state) {
        // The count runs first, and its result decides whether the page query is limited.
        TFbStatement count(tr, "SELECT COUNT(sez_coord.id) AS pocet\r\n" + kLiteralFrom + criteria + ")");
        count.Execute();
        // If the count returns no row, the total stays at 0.
        const int64_t total = count.Fetch() ? count.AsInt64("pocet") : 0;
        count.Close();
        // With more than 2,000 matches the query carries FIRST 2000 SKIP 0; otherwise it is a
        // plain SELECT. The vendor column runs a LIKE subquery against vyrobce for each row
        // fetched.
        TFbStatement rows(tr,
            QString(total > kPageSize ? "SELECT first %1 skip 0" : "SELECT").arg(kPageSize)
                + " sez.id AS sez_id, sez.mac, sez.mac_attrib, sez.last_ssid, sez.last_radioname, sez.azimut, "
                  "sez.last_freq, sez.last_level, sez.last_date, sez.last_noise, sez.last_snr, sez.last_long, "
                  "sez.last_lat, sez.last_long_char, sez.last_lat_char, mer.id AS mer_id, mer.nazev, prov.id AS "
                  "prov_id, prov.name, (select first 1 v.nazev from vyrobce v where upper(sez.mac) like "
                  "upper(v.mac || '%')) as mac_vendor"
                + kLiteralFrom + criteria + ") ORDER BY sez.last_date DESC");
        rows.Execute();
        while (rows.Fetch())
            benchmark::DoNotOptimize(rows.AsInt64("sez_id"));
        CommitWork(&tr, false);
    }
}

double PeakMegabytes()
{
    // ru_maxrss is the process's high-water mark, in kilobytes on Linux, so dividing by 1024 gives
    // megabytes. The value never falls.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The default connection is evaluated at each call that leaves it out, so the exchange-format
// benchmarks, which pass their own, never open the seeded search database.
void Export(benchmark::State& state, TExportType type, int64_t id, const TExportSources& sources,
    TDbConnection& connection = Database().Connection)
{
    // Every export run writes into this folder, which is removed with its contents when the
    // function returns.
    QTemporaryDir folder;
    TNoWorkProgress progress;
    // Because the peak only rises, the growth stays 0 when the export never goes above what
    // earlier benchmarks already reached.
    const double before = PeakMegabytes();
    for (auto _ : state)
        TMeasuredDataExport(connection).ExportMeasuredData(id, folder.filePath("export"), type, sources, progress);
    qint64 bytes = 0;
    int files = 0;
    // The files are counted and their sizes summed once, after all iterations.
    for (const QFileInfo& file : QDir(folder.path()).entryInfoList(QDir::Files)) {
        bytes += file.size();
        ++files;
    }
    state.counters["files"] = files;
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["peak_growth_MB"] = PeakMegabytes() - before;
}

void BM_ExportXls(benchmark::State& state)
{
    // Measurement 1, the one seeded with 100,000 observations.
    Export(state, etExcelTabAll, 1, TExportSources());
}

void BM_ExportKml(benchmark::State& state)
{
    // The device list is read before the timed loop. sources keeps only a pointer to it, so
    // devices must outlive the Export call.
    const std::vector<TZarizeni> devices = TMeasurementBrowser(Database().Connection).GetDeviceList(1, true);
    TExportSources sources;
    sources.Devices = &devices;
    Export(state, etGoogleEarthAllTraces, 1, sources);
}

// One measurement of 5,000 devices with 200 observations each: 1,000,000
// observations for the exchange formats, seeded in a fresh database.
TBenchDatabase& MillionObservations()
{
    // The lambda runs once, on first use. Its seeding happens before Export's timed loop starts.
    static auto* db = [] {
        auto* seeded = new TBenchDatabase;
        TFbTransaction& tr = seeded->Connection.ibtrHlavni;
        QElapsedTimer timer;
        timer.start();
        Run(tr, "INSERT INTO mereni (id, nazev, datum) VALUES (1, 'Jízda', '2024-05-01')");
        // 5,000 devices with ids 1 to 5,000 in measurement 1, each followed by its 200
        // observations. d = 7 gives MAC '00:1B:00:00:07:01' and the SSID net, "7", so every SSID
        // holds a comma and double quotes. Latitude changes per device; longitude and time change
        // per observation.
        Run(tr,
            "EXECUTE BLOCK AS DECLARE d INTEGER = 0; DECLARE o INTEGER; BEGIN WHILE (d < 5000) DO BEGIN "
            "INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, last_ssid) VALUES (:d + 1, -1, 1, "
            "'00:1B:00:' || LPAD(:d / 100, 2, '0') || ':' || LPAD(MOD(:d, 100), 2, '0') || ':01', 'A', "
            "'net, \"' || :d || '\"'); o = 0; WHILE (o < 200) DO BEGIN INSERT INTO zaznamy (mac_id, ssid, "
            "radioname, freq, azimut, z_level, z_noise, z_snr, z_long, z_lat, z_date, z_time, z_long_char, "
            "z_lat_char) VALUES (:d + 1, 'net, \"' || :d || '\"', 'radio', 2412 + MOD(:d, 13) * 5, 30, "
            "-40 - MOD(:o, 60), -95, 20, 14.4 + :o / 10000.0, 50.1 + :d / 10000.0, DATE '2024-05-01', "
            "DATEADD(:o SECOND TO TIME '10:00:00'), 'E', 'N'); o = o + 1; END d = d + 1; END END");
        // Only the zaznamy index gets new statistics, after its 1,000,000 inserts.
        Run(tr, "SET STATISTICS INDEX IND_ZAZNAMY_MAC");
        std::printf("seeded in %.1f s\n", timer.elapsed() / 1000.0);
        return seeded;
    }();
    return *db;
}

void BM_ExportWigleCsv(benchmark::State& state)
{
    Export(state, etWigleCsv, 1, TExportSources(), MillionObservations().Connection);
}

void BM_ExportGeoJson(benchmark::State& state)
{
    Export(state, etGeoJsonAll, 1, TExportSources(), MillionObservations().Connection);
}

// All results of a search, by one query.
void ExportSearch(benchmark::State& state, const TCase& c)
{
    const TSearchCriteria criteria = BuildSearchCriteria(c.filter);
    TExportSources sources;
    // Each call returns a new reader over all results of the criteria. The lambda holds criteria
    // by reference, and criteria lives until Export returns.
    sources.AllSearchResults = [&criteria] {
        return std::make_unique<TSearchResultReader>(
            Database().Connection.ibtrHlavni, Database().Connection.Vendors, criteria);
    };
    Export(state, etSearchPreviewExcel, -1, sources);
}

} // namespace

int main(int argc, char** argv)
{
    // static, so the cases live until the program exits, past RunSpecifiedBenchmarks.
    static const std::vector<TCase> cases = Cases();
    for (const TCase& c : cases) {
        // Every case gets a first-page and a later-page benchmark on the 1,000,000-row database,
        // with three iterations each.
        benchmark::RegisterBenchmark((std::string("BM_Search/") + c.name).c_str(), BM_Search, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark((std::string("BM_SearchLaterPage/") + c.name).c_str(), BM_SearchLaterPage, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    // A second loop, so all the 10M benchmarks are registered, and so run, after all the 1M ones.
    for (const TCase& c : cases) {
        benchmark::RegisterBenchmark((std::string("BM_Search10M/") + c.name).c_str(), BM_Search10M, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark((std::string("BM_SearchLaterPage10M/") + c.name).c_str(),
            BM_SearchLaterPage10M, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    // The first form looks up each row's vendor among 35,000 by LIKE, minutes
    // a case: three cases show it.
    for (const TCase& c : cases)
        if (QByteArray("ssid date radius").contains(c.name))
            benchmark::RegisterBenchmark((std::string("BM_SearchLiteral/") + c.name).c_str(), BM_SearchLiteral, c)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    benchmark::RegisterBenchmark("BM_ExportXls", BM_ExportXls)->Unit(benchmark::kMillisecond)->Iterations(2);
    benchmark::RegisterBenchmark("BM_ExportKml", BM_ExportKml)->Unit(benchmark::kMillisecond)->Iterations(2);
    // The date search's 200,000 results; the operator search joins every row.
    for (const TCase& c : { cases[3], cases[5] })
        benchmark::RegisterBenchmark((std::string("BM_ExportSearch/") + c.name).c_str(), ExportSearch, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    // The exchange formats are registered last and reported in seconds.
    benchmark::RegisterBenchmark("BM_ExportWigleCsv", BM_ExportWigleCsv)->Unit(benchmark::kSecond)->Iterations(1);
    benchmark::RegisterBenchmark("BM_ExportGeoJson", BM_ExportGeoJson)->Unit(benchmark::kSecond)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
