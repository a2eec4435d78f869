#include "DbTestSupport.h"
#include "FakeDbUi.h"
#include "TestProgramFolder.h"

#include "core/Cp1250.h"
#include "core/ErrorLog.h"
#include "database/TDbConnection.h"
#include "database/fb/FbStatement.h"
#include "settings/TNastaveni.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

class DbConnection : public ::testing::Test
{
protected:
    void SetUp() override { settings.Load(); }

    QStringList VendorRows()
    {
        QStringList rows;
        TFbStatement q(connection.ibtrHlavni, "SELECT mac, nazev FROM vyrobce ORDER BY id");
        q.Execute();
        while (q.Fetch())
            rows << q.AsString("mac") + u'=' + q.AsString("nazev");
        return rows;
    }

    QString ErrorLogText() { return FromCp1250(home.readFile("error_data.log")); }

    TestProgramFolder home;
    TNastaveni settings;
    FakeDbUi ui;
    TDbConnection connection {settings, ui};
};

} // namespace

TEST_F(DbConnection, FirstStartCreatesTheFullSchema)
{
    ASSERT_FALSE(QDir(home.filePath("db")).exists());
    ASSERT_TRUE(connection.ConnectToDatabase(true));
    EXPECT_TRUE(QFile::exists(home.filePath("db/skarvo.fdb")));
    EXPECT_TRUE(connection.ibtrHlavni.IsActive());
    EXPECT_TRUE(connection.ibtrPracovni.IsActive());
    EXPECT_EQ(ui.WorkScopes, 1); // the faded open
    EXPECT_EQ(ui.OpenWorkScopes, 0);
    EXPECT_TRUE(ui.Questions.isEmpty()); // no vendor.dat, no question

    const QStringList expected = QString::fromUtf8(ReadFixture("database/schema-v4.txt")).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(DumpSchema(connection.ibtrHlavni), expected);
    EXPECT_EQ(QueryText(connection.ibtrHlavni, "SELECT hodnota FROM db_information WHERE nazev = 'DB_PROG_VERZE'"), "4");
    EXPECT_EQ(QueryText(connection.ibtrHlavni, "SELECT COUNT(*) FROM db_information"), "1");

    connection.DisconnectDatabase();
    EXPECT_FALSE(connection.DbIsConnected());
    EXPECT_FALSE(connection.ibtrHlavni.IsActive());
    EXPECT_FALSE(QFile::exists(home.filePath("error_data.log")));
}

TEST_F(DbConnection, VendorTableIsOfferedOnlyWhenTheDatabaseIsCreated)
{
    home.writeFile("vendor.dat",
        QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("00:0C:42;Routerboard.com\r\n// komentář\r\n00:11:22 ;Výrobce s.r.o. // poznámka\r\n"
                                                      "00:0C:42;Duplicate\r\n").toUtf8());
    ASSERT_TRUE(connection.ConnectToDatabase(false));
    ASSERT_EQ(ui.Questions.size(), 1);
    EXPECT_EQ(ui.Questions[0], QString::fromUtf8("Potvrzení|Chceš naplnit seznam výrobců ?"));
    // Prefixes are stored trimmed: a blank would make a vendor no MAC ever matches.
    EXPECT_EQ(VendorRows(), (QStringList {"00:0C:42=Routerboard.com", QString::fromUtf8("00:11:22=Výrobce s.r.o.")}));
    ASSERT_EQ(ui.Messages.size(), 1);
    EXPECT_EQ(ui.Messages[0].first, mtWarning);
    EXPECT_EQ(ui.Messages[0].second, QString::fromUtf8("Výrobce s MAC adresou \"00:0C:42\" už v DB existuje!"));

    // A second connection creates nothing and asks nothing.
    RunSql(connection.ibtrHlavni, {"INSERT INTO mereni (nazev) VALUES ('kept')"});
    connection.DisconnectDatabase();
    ASSERT_TRUE(connection.ConnectToDatabase(false));
    EXPECT_EQ(ui.Questions.size(), 1);
    EXPECT_EQ(VendorRows().size(), 2);
    EXPECT_EQ(QueryText(connection.ibtrHlavni, "SELECT nazev FROM mereni"), "kept");
}

TEST_F(DbConnection, DecliningTheVendorQuestionLeavesTheTableEmpty)
{
    home.writeFile("vendor.dat", "00:0C:42;Routerboard.com\r\n");
    ui.DefaultAnswer = false;
    ASSERT_TRUE(connection.ConnectToDatabase(false));
    EXPECT_EQ(ui.Questions.size(), 1);
    EXPECT_TRUE(VendorRows().isEmpty());
}

TEST_F(DbConnection, MissingDataFolderThatCannotBeCreated)
{
    home.writeFile("db", "a file where the folder belongs");
    EXPECT_FALSE(connection.ConnectToDatabase(false));
    EXPECT_FALSE(connection.DbIsConnected());
    EXPECT_TRUE(ErrorLogText().contains(QString::fromUtf8("Nepodařilo se vytvořit adresář pro data \"%1db\"!").arg(home.path())))
        << ErrorLogText().toStdString();
}

TEST_F(DbConnection, UnopenableDatabaseGivesFalse)
{
    home.writeFile("db/skarvo.fdb", "not a database");
    EXPECT_FALSE(connection.ConnectToDatabase(true));
    EXPECT_FALSE(connection.DbIsConnected());
    EXPECT_EQ(ui.OpenWorkScopes, 0);
    // The engine's reason, for the user.
    EXPECT_FALSE(connection.LastError().isEmpty());
}

TEST_F(DbConnection, DatabaseWhoseCreationStoppedBeforeItsTablesOpensWithTheFullSchema)
{
    // The program ended between creating the file and its tables.
    QDir().mkpath(home.filePath("db"));
    {
        TFbAttachment empty;
        empty.Create(connection.ConnectParams(home.filePath("db/skarvo.fdb")));
        empty.Close();
    }
    ASSERT_TRUE(connection.ConnectToDatabase(false));
    EXPECT_TRUE(connection.LastError().isEmpty());
    const QStringList expected = QString::fromUtf8(ReadFixture("database/schema-v4.txt")).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(DumpSchema(connection.ibtrHlavni), expected);
    EXPECT_EQ(QueryText(connection.ibtrHlavni, "SELECT hodnota FROM db_information WHERE nazev = 'DB_PROG_VERZE'"), "4");
}

// The engine gives the program's own database file the cache kept in the
// file's header: a new file has it from the start, a file made without it
// gets it when the program opens it, and a file whose header may not be
// written opens with the cache it has.
TEST_F(DbConnection, TheProgramsOwnDatabaseFileHasItsLargerCacheAndAnArchiveOpensAsItIs)
{
    const auto cachePages = [this] {
        return QueryText(connection.ibtrHlavni, "SELECT MON$PAGE_BUFFERS FROM MON$DATABASE");
    };
    ASSERT_TRUE(connection.ConnectToDatabase(false));
    EXPECT_EQ(cachePages(), "32768");
    // Nor may a user who is neither the file's owner nor SYSDBA write its
    // header (one given rights to what the opening reads).
    connection.ibtrHlavni.ExecuteImmediate("GRANT SELECT ON DB_INFORMATION TO OTHER");
    // Nor complete the search's values that an earlier version left unmarked.
    connection.ibtrHlavni.ExecuteImmediate("COMMENT ON TABLE SEARCH_VALUES_SSID IS NULL");
    connection.DisconnectDatabase();
    const QString owner = settings.DbUser;
    settings.DbUser = "OTHER";
    EXPECT_TRUE(connection.ConnectToDatabase(false)) << connection.LastError().toStdString();
    connection.DisconnectDatabase();
    settings.DbUser = owner;

    ASSERT_TRUE(QFile::remove(home.filePath("db/skarvo.fdb")));
    ASSERT_TRUE(connection.CreateDb(home.filePath("db/skarvo.fdb")));
    ASSERT_TRUE(connection.ConnectToDatabase(false));
    EXPECT_EQ(cachePages(), "32768");
    // An archive made by an earlier version has an index active that this
    // one makes inactive, and the search's values unmarked.
    connection.ibtrHlavni.ExecuteImmediate("ALTER INDEX IND_ZAZNAMY_LEVEL ACTIVE");
    connection.ibtrHlavni.ExecuteImmediate("COMMENT ON TABLE SEARCH_VALUES_SSID IS NULL");
    connection.DisconnectDatabase();

    // A file made read-only (an archive) has no header to write: it opens
    // with the cache it has, and its indexes as they are.
    QProcess gfix;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ISC_USER", "SYSDBA");
    gfix.setProcessEnvironment(environment);
    gfix.start("gfix", { "-mode", "read_only", home.filePath("db/skarvo.fdb") });
    ASSERT_TRUE(gfix.waitForFinished(60000) && gfix.exitCode() == 0) << gfix.readAllStandardError().toStdString();
    ASSERT_TRUE(connection.ConnectToDatabase(false)) << connection.LastError().toStdString();
    EXPECT_EQ(cachePages(), "32768");
    EXPECT_EQ(QueryText(connection.ibtrHlavni,
                  "SELECT COALESCE(RDB$INDEX_INACTIVE, 0) FROM RDB$INDICES WHERE RDB$INDEX_NAME = "
                  "'IND_ZAZNAMY_LEVEL'"),
        "0");
}
