// The radio's console over SSH, against a real OpenSSH server whose forced
// command is the RouterOS simulator: log-in, host keys, scanning and drops.
#include "SimLinkTest.h"
#include "SshPeer.h"

#include "core/PreparedLine.h"
#include "scanner/ISshPrompts.h"

#include <QFile>

namespace {

// Account name the SSH server is started with; StartServer passes it to SshPeer::Start together
// with kPassword and the forced command.
const QString kAccount = QStringLiteral("admin+tc300w300h");
// Password the server accepts and LogIn sends by default; the first test also checks that its
// bytes never reach the Telnet log text.
const QString kPassword = QStringLiteral("heslo ssh");

// Answers as a user would and remembers what was asked.
class TRecordingPrompts : public ISshPrompts
{
public:
    bool TrustNewHostKey(const QString& host, const QString& fingerprint) override
    {
        HostQuestions.append(host + QLatin1Char(' ') + fingerprint);
        return Trust;
    }
    // Records the key file, with " again" appended when the controller says the previous answer
    // was wrong, then answers with whatever Passphrase holds at that moment.
    std::optional<QString> KeyPassphrase(const QString& keyFile, bool retry) override
    {
        PassphraseQuestions.append(keyFile + (retry ? QStringLiteral(" again") : QString()));
        return Passphrase;
    }

    // True by default, so a first contact accepts the server's key; the refusal test sets it to
    // false before logging in.
    bool Trust = true;
    // Read at each question, so a test can change it between two questions and the retry gets the
    // new value.
    std::optional<QString> Passphrase;
    QStringList HostQuestions;
    QStringList PassphraseQuestions;
};

// Puts an OpenSSH server in front of the simulator; StartServer must run before LogIn, because
// LogIn reads the server's port.
class SshLinkTest : public SimLinkTest
{
protected:
    // Writes the scenario after the same preamble the base class uses, then starts sshd from the
    // test folder with a forced command that runs the simulator on stdio with that scenario. A
    // non-empty reason from Start skips the test rather than failing it.
    void StartServer(const QString& scenarioLines)
    {
        const QString scenario = FFolder.filePath(QStringLiteral("scenario.txt"));
        FFolder.writeFile(QStringLiteral("scenario.txt"),
                          ("login admin\npassword unused\ninterface wlan1\nrefresh 200\n" + scenarioLines).toUtf8());
        FServer = std::make_unique<SshPeer>(FFolder.filePath(QStringLiteral("sshd")));
        const QString why = FServer->Start(
            { kAccount, kPassword, QStringLiteral(ROUTEROS_SIM_PROGRAM " --stdio --scenario ") + scenario });
        if (!why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }

    void LogIn(const QString& password = kPassword, const QString& keyFile = QString())
    {
        if (!FController) {
            CreateController();
            FController->SetSshPrompts(&FPrompts);
        }
        FController->SetConsoleLink(TConsoleLinkKind::Ssh, keyFile);
        FController->LoginToMikrotik("127.0.0.1", QString::number(FServer->Port()), "admin", password, "wlan1",
                                     "czech republic");
    }

    // Returns once either end state is reached, so a refused attempt does not use up the 15 s
    // timeout.
    bool ConnectsOrEndsDisconnected()
    {
        return WaitUntil([this] { return FController->ActualState() == msConnected
                                      || FController->ActualState() == msDisconnected; },
                         15000);
    }

    // Texts of every reported error, in the order they were reported; the tests look at the last
    // one.
    QStringList ErrorTexts() const
    {
        QStringList texts;
        for (const TError& error : Errors())
            texts.append(error.ErrorString);
        return texts;
    }

    // Known-hosts file in the test folder; the tests expect a trusted key to be written here and a
    // declined one to leave it empty.
    QByteArray KnownHosts() const { return FFolder.readFile(QStringLiteral("known_hosts")); }

    TRecordingPrompts FPrompts;
    std::unique_ptr<SshPeer> FServer;
};

// Sorted, so the comparison does not depend on the order in which the screen listed the devices.
QStringList Macs(const QStringList& lines)
{
    QStringList macs;
    for (const QString& line : lines)
        macs.append(DecodePreparedLine(line).Mac);
    macs.sort();
    return macs;
}

} // namespace

TEST_F(SshLinkTest, ScanRunCarriesTheScenarioDevicesAndSurvivesADrop)
{
    StartServer("ap 00:0C:42:11:22:33 ssid=\"net one\" name=\"ap north\" freq=5180 flags=PR signal=-64 nf=-107\n"
                "ap 00:0C:42:44:55:66 ssid=far name=weak freq=5500 signal=-80 nf=-110\n"
                "fault drop 2\n");
    LogIn();
    ASSERT_TRUE(WaitUntil([this] { return FController->ActualState() == msConnected; }, 15000))
        << ErrorTexts().join('\n').toStdString();
    // First contact: the key was asked about, trusted and remembered.
    ASSERT_EQ(FPrompts.HostQuestions.size(), 1);
    EXPECT_EQ(FPrompts.HostQuestions[0],
              QStringLiteral("127.0.0.1:%1 %2").arg(FServer->Port()).arg(FServer->HostKeyFingerprint()));
    EXPECT_TRUE(KnownHosts().contains("ssh-ed25519"));

    FController->SetDoBandAndFreqControl(false);
    ASSERT_TRUE(FController->StartScan("5ghz-a", "", true));
    // Waits for two cycles before reading the last one, which is expected to hold both scenario
    // devices.
    ASSERT_TRUE(WaitForCycles(2, 8000));
    const QStringList last = Cycles().back();
    EXPECT_EQ(Macs(last), (QStringList { "00:0C:42:11:22:33", "00:0C:42:44:55:66" }));
    const TPreparedLineFields north = DecodePreparedLine(last.filter("00:0C:42:11:22:33").value(0));
    EXPECT_EQ(north.Ssid, "net one");
    EXPECT_EQ(north.RadioName, "ap north");
    EXPECT_EQ(north.Freq, 5180);
    EXPECT_EQ(north.Level, -64);
    // SNR is signal minus noise floor: -64 - (-107) = 43.
    EXPECT_EQ(north.SNR, 43);

    // The console goes away mid-run: the link notices, as over Telnet, and a
    // new log-in (what the owner does) scans again without asking about the key.
    ASSERT_TRUE(WaitUntil([this] { return FController->ActualState() == msDisconnected; }, 12000));
    LogIn();
    ASSERT_TRUE(WaitUntil([this] { return FController->ActualState() == msConnected; }, 15000));
    // Cycles from the first run are counted so the next wait needs a cycle produced by this second
    // scan.
    const size_t before = Cycles().size();
    ASSERT_TRUE(FController->StartScan("5ghz-a", "", true));
    ASSERT_TRUE(WaitForCycles(before + 1, 8000));
    // Still one question: the key remembered at first contact is accepted on the new log-in
    // without asking.
    EXPECT_EQ(FPrompts.HostQuestions.size(), 1);
    EXPECT_FALSE(TelnetLogText().contains(kPassword.toUtf8()));
}

TEST_F(SshLinkTest, UnknownKeyRefusedByTheUserIsNotRemembered)
{
    StartServer(QString());
    FPrompts.Trust = false;
    LogIn();
    // Waiting for the question first ties the next wait to this attempt; otherwise an
    // msDisconnected state left over from before the log-in could satisfy
    // ConnectsOrEndsDisconnected at once.
    ASSERT_TRUE(WaitUntil([this] { return !FPrompts.HostQuestions.isEmpty(); }, 15000));
    ASSERT_TRUE(ConnectsOrEndsDisconnected());
    EXPECT_EQ(FController->ActualState(), msDisconnected);
    EXPECT_TRUE(KnownHosts().isEmpty());
    const QStringList errors = ErrorTexts();
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.back(), QStringLiteral("Klíč SSH radiostanice 127.0.0.1:%1 (%2) nebyl přijat.")
                                 .arg(FServer->Port())
                                 .arg(FServer->HostKeyFingerprint()));
    EXPECT_FALSE(Errors().back().ShowError);
    EXPECT_EQ(Errors().back().Refusal, TLinkRefusal::HostKeyDeclined);
}

TEST_F(SshLinkTest, ChangedHostKeyIsRefusedNamingBothFingerprints)
{
    StartServer(QString());
    LogIn();
    ASSERT_TRUE(WaitUntil([this] { return FController->ActualState() == msConnected; }, 15000));
    // Fingerprint of the key trusted on the first log-in; after ReplaceHostKey (an empty result
    // means it succeeded) the server presents a different one.
    const QString known = FServer->HostKeyFingerprint();
    FController->Logout();
    ASSERT_TRUE(FServer->ReplaceHostKey().isEmpty());
    const QString now = FServer->HostKeyFingerprint();
    ASSERT_NE(known, now);

    LogIn();
    // Waits for an error naming the new fingerprint, because the refusal arrives as an error and
    // not as a question.
    ASSERT_TRUE(WaitUntil([this, &now] { return ErrorTexts().join('\n').contains(now); }, 15000))
        << ErrorTexts().join('\n').toStdString();
    EXPECT_EQ(FController->ActualState(), msDisconnected);
    EXPECT_EQ(ErrorTexts().back(), QStringLiteral("Klíč SSH radiostanice 127.0.0.1:%1 se změnil: známý %2, nyní %3. "
                                                  "Spojení bylo odmítnuto.")
                                       .arg(FServer->Port())
                                       .arg(known, now));
    // Never asked about, never written over.
    EXPECT_EQ(FPrompts.HostQuestions.size(), 1);
    EXPECT_FALSE(Errors().back().ShowError);
    EXPECT_EQ(Errors().back().Refusal, TLinkRefusal::HostKeyChanged);
}

TEST_F(SshLinkTest, LogInsWithPasswordAndKeys)
{
    StartServer(QString());
    // A wrong password: the server's reason is shown.
    LogIn(QStringLiteral("wrong"));
    ASSERT_TRUE(WaitUntil([this] { return !Errors().empty(); }, 15000));
    EXPECT_EQ(FController->ActualState(), msDisconnected);
    EXPECT_TRUE(ErrorTexts().back().startsWith(QStringLiteral("Radiostanice odmítla přihlášení: ")))
        << ErrorTexts().back().toStdString();
    // The radio refused, not the user: worth another attempt.
    EXPECT_EQ(Errors().back().Refusal, TLinkRefusal::None);

    // A key without passphrase opens without a question.
    LogIn(QStringLiteral("wrong"), FServer->ClientKeyFile());
    ASSERT_TRUE(WaitUntil([this] { return FController->ActualState() == msConnected; }, 15000))
        << ErrorTexts().join('\n').toStdString();
    EXPECT_TRUE(FPrompts.PassphraseQuestions.isEmpty());
    FController->Logout();

    // An encrypted key asks for its passphrase, again when the first one was wrong.
    QString passphrase;
    // Passphrase is filled in through the pointer and used only for the second answer.
    const QString encrypted = FServer->EncryptedClientKeyFile(&passphrase);
    FPrompts.Passphrase = QStringLiteral("not it");
    LogIn(QString(), encrypted);
    // Two questions: the first gets the wrong passphrase, and the retry asks again.
    ASSERT_TRUE(WaitUntil([this] { return FPrompts.PassphraseQuestions.size() >= 2; }, 15000));
    FPrompts.Passphrase = passphrase;
    ASSERT_TRUE(WaitUntil([this] { return FController->ActualState() == msConnected; }, 15000))
        << ErrorTexts().join('\n').toStdString();
    // Only the first two questions are compared, because another retry may be asked before the
    // corrected Passphrase is read.
    EXPECT_EQ(FPrompts.PassphraseQuestions.mid(0, 2), (QStringList { encrypted, encrypted + " again" }));
}
