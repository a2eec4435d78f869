/*
 * Tests TDbBackup against a real database in a temporary program folder. The fixture loads
 * settings, connects, and inserts one measurement named "kept". FakeDbUi records progress dialogs,
 * questions, messages and EndProgram calls, and answers questions from Answers, so each test
 * checks both the data and what the user was told. A local backup is the database file compressed
 * with zlib into a .dbb file. The tests check that a damaged backup, or one holding some other
 * database, leaves the working database as it was. Server backup and restore rely on the gbak
 * tool.
 */
#include "DbTestSupport.h"
#include "FakeDbUi.h"
#include "TestProgramFolder.h"

#include "database/DbWork.h"
#include "database/DbbFormat.h"
#include "database/TDbBackup.h"
#include "database/TDbConnection.h"
#include "database/fb/FbStatement.h"
#include "settings/TNastaveni.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

class DbBackup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.Load();
        ASSERT_TRUE(connection.ConnectToDatabase(false));
        AddMeasurement("kept");
    }

    void AddMeasurement(const QString& name)
    {
        // Inserts through the main transaction and commits, so later queries and backups see the
        // row.
        TFbStatement insert(connection.ibtrHlavni, "INSERT INTO mereni (nazev) VALUES (:n)");
        insert.SetParam("n", name);
        insert.Execute();
        CommitWork(&connection.ibtrHlavni, true);
    }

    QString Measurements()
    {
        EXPECT_TRUE(connection.DbIsConnected());
        // Names joined in id order, for example "kept,newer". When disconnected it gives an empty
        // string, and the EXPECT marks that as a failure.
        return connection.DbIsConnected() ? QueryText(connection.ibtrHlavni, "SELECT LIST(nazev, ',') FROM (SELECT nazev FROM mereni ORDER BY id)") : QString();
    }

    QByteArray DatabaseBytes() const { return home.readFile("db/skarvo.fdb"); }

    static QByteArray Uncompressed(const QByteArray& dbb)
    {
        // Output room is 64 MiB. A larger database makes uncompress fail, and the result is then
        // an empty array.
        QByteArray plain(64 * 1024 * 1024, '\0');
        uLongf size = static_cast<uLongf>(plain.size());
        if (uncompress(reinterpret_cast<Bytef*>(plain.data()), &size, reinterpret_cast<const Bytef*>(dbb.constData()),
                static_cast<uLong>(dbb.size()))
            != Z_OK)
            return QByteArray();
        // uncompress writes the real decompressed length into size.
        plain.resize(static_cast<qsizetype>(size));
        return plain;
    }

    TestProgramFolder home;
    TNastaveni settings;
    FakeDbUi ui;
    // connection takes settings and ui, and backup takes connection, so these members must stay
    // declared after the ones they use.
    TDbConnection connection {settings, ui};
    TDbBackup backup {connection};
};

} // namespace

TEST_F(DbBackup, LocalBackupAndRestoreRoundTrip)
{
    // The snapshot is taken with the database closed; the backup call reconnects afterwards.
    connection.DisconnectDatabase();
    const QByteArray atBackup = DatabaseBytes();
    // Every ".dbb" in the name goes, one is appended.
    ASSERT_TRUE(backup.CreateDatabaseBackupLocal(home.filePath("zaloha.dbb.dbb"), false));
    EXPECT_TRUE(connection.DbIsConnected());
    EXPECT_FALSE(QFile::exists(home.filePath("zaloha.dbb.dbb")));
    EXPECT_EQ(Uncompressed(home.readFile("zaloha.dbb")), atBackup); // byte for byte the database file
    ASSERT_EQ(ui.Dialogs.size(), 1);
    EXPECT_EQ(ui.Dialogs[0].Caption, QString::fromUtf8("Vytváření zálohy ..."));
    EXPECT_EQ(ui.Dialogs[0].InfoText, QString::fromUtf8("Balím databázi do archivu"));
    // The progress dialog ended at 100 and was closed.
    EXPECT_EQ(ui.Dialogs[0].Value, 100);
    EXPECT_FALSE(ui.Dialogs[0].Open);

    // A name without an extension gets ".dbb".
    ASSERT_TRUE(backup.CreateDatabaseBackupLocal(home.filePath("plain"), false));
    EXPECT_TRUE(QFile::exists(home.filePath("plain.dbb")));

    AddMeasurement("after the backup");
    EXPECT_EQ(Measurements(), "kept,after the backup");
    // Restoring removes the measurement added after the backup.
    ASSERT_TRUE(backup.ReadDatabaseBackupLocal(home.filePath("zaloha.dbb")));
    EXPECT_EQ(Measurements(), "kept");
    EXPECT_EQ(ui.Dialogs.last().Caption, QString::fromUtf8("Obnovení ze zálohy ..."));
    EXPECT_EQ(ui.Dialogs.last().InfoText, QString::fromUtf8("Rozbaluji databázi z archivu"));
    // A successful restore does not end the program.
    EXPECT_EQ(ui.EndProgramCalls, 0);
}

TEST_F(DbBackup, DamagedBackupLeavesTheDatabaseIntact)
{
    ASSERT_TRUE(backup.CreateDatabaseBackupLocal(home.filePath("zaloha"), false));
    const QByteArray dbb = home.readFile("zaloha.dbb");
    // Keeping two thirds of the compressed bytes gives a truncated zlib stream.
    home.writeFile("cut.dbb", dbb.left(dbb.size() * 2 / 3));
    AddMeasurement("newer");

    EXPECT_FALSE(backup.ReadDatabaseBackupLocal(home.filePath("cut.dbb")));
    EXPECT_FALSE(backup.ReadDatabaseBackupLocal(home.filePath("missing.dbb")));
    EXPECT_EQ(Measurements(), "kept,newer");
    EXPECT_EQ(ui.EndProgramCalls, 0);
    connection.DisconnectDatabase();
    // Only the working database file remains in db, so no partly restored file is left behind.
    EXPECT_EQ(QDir(home.filePath("db")).entryList(QDir::Files), QStringList {"skarvo.fdb"}); // no half-written file left
}

TEST_F(DbBackup, BackupThatHoldsNoDatabaseOfThisProgramReplacesNothing)
{
    const auto writeDbb = [&](const QString& name, const QByteArray& content) {
        QBuffer source;
        source.setData(content);
        source.open(QIODevice::ReadOnly);
        QFile target(home.filePath(name));
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        // Uses the real compressor, so the file is a valid .dbb and only its content is wrong.
        CompressDbb(source, target, {});
    };
    // A valid zlib stream of something else, and a Firebird database of
    // another schema.
    writeDbb("text.dbb", "this is no database");
    {
        TFbAttachment foreign;
        // An empty database built with this connection's parameters but without this program's
        // tables.
        foreign.Create(connection.ConnectParams(home.filePath("foreign.fdb")));
        foreign.Close();
    }
    writeDbb("foreign.dbb", home.readFile("foreign.fdb"));

    for (const char* name : {"text.dbb", "foreign.dbb"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(backup.ReadDatabaseBackupLocal(home.filePath(name)));
        EXPECT_EQ(Measurements(), "kept");
        EXPECT_EQ(ui.EndProgramCalls, 0);
    }
    connection.DisconnectDatabase();
    EXPECT_EQ(QDir(home.filePath("db")).entryList(QDir::Files), QStringList {"skarvo.fdb"});
    // The next start opens the working database.
    ASSERT_TRUE(connection.ConnectToDatabase(false));
    EXPECT_EQ(Measurements(), "kept");
}

TEST_F(DbBackup, DailyBackupAsksOncePerDay)
{
    const QString today = TDbBackup::DailyBackupPath(QDate::currentDate());
    // The daily backup goes to db_backup/dd-MM-yyyy.dbb under the program folder.
    EXPECT_EQ(today, home.filePath("db_backup/" + QDate::currentDate().toString("dd-MM-yyyy") + ".dbb"));
    // An empty path with the daily flag asks first. Answering no creates nothing, and the
    // connection stays open.
    ui.Answers = {false};
    EXPECT_FALSE(backup.CreateDatabaseBackupLocal(QString(), true));
    EXPECT_FALSE(QFile::exists(today));
    ASSERT_EQ(ui.Questions.size(), 1);
    // Caption and text are joined by '|', and \r breaks the text into lines.
    EXPECT_EQ(ui.Questions[0], QString::fromUtf8("Zálohování databáze|Dnešní záloha ještě nebyla provedena.\rChceš provést zálohu databáze?"));
    EXPECT_TRUE(connection.DbIsConnected());

    ui.Answers = {true};
    EXPECT_TRUE(backup.CreateDatabaseBackupLocal(QString(), true));
    EXPECT_TRUE(QFile::exists(today));
    EXPECT_EQ(ui.Dialogs.last().Caption, QString::fromUtf8("Vytváření každodení zálohy ..."));
    EXPECT_EQ(ui.Dialogs.last().InfoText, "");

    // Once today's file exists, the call returns false without asking; the count stays at the two
    // earlier questions.
    EXPECT_FALSE(backup.CreateDatabaseBackupLocal(QString(), true));
    EXPECT_EQ(ui.Questions.size(), 2);
    EXPECT_TRUE(connection.DbIsConnected());
}

TEST_F(DbBackup, NothingIsDoneDuringARun)
{
    // Running stands for a measurement in progress. Each operation refuses with one warning and
    // leaves the data and the connection alone.
    ui.Running = true;
    struct Case
    {
        std::function<bool()> operation;
        const char* warning;
    };
    const Case cases[] = {
        {[&] { return backup.CreateDatabaseBackupLocal(home.filePath("x"), false); }, "Před zálohováním musíš měření ukončit."},
        {[&] { return backup.ReadDatabaseBackupLocal(home.filePath("x.dbb")); }, "Před obnovením ze zálohy musíš měření ukončit."},
        {[&] { return backup.CreateDatabaseBackupServer(home.filePath("x")); }, "Před zálohováním musíš měření ukončit."},
        {[&] { return backup.ReadDatabaseBackupServer(home.filePath("x.fbk")); }, "Před obnovením ze zálohy musíš měření ukončit."},
        {[&] { return backup.ClearDatabase(); }, "Před vyčištěním databáze musíš měření ukončit."},
    };
    for (const Case& c : cases) {
        ui.Messages.clear();
        EXPECT_FALSE(c.operation());
        ASSERT_EQ(ui.Messages.size(), 1);
        EXPECT_EQ(ui.Messages[0].first, mtWarning);
        // The warning is a shared first line plus an operation-specific second line, joined by
        // CRLF.
        EXPECT_EQ(ui.Messages[0].second, QString::fromUtf8("Probíhá měření!\r\n") + QString::fromUtf8(c.warning));
        EXPECT_TRUE(connection.DbIsConnected());
    }
    EXPECT_EQ(Measurements(), "kept");
    EXPECT_FALSE(QFile::exists(home.filePath("x.dbb")));
}

TEST_F(DbBackup, ClearingALocalDatabaseStartsAFreshOne)
{
    // A one-line vendor file in the program folder for the fresh database to import.
    home.writeFile("vendor.dat", "00:0C:42;Routerboard.com\r\n");
    ASSERT_TRUE(backup.ClearDatabase());
    EXPECT_TRUE(connection.DbIsConnected());
    EXPECT_EQ(Measurements(), "");
    // The new database has its information table filled in, not only its tables created.
    EXPECT_EQ(QueryText(connection.ibtrHlavni, "SELECT hodnota FROM db_information WHERE nazev = 'DB_PROG_VERZE'"), "4");
    // The import question is asked once, and the vendor table ends up with the file's single row.
    EXPECT_EQ(ui.Questions.size(), 1); // the vendor table is offered again
    EXPECT_EQ(QueryText(connection.ibtrHlavni, "SELECT COUNT(*) FROM vyrobce"), "1");
}

TEST_F(DbBackup, ServerBackupNeedsTheTool)
{
    const QByteArray path = qgetenv("PATH");
    // PATH points at the temporary folder, where gbak cannot be found. It is restored before any
    // assertion can return early.
    qputenv("PATH", home.path().toLocal8Bit());
    const bool written = backup.CreateDatabaseBackupServer(home.filePath("x"));
    const bool restored = backup.ReadDatabaseBackupServer(home.filePath("x.fbk"));
    qputenv("PATH", path);
    EXPECT_FALSE(written);
    EXPECT_FALSE(restored);
    // Both calls report through a message, and the first one names the missing tool.
    ASSERT_EQ(ui.Messages.size(), 2);
    EXPECT_EQ(ui.Messages[0].second, QString::fromUtf8("Nelze provést zálohu!\r\nNebyl nalezen \"gbak\"."));
    EXPECT_TRUE(connection.DbIsConnected());
}
