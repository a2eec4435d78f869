/*
 * Tests the upgrade of old database schemas and the import-version counter. Each test builds a
 * database in a temporary folder, either from DDL lists that mimic older program versions or
 * through TDbConnection::CreateDb for a current one. It then runs CheckDatabaseVersion or
 * IncreaseDbVersion on the fixture's transaction `tr`. The checks cover the DB_INFORMATION rows,
 * the dumped schema against the schema-v4 fixture, the error log in the fake program folder and
 * the messages the fake UI recorded. The helpers Info, InfoNames and ExpectCurrentColumns read
 * through `tr`, so they need CreateOld or an Attach plus Start to have run first.
 */
#include "DbTestSupport.h"
#include "FakeDbUi.h"
#include "TestProgramFolder.h"

#include "core/ComputerFacts.h"
#include "core/Cp1250.h"
#include "database/TDbConnection.h"
#include "database/TDbVersioning.h"
#include "database/fb/FbError.h"
#include "database/fb/FbStatement.h"
#include "database/fb/FbTransaction.h"
#include "settings/TNastaveni.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The oldest spectrum table still had a position.
const QStringList kOldestSpectrum = {
    "CREATE TABLE SPECTRUM (ID BIGINT NOT NULL, MB_ID BIGINT NOT NULL, S_DATE DATE, S_TIME TIME, DATA BLOB SUB_TYPE 0, "
    "S_LAT NUMERIC(15,6), S_LONG NUMERIC(15,6))",
};

// The temporary point and spectrum tables came with a later version, which
// dropped the spectrum's position.
const QStringList kOldTmpPointTables = {
    "CREATE TABLE SPECTRUM (ID BIGINT NOT NULL, MB_ID BIGINT NOT NULL, S_DATE DATE, S_TIME TIME, DATA BLOB SUB_TYPE 0)",
    "CREATE GENERATOR GEN_TMP_BODY_ID", "CREATE GENERATOR GEN_TMP_SPECTRUM_ID",
    "CREATE TABLE TMP_BODY (ID BIGINT NOT NULL, MAC_ID BIGINT NOT NULL, MERENI_ID BIGINT NOT NULL, P_LAT NUMERIC(15,6), "
    "P_LONG NUMERIC(15,6), P_LAT_CHAR CHAR(1), P_LONG_CHAR CHAR(1), \"LEVEL\" INTEGER, AZIMUT INTEGER, NOTE BLOB SUB_TYPE 1)",
    "CREATE TABLE TMP_SPECTRUM (ID BIGINT NOT NULL, MB_ID BIGINT NOT NULL, S_DATE DATE, S_TIME TIME, DATA BLOB SUB_TYPE 0)",
};

// The information table and its insert trigger, as a version-1 database has them. The
// DB_PROG_VERZE row itself is passed to CreateOld separately, so it is inserted in a later
// transaction than the DDL.
const QStringList kVersionOneInformation = {
    "CREATE GENERATOR GEN_DB_INFORMATION_ID",
    "CREATE TABLE DB_INFORMATION (ID BIGINT NOT NULL, NAZEV VARCHAR(200), HODNOTA BLOB SUB_TYPE 1 SEGMENT SIZE 200)",
    "CREATE TRIGGER DB_INFORMATION_BI FOR DB_INFORMATION ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) "
    "THEN NEW.ID = GEN_ID(GEN_DB_INFORMATION_ID,1); END",
};

// Table name -> its column names, from dump lines.
QMap<QString, QSet<QString>> Columns(const QStringList& dump)
{
    // A "TABLE " line sets the current table; a line indented by two spaces adds its first word as
    // a column of that table. For example, "TABLE VYROBCE" followed by "  MAC ..." gives VYROBCE
    // -> {MAC}. Other lines leave the current table unchanged.
    QMap<QString, QSet<QString>> tables;
    QString table;
    for (const QString& line : dump) {
        if (line.startsWith("TABLE "))
            table = line.mid(6);
        else if (line.startsWith("  "))
            tables[table].insert(line.trimmed().section(u' ', 0, 0));
    }
    return tables;
}

class DbVersioning : public ::testing::Test
{
protected:
    // The settings are loaded before every test, since TDbConnection in some tests is built from
    // them.
    void SetUp() override { settings.Load(); }

    // A database built from the statements, committed, with the transaction started.
    void CreateOld(const QStringList& statements, const QStringList& information = {})
    {
        // The fixture attachment `db` is created, not attached, so each call needs a file name
        // that does not exist yet. The loop in UnknownVersionIsReportedAndLeftAlone drops the file
        // for this reason.
        db.Create(folder.Params("old.fdb"));
        // The DDL is committed on its own, so the information inserts that follow run against
        // tables that are already committed. The final Start leaves `tr` active for the test body.
        tr.Start();
        RunSql(tr, statements);
        tr.Commit();
        tr.Start();
        RunSql(tr, information);
        tr.Commit();
        tr.Start();
    }

    QString Info(const QString& name)
    {
        TFbStatement q(tr, "SELECT hodnota FROM db_information WHERE nazev = :n");
        q.SetParam("n", name);
        q.Execute();
        return q.Fetch() ? q.AsString("hodnota") : QString("<none>");
    }

    QStringList InfoNames()
    {
        QStringList names;
        // The rows are ordered by id, so the expected list also checks the order in which the
        // upgrade inserted the names.
        TFbStatement q(tr, "SELECT nazev FROM db_information ORDER BY id");
        q.Execute();
        while (q.Fetch())
            names << q.AsString("nazev");
        return names;
    }

    // The error log is stored in code page 1250 and is decoded before any text is compared.
    QString ErrorLogText() { return FromCp1250(home.readFile("error_data.log")); }

    void ExpectCurrentColumns()
    {
        // Only the table-to-column sets are compared. Column types, constraints and indexes in the
        // dump are not checked here.
        const QStringList fixture = QString::fromUtf8(ReadFixture("database/schema-v4.txt")).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(Columns(DumpSchema(tr)), Columns(fixture));
    }

    // Members are built in declaration order: `tr` binds to `db` and `versioning` to `ui`, so both
    // of those must be declared earlier.
    TestProgramFolder home;
    TNastaveni settings;
    FakeDbUi ui;
    TempDatabaseFolder folder;
    TFbAttachment db;
    TFbTransaction tr {db};
    TDbVersioning versioning {ui};
};

} // namespace

TEST_F(DbVersioning, VersionOneBecomesFourInOneCheck)
{
    CreateOld(kOldSchema + kOldTmpPointTables + kVersionOneInformation,
        {"INSERT INTO db_information (nazev, hodnota) VALUES ('DB_PROG_VERZE', '1')"});
    // Version 1 is raised to 4 in one call, and the transaction is still active afterwards.
    versioning.CheckDatabaseVersion(tr);
    EXPECT_TRUE(tr.IsActive());
    EXPECT_EQ(Info("DB_PROG_VERZE"), "4");
    ExpectCurrentColumns();
    EXPECT_TRUE(DumpSchema(tr).contains("CONSTRAINT UNIQUE UNQ_VYROBCE_MAC ON VYROBCE (MAC)"));
    EXPECT_TRUE(DumpSchema(tr).contains("TRIGGER VYROBCE_BI ON VYROBCE BEFORE INSERT POSITION 0 ACTIVE"));
    // Columns the upgrade looks for but cannot find are written to the error log. The user is
    // shown nothing, as the empty Messages list confirms.
    EXPECT_TRUE(ErrorLogText().contains("Pole \"pocitac\" v tabulce neexistuje!"));
    EXPECT_TRUE(ErrorLogText().contains("Pole \"datum\" v tabulce neexistuje!"));
    EXPECT_TRUE(ui.Messages.isEmpty());
}

TEST_F(DbVersioning, DatabaseWithoutInformationTableGetsItAndAllSteps)
{
    // With no DB_INFORMATION table, the upgrade creates it, fills in default values and runs every
    // step.
    CreateOld(kOldSchema + kOldTmpPointTables);
    versioning.CheckDatabaseVersion(tr);
    // The seven names are in id order, so this fixes the order in which the default rows are
    // inserted.
    EXPECT_EQ(InfoNames(), (QStringList {"DB_PROG_VERZE", "LAST_IMPORT_DATE", "LAST_IMPORT_IP", "LAST_IMPORT_PC_NAME",
                               "LAST_IMPORT_PC_USER", "DB_IMPORT_VERZE", "LAST_IMPORT_TIME"}));
    EXPECT_EQ(Info("DB_PROG_VERZE"), "4");
    EXPECT_EQ(Info("DB_IMPORT_VERZE"), "0");
    EXPECT_EQ(Info("LAST_IMPORT_DATE"), "01.01.1800");
    EXPECT_EQ(Info("LAST_IMPORT_IP"), "0.0.0.0");
    EXPECT_EQ(Info("LAST_IMPORT_TIME"), "00:00:00");
    EXPECT_EQ(Info("LAST_IMPORT_PC_NAME"), "");
    ExpectCurrentColumns();
}

TEST_F(DbVersioning, OldestDatabaseWithoutTemporaryPointTablesIsUpgradedToo)
{
    // The point tables are created with their name columns, so the step from
    // version 1 must not add those columns a second time.
    CreateOld(kOldSchema + kOldestSpectrum);
    versioning.CheckDatabaseVersion(tr);
    EXPECT_EQ(Info("DB_PROG_VERZE"), "4");
    ExpectCurrentColumns();
    const QStringList dump = DumpSchema(tr);
    // The trailing space in the filter keeps a longer trigger name that starts the same way from
    // being counted. The size of 1 proves each trigger was created once, not twice.
    for (const char* trigger : {"BODY_BI", "TMP_BODY_BI", "TMP_SPECTRUM_BI", "DB_INFORMATION_BI"})
        EXPECT_TRUE(dump.filter(QString("TRIGGER %1 ").arg(trigger)).size() == 1) << trigger;
}

// The indexes of the observation tables that no statement reads by are
// made inactive when an older database is opened, also while
// another station records into that table.
TEST_F(DbVersioning, IdleIndexesOfAnOlderDatabaseAreMadeInactiveWhileAnotherStationRecords)
{
    const QStringList idleIndexes = { "CREATE INDEX IND_TMP_LAT ON TMP_ZAZNAMY (Z_LAT)",
        "CREATE INDEX IND_TMP_LAT_CHAR ON TMP_ZAZNAMY (Z_LAT_CHAR)",
        "CREATE INDEX IND_TMP_LONG ON TMP_ZAZNAMY (Z_LONG)",
        "CREATE INDEX IND_TMP_LONG_CHAR ON TMP_ZAZNAMY (Z_LONG_CHAR)",
        "CREATE INDEX IND_TMP_ZLEVEL ON TMP_ZAZNAMY (Z_LEVEL)",
        "CREATE INDEX IND_ZAZNAMY_LEVEL ON ZAZNAMY (Z_LEVEL)" };
    CreateOld(kOldSchema + kOldTmpPointTables + kVersionOneInformation + idleIndexes,
        {"INSERT INTO db_information (nazev, hodnota) VALUES ('DB_PROG_VERZE', '1')"});
    {
        // A second attachment holds an uncommitted insert into TMP_ZAZNAMY while the upgrade
        // changes the indexes on that table. It then inserts again after the upgrade, so the
        // upgrade must neither fail on nor block the station's open transaction.
        TFbAttachment station;
        station.Attach(folder.Params("old.fdb"));
        TFbTransaction recording(station);
        recording.Start();
        TFbStatement insert(recording, "INSERT INTO tmp_zaznamy (id, mac_id, z_level) VALUES (:id, 1, -60)");
        insert.SetParam("id", 1);
        insert.Execute();
        versioning.CheckDatabaseVersion(tr);
        insert.SetParam("id", 2);
        insert.Execute();
        recording.Commit();
    }
    EXPECT_EQ(Info("DB_PROG_VERZE"), "4");
    // Only index lines ending in INACTIVE are taken, so the list must hold exactly the six idle
    // indexes and no others.
    EXPECT_EQ(DumpSchema(tr).filter(QRegularExpression("^INDEX .* INACTIVE$")),
        QStringList({ "INDEX IND_TMP_LAT ON TMP_ZAZNAMY (Z_LAT) INACTIVE",
            "INDEX IND_TMP_LAT_CHAR ON TMP_ZAZNAMY (Z_LAT_CHAR) INACTIVE",
            "INDEX IND_TMP_LONG ON TMP_ZAZNAMY (Z_LONG) INACTIVE",
            "INDEX IND_TMP_LONG_CHAR ON TMP_ZAZNAMY (Z_LONG_CHAR) INACTIVE",
            "INDEX IND_TMP_ZLEVEL ON TMP_ZAZNAMY (Z_LEVEL) INACTIVE",
            "INDEX IND_ZAZNAMY_LEVEL ON ZAZNAMY (Z_LEVEL) INACTIVE" }));
    // `tr` is restarted before counting so that it can read the two rows the station committed.
    // Both inserts with z_level -60 give the count of 2.
    tr.Commit();
    tr.Start();
    EXPECT_EQ(QueryText(tr, "SELECT COUNT(*) FROM tmp_zaznamy WHERE z_level = -60"), "2");
}

TEST_F(DbVersioning, CurrentDatabaseIsNotChanged)
{
    // A database made by the current program is already at the latest version. The dump stays
    // identical, only DB_PROG_VERZE exists, and no error log file is written.
    TDbConnection connection(settings, ui);
    ASSERT_TRUE(connection.CreateDb(folder.Path("old.fdb")));
    db.Attach(folder.Params("old.fdb"));
    tr.Start();
    const QStringList before = DumpSchema(tr);
    versioning.CheckDatabaseVersion(tr);
    EXPECT_EQ(DumpSchema(tr), before);
    EXPECT_EQ(InfoNames(), QStringList {"DB_PROG_VERZE"});
    EXPECT_FALSE(QFile::exists(home.filePath("error_data.log")));
}

TEST_F(DbVersioning, UnknownVersionIsReportedAndLeftAlone)
{
    // Three cases: a version that is not a number, version "0", and no version row at all. Each
    // pass builds and drops its own database, and the message list is cleared at the start of each
    // pass.
    for (const char* version : std::initializer_list<const char*> {"abc", "0", nullptr}) {
        SCOPED_TRACE(version ? version : "no row");
        ui.Messages.clear();
        CreateOld(kOldSchema + kOldTmpPointTables + kVersionOneInformation,
            version ? QStringList {QString("INSERT INTO db_information (nazev, hodnota) VALUES ('DB_PROG_VERZE', '%1')").arg(version)}
                    : QStringList {});
        versioning.CheckDatabaseVersion(tr);
        ASSERT_EQ(ui.Messages.size(), 1);
        EXPECT_EQ(ui.Messages[0].first, mtError);
        EXPECT_EQ(ui.Messages[0].second, QString::fromUtf8("Při kontrole databáze došlo k chybě!"));
        // The absence of VYROBCE shows that no upgrade step ran for the unknown version.
        EXPECT_FALSE(DumpSchema(tr).contains("TABLE VYROBCE"));
        // The transaction is committed so that the database can be dropped and its file name
        // reused in the next pass.
        tr.Commit();
        db.Drop();
    }
    EXPECT_TRUE(ErrorLogText().contains(QString::fromUtf8("Při kontrole databáze došlo k chybě!")));
}

TEST_F(DbVersioning, FailingStepRaisesAfterCommittingWhatWasDone)
{
    // A generator left without its table makes the creation of TMP_SPECTRUM fail.
    CreateOld(kOldSchema + kOldestSpectrum + QStringList {"CREATE GENERATOR GEN_TMP_SPECTRUM_ID"});
    // The failure comes from a later step, yet the error still propagates as TFbError and `tr` is
    // left active.
    EXPECT_THROW(versioning.CheckDatabaseVersion(tr), TFbError);
    EXPECT_TRUE(tr.IsActive());
    // A separate transaction sees what the upgrade committed before it failed: DB_INFORMATION with
    // version 1.
    TFbTransaction reader(db);
    reader.Start();
    // DB_INFORMATION made before the failure stays.
    EXPECT_EQ(QueryText(reader, "SELECT hodnota FROM db_information WHERE nazev = 'DB_PROG_VERZE'"), "1");
}

TEST_F(DbVersioning, DataVersionRisesWithHistory)
{
    TDbConnection connection(settings, ui);
    ASSERT_TRUE(connection.CreateDb(folder.Path("old.fdb")));
    db.Attach(folder.Params("old.fdb"));
    tr.Start();
    // A fresh database starts at import version 1, and the call returns the new value, 2. The
    // history rows are keyed by the old version (suffix _1), and they hold the same values as the
    // new LAST_IMPORT_* rows.
    EXPECT_EQ(versioning.IncreaseDbVersion(tr), 2);
    EXPECT_TRUE(tr.IsActive());
    EXPECT_EQ(Info("DB_IMPORT_VERZE"), "2");
    EXPECT_EQ(Info("LAST_IMPORT_PC_NAME"), GetComputerNameText());
    EXPECT_EQ(Info("LAST_IMPORT_PC_USER"), GetUserNameText());
    EXPECT_EQ(Info("IMPORT_PC_NAME_1"), GetComputerNameText());
    EXPECT_EQ(Info("IMPORT_IP_1"), Info("LAST_IMPORT_IP"));
    EXPECT_EQ(Info("IMPORT_DATE_1"), Info("LAST_IMPORT_DATE"));
    EXPECT_FALSE(Info("LAST_IMPORT_TIME").isEmpty());

    RunSql(tr, {"UPDATE db_information SET hodnota = '7' WHERE nazev = 'DB_IMPORT_VERZE'"});
    // From 7 the call gives 8, writes the history rows with suffix _7, and writes no _8 row yet.
    EXPECT_EQ(versioning.IncreaseDbVersion(tr), 8);
    EXPECT_EQ(Info("DB_IMPORT_VERZE"), "8");
    for (const char* key : {"IMPORT_DATE_7", "IMPORT_TIME_7", "IMPORT_IP_7", "IMPORT_PC_NAME_7", "IMPORT_PC_USER_7"})
        EXPECT_NE(Info(key), "<none>") << key;
    EXPECT_EQ(Info("IMPORT_DATE_8"), "<none>");

    // A failure (the history row exists) is raised after the commit.
    RunSql(tr, {"INSERT INTO db_information (nazev, hodnota) VALUES ('IMPORT_DATE_8', 'x')"});
    // With an IMPORT_DATE_8 row already present, writing the history for 8 fails. The reader still
    // sees 9, so the raised version was committed before the error reached the caller.
    EXPECT_THROW(versioning.IncreaseDbVersion(tr), TFbError);
    TFbTransaction reader(db);
    reader.Start();
    EXPECT_EQ(QueryText(reader, "SELECT hodnota FROM db_information WHERE nazev = 'DB_IMPORT_VERZE'"), "9");
}
