#include "TCliRun.h"
#include "TestFirebirdServer.h"
#include "database/fb/FbAttachment.h"
#include "database/fb/FbError.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <gtest/gtest.h>

// skarvo-cli on a server database of the private test server: the same
// commands, and a second process may work on the database at the same time.
TEST(CliServer, ImportListAndSearchOnAServerDatabase)
{
    const QString database = TestFirebirdServer::DataFolder()
        + QStringLiteral("skarvo-cli-%1.fdb").arg(QCoreApplication::applicationPid());
    const TFbConnectParams params { TestFirebirdServer::Address() + u':' + database, QStringLiteral("SYSDBA"),
        TestFirebirdServer::Password(), 5 };
    try {
        TFbAttachment probe;
        probe.Attach(params);
    } catch (const TFbError& error) {
        if (error.IsNetworkError())
            GTEST_SKIP() << TestFirebirdServer::NotRunningText().toStdString();
    }
    const TCliHome home(QStringLiteral("dbkind=1\nserveraddress=%1\nserverdb=%2\ndbpassword=%3\n")
                            .arg(TestFirebirdServer::Address(), database, TestFirebirdServer::Password()));
    home.WriteFile(QStringLiteral("jizda.csv"),
        ScanFile({ { QStringLiteral("4C:5E:0C:80:00:31"), QStringLiteral("server") } }));
    const TCliResult imported = home.Run(
        { QStringLiteral("import"), QStringLiteral("csv"), home.FilePath(QStringLiteral("jizda.csv")) });
    ASSERT_EQ(imported.Status, 0) << imported.Err.toStdString();
    // Another program (this test) holds the database meanwhile.
    TFbAttachment other;
    other.Attach(params);
    const TCliResult search = home.Run({ QStringLiteral("search"), QStringLiteral("--ssid"),
        QStringLiteral("server"), QStringLiteral("--json") });
    ASSERT_EQ(search.Status, 0) << search.Err.toStdString();
    EXPECT_EQ(search.Json().array().size(), 1) << search.Out.toStdString();
    // Only a local database has a main copy.
    const TCliResult sync = home.Run({ QStringLiteral("sync") });
    EXPECT_EQ(sync.Status, 1) << sync.Err.toStdString();
}
