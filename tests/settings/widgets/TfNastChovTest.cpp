/*
 * Drives the TfNastChov settings dialog through its named child controls, as a user would, and
 * checks what btnSaveClick writes into a TNastaveni object and which TNastChovChanges flags the
 * dialog then reports. A fake INastChovHost stands in for the running measurement and the server
 * check, recording stop requests and the databases asked about. Modal child windows and message
 * boxes are answered through TModalScript and TMessageBoxAnswerer, which must be set up before the
 * click that opens them. Each test starts from settings loaded in SetUp, after the fixture's
 * TestProgramFolder member has been constructed.
 */
#include "TestProgramFolder.h"
#include "app/TMessageBoxAnswerer.h"
#include "TModalScript.h"
#include "scanner/widgets/TfMikrotikNast.h"
#include "settings/TNastaveni.h"
#include "settings/widgets/INastChovHost.h"
#include "settings/widgets/TKmlColourDots.h"
#include "settings/widgets/TfFreqRangeColor.h"
#include "settings/widgets/TfNastChov.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Host whose measurement state each test sets directly; StopMeasurement succeeds or fails as
// StopsInTime says, and a failed stop leaves Running true, so a later save still sees a run in
// progress.
class TFakeHost : public INastChovHost
{
public:
    bool MeasurementInProgress() const override { return Running; }
    bool StopMeasurement() override
    {
        ++StopCalls;
        Running = !StopsInTime;
        return StopsInTime;
    }
    // Records each database name asked about and always reports it missing, so a server test
    // always ends in the not-found message.
    bool DbOnServerExists(const QString& database) override
    {
        Asked << database;
        return false;
    }

    bool Running = false;
    // False: the scanner does not leave its run within the wait.
    bool StopsInTime = true;
    // Counts StopMeasurement calls, so a test can check that the run was stopped once, or not at
    // all when the stop was declined.
    int StopCalls = 0;
    QStringList Asked;
};

class TfNastChovTest : public ::testing::Test
{
protected:
    void SetUp() override { FSettings.Load(); }

    // Finds a named child of type T and records a failure without aborting when it is absent. It
    // also switches the dialog to the page that holds the control, so clicks and typing reach a
    // visible widget.
    template <typename T>
    T* Control(TfNastChov& dialog, const char* name)
    {
        T* control = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        // The user reaches a control on its own page.
        auto* pages = dialog.findChild<QStackedWidget*>(QStringLiteral("pcStranky"));
        // Walks up the parents until reaching the widget whose parent is the pcStranky stack. That
        // widget's index in the stack is passed to ShowPage, so TPage values must follow the stack
        // order.
        for (QWidget* page = control; page; page = page->parentWidget())
            if (page->parentWidget() == pages)
                dialog.ShowPage(static_cast<TfNastChov::TPage>(pages->indexOf(page)));
        return control;
    }

    // Polls the condition every 20 ms while Qt processes events, for at most 200 rounds (about 4
    // seconds). It returns the condition's final value, so a timeout shows as false.
    bool WaitFor(const std::function<bool()>& done)
    {
        for (int i = 0; i < 200 && !done(); ++i)
            QTest::qWait(20);
        return done();
    }

    TestProgramFolder FFolder;
    TNastaveni FSettings;
    TFakeHost FHost;
};

// setCurrentIndex alone does not emit activated, so slots connected only to that signal would not
// run without the explicit emit. A text that is not found gives index -1, an empty selection.
void Choose(QComboBox* combo, const QString& text)
{
    combo->setCurrentIndex(combo->findText(text));
    emit combo->activated(combo->currentIndex());
}

// Splits on ';' and returns the field at that index, or an empty string when there are too few
// fields. For example, Field("a;b", 1) is "b" and Field("a;b", 5) is empty.
QString Field(const QString& setup, int index)
{
    return setup.split(QLatin1Char(';')).value(index);
}

} // namespace

TEST_F(TfNastChovTest, ConfirmingWithoutChangesSetsNoFlagAndKeepsEverySetting)
{
    // Copy taken before the dialog exists, so the whole settings object can be compared after
    // saving.
    const TNastaveni before = FSettings;
    TfNastChov dialog(FSettings, FHost);
    dialog.btnSaveClick();
    // A default-constructed TNastChovChanges has no flag set, which is what an untouched dialog
    // must report.
    EXPECT_EQ(dialog.Changes(), TNastChovChanges());
    EXPECT_TRUE(FSettings == before);
    // The default ports do not exist here: they are kept as typed, not lost.
    EXPECT_EQ(Field(FSettings.GPSSetupStr, 0), QStringLiteral("com9"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Table test. Each case acts in a fresh dialog over a fresh copy of the settings, then checks one
// saved value and that exactly the named flag is set, or no flag when the case gives nullptr.
TEST_F(TfNastChovTest, EachControlWritesItsSettingAndOnlyItsFlag)
{
    using TFlag = bool TNastChovChanges::*;
    struct Case
    {
        const char* what;
        std::function<void(TfNastChov&)> act;
        std::function<bool(const TNastaveni&)> saved;
        TFlag flag;
    };
    // Builds an action that clicks the named button, found through Control so its page is shown
    // first. The captured name points to a string literal, so it outlives the lambda.
    const auto click = [this](const char* name) {
        return [this, name](TfNastChov& dialog) { Control<QAbstractButton>(dialog, name)->click(); };
    };
    // Builds an action that sets the named spin box to the value, reaching it the same way as
    // click does.
    const auto spin = [this](const char* name, int value) {
        return [this, name, value](TfNastChov& dialog) { Control<QSpinBox>(dialog, name)->setValue(value); };
    };
    const Case cases[] = {
        { "proxy switch", click("chkUseProxy"), [](const TNastaveni& s) { return s.Proxy.UseProxy; },
            &TNastChovChanges::ProxySettingsChanged },
        { "proxy password",
            [this](TfNastChov& dialog) {
                // Both steps fall under the one proxy flag, so this case cannot tell which of them
                // raised it.
                Control<QCheckBox>(dialog, "chkUseProxy")->click();
                QTest::keyClicks(Control<QLineEdit>(dialog, "edtProxyPass"), QStringLiteral("tajne"));
            },
            [](const TNastaveni& s) { return s.Proxy.Pass == QStringLiteral("tajne"); },
            &TNastChovChanges::ProxySettingsChanged },
        { "GPS speed",
            [this](TfNastChov& d) { Choose(Control<QComboBox>(d, "cbbGpsSpeed"), QStringLiteral("9600")); },
            [](const TNastaveni& s) { return Field(s.GPSSetupStr, 1) == QStringLiteral("9600"); },
            &TNastChovChanges::GpsSettingsChanged },
        { "GPS port typed",
            [this](TfNastChov& d) {
                // The port combo is editable. Its line edit is cleared first so the typed path
                // replaces the current text instead of being appended to it.
                QLineEdit* edit = Control<QComboBox>(d, "cbbGpsPort")->lineEdit();
                edit->clear();
                QTest::keyClicks(edit, QStringLiteral("/dev/pts/7"));
            },
            [](const TNastaveni& s) { return Field(s.GPSSetupStr, 0) == QStringLiteral("/dev/pts/7"); },
            &TNastChovChanges::GpsSettingsChanged },
        { "GPS from gpsd", click("rbGpsGpsd"),
            [](const TNastaveni& s) {
                // Choosing gpsd with no host typed is expected to save localhost on port 2947.
                return s.GpsFromGpsd && s.GpsdSetupStr == QStringLiteral("localhost:2947");
            },
            &TNastChovChanges::GpsSettingsChanged },
        { "gpsd host typed",
            [&](TfNastChov& d) {
                // Here the built actions are applied to the dialog at once, inside the case's own
                // action.
                click("rbGpsGpsd")(d);
                QLineEdit* edit = Control<QLineEdit>(d, "edtGpsdHost");
                edit->clear();
                // An IPv6 host is expected to be saved in brackets before the port, as
                // "[::1]:2947", which keeps its colons apart from the port separator.
                QTest::keyClicks(edit, QStringLiteral("::1"));
            },
            [](const TNastaveni& s) { return s.GpsdSetupStr == QStringLiteral("[::1]:2947"); },
            &TNastChovChanges::GpsSettingsChanged },
        { "gpsd port",
            [&](TfNastChov& d) {
                click("rbGpsGpsd")(d);
                spin("spnGpsdPort", 2948)(d);
            },
            [](const TNastaveni& s) { return s.GpsdSetupStr == QStringLiteral("localhost:2948"); },
            &TNastChovChanges::GpsSettingsChanged },
        // The compass's parity alone is saved without reconnecting it.
        { "compass parity",
            [this](TfNastChov& d) {
                Choose(Control<QComboBox>(d, "cbbKompasParity"), QStringLiteral("E - lichá"));
            },
            [](const TNastaveni& s) { return Field(s.CompasSetupStr, 4) == QStringLiteral("E - lichá"); },
            nullptr },
        { "compass stop bits",
            [this](
                TfNastChov& d) { Choose(Control<QComboBox>(d, "cbbKompasStopBits"), QStringLiteral("2")); },
            [](const TNastaveni& s) { return Field(s.CompasSetupStr, 3) == QStringLiteral("2"); },
            &TNastChovChanges::KompasSettingsChanged },
        { "rotator flow", click("rbFlowSoftwareRotator"),
            [](const TNastaveni& s) { return Field(s.RotatorSetupStr, 5) == QStringLiteral("2"); },
            &TNastChovChanges::RotatorSettingsChanged },
        { "one measurement", click("chkAllDataToOneMeas"),
            [](const TNastaveni& s) { return s.AllDataToOneMeas; }, nullptr },
        { "add to end", click("rbAddToEnd"), [](const TNastaveni& s) { return !s.ScanListAddToTop; },
            nullptr },
        { "hide delay",
            [&](TfNastChov& d) {
                // The delay is set after the hide box is checked, and the case checks both values.
                click("chkHideNonactive")(d);
                spin("spnHideDelay", 30)(d);
            },
            [](const TNastaveni& s) { return s.HideNonactiveScanListDevices && s.ScanlistHideDelay == 30; },
            nullptr },
        { "restart count", spin("spnRestartCount", 100),
            [](const TNastaveni& s) { return s.ScanResetCount == 100; }, nullptr },
        { "no restart", click("chkDisableAutoRestart"),
            [](const TNastaveni& s) { return s.DisableMikrotikAutoRestart; }, nullptr },
        { "MAC assignment",
            [&](TfNastChov& d) {
                // With 1000 metres and 7 days, the test expects ChovaniProgramu to be "1000;7;0;".
                click("chkAssignMac")(d);
                spin("spnAssignMetres", 1000)(d);
                spin("spnAssignDays", 7)(d);
            },
            [](const TNastaveni& s) { return s.ChovaniProgramu == QStringLiteral("1000;7;0;"); }, nullptr },
        { "failure sound switch", click("chkPlayFailure"),
            [](const TNastaveni& s) { return s.PlayFailureInfo; }, nullptr },
        { "watch sound switch", click("chkPlayWatch"), [](const TNastaveni& s) { return s.PlayWatchInfo; },
            nullptr },
        { "watch interval", spin("spnWatchInterval", 30),
            [](const TNastaveni& s) { return s.MinWatchInterval == 30; }, nullptr },
        { "watch auto-hide", click("chkWatchAutoHide"),
            [](const TNastaveni& s) { return !s.WatchListAutoHide; }, nullptr },
        { "rule switch", click("chkExtraBarvy"), [](const TNastaveni& s) { return s.UseExtraScanListColors; },
            nullptr },
        { "DMS coordinates", click("rbDms"), [](const TNastaveni& s) { return !s.ShowDecimalCoordinates; },
            nullptr },
        { "server kind", click("chkServerDb"),
            [](const TNastaveni& s) { return s.DbConnectionKind == dckServer; },
            &TNastChovChanges::DbSettingsChangedNeedReconnect },
        // The kind already chosen, clicked again: nothing to reconnect.
        { "local kind again", click("chkLocalDb"),
            [](const TNastaveni& s) { return s.DbConnectionKind == dckLocal; }, nullptr },
        { "server address",
            [&](TfNastChov& d) {
                click("chkServerDb")(d);
                QTest::keyClicks(Control<QLineEdit>(d, "edtServerAddress"), QStringLiteral("127.0.0.1"));
            },
            [](const TNastaveni& s) { return s.DbServerAddress == QStringLiteral("127.0.0.1"); },
            &TNastChovChanges::DbSettingsChangedNeedReconnect },
        { "daily backup", click("chkDailyBackup"),
            [](const TNastaveni& s) { return s.DbLocalAutomaticDatabaseBackup; }, nullptr },
        { "sync on start", click("chkSyncOnStart"),
            [](const TNastaveni& s) { return s.DbLocalChekMainDbVersionOnStart; }, nullptr },
        { "sync on close", click("chkSyncOnClose"),
            [](const TNastaveni& s) { return s.DbLocalChekMainDbVersionOnClose; }, nullptr },
        { "no record count", click("chkNoRecordCount"),
            [](const TNastaveni& s) { return !s.ShowMacRecordCount; }, nullptr },
        { "speed-up", click("chkSpeedUp"), [](const TNastaveni& s) { return s.SpeedUpDeviceList; }, nullptr },
        { "scripts", click("chkPouzitSkripty"), [](const TNastaveni& s) { return s.UseParsingScripts; },
            &TNastChovChanges::ScriptUseChanged },
    };
    for (const Case& c : cases) {
        // Names the case in any failure message from the checks below.
        SCOPED_TRACE(c.what);
        // A copy per case, so one case's saved change does not carry into the next and FSettings
        // stays as loaded.
        TNastaveni settings = FSettings;
        TfNastChov dialog(settings, FHost);
        dialog.show();
        c.act(dialog);
        dialog.btnSaveClick();
        EXPECT_TRUE(c.saved(settings));
        TNastChovChanges expected;
        // Only the case's flag is set in the expected value, so any other flag the dialog raises
        // makes the comparison fail.
        if (c.flag)
            expected.*c.flag = true;
        EXPECT_EQ(dialog.Changes(), expected);
    }
}

// A GPS read from gpsd shows as such, with the serial port's controls out
// of reach; saving unchanged keeps both sources as they were.
TEST_F(TfNastChovTest, AGpsOnGpsdShowsItsHostAndPortAndKeepsTheSerialSetup)
{
    // Stored with the host in brackets; the dialog is expected to show the bare host and the port
    // in separate controls.
    FSettings.GpsFromGpsd = true;
    FSettings.GpsdSetupStr = QStringLiteral("[::1]:2950");
    const TNastaveni before = FSettings;
    TfNastChov dialog(FSettings, FHost);
    EXPECT_TRUE(Control<QRadioButton>(dialog, "rbGpsGpsd")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(dialog, "edtGpsdHost")->text(), QStringLiteral("::1"));
    EXPECT_EQ(Control<QSpinBox>(dialog, "spnGpsdPort")->value(), 2950);
    // With gpsd chosen, the serial port combo is disabled.
    EXPECT_FALSE(Control<QComboBox>(dialog, "cbbGpsPort")->isEnabled());
    dialog.btnSaveClick();
    EXPECT_EQ(dialog.Changes(), TNastChovChanges());
    EXPECT_TRUE(FSettings == before);
}

TEST_F(TfNastChovTest, ProxyPasswordIsNeverShownInClear)
{
    TfNastChov dialog(FSettings, FHost);
    EXPECT_EQ(Control<QLineEdit>(dialog, "edtProxyPass")->echoMode(), QLineEdit::Password);
}

TEST_F(TfNastChovTest, KmlDotsEditTheirItemAndFillAShortSetting)
{
    // Only two colour items are stored; after saving, the setting is expected to split into 17
    // items on ';'.
    FSettings.GoogleTraceColor = QStringLiteral("ff000000;ff111111;");
    TfNastChov dialog(FSettings, FHost);
    auto* dots = dialog.findChild<TKmlColourDots*>();
    ASSERT_NE(dots, nullptr);
    ASSERT_NE(dialog.findChild<QWidget*>(QStringLiteral("img100")), nullptr);
    // The dot numbered 100 lands in items[10] and dot 0 in items[0], so the item index is the dot
    // number divided by ten.
    dots->SetDotColour(100, QColor(255, 0, 0));
    dots->SetDotColour(0, QColor(0, 0, 255));
    dialog.btnSaveClick();
    const QStringList items = FSettings.GoogleTraceColor.split(QLatin1Char(';'));
    ASSERT_EQ(items.size(), 17);
    EXPECT_EQ(items[0], QStringLiteral("ff0000ff"));
    // An item that was not edited keeps its stored text.
    EXPECT_EQ(items[1], QStringLiteral("ff111111"));
    EXPECT_EQ(items[10], QStringLiteral("0000ffff"));
    // Items missing from the short setting come back filled in, here items[15] as "ffffffff".
    EXPECT_EQ(items[15], QStringLiteral("ffffffff"));
}

TEST_F(TfNastChovTest, MainDatabaseFileChosenStoresItsFolder)
{
    const QString folder = FFolder.filePath(QStringLiteral("sync"));
    FFolder.writeFile(QStringLiteral("sync/main.dbb"), QByteArray("x"));
    // Primed before the click, so the file dialog that the button opens returns this path.
    TMessageBoxAnswerer answerer;
    answerer.AnswerFileDialog(folder + QStringLiteral("/main.dbb"));
    TfNastChov dialog(FSettings, FHost);
    dialog.show();
    Control<QPushButton>(dialog, "btnMainDbPath")->click();
    dialog.btnSaveClick();
    // The chosen file's folder is stored, not the file path itself.
    EXPECT_EQ(FSettings.DbLocalPath, folder);
    EXPECT_TRUE(dialog.Changes().DbSettingsChangedNeedReconnect);
}

TEST_F(TfNastChovTest, ServerTestAndSynchronisationGoToTheirOwners)
{
    TMessageBoxAnswerer answerer;
    TfNastChov dialog(FSettings, FHost);
    dialog.show();
    QStringList synchronisations;
    // Records each synchronisation request as the path and the kind's number, separated by a
    // space.
    QObject::connect(&dialog, &TfNastChov::SynchronizeNowRequested,
        [&](const QString& mainDbPath, TDbConnectionKind kind) {
            synchronisations << QStringLiteral("%1 %2").arg(mainDbPath).arg(kind);
        });
    Control<QCheckBox>(dialog, "chkServerDb")->click();
    // Synchronisation is unavailable while the server kind is chosen.
    EXPECT_FALSE(Control<QPushButton>(dialog, "btnSyncNow")->isEnabled());
    QTest::keyClicks(Control<QLineEdit>(dialog, "edtServerAddress"), QStringLiteral("127.0.0.1/3050"));
    QTest::keyClicks(Control<QLineEdit>(dialog, "edtServerDb"), QStringLiteral("skarvo"));
    Control<QPushButton>(dialog, "btnTestServer")->click();
    // The host is asked about the address and the database joined by a colon.
    EXPECT_EQ(FHost.Asked, QStringList { QStringLiteral("127.0.0.1/3050:skarvo") });
    EXPECT_TRUE(answerer.SawText(QStringLiteral("Server nenalezen!")));
    Control<QCheckBox>(dialog, "chkLocalDb")->click();
    // The two kind check boxes exclude each other.
    EXPECT_FALSE(Control<QCheckBox>(dialog, "chkServerDb")->isChecked());
    // What the dialog shows, not yet saved.
    QTest::keyClicks(Control<QLineEdit>(dialog, "edtMainDbPath"), QStringLiteral("/srv/hlavni"));
    Control<QPushButton>(dialog, "btnSyncNow")->click();
    // The request carries the path as typed, not yet saved, and the local kind, which prints as 0.
    EXPECT_EQ(synchronisations, QStringList { QStringLiteral("/srv/hlavni 0") });
    // Requesting synchronisation writes nothing into the settings.
    EXPECT_TRUE(FSettings.DbLocalPath.isEmpty());
}

TEST_F(TfNastChovTest, ProfilesAddedInTheDialogAreAppliedOnlyWhenTheRunMayStop)
{
    // Clicks the add button and, once the fMikrotikNast window is the active modal window, fills
    // in a profile and accepts it. A script that has not finished within about 4 s fails the test.
    const auto addProfile = [this](TfNastChov& dialog, const QString& name) {
        TModalScript user;
        user.Then(QStringLiteral("fMikrotikNast"), [name](QWidget* window) {
            auto* profile = static_cast<TfMikrotikNast*>(window);
            profile->SetProfile({ QString(), name, QStringLiteral("127.0.0.1"), QStringLiteral("2323"),
                QStringLiteral("admin"), QStringLiteral("x"), QStringLiteral("wlan1"), QString(), false });
            profile->accept();
        });
        Control<QPushButton>(dialog, "btnPridejZarizeni")->click();
        EXPECT_TRUE(WaitFor([&] { return user.Done(); }));
    };
    {
        TMessageBoxAnswerer answerer;
        // With "Ne" as the answer, saving drops the added profile: the flag is cleared, the list
        // stays empty and no stop is attempted.
        answerer.Answer(QStringLiteral("Před změnou nastavení Mikrotiku"), QStringLiteral("Ne"));
        FHost.Running = true;
        TfNastChov dialog(FSettings, FHost);
        dialog.show();
        dialog.ShowPage(TfNastChov::npMikrotik);
        addProfile(dialog, QStringLiteral("Auto"));
        // The flag is raised as soon as a profile is added, before saving.
        EXPECT_TRUE(dialog.Changes().MikrotikSettingsChanged);
        dialog.btnSaveClick();
        EXPECT_TRUE(answerer.SawText(QStringLiteral("Chceš přerušit probíhající měření a nastavení uložit?")));
        EXPECT_FALSE(dialog.Changes().MikrotikSettingsChanged);
        EXPECT_TRUE(FSettings.MikrotikList.isEmpty());
        EXPECT_EQ(FHost.StopCalls, 0);
    }
    TMessageBoxAnswerer answerer;
    answerer.Answer(QStringLiteral("Před změnou nastavení Mikrotiku"), QStringLiteral("Ano"));
    TfNastChov dialog(FSettings, FHost);
    dialog.show();
    addProfile(dialog, QStringLiteral("Auto"));
    addProfile(dialog, QStringLiteral("Druhé"));
    dialog.btnSaveClick();
    // Running is still true from the block above, so this save stops the run, and it does so once
    // for both profiles.
    EXPECT_EQ(FHost.StopCalls, 1);
    ASSERT_EQ(FSettings.MikrotikList.size(), 2);
    EXPECT_EQ(FSettings.MikrotikList[0].Name, QStringLiteral("Auto"));
    // Two profiles added in one session get distinct file names.
    EXPECT_NE(FSettings.MikrotikList[0].FileName, FSettings.MikrotikList[1].FileName);
}

TEST_F(TfNastChovTest, AChangeThatNeedsTheRunStoppedIsKeptOpenWhenTheRunDoesNotStop)
{
    TMessageBoxAnswerer answerer;
    answerer.Answer(QStringLiteral("Před změnou nastavení databáze"), QStringLiteral("Ano"));
    FHost.Running = true;
    // The stop will fail, and Running then stays true.
    FHost.StopsInTime = false;
    TfNastChov dialog(FSettings, FHost);
    dialog.show();
    Control<QCheckBox>(dialog, "chkServerDb")->click();
    Control<QCheckBox>(dialog, "chkUseProxy")->click();
    dialog.btnSaveClick();
    EXPECT_EQ(FHost.StopCalls, 1);
    EXPECT_TRUE(answerer.SawText(
        QString::fromUtf8("Probíhající měření se nepodařilo ukončit!\r\nNastavení zatím nebylo uloženo.")))
        << answerer.Seen().join('\n').toStdString();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Nothing is written, not even the proxy change, which on its own needs no stop.
    EXPECT_EQ(FSettings.DbConnectionKind, dckLocal);
    EXPECT_FALSE(FSettings.Proxy.UseProxy) << "nothing is written";
    // The flag survives the failed save, so the next save tries again.
    EXPECT_TRUE(dialog.Changes().DbSettingsChangedNeedReconnect);

    // The run has ended meanwhile: the same dialog saves the change.
    FHost.StopsInTime = true;
    // Running is still true after the failed stop, so this save calls StopMeasurement again, and
    // this time it succeeds.
    dialog.btnSaveClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(FSettings.DbConnectionKind, dckServer);
    EXPECT_TRUE(FSettings.Proxy.UseProxy);
    EXPECT_TRUE(dialog.Changes().DbSettingsChangedNeedReconnect);
}

TEST_F(TfNastChovTest, RuleEditorAcceptsOnlyCleanFrequenciesAndAddsAndDeletesRows)
{
    {
        // The editor alone, outside the dialog, to check its input validation.
        TfFreqRangeColor editor;
        auto* save = editor.findChild<QPushButton*>(QStringLiteral("btnUlozit"));
        auto* frequency = editor.findChild<QLineEdit*>(QStringLiteral("edtFrekvence"));
        // Comma-separated values and ranges enable saving; a stray character, such as the trailing
        // x below, disables it.
        QTest::keyClicks(frequency, QStringLiteral("5500,5600-5700"));
        EXPECT_TRUE(save->isEnabled());
        frequency->clear();
        QTest::keyClicks(frequency, QStringLiteral("5500x"));
        EXPECT_FALSE(save->isEnabled());
    }
    TMessageBoxAnswerer answerer;
    answerer.Answer(QStringLiteral("Opravdu chceš smazat vybranou definici rozsahu?"), QStringLiteral("Ano"));
    FSettings.UseExtraScanListColors = true;
    // One stored rule, which becomes the first row of the grid.
    FSettings.ExtraColorsDef = QStringLiteral("00FF00|2412,|wifi||0|1|;");
    TfNastChov dialog(FSettings, FHost);
    dialog.show();
    dialog.ShowPage(TfNastChov::npBarvy);
    TModalScript user;
    // Runs once the rule editor is the active modal window; it fills in a range and a description
    // and saves.
    user.Then(QStringLiteral("fFreqRangeColor"), [](QWidget* editor) {
        QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("edtFrekvence")), QStringLiteral("5500-5700"));
        QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("edtPopis")), QStringLiteral("radar"));
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("btnUlozit")), Qt::LeftButton);
    });
    Control<QPushButton>(dialog, "btnPridejRozsah")->click();
    ASSERT_TRUE(WaitFor([&] { return user.Done(); }));
    auto* grid = Control<QTreeWidget>(dialog, "vslRozsahy");
    // Two rows: the stored rule and the added one.
    ASSERT_EQ(grid->topLevelItemCount(), 2);
    // The stored rule is selected for deletion; the confirmation is already answered with "Ano".
    grid->setCurrentItem(grid->topLevelItem(0));
    Control<QPushButton>(dialog, "btnSmazRozsah")->click();
    dialog.btnSaveClick();
    EXPECT_TRUE(dialog.Changes().ExtraFreqColorChanged);
    // Only the added rule remains, saved with the colour FF0000 and its other fields as shown.
    EXPECT_EQ(FSettings.ExtraColorsDef, QStringLiteral("FF0000|5500-5700,|radar||1|1|;"));
}

TEST_F(TfNastChovTest, ScriptButtonOpensTheWorkbench)
{
    TfNastChov dialog(FSettings, FHost);
    dialog.show();
    dialog.ShowPage(TfNastChov::npMikrotik);
    auto* scripts = Control<QPushButton>(dialog, "btnSkriptyParseru");
    // The scripts button stays disabled until script use is switched on.
    EXPECT_FALSE(scripts->isEnabled());
    Control<QCheckBox>(dialog, "chkPouzitSkripty")->click();
    ASSERT_TRUE(scripts->isEnabled());
    TModalScript user;
    // Accepts the workbench as soon as it is the active modal window.
    user.Then(QStringLiteral("fMikrotikScript"), [](QWidget* workbench) { static_cast<QDialog*>(workbench)->accept(); });
    QTest::mouseClick(scripts, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return user.Done(); }));
    // The workbench being accepted sets ScriptsEdited, and the check box click set
    // ScriptUseChanged.
    EXPECT_TRUE(dialog.Changes().ScriptsEdited);
    EXPECT_TRUE(dialog.Changes().ScriptUseChanged);
}
