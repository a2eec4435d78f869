/*
 * Runs the connection and backup code in server mode against a running Firebird server, each test
 * with its own database file on that server. SetUp points the shared settings at the server and
 * skips the test when the server cannot be reached; TearDown closes the connection and drops that
 * database. Backups and restores run the gbak tool, which FailGbakRunsMatching can replace with a
 * script that fails chosen runs, so the restore's recovery paths can be driven. TDbConnection and
 * TDbBackup read the same settings object, so a test changes settings before it connects.
 */
#include "DbTestSupport.h"
#include "FakeDbUi.h"
#include "TestFirebirdServer.h"
#include "TestProgramFolder.h"

#include "database/DbWork.h"
#include "database/TDbBackup.h"
#include "database/TDbConnection.h"
#include "database/fb/FbError.h"
#include "database/fb/FbStatement.h"
#include "settings/TNastaveni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

// The server kind against the Firebird server that "./do test" starts.
namespace {

class DbServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.Load();
        settings.DbConnectionKind = dckServer;
        settings.DbServerAddress = TestFirebirdServer::Address();
        settings.DbPassword = TestFirebirdServer::Password();
        // The process id and a counter that rises with every SetUp in this process give each test
        // its own database name, so tests and parallel runs do not share a file.
        static int counter = 0;
        settings.DbServerDatabase
            = TestFirebirdServer::DataFolder() + QString("skarvo-test-%1-%2.fdb").arg(QCoreApplication::applicationPid()).arg(++counter);
        // The database does not exist yet, so this attach normally fails with a non-network error,
        // which is ignored; only a network error skips the test.
        TFbAttachment probe;
        try {
            probe.Attach(connection.ConnectParams(connection.ServerDatabaseText()));
        } catch (const TFbError& error) {
            if (error.IsNetworkError())
                GTEST_SKIP() << TestFirebirdServer::NotRunningText().toStdString() << ": " << error.what();
        }
    }

    void TearDown() override
    {
        // The fixture's own attachment is closed first, so the attachment opened below is the only
        // one this test still holds when it drops the database.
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
        // Committed, so that gbak, a separate process, sees the row when it backs up.
        CommitWork(&connection.ibtrHlavni, true);
    }

    // Safety backups left in the program folder.
    QStringList SafetyBackups() const
    {
        return QDir(home.filePath("db_backup")).entryList({"*.fbk"}, QDir::Files);
    }

    // A "gbak" in the program folder (found before the system's) that fails
    // the runs whose arguments match the pattern and hands the others to the
    // system's tool.
    void FailGbakRunsMatching(const QString& shellPattern)
    {
        // The system's tool is looked up before the script is written, so the script hands the
        // other runs to the real gbak and not to itself.
        const QString gbak = QStandardPaths::findExecutable("gbak");
        ASSERT_FALSE(gbak.isEmpty());
        // The case statement matches all arguments joined by spaces against the pattern: with
        // "-b*", a run whose arguments begin with -b exits with 1, and any other run is replaced
        // by the real tool with the same arguments.
        home.writeFile("gbak", QString("#!/bin/sh\ncase \"$*\" in %1) exit 1 ;; esac\nexec \"%2\" \"$@\"\n")
                                   .arg(shellPattern, gbak)
                                   .toUtf8());
        // Without the owner's execute bit the script could not be started in place of the tool.
        QFile::setPermissions(home.filePath("gbak"), QFile::permissions(home.filePath("gbak")) | QFile::ExeOwner);
    }

    QString Measurements()
    {
        // LIST joins the names in id order, for example "kept,after the backup"; for an empty
        // table the clearing test expects an empty string.
        return connection.DbIsConnected() ? QueryText(connection.ibtrHlavni, "SELECT LIST(nazev, ',') FROM (SELECT nazev FROM mereni ORDER BY id)")
                                          : QString("<not connected>");
    }

    TestProgramFolder home;
    TNastaveni settings;
    FakeDbUi ui;
    // Members are built in declaration order, so settings and ui exist before the connection that
    // takes them, and the connection before the backup built on it.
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
    // A server database leaves no local file in the program folder.
    EXPECT_FALSE(QFile::exists(home.filePath("db/skarvo.fdb")));

    // Wrong credentials: the server refuses, the program is told "not connected".
    connection.DisconnectDatabase();
    const QString password = settings.DbPassword;
    settings.DbPassword = "wrong";
    EXPECT_FALSE(connection.ConnectToDatabase(false));
    // The right password goes back so that TearDown can attach and drop the database.
    settings.DbPassword = password;
}

TEST_F(DbServer, BackupAndRestoreWithTheServersTool)
{
    ASSERT_TRUE(connection.ConnectToDatabase(false));
    AddMeasurement("kept");
    // The check below expects the backup at server.fbk, not at the doubled name passed in.
    ASSERT_TRUE(backup.CreateDatabaseBackupServer(home.filePath("server.fbk.fbk")));
    EXPECT_TRUE(QFile::exists(home.filePath("server.fbk")));
    EXPECT_TRUE(connection.DbIsConnected());
    ASSERT_FALSE(ui.Dialogs.isEmpty());
    const FakeDbUi::Progress backupDialog = ui.Dialogs.last();
    EXPECT_EQ(backupDialog.Caption, QString::fromUtf8("Zálohování databáze"));
    EXPECT_EQ(backupDialog.InfoText, QString::fromUtf8("Vytvářím zálohu databáze ..."));
    EXPECT_TRUE(backupDialog.LogVisible);
    EXPECT_TRUE(backupDialog.Log.contains("gbak:")) << backupDialog.Log.toStdString();
    // The tool's log is shown to the user, and the password must not appear in it.
    EXPECT_FALSE(backupDialog.Log.contains(settings.DbPassword));

    // This row is not in the backup, so a successful restore must remove it.
    AddMeasurement("after the backup");
    ASSERT_TRUE(backup.ReadDatabaseBackupServer(home.filePath("server.fbk")));
    EXPECT_EQ(Measurements(), "kept");
    EXPECT_EQ(ui.Dialogs.last().Caption, QString::fromUtf8("Obnovení databáze ze zálohy"));
    EXPECT_TRUE(ui.Dialogs.last().Log.contains("gbak:"));

    // A file that is no backup: the tool drops the database and fails; the
    // safety backup taken before puts the data back, and then goes away.
    ASSERT_TRUE(ui.Messages.isEmpty());
    home.writeFile("broken.fbk", "not a backup");
    EXPECT_FALSE(backup.ReadDatabaseBackupServer(home.filePath("broken.fbk")));
    EXPECT_TRUE(connection.DbIsConnected());
    EXPECT_EQ(Measurements(), "kept");
    ASSERT_EQ(ui.Messages.size(), 1);
    EXPECT_EQ(ui.Messages[0].first, mtWarning);
    EXPECT_EQ(ui.Messages[0].second, QString::fromUtf8("Databáze byla vrácena do stavu před obnovením ze zálohy."));
    EXPECT_TRUE(ui.Dialogs.last().Log.contains("broken.fbk")) << ui.Dialogs.last().Log.toStdString();
    EXPECT_EQ(SafetyBackups(), QStringList());
    ui.Messages.clear();
    // A missing file is refused with a message, and the program is not ended.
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

TEST_F(DbServer, RestoreThatCannotBeUndoneSafelyIsReported)
{
    struct Case
    {
        const char* name;
        const char* failingRuns; // shell pattern over the tool's arguments
        const char* expectedMessage;
        const char* expectedMeasurements;
        int safetyBackupsLeft;
    };
    // The first pattern fails only the safety backup run, so the database keeps both rows. The
    // second fails a replacing restore from a file whose name holds pred-obnovenim-, that is,
    // putting the safety backup back; the broken restore still runs through the real tool and
    // fails, leaving a new, empty database.
    const Case cases[] = {
        // No safety backup: the restore does not start.
        {"safety backup fails", "-b*", "Nepodařilo se zálohovat aktuální databázi!\r\n"
                                      "Obnovení ze zálohy bylo zrušeno, databáze zůstala beze změny.",
            "kept,after the backup", 0},
        // The restore and putting the database back both fail: the safety
        // backup stays for the user, who is told where it is.
        {"putting back fails", "*-rep*pred-obnovenim-*", "Databázi se nepodařilo vrátit do stavu před obnovením ze zálohy!",
            "", 1},
    };
    ASSERT_TRUE(connection.ConnectToDatabase(false));
    AddMeasurement("kept");
    ASSERT_TRUE(backup.CreateDatabaseBackupServer(home.filePath("server.fbk")));
    home.writeFile("broken.fbk", "not a backup");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts connected, with the same two rows and a freshly written script,
        // whatever the case before it left.
        ASSERT_TRUE(connection.ConnectToDatabase(false));
        RunSql(connection.ibtrHlavni, {"DELETE FROM mereni"});
        CommitWork(&connection.ibtrHlavni, true);
        AddMeasurement("kept");
        AddMeasurement("after the backup");
        FailGbakRunsMatching(c.failingRuns);
        ui.Messages.clear();
        EXPECT_FALSE(backup.ReadDatabaseBackupServer(home.filePath("broken.fbk")));
        ASSERT_EQ(ui.Messages.size(), 1);
        EXPECT_EQ(ui.Messages[0].first, mtError);
        EXPECT_TRUE(ui.Messages[0].second.startsWith(QString::fromUtf8(c.expectedMessage))) << ui.Messages[0].second.toStdString();
        // Connected again, to a new empty database when none was left.
        EXPECT_TRUE(connection.DbIsConnected());
        EXPECT_EQ(Measurements(), c.expectedMeasurements);
        const QStringList left = SafetyBackups();
        ASSERT_EQ(left.size(), c.safetyBackupsLeft);
        if (c.safetyBackupsLeft > 0) {
            // The error message gives the user the full path of the backup that was left.
            EXPECT_TRUE(ui.Messages[0].second.contains(home.filePath("db_backup/" + left[0])));
            // It holds the data: restored by hand it brings the database back.
            QFile::remove(home.filePath("gbak"));
            ASSERT_TRUE(backup.ReadDatabaseBackupServer(home.filePath("db_backup/" + left[0])));
            EXPECT_EQ(Measurements(), "kept,after the backup");
            // Removed, so that the next case counts its own safety backups from zero.
            QFile::remove(home.filePath("db_backup/" + left[0]));
        }
    }
}
