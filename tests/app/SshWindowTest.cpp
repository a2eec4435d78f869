// The main window on a radio behind a real OpenSSH server (tools/ssh-peer):
// what the user meets when a host key or a key passphrase is refused.
#include "SshPeer.h"
#include "TMainWindowFixture.h"
#include "TModalScript.h"
#include "app/widgets/TStatusBarPanels.h"
#include "core/Cp1250.h"
#include "scanner/TTelnetLog.h"

#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Used both to start the server and in the profile, so the login matches what the server accepts.
const QString kAccount = QStringLiteral("admin+tc300w300h");
const QString kPassword = QStringLiteral("ssh heslo");

class SshWindowTest : public TMainWindowFixture
{
protected:
    // Skips the test where sshd cannot run.
    void StartRadio()
    {
        const QString scenario = FPeerFolder.filePath(QStringLiteral("scenario.txt"));
        QFile file(scenario);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            ("login admin\npassword unused\ninterface wlan1\nrefresh 200\n" + TAppTestRig::kThreeAccessPoints)
                .toUtf8());
        file.close();
        // Held in a member so that the server outlives this method and stays up for the whole
        // test.
        FServer = std::make_unique<SshPeer>(FPeerFolder.filePath(QStringLiteral("sshd")));
        const QString why = FServer->Start(
            { kAccount, kPassword, QStringLiteral(ROUTEROS_SIM_PROGRAM " --stdio --scenario ") + scenario });
        // GTEST_SKIP in a helper only marks the skip and returns from the helper, so each test
        // checks IsSkipped and returns itself.
        if (!why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }

    // The known-hosts line of the server's present host key.
    QByteArray KnownHostsLine()
    {
        QFile file(FPeerFolder.filePath(QStringLiteral("sshd/host_ed25519.pub")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> fields = file.readAll().simplified().split(' ');
        return "[127.0.0.1]:" + QByteArray::number(FServer->Port()) + ' ' + fields.value(0) + ' '
            + fields.value(1) + '\n';
    }

    // The window with its profile over SSH; knownHosts is in the program folder before it starts.
    void OpenOverSsh(const QString& keyFile = QString(), const QByteArray& knownHosts = QByteArray())
    {
        // known_hosts is written inside the settings callback, so it is already there when the
        // window first connects.
        Open(TAppTestRig::kThreeAccessPoints, [&](TNastaveni& settings) {
            TMikDev& profile = settings.MikrotikList[0];
            profile.LinkKind = TConsoleLinkKind::Ssh;
            profile.Port = QString::number(FServer->Port());
            profile.Pass = kPassword;
            profile.KeyFile = keyFile;
            // When knownHosts is empty no file is written, so the first connection meets an
            // unknown key.
            if (!knownHosts.isEmpty())
                FRig->Folder.writeFile(QStringLiteral("known_hosts"), knownHosts);
        });
    }

    int BoxesWith(const QString& fragment) const { return int(FBoxes.Seen().filter(fragment).size()); }
    QString ScannerText() const { return FWindow->Supervisor().MikrotikStatus().Text; }
    TStatusBarPanels* StatusBar() const
    {
        return FWindow->findChild<TStatusBarPanels*>(QStringLiteral("StatusBar"));
    }

    // "Spustit SCAN" pressed with the radio not connected: what its box said.
    QString StartScanBox()
    {
        // Only the boxes raised by this click are returned, not those seen earlier.
        const qsizetype before = FBoxes.Seen().size();
        Tab().btnRunMeasurement->click();
        return FBoxes.Seen().mid(before).join('\n');
    }

    // Waits for the refused attempt that follows the user's request.
    bool RefusedAgain(int attemptsBefore)
    {
        TScannerSupervisor& scanner = FWindow->Supervisor().Scanner();
        // The counter has to pass the earlier value, so a refusal from before the request does not
        // count as the new one.
        return TAppTestRig::WaitUntil(
            [&] { return scanner.ReconnectCounter() > attemptsBefore && scanner.LinkRefused(); }, 15000);
    }

    QTemporaryDir FPeerFolder;
    std::unique_ptr<SshPeer> FServer;
};

const QString kHostKeyQuestion = QString::fromUtf8("zatím není známý");
const QString kNotConnected = QString::fromUtf8("Mikrotik není připojen!");
// Idling this many ticks gives the window time to ask again, so a count that stays the same shows
// it did not.
constexpr int kSeveralTicks = 10;

} // namespace

TEST_F(SshWindowTest, ADeclinedHostKeyIsAskedAgainOnlyWhenTheUserStartsAScan)
{
    StartRadio();
    if (IsSkipped())
        return;
    FBoxes.Answer(kHostKeyQuestion, QStringLiteral("Ne"));
    OpenOverSsh();
    const QString refused = QString::fromUtf8("klíč SSH nepřijat");
    ASSERT_TRUE(WaitForScannerText(refused)) << FScannerTexts.join(' ').toStdString();
    // The box count must still be 1 after the idle ticks, so a declined key is not asked about
    // again on each tick.
    TAppTestRig::Idle(kSeveralTicks * kTickMs);
    EXPECT_EQ(BoxesWith(kHostKeyQuestion), 1) << FBoxes.Seen().join('\n').toStdString();
    EXPECT_EQ(ScannerText(), refused);
    EXPECT_TRUE(StatusBar()->toolTip().contains(FServer->HostKeyFingerprint()))
        << StatusBar()->toolTip().toStdString();

    // The start names the reason, and the next tick asks about the key again.
    FBoxes.Answer(kHostKeyQuestion, QStringLiteral("Ano"));
    const QString box = StartScanBox();
    EXPECT_TRUE(box.contains(kNotConnected)) << box.toStdString();
    EXPECT_TRUE(box.contains(QString::fromUtf8("nebyl přijat"))) << box.toStdString();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return ScannerState() == msConnected; }, 15000))
        << FBoxes.Seen().join('\n').toStdString();
    EXPECT_EQ(BoxesWith(kHostKeyQuestion), 2);

    // The data log, switched on by a double click on "dBm", names the link it logs.
    QTest::mouseDClick(Tab().lblDbm, Qt::LeftButton);
    QFile log(TTelnetLog::FilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = FromCp1250(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("] - ssh mikrotik log"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("telnet")));
}

TEST_F(SshWindowTest, AChangedHostKeyIsToldOnceWithBothFingerprintsAndStaysReadable)
{
    StartRadio();
    if (IsSkipped())
        return;
    const QString known = FServer->HostKeyFingerprint();
    // Taken before ReplaceHostKey, so this line holds the old key.
    const QByteArray knownHosts = KnownHostsLine();
    // An empty return means the key was replaced.
    ASSERT_TRUE(FServer->ReplaceHostKey().isEmpty());
    const QString now = FServer->HostKeyFingerprint();
    ASSERT_NE(known, now);
    // The old key is in known_hosts, so the server's new key does not match it.
    OpenOverSsh(QString(), knownHosts);

    const QString changed = QString::fromUtf8("klíč SSH změněn");
    ASSERT_TRUE(WaitForScannerText(changed)) << FScannerTexts.join(' ').toStdString();
    TAppTestRig::Idle(kSeveralTicks * kTickMs);
    const QStringList told = FBoxes.Seen().filter(now);
    ASSERT_EQ(told.size(), 1) << FBoxes.Seen().join('\n').toStdString();
    // The one box about the change names both the old and the new fingerprint.
    EXPECT_TRUE(told[0].contains(known)) << told[0].toStdString();
    // A changed key does not get the trust question that an unknown key gets.
    EXPECT_EQ(BoxesWith(kHostKeyQuestion), 0);
    // The painted panel cuts the text; its tooltip and screen readers get all of it.
    for (const QString& whole : { StatusBar()->toolTip(), StatusBar()->accessibleDescription() })
        EXPECT_TRUE(whole.contains(known) && whole.contains(now)) << whole.toStdString();
    EXPECT_FALSE(StatusBar()->accessibleName().isEmpty());

    // The start says why; the attempt it allows is refused again without a second box.
    const int attempts = FWindow->Supervisor().Scanner().ReconnectCounter();
    const QString box = StartScanBox();
    EXPECT_TRUE(box.contains(kNotConnected) && box.contains(known) && box.contains(now)) << box.toStdString();
    ASSERT_TRUE(RefusedAgain(attempts));
    TAppTestRig::Idle(kSeveralTicks * kTickMs);
    // Two boxes name the new key: the earlier one and the start's box. The refused retry added
    // none.
    EXPECT_EQ(BoxesWith(now), 2) << FBoxes.Seen().join('\n').toStdString();
    // known_hosts is left as it was, so a changed key is never written over the old entry.
    EXPECT_EQ(FRig->Folder.readFile(QStringLiteral("known_hosts")), knownHosts);
}

TEST_F(SshWindowTest, ACancelledKeyPassphraseIsAskedAgainOnlyWhenTheUserStartsAScan)
{
    StartRadio();
    if (IsSkipped())
        return;
    QString passphrase;
    // Fills in the passphrase that the test answers with on the second prompt.
    const QString keyFile = FServer->EncryptedClientKeyFile(&passphrase);
    FBoxes.Answer(kHostKeyQuestion, QStringLiteral("Ano"));
    int asked = 0;
    TModalScript user;
    // Steps run in order: the first prompt is cancelled and the second is answered.
    user.Then(QStringLiteral("dlgKeyPassphrase"), [&](QWidget* dialog) {
        ++asked;
        static_cast<QDialog*>(dialog)->reject();
    });
    user.Then(QStringLiteral("dlgKeyPassphrase"), [&](QWidget* dialog) {
        ++asked;
        auto* input = static_cast<QInputDialog*>(dialog);
        input->setTextValue(passphrase);
        input->accept();
    });
    OpenOverSsh(keyFile);

    ASSERT_TRUE(WaitForScannerText(QString::fromUtf8("bez hesla ke klíči")))
        << FScannerTexts.join(' ').toStdString();
    TAppTestRig::Idle(kSeveralTicks * kTickMs);
    // The cancelled passphrase is not asked for again on the ticks.
    EXPECT_EQ(asked, 1);

    const QString box = StartScanBox();
    EXPECT_TRUE(box.contains(kNotConnected) && box.contains(QString::fromUtf8("nebylo zadáno")))
        << box.toStdString();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return ScannerState() == msConnected; }, 15000))
        << FBoxes.Seen().join('\n').toStdString();
    // The start allowed exactly one new prompt, and its answer connected the radio.
    EXPECT_EQ(asked, 2);
}
