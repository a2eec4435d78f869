#include "TMainWindowFixture.h"
#include "app/widgets/TSettingsCommands.h"
#include "browse/TModalScript.h"
#include "instruments/TComThread.h"
#include "scanner/widgets/TfMikrotikNast.h"
#include "measurement/ScanDeviceList.h"
#include "settings/widgets/TProfilePage.h"
#include "settings/widgets/TfNastChov.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// The main window's settings dialog, with one change made by the user.
class SettingsWindowTest : public TMainWindowFixture
{
protected:
    // Opens "Nastavení" from the Program menu, lets change() work on the
    // dialog, then presses "Uložit".
    void ChangeSettings(const std::function<void(TfNastChov&)>& change)
    {
        TModalScript user;
        user.Then(QStringLiteral("fNastChov"), [&](QWidget* window) {
            auto* dialog = static_cast<TfNastChov*>(window);
            change(*dialog);
            dialog->btnSaveClick();
        });
        Trigger("mniNastaveni");
        ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return user.Done(); }, 10000));
    }

    void WaitForWorkingInstruments()
    {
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
    const int scannerAttempts = FWindow->Supervisor().Scanner().ReconnectCounter();
    ChangeSettings([](TfNastChov&) {});
    EXPECT_EQ(FWindow->Supervisor().Scanner().ReconnectCounter(), scannerAttempts);
    EXPECT_TRUE(FWindow->Supervisor().Gps().Worker()->Connected());
    EXPECT_EQ(ScannerState(), msConnected);
}

TEST_F(SettingsWindowTest, AChangedGpsPortReconnectsTheGpsOnly)
{
    Open();
    WaitForWorkingInstruments();
    ChangeSettings([](TfNastChov& dialog) {
        QLineEdit* port = dialog.findChild<QComboBox*>(QStringLiteral("cbbGpsPort"))->lineEdit();
        port->clear();
        QTest::keyClicks(port, QStringLiteral("/dev/skarvo-none"));
    });
    TWorkerSupervisor& workers = FWindow->Supervisor();
    EXPECT_FALSE(workers.Gps().Worker()->Connected());
    EXPECT_TRUE(workers.Compas().Worker()->Connected());
    EXPECT_TRUE(workers.Rotator().Worker()->Connected());
    EXPECT_TRUE(FWindow->Nastaveni().GPSSetupStr.startsWith(QStringLiteral("/dev/skarvo-none;")));
    // The new setting is in the file at once.
    TNastaveni saved;
    saved.Load();
    EXPECT_EQ(saved.GPSSetupStr, FWindow->Nastaveni().GPSSetupStr);
}

TEST_F(SettingsWindowTest, AnEditedProfileReconnectsTheScannerAndRulesAreRebuilt)
{
    Open(TAppTestRig::kThreeAccessPoints, [](TNastaveni& settings) {
        settings.UseExtraScanListColors = true;
        settings.ExtraColorsDef = QStringLiteral("FF0000|5180,|x||1|1|;");
    });
    ASSERT_EQ(FWindow->FreqRuleList().size(), 1);
    FBoxes.Answer(QStringLiteral("Opravdu chceš smazat vybranou definici rozsahu?"), QStringLiteral("Ano"));
    ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("připojeno")));
    const int scannerAttempts = FWindow->Supervisor().Scanner().ReconnectCounter();
    ChangeSettings([](TfNastChov& dialog) {
        dialog.ShowPage(TfNastChov::npMikrotik);
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("vslMikrotik"));
        list->setCurrentItem(list->topLevelItem(0));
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
        EXPECT_TRUE(dialog.Changes().MikrotikSettingsChanged);
        EXPECT_TRUE(dialog.Changes().ExtraFreqColorChanged);
    });
    EXPECT_TRUE(FWindow->FreqRuleList().isEmpty());
    EXPECT_EQ(FWindow->Supervisor().Scanner().ReconnectCounter(), scannerAttempts + 1);
    EXPECT_TRUE(WaitForScannerText(QString::fromUtf8("připojeno")));
    EXPECT_EQ(Tab().cbbMikrotik->currentText(), QStringLiteral("sim"));
}

TEST_F(SettingsWindowTest, SynchronizeNowHandsTheLocalDatabaseToTheMainFolder)
{
    QTemporaryDir main;
    Open(TAppTestRig::kThreeAccessPoints, [&](TNastaveni& settings) { settings.DbLocalPath = main.path() + "/"; });
    FBoxes.Answer(QString::fromUtf8("Chceš do vzdáleného adresáře nahrát lokální databázi?"), QString::fromUtf8("Ano"));
    ChangeSettings([](TfNastChov& dialog) {
        dialog.ShowPage(TfNastChov::npDatabaze);
        dialog.findChild<QPushButton*>(QStringLiteral("btnSyncNow"))->click();
    });
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Ve zdáleném adresáři nebyla nalezena žádná databáze!")))
        << FBoxes.Seen().join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(main.filePath("db-info.ini")));
}

TEST_F(SettingsWindowTest, ChangingProfilesDuringARunAsksAndStopsTheRunFirst)
{
    Open();
    StartScan();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Model().rowCount() > 0; }, 10000));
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
        dialog.ProfilePage().AddProfile();
    });
    EXPECT_TRUE(FBoxes.SawText(QStringLiteral("Chceš přerušit probíhající měření a nastavení uložit?")));
    EXPECT_FALSE(FWindow->MeasurementInProgress());
    EXPECT_EQ(MeasurementNames().count(','), 0);
    EXPECT_FALSE(MeasurementNames().isEmpty());
    EXPECT_EQ(FWindow->Nastaveni().MikrotikList.size(), 2);
    EXPECT_EQ(Tab().cbbMikrotik->count(), 2);
}

TEST(FirstStart, OpensWithoutErrorBoxesAndOffersAScannerProfile)
{
    TAppTestRig rig;
    TMessageBoxAnswerer boxes;
    boxes.Answer(QStringLiteral("Není nastaven žádný MIKROTIK."), QStringLiteral("Ano"));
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
    const quint16 port = rig.Radio->Port();
    user.Then(QStringLiteral("fMikrotikNast"), [port](QWidget* window) {
        static_cast<TfMikrotikNast*>(window)->SetProfile({ QString(), QStringLiteral("auto"),
            QStringLiteral("127.0.0.1"), QString::number(port), QStringLiteral("admin"), QStringLiteral("admin"),
            QStringLiteral("wlan1"), QString(), false });
        static_cast<QDialog*>(window)->accept();
    });
    user.Then(QStringLiteral("fNastChov"), [](QWidget* window) { static_cast<TfNastChov*>(window)->btnSaveClick(); });

    TfHlavni window;
    // The default ports (com9, com8, com1) are not on this machine.
    EXPECT_TRUE(boxes.Seen().isEmpty()) << boxes.Seen().join(QStringLiteral(" | ")).toStdString();
    window.show();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return user.Done(); }, 15000));
    EXPECT_EQ(boxes.Seen().size(), 1);
    window.Supervisor().AktualizujUkazateleStavu();
    EXPECT_EQ(window.Supervisor().GpsStatus().Text, QString::fromUtf8("nenastaveno"));
    EXPECT_EQ(window.Supervisor().CompasStatus().Text, QString::fromUtf8("nenastaveno"));
    // The profile made is the one in use.
    EXPECT_EQ(window.MeasurementTab().cbbMikrotik->currentText(), QStringLiteral("auto"));
    EXPECT_TRUE(TAppTestRig::WaitUntil(
        [&] { return window.Supervisor().Scanner().ActualState() == msConnected; }, 15000));
    EXPECT_EQ(boxes.Seen().size(), 1);
    window.close();
}
