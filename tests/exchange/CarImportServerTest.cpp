/*
 * Imports the old car database into a main database on a Firebird server and checks that the
 * devices arrive. The settings are switched to a server connection whose database file is named
 * after the process id. A probe attach skips the test when the server cannot be reached over the
 * network. All three measurements are imported, the MACs are read back, and the database is
 * disconnected and dropped at the end.
 */
#include "../database/FakeDbUi.h"
#include "CarDatabaseFixture.h"
#include "TestFirebirdServer.h"
#include "TestProgramFolder.h"

#include "database/DbWork.h"
#include "database/TDbConnection.h"
#include "database/TMeasurementStore.h"
#include "database/fb/FbError.h"
#include "database/fb/FbStatement.h"
#include "exchange/TCarImport.h"
#include "settings/TNastaveni.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The car's database into a main database on the Firebird server that
// "./do test" starts.
TEST(CarImportServer, TheCarsMeasurementsArriveInAServerDatabase)
{
    TestProgramFolder home;
    TNastaveni settings;
    settings.Load();
    settings.DbConnectionKind = dckServer;
    settings.DbServerAddress = TestFirebirdServer::Address();
    settings.DbPassword = TestFirebirdServer::Password();
    // The process id in the name keeps concurrent runs from sharing one server database.
    settings.DbServerDatabase = TestFirebirdServer::DataFolder()
        + QString("skarvo-car-import-%1.fdb").arg(QCoreApplication::applicationPid());
    FakeDbUi ui;
    TDbConnection connection(settings, ui);
    // Only a network error skips the test. Any other attach error is ignored here, and the
    // connection below must still succeed.
    try {
        TFbAttachment probe;
        probe.Attach(connection.ConnectParams(connection.ServerDatabaseText()));
    } catch (const TFbError& error) {
        if (error.IsNetworkError())
            GTEST_SKIP() << TestFirebirdServer::NotRunningText().toStdString();
    }
    ASSERT_TRUE(connection.ConnectToDatabase(false)) << connection.LastError().toStdString();
    TMeasurementStore store(connection);

    QTemporaryDir source;
    const QString car = source.filePath("car.fdb");
    // The car file is a local file created with the same user and password as the server settings.
    MakeOldCarDatabase({ car, settings.DbUser, settings.DbPassword });
    {
        TCarImport import(connection, store);
        QString error;
        ASSERT_TRUE(import.PrepareWorkingCopy(car, {}, error)) << error.toStdString();
        ASSERT_TRUE(import.Open(error)) << error.toStdString();
        std::vector<TImport> list = import.GetMeasList();
        ASSERT_EQ(list.size(), 3u);
        // The interrupt callback always answers false, so every measurement should import whole.
        for (TImport& item : list)
            EXPECT_EQ(import.ImportMeasurement(item, [] { return false; }, {}), TCarImportOutcome::Imported);
    }
    // Commits before reading so the query sees what the import stored.
    CommitWork(&connection.ibtrHlavni, true);
    QStringList macs;
    {
        TFbStatement query(connection.ibtrHlavni, "SELECT mac FROM seznam ORDER BY mac");
        query.Execute();
        while (query.Fetch())
            macs << query.AsString("mac");
    }
    // Eight MACs are the devices of all three measurements, including devices 11 and 12 that have
    // no observations. The first in MAC order is device 10.
    EXPECT_EQ(macs.size(), 8);
    EXPECT_EQ(macs.first(), "00:0C:42:00:00:10");
    // Disconnects before attaching again to drop the database, so nothing is left on the server.
    connection.DisconnectDatabase();
    TFbAttachment database;
    database.Attach(connection.ConnectParams(connection.ServerDatabaseText()));
    database.Drop();
}
