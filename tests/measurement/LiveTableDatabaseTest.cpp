// The live table writing to a real database file of the embedded engine. Every
// read goes through a second connection, so it sees only what was committed.
#include "DbRows.h"
#include "LiveTableFixture.h"
#include "SilentDbUi.h"

#include "database/TDbConnection.h"
#include "database/TMeasurementStore.h"
#include "database/fb/FbStatement.h"
#include "measurement/DbDevicePersistence.h"
#include "database/TDbOutage.h"
#include "measurement/TLiveWriter.h"

namespace {

const QString kStoredMac1 = "00:0C:42:11:22:33";
const QString kStoredMac2 = "00:0C:42:44:55:66";
const QString kStoredMac3 = "00:0C:42:77:88:99";

class LiveTableDatabaseTest : public LiveTableFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Connection.ConnectToDatabase(false));
        Table.SetPersistence(&Persistence);
        Instruments.Gps
            = TGPRMCData { 14.420000, 50.080000, 'E', 'N', QDate::currentDate(), QTime(12, 0), true };
        Reader.Attach(Connection.ConnectParams(TDbConnection::LocalDatabasePath()));
    }

    QStringList Rows(const QString& sql) { return DbRows(Reader, sql); }

    // Statements run and committed on one of the program's own transactions.
    static void Seed(TFbTransaction& transaction, const QStringList& statements)
    {
        for (const QString& statement : statements)
            TFbStatement(transaction, statement).Execute();
        transaction.Commit();
        transaction.Start();
    }

    QString Row(const QString& table, int64_t id, const QString& columns)
    {
        return Rows(QStringLiteral("SELECT %1 FROM %2 WHERE id = %3").arg(columns, table).arg(id)).value(0);
    }

    SilentDbUi Ui;
    TDbConnection Connection { Settings, Ui };
    TMeasurementStore Store { Connection };
    DbDevicePersistence Persistence { Connection, Store };
    TFbAttachment Reader;
};

} // namespace

TEST_F(LiveTableDatabaseTest, TemporaryRowChangesOnlyForAStrictlyHigherLevel)
{
    Table.UpdateScanList(Cycle({ Line("1", "A", kStoredMac1, "first", -70) }));
    const int64_t id = Table.Device(0).DbID;
    ASSERT_GT(id, 0);
    const QString columns = "mac, last_level, last_ssid, mac_attrib";
    EXPECT_EQ(Row("tmp_seznam", id, columns), kStoredMac1 + "|-70|first|A");

    struct Step
    {
        QString line;
        QString stored; // the row afterwards
    };
    const Step steps[] = {
        { Line("1", "AW", kStoredMac1, "equal", -70), kStoredMac1 + "|-70|first|A" },
        { Line("1", "A", kStoredMac1, "weaker", -71), kStoredMac1 + "|-70|first|A" },
        // An offline line is not buffered, but it improves the row all the same.
        { Line("0", "AW", kStoredMac1, "offline", -65), kStoredMac1 + "|-65|offline|AW" },
        { Line("1", "A", kStoredMac1, "one more dBm", -64), kStoredMac1 + "|-64|one more dBm|A" },
    };
    for (const Step& step : steps) {
        Table.UpdateScanList(Cycle({ step.line }));
        EXPECT_EQ(Row("tmp_seznam", id, columns), step.stored) << step.line.toStdString();
    }

    // Every value of the best observation arrives as the entry holds it.
    Instruments.CompasAzimut = 123;
    Instruments.Gps.LongCoord = 14.5;
    Instruments.Gps.LatChar = 'S';
    Table.UpdateScanList(Cycle({ Line("1", "A", kStoredMac1, QString(60, 'x'), -50, "2412") }));
    const TScanRlanDevice& best = Table.Device(0);
    EXPECT_EQ(
        Row("tmp_seznam", id,
            "azimut, last_freq, last_noise, last_snr, last_long, last_long_char, last_lat, last_lat_char, "
            "last_date, last_time, char_length(last_ssid)"),
        QStringList({ "-123", "2412", "-100", "30", "14.5", "E", "50.08", "S",
                        best.Date.toString(Qt::ISODate), best.Time.toString("hh:mm:ss.zzz"), "50" })
            .join('|'));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tmp_seznam"), QStringList { "1" });
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(LiveTableDatabaseTest, RowOfAnEarlierMeasurementIsNeverMadeWorse)
{
    // Stored today at the same place and frequency: the new entry belongs to
    // it. Row 1 makes the entry's key -1, the key of an entry not saved yet.
    Seed(Connection.ibtrPracovni,
        { "INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, last_ssid, last_freq, last_level, "
          "last_date, "
          "last_time, last_long, last_lat, last_long_char, last_lat_char) VALUES (1, 3, 1, '"
            + kStoredMac1 + "', 'A', 'stored', 5180, -50, CURRENT_DATE, '10:00', 14.42, 50.08, 'E', 'N')" });
    Table.UpdateScanList(Cycle({ Line("1", "A", kStoredMac1, "live", -70) }));
    ASSERT_EQ(Table.Device(0).DbID, -1);
    EXPECT_TRUE(Table.Device(0).DbSaved);
    EXPECT_EQ(Table.Device(0).RefDbID, 3);

    struct Step
    {
        int level;
        QString stored; // level and SSID of the row afterwards
    };
    const Step steps[] = {
        { -70, "-50|stored" }, // weaker than the row
        { -60, "-50|stored" }, // the entry improves, the row holds a better level
        { -50, "-50|stored" }, // equal to the row
        { -49, "-49|live -49" },
    };
    for (const Step& step : steps) {
        Table.UpdateScanList(
            Cycle({ Line("1", "A", kStoredMac1, "live " + QString::number(step.level), step.level) }));
        EXPECT_EQ(Row("seznam", 1, "last_level, last_ssid"), step.stored) << step.level;
    }
    EXPECT_EQ(Table.Device(0).Level, -49);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tmp_seznam"), QStringList { "0" });
}

TEST_F(LiveTableDatabaseTest, BufferGoesToTheDatabaseAtThe31stOnlineObservation)
{
    QStringList expected; // levels of the online observations, in order
    for (int online = 1; online <= 30; ++online) {
        const int level = -60 - online % 7;
        Table.UpdateScanList(Cycle({ Line("1", "A", kStoredMac1, "a", level) }));
        expected << QString::number(level);
        if (online % 5 == 0 && online < 30)
            Table.UpdateScanList(Cycle({ Line("0", "A", kStoredMac1, "a", -99) })); // offline: never buffered
    }
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tmp_zaznamy"), QStringList { "0" });

    Table.UpdateScanList(Cycle({ Line("1", "A", kStoredMac1, "a", -61) }));
    const QString key = QString::number(Table.Device(0).DbID);
    EXPECT_EQ(Rows("SELECT z_level FROM tmp_zaznamy WHERE mac_id = " + key + " ORDER BY id"), expected);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tmp_zaznamy"), QStringList { "30" });
    EXPECT_EQ(
        Rows("SELECT DISTINCT z_long_char || z_lat_char || ':' || ssid || ':' || radioname FROM tmp_zaznamy"),
        QStringList { "EN:a:radio" });
    EXPECT_EQ(Table.Device(0).RlanRecordsCounter, 1);
}

TEST_F(LiveTableDatabaseTest, FailingInsertLosesOnlyTheRestOfItsCycle)
{
    // The database refuses one MAC; row 1 of seznam belongs to another device.
    Seed(Connection.ibtrPracovni,
        { "CREATE EXCEPTION e_refused 'refused'",
            "CREATE TRIGGER refuse_mac FOR tmp_seznam BEFORE INSERT AS BEGIN IF (NEW.mac = '" + kStoredMac2
                + "') THEN EXCEPTION e_refused; END",
            "INSERT INTO seznam (id, mac, last_level, last_ssid) VALUES (1, '11:22:33:44:55:66', -90, "
            "'other')" });
    const QString refused = Line("1", "A", kStoredMac2, "b", -70);
    Table.UpdateScanList(
        Cycle({ Line("1", "A", kStoredMac1, "a", -70), refused, Line("1", "A", kStoredMac3, "c", -70) }));
    EXPECT_EQ(Table.Count(), 2); // the third line was dropped
    EXPECT_TRUE(ErrorLog().contains("UpdateScanError: " + Body(refused)));
    EXPECT_EQ(Rows("SELECT mac FROM tmp_seznam"), QStringList { kStoredMac1 });

    // The next cycle goes on; the refused entry tries again and fails again.
    Table.UpdateScanList(Cycle({ Line("1", "A", kStoredMac3, "c", -70), Line("1", "A", kStoredMac2, "b", -40) }));
    EXPECT_EQ(Rows("SELECT mac FROM tmp_seznam ORDER BY id"), QStringList({ kStoredMac1, kStoredMac3 }));
    EXPECT_EQ(Table.Device(1).Level, -40);

    // Once the database takes it, it gets a row of its own with its best values,
    // and its observations go under that row, never under row 1 of seznam.
    Seed(Connection.ibtrPracovni, { "DROP TRIGGER refuse_mac" });
    for (int i = 0; i < 30; ++i)
        Table.UpdateScanList(Cycle({ Line("1", "A", kStoredMac2, "b", -45) }));
    const int64_t id = Table.Device(1).DbID;
    ASSERT_GT(id, 0);
    EXPECT_EQ(Row("tmp_seznam", id, "mac, last_level"), kStoredMac2 + "|-40");
    EXPECT_EQ(Rows("SELECT mac_id, COUNT(*) FROM tmp_zaznamy GROUP BY mac_id"),
        QStringList { QString::number(id) + "|30" });
    EXPECT_EQ(Row("seznam", 1, "last_level, last_ssid"), "-90|other");
}

TEST_F(LiveTableDatabaseTest, VendorFromTheVendorTable)
{
    Seed(Connection.ibtrHlavni,
        { "INSERT INTO vyrobce (id, mac, nazev) VALUES (1, '00:0C:42', 'Routerboard')",
            QString::fromUtf8(
                "INSERT INTO vyrobce (id, mac, nazev) VALUES (2, '00:1a:2b', 'Výrobce s.r.o.')") });
    struct Case
    {
        QString mac;
        QString vendor;
    };
    const Case cases[] = {
        { kStoredMac1, "Routerboard" }, { kStoredMac2.toLower(), "Routerboard" }, // both sides compared upper-cased
        { "00:1A:2B:01:02:03", QString::fromUtf8("Výrobce s.r.o.") }, { "00:0C:43:01:02:03", "" },
        { "00:0C:42:'", "Routerboard" }, // a quote is part of the value, never SQL
    };
    for (const Case& c : cases)
        EXPECT_EQ(Persistence.GetMacVendor(c.mac), c.vendor) << c.mac.toStdString();

    Table.UpdateScanList(Cycle({ Line("1", "A", kStoredMac1, "a", -70) }));
    EXPECT_EQ(Table.Device(0).MacVendor, "Routerboard");
}

TEST_F(LiveTableDatabaseTest, WriterThreadStoresEachCycleAndAgainWhatDidNotMakeIt)
{
    TDbOutage outage(Connection);
    TLiveWriter writer(Connection, Store, Persistence, outage);
    Table.SetPersistence(&writer);
    Seed(Connection.ibtrPracovni,
        { "CREATE EXCEPTION e_refused 'refused'",
            "CREATE TRIGGER refuse_mac FOR tmp_seznam BEFORE INSERT AS BEGIN IF (NEW.mac = '" + kStoredMac2
                + "') THEN EXCEPTION e_refused; END" });
    Table.UpdateScanList(Cycle({ Line("1", "A", kStoredMac1, "a", -70), Line("1", "A", kStoredMac2, "b", -70) }));
    ASSERT_EQ(Table.Count(), 2);
    // The refused row is reported when the writer is done; its entry has no row.
    Table.ForgetRows(writer.Finish());
    EXPECT_EQ(Rows("SELECT mac FROM tmp_seznam"), QStringList { kStoredMac1 });
    EXPECT_TRUE(Table.Device(0).DbSaved);
    EXPECT_FALSE(Table.Device(1).DbSaved);
    EXPECT_TRUE(ErrorLog().contains("Live write of [" + kStoredMac2 + "] failed"));

    // Heard again once the database takes it: stored with its best values,
    // and its observations under that row.
    Seed(Connection.ibtrPracovni, { "DROP TRIGGER refuse_mac" });
    for (int i = 0; i < 31; ++i)
        Table.UpdateScanList(Cycle({ Line("1", "A", kStoredMac2, "b", i == 0 ? -40 : -45) }));
    Table.ForgetRows(writer.Finish());
    const int64_t id = Table.Device(1).DbID;
    ASSERT_GT(id, 0);
    EXPECT_EQ(Rows("SELECT mac FROM tmp_seznam ORDER BY id"), QStringList({ kStoredMac1, kStoredMac2 }));
    EXPECT_EQ(Row("tmp_seznam", id, "last_level"), "-40");
    EXPECT_EQ(Rows("SELECT mac_id, COUNT(*) FROM tmp_zaznamy GROUP BY mac_id"),
        QStringList { QString::number(id) + "|30" });
}
