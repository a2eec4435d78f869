#include "TStationFleet.h"
#include "TestFirebirdServer.h"
#include "TestProgramFolder.h"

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
            if (fleet.ServerUnreachable())
                GTEST_SKIP() << TestFirebirdServer::NotRunningText().toStdString() << ": " << fleet.LastError().toStdString();
            FAIL() << fleet.LastError().toStdString();
        }
    }

    void TearDown() override { fleet.DropDatabase(); }

    TestProgramFolder home;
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
    plan.Cycles = 120;
    ASSERT_TRUE(fleet.Run(plan)) << fleet.LastError().toStdString();
    ASSERT_EQ(fleet.Reports().size(), 4u);
    for (const TStationReport& report : fleet.Reports()) {
        // 250 devices of the first screen, five new ones a cycle, 50 shared.
        EXPECT_EQ(report.Observations.size(), 250 + 119 * 5 + 50) << report.Measurement.toStdString();
        EXPECT_EQ(report.CommitLatenciesMs.size(), 120u);
    }
    const QStringList differences = fleet.Check();
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QStringLiteral("\n")).toStdString();
    // Each save raised the data version once (the first one made it 2).
    TFbStatement version(fleet.Connection().ibtrHlavni,
        QStringLiteral("SELECT hodnota FROM db_information WHERE nazev = 'DB_IMPORT_VERZE'"));
    version.Execute();
    ASSERT_TRUE(version.Fetch());
    EXPECT_EQ(version.AsString(QStringLiteral("hodnota")).trimmed(), QStringLiteral("5"));
    version.Close();

    // The check sees a lost observation, a device stored twice and a device
    // under another station's measurement.
    TFbTransaction& transaction = fleet.Connection().ibtrHlavni;
    const QString first = fleet.Reports()[0].Observations.firstKey();
    const QString second = fleet.Reports()[1].Observations.lastKey();
    const QString inMeasurement = QStringLiteral("(SELECT id FROM mereni WHERE nazev = '%1')");
    Execute(transaction,
        QStringLiteral("DELETE FROM zaznamy WHERE id = (SELECT MAX(z.id) FROM zaznamy z JOIN seznam s ON s.id = z.mac_id "
                       "WHERE s.mac = '%1' AND s.mereni_id = %2)")
            .arg(first, inMeasurement.arg(fleet.Reports()[0].Measurement)));
    Execute(transaction,
        QStringLiteral("INSERT INTO seznam (id, mereni_id, mac) VALUES (GEN_ID(GEN_SEZNAM_ID, 1), %1, '%2')")
            .arg(inMeasurement.arg(fleet.Reports()[1].Measurement), second));
    Execute(transaction,
        QStringLiteral("UPDATE seznam SET mereni_id = %1 WHERE mac = '%2' AND mereni_id = %3")
            .arg(inMeasurement.arg(fleet.Reports()[3].Measurement), fleet.Reports()[2].Observations.firstKey(),
                inMeasurement.arg(fleet.Reports()[2].Measurement)));
    transaction.CommitRetaining();
    const QStringList found = StoredRunDifferences(transaction, fleet.Reports());
    ASSERT_EQ(found.size(), 4) << found.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(found[0].startsWith(QStringLiteral("station 0: %1 has %2 observations").arg(first).arg(fleet.Reports()[0].Observations[first] - 1)))
        << found[0].toStdString();
    EXPECT_EQ(found[1], QStringLiteral("station 1: %1 stored 2 times").arg(second));
    EXPECT_EQ(found[2], QStringLiteral("station 2: %1 stored 0 times").arg(fleet.Reports()[2].Observations.firstKey()));
    EXPECT_EQ(found[3], QStringLiteral("station 3: %1 stored 1 times, never heard there").arg(fleet.Reports()[2].Observations.firstKey()));
}
