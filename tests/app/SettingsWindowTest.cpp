/*
 * Drives the main window's settings dialog through the fixture's ChangeSettings, whose callback
 * receives the open TfNastChov, and then checks which parts of the running window reacted. Each
 * test records before-and-after values (the scanner's ReconnectCounter, the database's
 * CURRENT_CONNECTION attachment id and each instrument worker's Connected flag), so it proves both
 * that the edited part reconnected and that the others did not. Message boxes are answered in
 * advance through FBoxes.Answer, and nested modal windows through TModalScript, because both block
 * while they are open. A parameterised suite repeats the port check for the compass and the
 * rotator.
 */
#include "TMainWindowFixture.h"
#include "app/widgets/TSettingsCommands.h"
#include "browse/DeviceTexts.h"
#include "browse/widgets/TMeasDataPage.h"
#include "core/widgets/RowNavigationView.h"
#include "instruments/TComThread.h"
#include "measurement/ScanDeviceList.h"
#include "measurement/WatchDeviceList.h"
#include "scanner/widgets/TfMikrotikNast.h"
#include "settings/widgets/TProfilePage.h"
#include "SshPeer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// The main window's settings dialog, with one change made by the user.
class SettingsWindowTest : public TMainWindowFixture
{
protected:
    // The attachment of the main database connection: a new one after each reconnect.
    qint64 ConnectionId()
    {
        // value() is used instead of at(), so an empty result gives a default value and 0 rather
        // than an out-of-range access.
        return Rows(*FWindow, QStringLiteral("SELECT CURRENT_CONNECTION FROM rdb$database"))
            .value(0)
            .value(0)
            .toLongLong();
    }

    // ASSERT_TRUE in a void helper returns only from this helper, so after a timeout the test is
    // marked failed but the caller keeps running.
    void WaitForWorkingInstruments()
    {
        // All three workers must report Connected together within ten seconds, so that a later
        // disconnected flag can only come from the change made in the dialog.
        ASSERT_TRUE(TAppTestRig::WaitUntil(
            [&] {
                TWorkerSupervisor& workers = FWindow->Supervisor();
                return workers.Gps().Worker()->Connected() && workers.Compas().Worker()->Connected()
                    && workers.Rotator().Worker()->Connected();
            },
            10000));
    }
};

} // namespace

TEST_F(SettingsWindowTest, NoChangeReconnectsNothing)
{
    Open();
    ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("připojeno")));
    WaitForWorkingInstruments();
    // Both values are taken once the link is up, so a reconnect during the dialog would show as a
    // larger counter or a new attachment id.
    const int scannerAttempts = FWindow->Supervisor().Scanner().ReconnectCounter();
    const qint64 connection = ConnectionId();
    // The dialog is opened and saved with no edit at all.
    ChangeSettings([](TfNastChov&) {});
    EXPECT_EQ(FWindow->Supervisor().Scanner().ReconnectCounter(), scannerAttempts);
    EXPECT_EQ(ConnectionId(), connection);
    EXPECT_TRUE(FWindow->Supervisor().Gps().Worker()->Connected());
    EXPECT_EQ(ScannerState(), msConnected);
}

// Only the GPS port box is edited, so the compass and the rotator must stay connected.
TEST_F(SettingsWindowTest, AChangedGpsPortReconnectsTheGpsOnly)
{
    Open();
    WaitForWorkingInstruments();
    ChangeSettings([](TfNastChov& dialog) {
        // The port combo box is editable, so the text goes in through its line edit, and clearing
        // it first replaces the current port instead of appending to it.
        QLineEdit* port = dialog.findChild<QComboBox*>(QStringLiteral("cbbGpsPort"))->lineEdit();
        port->clear();
        // The test expects no device at this path, so the reconnected GPS worker cannot report
        // Connected afterwards.
        QTest::keyClicks(port, QStringLiteral("/dev/skarvo-none"));
    });
    TWorkerSupervisor& workers = FWindow->Supervisor();
    EXPECT_FALSE(workers.Gps().Worker()->Connected());
    EXPECT_TRUE(workers.Compas().Worker()->Connected());
    EXPECT_TRUE(workers.Rotator().Worker()->Connected());
    // The port is the part of GPSSetupStr before the first semicolon.
    EXPECT_TRUE(FWindow->Nastaveni().GPSSetupStr.startsWith(QStringLiteral("/dev/skarvo-none;")));
    // The new setting is in the file at once.
    TNastaveni saved;
    // A fresh TNastaveni loaded from storage shows that the change was written, not just held in
    // the window's copy.
    saved.Load();
    EXPECT_EQ(saved.GPSSetupStr, FWindow->Nastaveni().GPSSetupStr);
}

TEST_F(SettingsWindowTest, AnEditedProfileReconnectsTheScannerAndRulesAreRebuilt)
{
    Open(TAppTestRig::kThreeAccessPoints, [](TNastaveni& settings) {
        settings.UseExtraScanListColors = true;
        // One colour rule is defined, so FreqRuleList starts with exactly one entry for the
        // deletion below to remove.
        settings.ExtraColorsDef = QStringLiteral("FF0000|5180,|x||1|1|;");
    });
    ASSERT_EQ(FWindow->FreqRuleList().size(), 1);
    // Deleting a rule asks for confirmation, and the answer is given in advance so that the click
    // below is not stopped by a blocking box.
    FBoxes.Answer(QStringLiteral("Opravdu chceš smazat vybranou definici rozsahu?"), QStringLiteral("Ano"));
    ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("připojeno")));
    const int scannerAttempts = FWindow->Supervisor().Scanner().ReconnectCounter();
    ChangeSettings([](TfNastChov& dialog) {
        dialog.ShowPage(TfNastChov::npMikrotik);
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("vslMikrotik"));
        list->setCurrentItem(list->topLevelItem(0));
        // The profile editor opens modally from EditProfile, so its steps must be queued before
        // the call that opens it.
        TModalScript editor;
        editor.Then(QStringLiteral("fMikrotikNast"), [](QWidget* window) {
            auto* profile = static_cast<TfMikrotikNast*>(window);
            profile->SetCountry(QStringLiteral("czech republic"));
            profile->accept();
        });
        dialog.ProfilePage().EditProfile();
        // A rule goes too, in the same dialog.
        auto* rules = dialog.findChild<QTreeWidget*>(QStringLiteral("vslRozsahy"));
        rules->setCurrentItem(rules->topLevelItem(0));
        dialog.findChild<QAbstractButton*>(QStringLiteral("btnSmazRozsah"))->click();
        // Both change flags are set in one session, so a single save has to rebuild the rules and
        // also reconnect the scanner.
        EXPECT_TRUE(dialog.Changes().MikrotikSettingsChanged);
        EXPECT_TRUE(dialog.Changes().ExtraFreqColorChanged);
    });
    EXPECT_TRUE(FWindow->FreqRuleList().isEmpty());
    // The counter is expected to grow by exactly one, not by one for each changed flag.
    EXPECT_EQ(FWindow->Supervisor().Scanner().ReconnectCounter(), scannerAttempts + 1);
    EXPECT_TRUE(WaitForScannerText(QString::fromUtf8("připojeno")));
    // The edited profile keeps its name, so the measurement tab's selector still shows it.
    EXPECT_EQ(Tab().cbbMikrotik->currentText(), QStringLiteral("sim"));
}

TEST_F(SettingsWindowTest, AProfileSwitchedToSshReconnectsTheScannerOverSsh)
{
    Open();
    ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("připojeno")));
    const QString scenario = FRig->Folder.filePath(QStringLiteral("ssh-scenario.txt"));
    // The SSH server runs the RouterOS simulator over stdio with this scenario, so the same three
    // access points appear as over the plain link.
    FRig->Folder.writeFile(QStringLiteral("ssh-scenario.txt"),
                           ("login admin\npassword unused\ninterface wlan1\nrefresh 200\n" + TAppTestRig::kThreeAccessPoints)
                               .toUtf8());
    SshPeer server(FRig->Folder.filePath(QStringLiteral("sshd")));
    // The arguments are account, password and server-side command. A non-empty return is the
    // reason sshd cannot run here, and the test is then skipped.
    const QString why = server.Start({ QStringLiteral("admin+tc300w300h"), QStringLiteral("ssh heslo"),
                                       QStringLiteral(ROUTEROS_SIM_PROGRAM " --stdio --scenario ") + scenario });
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // The first connection to an unknown host key asks the user, and answering yes lets the login
    // finish.
    FBoxes.Answer(QString::fromUtf8("zatím není známý"), QStringLiteral("Ano"));
    const int scannerAttempts = FWindow->Supervisor().Scanner().ReconnectCounter();

    ChangeSettings([&server](TfNastChov& dialog) {
        dialog.ShowPage(TfNastChov::npMikrotik);
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("vslMikrotik"));
        list->setCurrentItem(list->topLevelItem(0));
        TModalScript editor;
        editor.Then(QStringLiteral("fMikrotikNast"), [&server](QWidget* window) {
            auto* kind = window->findChild<QComboBox*>(QStringLiteral("cbLinkKind"));
            kind->setCurrentIndex(kind->findText(QStringLiteral("SSH")));
            auto* profile = static_cast<TfMikrotikNast*>(window);
            // The profile takes the port of this test's server in place of its plain-link port.
            profile->SetPort(QString::number(server.Port()));
            profile->SetPass(QStringLiteral("ssh heslo"));
            profile->accept();
        });
        dialog.ProfilePage().EditProfile();
    });

    EXPECT_EQ(FWindow->Supervisor().Scanner().ReconnectCounter(), scannerAttempts + 1);
    // On a timeout the status message and every box seen are printed, to show where the SSH login
    // stopped.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return ScannerState() == msConnected; }, 15000))
        << FWindow->Supervisor().StatusMessageText().toStdString() << FBoxes.Seen().join('\n').toStdString();
    // The trust question shows the server's own fingerprint.
    EXPECT_TRUE(FBoxes.Seen().join('\n').contains(server.HostKeyFingerprint()));
    // Accepting the key writes an ed25519 entry to known_hosts in the program folder.
    EXPECT_TRUE(FRig->Folder.readFile(QStringLiteral("known_hosts")).contains("ssh-ed25519"));
    EXPECT_EQ(FWindow->Nastaveni().MikrotikList.at(0).LinkKind, TConsoleLinkKind::Ssh);
    StartScan();
    // Three rows show that scan data arrived over SSH, which is more than a login.
    EXPECT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 3; }, 10000))
        << FWindow->LiveTable().Count() << " " << FWindow->Supervisor().StatusMessageText().toStdString() << " "
        << FWindow->Supervisor().MikrotikStatus().Text.toStdString();
}

TEST_F(SettingsWindowTest, SynchronizeNowHandsTheLocalDatabaseToTheMainFolderTheDialogShows)
{
    // Two separate folders, so the checks at the end can tell which one received the database info
    // file.
    QTemporaryDir saved;
    QTemporaryDir main;
    Open(TAppTestRig::kThreeAccessPoints,
        [&](TNastaveni& settings) { settings.DbLocalPath = saved.path() + "/"; });
    // A station whose data never changed has nothing to hand over: store a run.
    StartScan();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 3; }, 10000));
    // The second click on the button ends the run, which leaves a stored measurement for the sync
    // to hand over.
    Tab().btnRunMeasurement->click();
    ASSERT_FALSE(FWindow->MeasurementInProgress());
    FBoxes.Answer(QString::fromUtf8("Chceš do vzdáleného adresáře nahrát lokální databázi?"), QString::fromUtf8("Ano"));
    // The folder just picked, before the dialog is saved.
    ChangeSettings([&](TfNastChov& dialog) {
        dialog.ShowPage(TfNastChov::npDatabaze);
        QLineEdit* path = dialog.findChild<QLineEdit*>(QStringLiteral("edtMainDbPath"));
        path->selectAll();
        // The whole path is selected first, so typing overwrites it instead of inserting into it.
        QTest::keyClicks(path, main.path());
        // The sync is started before the dialog is saved, so it has to use the path typed in the
        // box rather than the stored setting.
        dialog.findChild<QPushButton*>(QStringLiteral("btnSyncNow"))->click();
    });
    // The empty main folder holds no database, and the test expects this in a box while the upload
    // still goes ahead.
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Ve zdáleném adresáři nebyla nalezena žádná databáze!")))
        << FBoxes.Seen().join('\n').toStdString();
    // db-info.ini in the typed main folder, and not in the local one, shows which path the sync
    // used.
    EXPECT_TRUE(QFile::exists(main.filePath("db-info.ini"))) << FBoxes.Seen().join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(saved.filePath("db-info.ini")));
}

TEST_F(SettingsWindowTest, ChangingProfilesDuringARunAsksAndStopsTheRunFirst)
{
    Open();
    StartScan();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Model().rowCount() > 0; }, 10000));
    // Answered yes in advance for the box whose text starts so, which lets the save go on during
    // the run.
    FBoxes.Answer(QStringLiteral("Před změnou nastavení Mikrotiku"), QStringLiteral("Ano"));
    ChangeSettings([](TfNastChov& dialog) {
        TModalScript editor;
        editor.Then(QStringLiteral("fMikrotikNast"), [](QWidget* window) {
            auto* profile = static_cast<TfMikrotikNast*>(window);
            profile->SetProfile({ QString(), QStringLiteral("druhy"), QStringLiteral("127.0.0.1"),
                QStringLiteral("1"), QStringLiteral("admin"), QStringLiteral("x"), QStringLiteral("wlan1"), QString(),
                false });
            profile->accept();
        });
        // A second profile is added while a run is live, so the dialog must stop the run before
        // saving.
        dialog.ProfilePage().AddProfile();
    });
    EXPECT_TRUE(FBoxes.SawText(QStringLiteral("Chceš přerušit probíhající měření a nastavení uložit?")));
    EXPECT_FALSE(FWindow->MeasurementInProgress());
    // The names come back comma-separated, so no comma together with a non-empty result means the
    // interrupted run stored exactly one measurement.
    EXPECT_EQ(MeasurementNames().count(','), 0);
    EXPECT_FALSE(MeasurementNames().isEmpty());
    EXPECT_EQ(FWindow->Nastaveni().MikrotikList.size(), 2);
    EXPECT_EQ(Tab().cbbMikrotik->count(), 2);
}

// The compass's or the rotator's port changed: that instrument alone reconnects.
struct TInstrumentCase
{
    // Object name of the port combo box in the dialog.
    const char* PortBox;
    // Index into the connected array built in the test, in the same order as that array.
    int Changed; // 0 GPS, 1 compass, 2 rotator
};

class InstrumentSettingsTest : public SettingsWindowTest,
                               public ::testing::WithParamInterface<TInstrumentCase>
{
};

TEST_P(InstrumentSettingsTest, AChangedPortReconnectsThatInstrumentOnly)
{
    Open();
    WaitForWorkingInstruments();
    // The box names are ASCII, so fromLatin1 is enough.
    const QString box = QString::fromLatin1(GetParam().PortBox);
    ChangeSettings([&](TfNastChov& dialog) {
        QLineEdit* port = dialog.findChild<QComboBox*>(box)->lineEdit();
        port->clear();
        QTest::keyClicks(port, QStringLiteral("/dev/skarvo-none"));
    });
    TWorkerSupervisor& workers = FWindow->Supervisor();
    // Same order as TInstrumentCase::Changed: GPS, compass, rotator.
    const bool connected[] = { workers.Gps().Worker()->Connected(), workers.Compas().Worker()->Connected(),
        workers.Rotator().Worker()->Connected() };
    for (int instrument = 0; instrument < 3; ++instrument)
        EXPECT_EQ(connected[instrument], instrument != GetParam().Changed) << instrument;
}

// GPS has its own test above, so only the compass and the rotator are instantiated here.
INSTANTIATE_TEST_SUITE_P(CompassAndRotator, InstrumentSettingsTest,
    ::testing::Values(TInstrumentCase { "cbbKompasPort", 1 }, TInstrumentCase { "cbbRotatorPort", 2 }));

TEST_F(SettingsWindowTest, ListSettingsTakeEffectAtOnceDuringARun)
{
    Open(TAppTestRig::kThreeAccessPoints, [](TNastaveni& settings) {
        settings.HideNonactiveScanListDevices = true;
        settings.WatchListAutoHide = false;
        settings.ShowMacRecordCount = true;
    });
    WatchDeviceList& watch = FWindow->WatchList();
    // The test expects 0 from AddWatchToList, and Device(0) below then refers to this MAC.
    ASSERT_EQ(watch.AddWatchToList(QStringLiteral("4C:5E:0C:80:00:11"), QString(), QString(), QString(), false), 0);
    StartScan();
    ScanDeviceList& live = FWindow->LiveTable();
    ASSERT_TRUE(TAppTestRig::WaitUntil(
        [&] { return watch.Device(0).Catched && live.Model().rowCount() > 0; }, 15000));
    const int scannerAttempts = FWindow->Supervisor().Scanner().ReconnectCounter();
    const auto allRowsShown = [&] {
        for (int row = 0; row < live.Model().rowCount(); ++row)
            if (live.Model().IsRowHidden(row))
                return false;
        return true;
    };
    QTableView* devices = FWindow->MeasDataPage().vslDeviceList;
    // The count column starts visible because ShowMacRecordCount was set to true.
    ASSERT_FALSE(devices->isColumnHidden(dcCnt));

    // Each change reaches its own list and leaves the others as they were.
    ChangeSettings([](TfNastChov& dialog) {
        // Ticking this box hides dcCnt, the reverse of the ShowMacRecordCount setting.
        dialog.findChild<QCheckBox*>(QStringLiteral("chkNoRecordCount"))->click();
    });
    EXPECT_TRUE(devices->isColumnHidden(dcCnt));
    EXPECT_EQ(watch.HiddenCount(), 0);

    ChangeSettings([&](TfNastChov& dialog) {
        // Rows not heard for longer than the delay, as an hour from now.
        live.HideOldScanDevices(QDateTime::currentDateTime().addSecs(3600));
        ASSERT_FALSE(allRowsShown());
        // The option was set to true, so this click turns it off.
        dialog.findChild<QCheckBox*>(QStringLiteral("chkHideNonactive"))->click();
    });
    EXPECT_FALSE(FWindow->Nastaveni().HideNonactiveScanListDevices);
    // Switching the option off must show again the rows that were hidden earlier, not only stop
    // further hiding.
    EXPECT_TRUE(allRowsShown());
    EXPECT_TRUE(devices->isColumnHidden(dcCnt));
    EXPECT_EQ(watch.HiddenCount(), 0);

    ChangeSettings([](TfNastChov& dialog) {
        // WatchListAutoHide was false, so this click turns it on, and the device that was already
        // caught hides at once.
        dialog.findChild<QCheckBox*>(QStringLiteral("chkWatchAutoHide"))->click();
    });
    EXPECT_TRUE(watch.Device(0).Hidden);
    EXPECT_EQ(watch.HiddenCount(), 1);
    EXPECT_TRUE(allRowsShown());

    // Nothing of it touched the run.
    EXPECT_EQ(ScannerState(), msScan);
    // The counter is unchanged and no box appeared while the scan kept running, so none of the
    // list options touched the radio link.
    EXPECT_EQ(FWindow->Supervisor().Scanner().ReconnectCounter(), scannerAttempts);
    EXPECT_TRUE(FBoxes.Seen().isEmpty()) << FBoxes.Seen().join('\n').toStdString();
}

TEST_F(SettingsWindowTest, UsingParserScriptsReachesTheScannerWithoutAReconnect)
{
    Open();
    ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("připojeno")));
    TScannerSupervisor& scanner = FWindow->Supervisor().Scanner();
    // The option starts off, so the check below can only pass if the change reached the
    // controller.
    ASSERT_FALSE(scanner.Controller()->UseParsingScripts());
    const int scannerAttempts = scanner.ReconnectCounter();
    ChangeSettings([](TfNastChov& dialog) {
        dialog.ShowPage(TfNastChov::npMikrotik);
        dialog.findChild<QCheckBox*>(QStringLiteral("chkPouzitSkripty"))->click();
    });
    EXPECT_TRUE(FWindow->Nastaveni().UseParsingScripts);
    // The existing controller reports the new value while the counter stays the same, so no
    // reconnect was needed to apply it.
    EXPECT_TRUE(scanner.Controller()->UseParsingScripts());
    EXPECT_EQ(scanner.ReconnectCounter(), scannerAttempts);
}

TEST_F(SettingsWindowTest, DatabaseChangesReconnectAndAnUnreachableServerOffersTheLocalDatabase)
{
    Open();
    ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("připojeno")));
    const int scannerAttempts = FWindow->Supervisor().Scanner().ReconnectCounter();
    const qint64 first = ConnectionId();
    QTemporaryDir main;
    // The trailing slash is kept, because DbLocalPath is compared with exactly this text.
    const QString mainPath = main.path() + QStringLiteral("/");
    ChangeSettings([&](TfNastChov& dialog) {
        dialog.ShowPage(TfNastChov::npDatabaze);
        QLineEdit* path = dialog.findChild<QLineEdit*>(QStringLiteral("edtMainDbPath"));
        path->selectAll();
        QTest::keyClicks(path, mainPath);
    });
    // The path typed into edtMainDbPath is expected to end up in DbLocalPath.
    EXPECT_EQ(FWindow->Nastaveni().DbLocalPath, mainPath);
    const qint64 second = ConnectionId();
    // A new attachment id shows that the database reconnected, while the scanner counter shows
    // that the radio did not.
    EXPECT_NE(second, first);
    EXPECT_EQ(FWindow->Supervisor().Scanner().ReconnectCounter(), scannerAttempts);

    // Nothing listens there: the user takes the local database again.
    FBoxes.Answer(QStringLiteral("Nepodařilo se připojit k serveru [127.0.0.1/1]!"), QStringLiteral("Ano"));
    ChangeSettings([](TfNastChov& dialog) {
        dialog.ShowPage(TfNastChov::npDatabaze);
        // This turns on the server connection, and the address typed below has no listener, so the
        // connection attempt fails.
        dialog.findChild<QCheckBox*>(QStringLiteral("chkServerDb"))->click();
        QLineEdit* address = dialog.findChild<QLineEdit*>(QStringLiteral("edtServerAddress"));
        address->selectAll();
        QTest::keyClicks(address, QStringLiteral("127.0.0.1/1"));
    });
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Chcete program spustit s připojením k lokální databází?.")))
        << FBoxes.Seen().join('\n').toStdString();
    // The connection kind falls back to local, but the typed server address is still kept in the
    // settings.
    EXPECT_EQ(FWindow->Nastaveni().DbConnectionKind, dckLocal);
    EXPECT_EQ(FWindow->Nastaveni().DbServerAddress, QStringLiteral("127.0.0.1/1"));
    TNastaveni saved;
    // The fallback to local is also what was written to storage.
    saved.Load();
    EXPECT_EQ(saved.DbConnectionKind, dckLocal);
    ASSERT_TRUE(FWindow->Database().Connection().DbIsConnected());
    // Yet another attachment id, now to the local database, and a measurement can be stored
    // through it.
    EXPECT_NE(ConnectionId(), second);
    AddMeasurement(QStringLiteral("po změně"));
    EXPECT_TRUE(MeasurementNames().contains(QString::fromUtf8("po změně")));
}

TEST(FirstStart, OpensWithoutErrorBoxesAndOffersAScannerProfile)
{
    // Built without the fixture, so the window starts from a fresh rig and goes through the
    // first-start path.
    TAppTestRig rig;
    TMessageBoxAnswerer boxes;
    // The test expects this to be the only box the first start shows.
    boxes.Answer(QStringLiteral("Není nastaven žádný MIKROTIK."), QStringLiteral("Ano"));
    // Steps for the modal windows, queued in the order in which the test expects the windows to
    // open.
    TModalScript user;
    user.Then(QStringLiteral("fNastChov"), [](QWidget* window) {
        auto* dialog = static_cast<TfNastChov*>(window);
        EXPECT_EQ(dialog->findChild<QListWidget*>(QStringLiteral("lstStranky"))->currentRow(),
            TfNastChov::npMikrotik);
        EXPECT_TRUE(dialog->ProfilePage().isVisible());
    });
    user.Then(QStringLiteral("fNastChov"), [](QWidget* window) {
        static_cast<TfNastChov*>(window)->ProfilePage().AddProfile();
    });
    // The radio's port is captured by value, because the step runs later, when the profile editor
    // opens.
    const quint16 port = rig.Radio->Port();
    user.Then(QStringLiteral("fMikrotikNast"), [port](QWidget* window) {
        static_cast<TfMikrotikNast*>(window)->SetProfile({ QString(), QStringLiteral("auto"),
            QStringLiteral("127.0.0.1"), QString::number(port), QStringLiteral("admin"), QStringLiteral("admin"),
            QStringLiteral("wlan1"), QString(), false });
        static_cast<QDialog*>(window)->accept();
    });
    user.Then(QStringLiteral("fNastChov"), [](QWidget* window) { static_cast<TfNastChov*>(window)->btnSaveClick(); });

    // Building the window runs the start-up checks, and the default serial ports must not raise
    // boxes.
    TfHlavni window;
    // The default ports (com9, com8, com1) are not on this machine.
    EXPECT_TRUE(boxes.Seen().isEmpty()) << boxes.Seen().join(QStringLiteral(" | ")).toStdString();
    window.show();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return user.Done(); }, 15000));
    EXPECT_EQ(boxes.Seen().size(), 1);
    // Called directly, so the status texts are current before they are read.
    window.Supervisor().AktualizujUkazateleStavu();
    EXPECT_EQ(window.Supervisor().GpsStatus().Text, QString::fromUtf8("nenastaveno"));
    EXPECT_EQ(window.Supervisor().CompasStatus().Text, QString::fromUtf8("nenastaveno"));
    // The profile made is the one in use.
    EXPECT_EQ(window.MeasurementTab().cbbMikrotik->currentText(), QStringLiteral("auto"));
    // The new profile is expected to connect without another box.
    EXPECT_TRUE(TAppTestRig::WaitUntil(
        [&] { return window.Supervisor().Scanner().ActualState() == msConnected; }, 15000));
    EXPECT_EQ(boxes.Seen().size(), 1);
    window.close();
}
