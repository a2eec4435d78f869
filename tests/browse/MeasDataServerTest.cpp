/*
 * The measurement data page runs against a database on a Firebird server instead of the embedded
 * engine. Each test process uses its own database file, named by its process id, and TearDown
 * drops it. SetUp skips the test when the server cannot be reached. The test stores one
 * measurement with two devices through TMeasurementBrowser, checks that the page lists them, and
 * deletes one after a scripted confirmation.
 */
#include "../database/FakeDbUi.h"
#include "TMessageBoxAnswerer.h"
#include "TestFirebirdServer.h"
#include "TestProgramFolder.h"
#include "browse/TMeasurementBrowser.h"
#include "browse/widgets/TMeasDataPage.h"
#include "core/widgets/RowNavigationView.h"
#include "database/TDbConnection.h"
#include "database/fb/FbError.h"
#include "settings/TNastaveni.h"

#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

// The page "Naměřená data" on a database of the Firebird server that
// "./do test" starts.
namespace {

class MeasDataOnServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.Load();
        settings.DbConnectionKind = dckServer;
        settings.DbServerAddress = TestFirebirdServer::Address();
        settings.DbPassword = TestFirebirdServer::Password();
        settings.DbServerDatabase = TestFirebirdServer::DataFolder()
            + QString("skarvo-browse-test-%1.fdb").arg(QCoreApplication::applicationPid());
        // A TFbError thrown while connecting becomes a skip, while a false return fails the test.
        try {
            ASSERT_TRUE(connection.ConnectToDatabase(false));
        } catch (const TFbError& error) {
            GTEST_SKIP() << TestFirebirdServer::NotRunningText().toStdString() << ": " << error.what();
        }
        if (!connection.DbIsConnected())
            GTEST_SKIP() << TestFirebirdServer::NotRunningText().toStdString();
    }

    void TearDown() override
    {
        // A skipped SetUp leaves no connection and no file to drop.
        if (!connection.DbIsConnected())
            return;
        // The page's connection is closed before a fresh attachment, found by the server database
        // text, drops the file.
        connection.DisconnectDatabase();
        TFbAttachment database;
        database.Attach(connection.ConnectParams(connection.ServerDatabaseText()));
        database.Drop();
    }

    TestProgramFolder home;
    TNastaveni settings;
    FakeDbUi ui;
    TDbConnection connection { settings, ui };
};

TEST_F(MeasDataOnServer, ThePageShowsAndDeletesStoredDevices)
{
    TMeasurementBrowser browser(connection);
    const int64_t measurement = browser.SaveNewMeasurement(QString::fromUtf8("Jízda na serveru"));
    TZarizeni device;
    device.Mac = "00:0C:42:00:00:01";
    // Only the hemisphere letters are set; the other fields keep their defaults.
    device.LatChar = 'N';
    device.LongChar = 'E';
    browser.SaveNewDevice(device, measurement, "radio");
    device.Mac = "00:0C:42:00:00:02";
    browser.SaveNewDevice(device, measurement, "radio");

    TMeasDataPage page(connection, settings, nullptr);
    page.show();
    page.GetMeasList();
    ASSERT_EQ(page.Measurements().size(), 1u);
    EXPECT_EQ(page.lblMeasList->text(), QString::fromUtf8("Seznam všech měření [1]"));
    // Focusing the only measurement loads its devices into the page.
    page.vslMeasList->setCurrentIndex(page.vslMeasList->model()->index(0, 0));
    ASSERT_EQ(page.Devices().size(), 2u);

    TMessageBoxAnswerer boxes;
    // The confirmation box is answered "Ano" without a user, so DeleteDevice goes ahead.
    boxes.Answer(QString::fromUtf8("Opravdu chceš vymazat vybrané zařízení?"), QString::fromUtf8("Ano"));
    page.vslDeviceList->setCurrentIndex(page.vslDeviceList->model()->index(0, 1));
    page.DeleteDevice();
    EXPECT_EQ(page.Devices().size(), 1u);
    EXPECT_EQ(page.lblDevice->text(), QString::fromUtf8("Seznam zařízení vybraného měření [1]"));
    // A count taken through the browser, apart from the page's own list, shows that the delete
    // reached the stored rows.
    EXPECT_EQ(browser.DeviceCount(measurement), 1);
}

} // namespace
