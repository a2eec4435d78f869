#pragma once

#include "BenchDatabase.h"

#include <QString>

// Ten years of one office's data for the search and browse benches:
// 10,000,000 SEZNAM rows in 19,991 measurements (2016 to 2025, 500 devices
// each, measurement 1 holding 5,000), 2,000,000 distinct MACs, 50,250,000
// observations (5 per row, 50 per row of measurement 1), 5,000 operators
// owning a tenth of the devices, 35,000 vendors, SSIDs and radio names
// repeating over the devices, 2.4 and 5 GHz channels, positions over a
// country (48.6-51.1 N, 12.1-18.9 E).
//
// The database is built once (about half an hour; it prints its time and size) and
// cached in $SKARVO_BENCH_SEED (default /var/tmp/skarvo-bench-seed), outside
// the repository and the build folders. It is set read-only there: the
// benches open it in place, and the engine refuses every write to it.
namespace TenYearSeed {

inline constexpr int kRows = 10'000'000;
// The measurement of 5,000 devices (50 observations each).
inline constexpr int kLargeMeasurement = 1;
inline constexpr int kLargeMeasurementDevices = 5'000;
inline constexpr int kDistinctMacs = 2'000'000;

// The MAC of SEZNAM row i (0 <= i < kRows); a MAC is in about five rows.
QString MacOfRow(int i);

// A program folder whose main database is the cached seed (built first when
// it is missing), connected.
struct TOpened
{
    TOpened();
    QTemporaryDir Home;
    TNastaveni Settings;
    TSilentUi Ui;
    TDbConnection Connection { Settings, Ui };
};

// One for the whole bench program.
TOpened& Database();

} // namespace TenYearSeed
