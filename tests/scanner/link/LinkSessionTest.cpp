// Log-in, interface set-up, band and range checks against the simulator.
#include "SimLinkTest.h"
#include "scanner/TTelnetLog.h"

namespace {

// Two access points with names, flags and noise, for tests that need a connected radio with
// something to scan.
const QString kTwoAccessPoints = QStringLiteral(
    "ap 00:0C:42:11:22:33 ssid=net1 name=ap-north freq=5180 flags=PR signal=-64 nf=-107\n"
    "ap 00:0C:42:44:55:66 ssid=net2 name=ap-south freq=5220 flags=P signal=-70 nf=-105\n");

// The error texts in order, for comparing against an expected list.
QStringList Texts(const std::vector<TError>& errors)
{
    QStringList texts;
    for (const TError& error : errors)
        texts.append(error.ErrorString);
    return texts;
}

} // namespace

TEST_F(SimLinkTest, LogsInWithDumbTerminalAndSetsUpTheInterface)
{
    StartSimulator(kTwoAccessPoints);
    Connect();

    EXPECT_EQ(FSimulator->Recorder().TerminalTypes(), QStringList { "dumb" });
    // The user name reaches the radio with the suffix shown appended to "admin".
    EXPECT_EQ(FSimulator->Recorder().Logins(), QStringList { "admin+tc300w300h" });
    // The set-up is eight lines and ends with "/". The double blank in the country and mode lines
    // is what is actually sent.
    EXPECT_EQ(Input(), (QStringList { "/interface wireless", "set wlan1 scan-list=default",
                                      "set wlan1  country=\"czech republic\"",
                                      "set wlan1  mode=\"nstreme-dual-slave\"",
                                      "snooper set multiple-channels=\"yes\"", "snooper set channel-time=\"40ms\"",
                                      "set wlan1 frequency-mode=\"superchannel\"", "/" }));

    // Only a disconnected controller logs in.
    FController->LoginToMikrotik("127.0.0.1", "1", "admin", "secret", "wlan2", "czech republic");
    Idle(300);
    EXPECT_EQ(FController->ActualState(), msConnected);
    // The second log-in, with another port and interface, is ignored: the radio still counts a
    // single connection.
    EXPECT_EQ(FSimulator->Recorder().Connections(), 1);
}

TEST_F(SimLinkTest, WrongPasswordEndsDisconnectedAndNeverReachesTheTelnetLog)
{
    // This radio echoes the password and hangs up after one failed log-in.
    StartSimulator("echo-password yes\nlogin-attempts 1\n");
    // CreateController is used instead of Connect, because Connect asserts that the state becomes
    // msConnected.
    CreateController();
    FController->LoginToMikrotik("127.0.0.1", QString::number(FSimulator->Port()), "admin", "hunter22", "wlan1",
                                 "czech republic");
    ASSERT_TRUE(WaitUntil([this] { return FController->ActualState() == msDisconnected; }, 8000));
    ASSERT_EQ(FSimulator->Recorder().Connections(), 1);

    // The log is switched on only after the failure. The file must still hold the header and the
    // failed log-in, but not the typed password.
    FController->SetLogDataToFile(true);
    const QByteArray text = TelnetLogText();
    EXPECT_TRUE(text.contains("telnet mikrotik log"));
    EXPECT_TRUE(text.contains("Login failed"));
    EXPECT_FALSE(text.contains("hunter22"));
}

TEST_F(SimLinkTest, BandTheCardLacksFailsFiveQuietChecks)
{
    StartSimulator(kTwoAccessPoints);
    Connect();

    EXPECT_FALSE(FController->StartScan("2ghz-onlyg", "", false));

    EXPECT_EQ(FController->ActualState(), msConnected);
    // Five band commands: the first attempt plus four retries.
    EXPECT_EQ(InputCount("/interface wireless set wlan1 band=\"2ghz-onlyg\""), 5);
    // No empty notes after the refusals: the socket has no error to tell.
    QStringList expected { "Pokouším se spustit scan..." };
    // One start note, then the refusal for attempt 0, then a numbered retry note before each of
    // the four later refusals: ten notes in all.
    for (int attempt = 0; attempt <= 4; ++attempt) {
        if (attempt > 0)
            expected << QStringLiteral("Pokus %1 ...").arg(attempt);
        expected << "Karta nepodporuje toto pásmo!";
    }
    const std::vector<TError> errors = Errors();
    EXPECT_EQ(Texts(errors), expected);
    // No note is shown to the user. Refusals are mtError and the other notes mtCustom.
    for (const TError& error : errors) {
        EXPECT_FALSE(error.ShowError);
        EXPECT_EQ(error.ErrorType, error.ErrorString.startsWith("Karta") ? mtError : mtCustom);
    }
}

TEST_F(SimLinkTest, AStartHandedToTheLoopIsOneAtATimeAndALogOutCutsItsRetriesShort)
{
    StartSimulator(kTwoAccessPoints);
    Connect();
    const QString band = QStringLiteral("/interface wireless set wlan1 band=\"2ghz-onlyg\"");

    // RequestStart hands the start to the controller's loop and returns before it finishes.
    ASSERT_TRUE(FController->RequestStart(msScan, "2ghz-onlyg", "", false));
    EXPECT_TRUE(FController->StartInProgress());
    // While a start is in progress, both a second request and a direct StartScan are refused.
    EXPECT_FALSE(FController->RequestStart(msScan, "5ghz-a", "", false));
    EXPECT_FALSE(FController->StartScan("5ghz-a", "", true));
    // Waiting for the second band command makes the log-out arrive in the middle of the retries.
    ASSERT_TRUE(WaitUntil([&] { return InputCount(band) == 2; }, 8000));

    // The log-out ends the retries early: at most three band commands are sent instead of five,
    // and the 5 GHz start never runs.
    FController->Logout();
    ASSERT_TRUE(WaitUntil([&] { return !FController->StartInProgress(); }, 3000));
    EXPECT_EQ(FController->ActualState(), msDisconnected);
    EXPECT_LE(InputCount(band), 3);
    EXPECT_EQ(InputCount("/interface wireless set wlan1 band=\"5ghz-a\""), 0);
}

TEST_F(SimLinkTest, AStopWinsOverAStartRequestedJustBeforeIt)
{
    StartSimulator(kTwoAccessPoints);
    Connect();
    // A band the radio refuses, whose quiet retries must not hold the stop
    // up, and one it takes, whose display must not open after the stop.
    for (const QString& band : { QStringLiteral("2ghz-onlyg"), QStringLiteral("5ghz-a") }) {
        ASSERT_TRUE(FController->RequestStart(msScan, band, "", false));
        // Stop comes straight after the request, before the loop has finished the start.
        FController->Stop();
        ASSERT_TRUE(WaitUntil([&] { return !FController->StartInProgress(); }, 8000)) << band.toStdString();
        // Idling 1500 ms gives a display that opened late the chance to change the state before it
        // is checked.
        Idle(1500);
        EXPECT_EQ(FController->ActualState(), msConnected) << band.toStdString();
        EXPECT_LE(InputCount(QStringLiteral("/interface wireless set wlan1 band=\"%1\"").arg(band)), 1)
            << band.toStdString();
    }
}

TEST_F(SimLinkTest, TheTelnetLogMasksThePasswordEchoAndNothingElse)
{
    // A one-character password that also occurs in every frequency and level.
    TTelnetLog::Append(QStringLiteral("[admin@MikroTik] Password: 5\r\n"
                                      "00:0C:42:11:22:33 net1 5180/20-Ce/an -55 -105 50\r\n"),
        false, QStringLiteral("5"), TConsoleLinkKind::Telnet);
    // Only the echo after "Password: " becomes "*****"; every other 5 in the text stays.
    EXPECT_EQ(TelnetLogText(), QByteArray("[admin@MikroTik] Password: *****\r\n"
                                          "00:0C:42:11:22:33 net1 5180/20-Ce/an -55 -105 50\r\n"));
}

TEST_F(SimLinkTest, RangeIsCutAtItsFirstBlankAndCheckedByTheRadio)
{
    StartSimulator(kTwoAccessPoints);
    Connect();

    // Only the text up to the first blank, "5180-51x0", is sent. The radio rejects it and
    // StartScan fails.
    EXPECT_FALSE(FController->StartScan("5ghz-a", "5180-51x0 chybný rozsah", true));
    EXPECT_EQ(InputCount("/interface wireless set wlan1 scan-list=\"5180-51x0\""), 1);
    // Blanks before the value (a list edited by hand) are no empty range.
    EXPECT_FALSE(FController->StartScan("5ghz-a", "  5180-51x0 chybný rozsah", true));
    EXPECT_EQ(InputCount("/interface wireless set wlan1 scan-list=\"5180-51x0\""), 2);
    ASSERT_FALSE(Errors().empty());
    EXPECT_TRUE(Texts(Errors()).contains("Rozsah frekvencí není správně zadán!"));

    // A valid range ends with the scan command as the last input, the state msScan, and the start
    // note as the last note.
    EXPECT_TRUE(FController->StartScan("5ghz-a", "5180-5320 Pásmo 5 GHz dolní", true));
    EXPECT_EQ(InputCount("/interface wireless set wlan1 scan-list=\"5180-5320\""), 1);
    EXPECT_TRUE(WaitUntil([this] { return Input().last() == "/interface wireless scan wlan1"; }, 2000));
    EXPECT_EQ(FController->ActualState(), msScan);
    EXPECT_EQ(Errors().back().ErrorString, "Spouštím scan...");
}

TEST_F(SimLinkTest, ValuesThatCouldLeaveTheirQuotesNeverReachTheRadio)
{
    StartSimulator(kTwoAccessPoints);
    Connect();

    // A band containing a quote and a range containing ';' are both refused; no line sent contains
    // the injected text.
    EXPECT_FALSE(FController->StartScan("5ghz-a\" disabled=\"yes", "", true));
    EXPECT_FALSE(FController->StartScan("5ghz-a", "5180;/system/reboot", true));
    for (const QString& line : Input()) {
        EXPECT_FALSE(line.contains("disabled")) << line.toStdString();
        EXPECT_FALSE(line.contains("reboot")) << line.toStdString();
    }
    const QStringList texts = Texts(Errors());
    EXPECT_TRUE(texts.contains("Karta nepodporuje toto pásmo!"));
    EXPECT_TRUE(texts.contains("Rozsah frekvencí není správně zadán!"));

    // A second controller is given an interface name containing a blank and '='. The error is
    // already set when LoginToMikrotik returns, so no wait is needed.
    TMikrotikController other;
    other.LoginToMikrotik("127.0.0.1", QString::number(FSimulator->Port()), "admin", "secret",
                          "wlan1 band=5ghz-n", "czech republic");
    EXPECT_EQ(other.ActualState(), msDisconnected);
    EXPECT_EQ(other.Error().ErrorString, "Název rozhraní nebo země obsahuje nepovolené znaky!");
}
