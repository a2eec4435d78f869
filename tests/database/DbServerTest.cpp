#include "DbTestSupport.h"
#include "FakeDbUi.h"
#include "TestProgramFolder.h"

#include "database/DbWork.h"
#include "database/TDbBackup.h"
#include "database/TDbConnection.h"
#include "database/fb/FbError.h"
#include "database/fb/FbStatement.h"
#include "settings/TNastaveni.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

// The server kind against the Firebird server that "./do test" starts on
// 127.0.0.1:3050 with the default credentials of the settings.
namespace {

const QString kServer = QStringLiteral("127.0.0.1/3050");
// The server's own data folder: the server account writes there.
const QString kServerFolder = QStringLiteral("/var/lib/firebird/3.0/data/");

class DbServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.Load();
        settings.DbConnectionKind = dckServer;
        settings.DbServerAddress = kServer;
        static int counter = 0;
        settings.DbServerDatabase
            = kServerFolder + QString("skarvo-test-%1-%2.fdb").arg(QCoreApplication::applicationPid()).arg(++counter);
        TFbAttachment probe;
        try {
            probe.Attach(connection.ConnectParams(connection.ServerDatabaseText()));
        } catch (const TFbError& error) {
            if (error.IsNetworkError())
                GTEST_SKIP() << "no Firebird server on 127.0.0.1:3050 (\"./do test\" starts one): " << error.what();
        }
    }

    void TearDown() override
    {
        connection.DisconnectDatabase();
        TFbAttachment database;
        try {
            database.Attach(connection.ConnectParams(connection.ServerDatabaseText()));
            database.Drop();
        } catch (const TFbError&) {
            // Never created, or dropped by the test.
        }
    }

    void AddMeasurement(const QString& name)
    {
        RunSql(connection.ibtrHlavni, {QString("INSERT INTO mereni (nazev) VALUES ('%1')").arg(name)});
        CommitWork(&connection.ibtrHlavni, true);
    }

    QString Measurements()
    {
        return connection.DbIsConnected() ? QueryText(connection.ibtrHlavni, "SELECT LIST(nazev, ',') FROM (SELECT nazev FROM mereni ORDER BY id)")
                                          : QString("<not connected>");
    }

    TestProgramFolder home;
    TNastaveni settings;
    FakeDbUi ui;
    TDbConnection connection {settings, ui};
    TDbBackup backup {connection};
};

} // namespace

TEST_F(DbServer, MissingDatabaseIsCreatedOnTheServer)
{
    EXPECT_FALSE(connection.DbOnServerExists(connection.ServerDatabaseText()));
    ASSERT_TRUE(connection.ConnectToDatabase(true));
    EXPECT_TRUE(connection.DbOnServerExists(connection.ServerDatabaseText()));
    const QStringList expected = QString::fromUtf8(ReadFixture("database/schema-v4.txt")).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(DumpSchema(connection.ibtrHlavni), expected);
    EXPECT_FALSE(QFile::exists(home.filePath("db/skarvo.fdb")));

    // Wrong credentials: the server refuses, the program is told "not connected".
    connection.DisconnectDatabase();
    const QString password = settings.DbPassword;
    settings.DbPassword = "wrong";
    EXPECT_FALSE(connection.ConnectToDatabase(false));
    settings.DbPassword = password;
}

TEST_F(DbServer, BackupAndRestoreWithTheServersTool)
{
    ASSERT_TRUE(connection.ConnectToDatabase(false));
    AddMeasurement("kept");
    ASSERT_TRUE(backup.CreateDatabaseBackupServer(home.filePath("server.fbk.fbk")));
    EXPECT_TRUE(QFile::exists(home.filePath("server.fbk")));
    EXPECT_TRUE(connection.DbIsConnected());
    ASSERT_FALSE(ui.Dialogs.isEmpty());
    const FakeDbUi::Progress backupDialog = ui.Dialogs.last();
    EXPECT_EQ(backupDialog.Caption, QString::fromUtf8("Zálohování databáze"));
    EXPECT_EQ(backupDialog.InfoText, QString::fromUtf8("Vytvářím zálohu databáze ..."));
    EXPECT_TRUE(backupDialog.LogVisible);
    EXPECT_TRUE(backupDialog.Log.contains("gbak:")) << backupDialog.Log.toStdString();
    EXPECT_FALSE(backupDialog.Log.contains(settings.DbPassword));

    AddMeasurement("after the backup");
    ASSERT_TRUE(backup.ReadDatabaseBackupServer(home.filePath("server.fbk")));
    EXPECT_EQ(Measurements(), "kept");
    EXPECT_EQ(ui.Dialogs.last().Caption, QString::fromUtf8("Obnovení databáze ze zálohy"));
    EXPECT_TRUE(ui.Dialogs.last().Log.contains("gbak:"));

    // A file that is no backup: the tool fails and so does the restore; the
    // program is connected again (to a new database when the tool replaced it).
    home.writeFile("broken.fbk", "not a backup");
    EXPECT_FALSE(backup.ReadDatabaseBackupServer(home.filePath("broken.fbk")));
    EXPECT_TRUE(connection.DbIsConnected());
    ui.Messages.clear();
    EXPECT_FALSE(backup.ReadDatabaseBackupServer(home.filePath("missing.fbk")));
    ASSERT_EQ(ui.Messages.size(), 1);
    EXPECT_EQ(ui.Messages[0].second, QString::fromUtf8("Soubor \"%1\" neexistuje!").arg(home.filePath("missing.fbk")));
    EXPECT_EQ(ui.EndProgramCalls, 0);
}

TEST_F(DbServer, ClearingDropsAndRecreatesTheServerDatabase)
{
    ASSERT_TRUE(connection.ConnectToDatabase(false));
    AddMeasurement("gone");
    ASSERT_TRUE(backup.ClearDatabase());
    EXPECT_EQ(Measurements(), "");
    EXPECT_EQ(QueryText(connection.ibtrHlavni, "SELECT hodnota FROM db_information WHERE nazev = 'DB_PROG_VERZE'"), "4");
}
