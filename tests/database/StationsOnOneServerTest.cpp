/*
 * Runs several station simulator processes against a fresh database on the test Firebird server,
 * then checks through the fleet's own connection that their concurrent saves left every row once,
 * under the right measurement. SetUp creates the database for each test and TearDown drops it. The
 * first test also tampers with stored rows to prove that the check reports each kind of
 * difference. The second test seeds rows of an earlier run, which all stations then update at
 * once.
 */
#include "TStation.h"
#include "TStationFleet.h"
#include "TestFirebirdServer.h"
#include "TestProgramFolder.h"

#include "database/DbWork.h"
#include "database/fb/FbError.h"
#include "database/fb/FbStatement.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// Stations (skarvo-station-sim processes) recording into one database on the
// Firebird server that "./do test" starts, all saving their runs at once.
namespace {

class StationsOnOneServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!fleet.CreateDatabase()) {
            // An unreachable server skips the test instead of failing it; any other error while
            // creating the database is a failure.
            if (fleet.ServerUnreachable())
                GTEST_SKIP() << TestFirebirdServer::NotRunningText().toStdString() << ": " << fleet.LastError().toStdString();
            FAIL() << fleet.LastError().toStdString();
        }
    }

    void TearDown() override { fleet.DropDatabase(); }

    TestProgramFolder home;
    // The file name carries this process's id, so two test processes on one server never share a
    // database.
    TStationFleet fleet { QStringLiteral(STATION_SIM),
        TestFirebirdServer::Address(), TestFirebirdServer::DataFolder()
            + QStringLiteral("skarvo-stations-%1.fdb").arg(QCoreApplication::applicationPid()),
        TestFirebirdServer::Password() };
};

void Execute(TFbTransaction& transaction, const QString& sql)
{
    TFbStatement(transaction, sql).Execute();
}

} // namespace

TEST_F(StationsOnOneServer, FourStationsSavingAtOnceStoreEveryRowOnceUnderTheirOwnMeasurement)
{
    TFleetPlan plan;
    plan.Stations = 4;
    plan.Drive.Cycles = 120;
    ASSERT_TRUE(fleet.Run(plan)) << fleet.LastError().toStdString();
    ASSERT_EQ(fleet.Reports().size(), 4u);
    for (const TStationReport& report : fleet.Reports()) {
        // 250 devices of the first screen, five new ones a cycle, 50 shared.
        EXPECT_EQ(report.Observations.size(), 250 + 119 * 5 + 50) << report.Measurement.toStdString();
        // One commit latency is recorded per cycle, 120 here.
        EXPECT_EQ(report.CommitLatenciesMs.size(), 120u);
    }
    const QStringList differences = fleet.Check();
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QStringLiteral("\n")).toStdString();
    // Each save raised the data version once (the first one made it 2).
    TFbStatement version(fleet.Connection().ibtrHlavni,
        QStringLiteral("SELECT hodnota FROM db_information WHERE nazev = 'DB_IMPORT_VERZE'"));
    version.Execute();
    ASSERT_TRUE(version.Fetch());
    // Four saves take the version through 2, 3, 4 and 5.
    EXPECT_EQ(version.AsString(QStringLiteral("hodnota")).trimmed(), QStringLiteral("5"));
    version.Close();

    // The check sees a lost observation, a device stored twice and a device
    // under another station's measurement.
    TFbTransaction& transaction = fleet.Connection().ibtrHlavni;
    // Observations maps a MAC to how many times the station heard it, so firstKey and lastKey each
    // pick a single device.
    const QString first = fleet.Reports()[0].Observations.firstKey();
    const QString second = fleet.Reports()[1].Observations.lastKey();
    const QString inMeasurement = QStringLiteral("(SELECT id FROM mereni WHERE nazev = '%1')");
    // Removes the newest observation of station 0's first MAC, so its count should read one less.
    Execute(transaction,
        QStringLiteral("DELETE FROM zaznamy WHERE id = (SELECT MAX(z.id) FROM zaznamy z JOIN seznam s ON s.id = z.mac_id "
                       "WHERE s.mac = '%1' AND s.mereni_id = %2)")
            .arg(first, inMeasurement.arg(fleet.Reports()[0].Measurement)));
    // Adds a second seznam row for station 1's last MAC under that station's measurement.
    Execute(transaction,
        QStringLiteral("INSERT INTO seznam (id, mereni_id, mac) VALUES (GEN_ID(GEN_SEZNAM_ID, 1), %1, '%2')")
            .arg(inMeasurement.arg(fleet.Reports()[1].Measurement), second));
    // Moves station 2's first MAC to station 3's measurement, which shows up as missing at station
    // 2 and as foreign at station 3.
    Execute(transaction,
        QStringLiteral("UPDATE seznam SET mereni_id = %1 WHERE mac = '%2' AND mereni_id = %3")
            .arg(inMeasurement.arg(fleet.Reports()[3].Measurement), fleet.Reports()[2].Observations.firstKey(),
                inMeasurement.arg(fleet.Reports()[2].Measurement)));
    // Committing with retaining keeps the same transaction open, so the check below reads the
    // changes just made.
    transaction.CommitRetaining();
    const QStringList found = StoredRunDifferences(transaction, fleet.Reports());
    // Four differences in station order: one for each tampering, except the move, which counts at
    // two stations.
    ASSERT_EQ(found.size(), 4) << found.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(found[0].startsWith(QStringLiteral("station 0: %1 has %2 observations").arg(first).arg(fleet.Reports()[0].Observations[first] - 1)))
        << found[0].toStdString();
    EXPECT_EQ(found[1], QStringLiteral("station 1: %1 stored 2 times").arg(second));
    EXPECT_EQ(found[2], QStringLiteral("station 2: %1 stored 0 times").arg(fleet.Reports()[2].Observations.firstKey()));
    EXPECT_EQ(found[3], QStringLiteral("station 3: %1 stored 1 times, never heard there").arg(fleet.Reports()[2].Observations.firstKey()));
}

// Devices of an earlier run, stored today where the stations drive: every
// station ties its hearings of them to the stored rows and improves those
// rows when it hears a device stronger, all stations at once.
TEST_F(StationsOnOneServer, StationsImprovingTheSameStoredRowsAtOnceLoseNoWrite)
{
    TFleetPlan plan;
    plan.Stations = 4;
    plan.Drive.Cycles = 40;
    TStation::TOptions options;
    options.Drive = plan.Drive;
    QStringList shared;
    // Cycle 0 lists a station's MACs into shared; the first SharedMacs of them are the devices
    // seeded below.
    TStation::ScanCycle(options, 0, &shared);
    shared = shared.mid(0, plan.Drive.SharedMacs);
    TFbTransaction& transaction = fleet.Connection().ibtrHlavni;
    Execute(transaction, "INSERT INTO mereni (id, nazev, datum) VALUES (GEN_ID(GEN_MERENI_ID, 1), 'earlier', CURRENT_DATE)");
    // Each stored row starts at level -100, and its frequency steps by 20 from 5180, repeating
    // every 20 MACs: i = 3 and i = 23 both get 5240.
    for (int i = 0; i < shared.size(); ++i)
        Execute(transaction,
            QStringLiteral("INSERT INTO seznam (id, ref_id, mereni_id, mac, last_freq, last_level, last_date, last_long, "
                           "last_lat, last_long_char, last_lat_char) VALUES (GEN_ID(GEN_SEZNAM_ID, 1), -1, "
                           "(SELECT id FROM mereni WHERE nazev = 'earlier'), '%1', %2, -100, CURRENT_DATE, 16.0, 49.0, 'E', 'N')")
                .arg(shared[i])
                .arg(5180 + i % 20 * 20));
    // Starts a fresh transaction, so the seeded rows are committed before the stations start.
    CommitWork(&transaction, true);

    ASSERT_TRUE(fleet.Run(plan)) << fleet.LastError().toStdString();
    // The stations' own devices as before; the shared ones joined the stored rows.
    std::vector<TStationReport> own = fleet.Reports();
    QMap<QString, int> heard;
    // QMap::take removes each shared MAC from a report and returns 0 where that station never
    // heard it, so heard sums all hearings and the reports keep only each station's own devices.
    for (TStationReport& report : own)
        for (const QString& mac : shared)
            heard[mac] += report.Observations.take(mac);
    // Starts a fresh transaction, so the reads below see what the stations committed.
    CommitWork(&transaction, true);
    QStringList differences = StoredRunDifferences(transaction, own);
    TFbStatement stored(transaction,
        QStringLiteral("SELECT s.last_level, (SELECT COUNT(*) FROM zaznamy z WHERE z.mac_id = s.id) AS observations, "
                       "(SELECT MAX(z.z_level) FROM zaznamy z WHERE z.mac_id = s.id) AS strongest "
                       "FROM seznam s WHERE s.mac = :mac"));
    for (const QString& mac : shared) {
        stored.SetParam(QStringLiteral("mac"), mac);
        stored.Execute();
        int rows = 0;
        while (stored.Fetch()) {
            ++rows;
            if (stored.AsInt(QStringLiteral("observations")) != heard[mac])
                differences << QStringLiteral("%1: %2 observations, %3 heard").arg(mac).arg(stored.AsInt(QStringLiteral("observations"))).arg(heard[mac]);
            // The stored level must equal the strongest observation; otherwise a station's
            // stronger write was lost to another's.
            if (stored.AsInt(QStringLiteral("last_level")) != stored.AsInt(QStringLiteral("strongest")))
                differences << QStringLiteral("%1: level %2, strongest heard %3").arg(mac).arg(stored.AsInt(QStringLiteral("last_level"))).arg(stored.AsInt(QStringLiteral("strongest")));
        }
        // Closing the statement lets it run again for the next MAC.
        stored.Close();
        // Exactly one row per MAC: a station creating its own row instead of joining the stored
        // one would show up as two.
        if (rows != 1)
            differences << QStringLiteral("%1 stored %2 times").arg(mac).arg(rows);
    }
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QStringLiteral("\n")).toStdString();
}
