/*
 * Tests importing a car database into the local database. SetUp loads settings, connects, and
 * writes the old car fixture into a temporary folder. Each test then prepares a working copy with
 * TCarImport, opens it, lists the measurements and imports them one by one. Column commits the
 * main transaction and returns the first column of a query as strings. The tests check what
 * arrives, what is refused, and that the chosen file is never changed.
 */
#include "../database/DbTestSupport.h"
#include "../database/FakeDbUi.h"
#include "../database/PartlyStoredRun.h"
#include "CarDatabaseFixture.h"
#include "TestProgramFolder.h"

#include "database/DbWork.h"
#include "database/DbbFormat.h"
#include "database/TDbConnection.h"
#include "database/TMeasurementStore.h"
#include "database/fb/FbStatement.h"
#include "database/fb/FbTransaction.h"
#include "exchange/TCarImport.h"
#include "settings/TNastaveni.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CarImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.Load();
        // Every test needs the local database open before an import can write to it.
        ASSERT_TRUE(connection.ConnectToDatabase(false));
        car = source.path() + "/car.fdb";
        MakeOldCarDatabase({ car, settings.DbUser, settings.DbPassword });
    }

    // Commits first so the result includes everything the import stored.
    QStringList Column(const QString& sql)
    {
        CommitWork(&connection.ibtrHlavni, true);
        QStringList values;
        TFbStatement query(connection.ibtrHlavni, sql);
        query.Execute();
        while (query.Fetch())
            values << query.Value(0).toString();
        return values;
    }

    TestProgramFolder home;
    QTemporaryDir source;
    QString car;
    TNastaveni settings;
    FakeDbUi ui;
    TDbConnection connection { settings, ui };
    TMeasurementStore store { connection };
};

} // namespace

TEST_F(CarImport, AnOldCarDatabaseIsUpgradedOnItsCopyAndItsMeasurementsArriveWhole)
{
    // The car file's bytes before the import, compared at the end to show it was never written.
    const QByteArray original = [&] {
        QFile file(car);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    TCarImport import(connection, store);
    QString error;
    int progressCalls = 0;
    // The work happens on a copy, and the progress callback must be called at least once while it
    // is made.
    ASSERT_TRUE(import.PrepareWorkingCopy(car, [&](qint64, qint64) { ++progressCalls; }, error)) << error.toStdString();
    EXPECT_GT(progressCalls, 0);
    ASSERT_TRUE(import.Open(error)) << error.toStdString();
    // Counts come from the upgraded copy: 3 measurements, 8 devices and 7 observations.
    EXPECT_EQ(import.Count("mereni"), 3);
    EXPECT_EQ(import.Count("seznam"), 8);
    EXPECT_EQ(import.Count("zaznamy"), 7);
    std::vector<TImport> list = import.GetMeasList();
    ASSERT_EQ(list.size(), 3u);
    // The first measurement holds three devices, 10, 11 and 12, even though only device 10 was
    // heard.
    EXPECT_EQ(list[0].PocZarizeni, 3);

    // The counter shows all three devices were processed.
    ASSERT_EQ(import.ImportMeasurement(list[0], [] { return false; }, {}), TCarImportOutcome::Imported);
    EXPECT_EQ(list[0].ZarizeniProgressCounter, 3);
    EXPECT_EQ(Column("SELECT nazev FROM mereni"), QStringList { QString::fromUtf8("ranní jízda") });
    // Ordered by time the three places make two clusters; the first keeps its place and takes the stronger level.
    EXPECT_EQ(Column("SELECT z.z_level || '|' || z.z_time FROM zaznamy z JOIN seznam s ON s.id = z.mac_id "
                     "WHERE s.mac = '00:0C:42:00:00:10' ORDER BY z.z_time"),
        QStringList({ "-62|10:00:01.0000", "-65|10:00:02.0000" }));
    // In the check above, sorted by time the 0 m (-70, 10:00:00) and 15 m (-62, 10:00:01) rows
    // merge into one stored row with -62 at 10:00:01, while 30 m stays as -65. Device 11 has no
    // observations and keeps none.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM zaznamy z JOIN seznam s ON s.id = z.mac_id WHERE s.mac = '00:0C:42:00:00:11'"),
        QStringList { "0" });
    // Links follow the device within the import, or are cut.
    EXPECT_EQ(Column("SELECT r.mac FROM seznam s JOIN seznam r ON r.id = s.ref_id WHERE s.mac = '00:0C:42:00:00:11'"),
        QStringList { "00:0C:42:00:00:10" });
    // The link to the missing device 999 becomes -1.
    EXPECT_EQ(Column("SELECT ref_id FROM seznam WHERE mac = '00:0C:42:00:00:12'"), QStringList { "-1" });
    // The car's operator id 77 is not carried over, so every stored device has -1.
    EXPECT_EQ(Column("SELECT DISTINCT provozovatel_id FROM seznam"), QStringList { "-1" });

    // A second look finds it in the database; importing it again is refused.
    EXPECT_TRUE(import.GetMeasList()[0].InDatabase);
    // A measurement already in the database is refused, not duplicated.
    EXPECT_EQ(import.ImportMeasurement(list[0], [] { return false; }, {}), TCarImportOutcome::AlreadyInDatabase);

    // Interrupted after two devices of the second: nothing of it stays.
    int devices = 0;
    // The interrupt callback turns true after the second device, and everything already stored for
    // this measurement is rolled back.
    EXPECT_EQ(import.ImportMeasurement(list[1], [&] { return devices >= 2; }, [&] { ++devices; }),
        TCarImportOutcome::Interrupted);
    // Only the first measurement and its three devices remain.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM mereni"), QStringList { "1" });
    EXPECT_EQ(Column("SELECT COUNT(*) FROM seznam"), QStringList { "3" });
    // After an interrupted import the next measurement still imports.
    ASSERT_EQ(import.ImportMeasurement(list[2], [] { return false; }, {}), TCarImportOutcome::Imported);

    import.Close();
    // Close removes the working copy.
    EXPECT_FALSE(QFile::exists(TCarImport::WorkingCopyPath()));
    QFile file(car);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original) << "the chosen file is never written";
}

TEST_F(CarImport, ABackupIsUnpackedAndABrokenOneRefused)
{
    const QString dbb = source.path() + "/car.DBB";
    {
        QFile input(car);
        QFile output(dbb);
        ASSERT_TRUE(input.open(QIODevice::ReadOnly) && output.open(QIODevice::WriteOnly));
        // Packs the car file into the .dbb backup format.
        CompressDbb(input, output, {});
    }
    TCarImport import(connection, store);
    QString error;
    ASSERT_TRUE(import.PrepareWorkingCopy(dbb, {}, error)) << error.toStdString();
    ASSERT_TRUE(import.Open(error)) << error.toStdString();
    EXPECT_EQ(import.GetMeasList().size(), 3u);
    import.Close();

    // Cutting the backup to half its size must make unpacking fail.
    QFile::resize(dbb, QFileInfo(dbb).size() / 2);
    EXPECT_FALSE(import.PrepareWorkingCopy(dbb, {}, error));
    // The failure must come with an error text and must not leave a working copy behind.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(TCarImport::WorkingCopyPath()));

    const QString other = source.path() + "/car.zip";
    QFile::copy(car, other);
    // A file with another extension is copied as it is, but Open refuses to read it as a database.
    EXPECT_TRUE(import.PrepareWorkingCopy(other, {}, error));
    EXPECT_FALSE(import.Open(error)) << "another extension is not read as a database";
}

// A run of the car that stored part of itself as it went on and was cut off
// there (or whose file was copied meanwhile) is not whole: it is not offered
// until the car saves it, while the car's other measurements are.
TEST_F(CarImport, AMeasurementTheCarStillRecordsIsNotOffered)
{
    const QString carFile = source.path() + "/auto.fdb";
    {
        // A separate program folder plays the car, whose database the two runs write.
        const TestProgramFolder carHome;
        {
            TPartlyStoredRun finished(QString::fromUtf8("ranní jízda"), { "00:0C:42:00:00:01" });
            finished.Stop();
            // This run is never stopped, so it stays partly stored when its scope ends.
            TPartlyStoredRun cutOff(
                QString::fromUtf8("odpolední jízda"), { "00:0C:42:00:00:02", "00:0C:42:00:00:03" });
        }
        // The car's database is copied out before its program folder goes away.
        ASSERT_TRUE(QFile::copy(carHome.filePath("db/skarvo.fdb"), carFile));
    }
    TCarImport import(connection, store);
    QString error;
    ASSERT_TRUE(import.PrepareWorkingCopy(carFile, {}, error)) << error.toStdString();
    ASSERT_TRUE(import.Open(error)) << error.toStdString();
    std::vector<TImport> list = import.GetMeasList();
    // Only the stopped run is offered.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Nazev, QString::fromUtf8("ranní jízda"));
    ASSERT_EQ(import.ImportMeasurement(list[0], [] { return false; }, {}), TCarImportOutcome::Imported);
    import.Close();
    // Only the finished run's device arrives. The cut-off run's devices are not imported.
    EXPECT_EQ(Column("SELECT mac FROM seznam"), QStringList { "00:0C:42:00:00:01" });
}
