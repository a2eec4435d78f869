// The script parsers plug in through IScriptParser; a failing script hands the
// cycle to the built-in parser.
#include "SimLinkTest.h"

#include "core/PreparedLine.h"

namespace {

// Accepts a screen only when told to succeed and when the screen contains "ADDRESS"; it then
// replaces the whole screen with one fixed line. Otherwise it returns false and reports "failed".
class FakeScriptParser : public IScriptParser
{
public:
    explicit FakeScriptParser(bool succeeds)
        : FSucceeds(succeeds)
    {
    }

    void SetScript(const QString& script) override { FScript = script; }
    QString Script() const override { return FScript; }
    bool ParseMikrotikData(QString& aData, const QString&) override
    {
        // It must be handed the whole screen, header included.
        if (!FSucceeds || !aData.contains("ADDRESS"))
            return false;
        // The test expects the MAC AA:BB:CC:DD:EE:FF and the ssid "scripted" from this line.
        aData = "[;];1;A;AA:BB:CC:DD:EE:FF;scripted;;5180;-50;;40;\r\n";
        return true;
    }
    QString LastError() const override { return FSucceeds ? QString() : QStringLiteral("failed"); }

private:
    bool FSucceeds;
    QString FScript;
};

} // namespace

class ScriptSeamTest : public SimLinkTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ScriptSeamTest, ScriptOutputOrBuiltInFallback)
{
    const bool succeeds = GetParam();
    StartSimulator("ap 00:0C:42:11:22:33 ssid=net1 freq=5180 signal=-64\n");
    // The fake is the scan parser; there is no snooper parser.
    CreateController(std::make_unique<FakeScriptParser>(succeeds), nullptr);
    // A script is set and scripts are switched on, while the snooper script stays empty.
    FController->SetScanParserScript("begin end.");
    FController->SetUseParsingScripts(true);
    EXPECT_EQ(FController->ScanParserScript(), "begin end.");
    EXPECT_EQ(FController->SnooperParserScript(), "");
    Connect();
    FController->SetDoBandAndFreqControl(false);
    ASSERT_TRUE(FController->StartScan("5ghz-a", "", true));
    // The last of two cycles is checked, so it comes from a screen that was parsed after the run
    // started.
    ASSERT_TRUE(WaitForCycles(2));

    const QStringList last = Cycles().back();
    ASSERT_EQ(last.size(), 1);
    const TPreparedLineFields fields = DecodePreparedLine(last[0]);
    // When the script fails, the built-in parser reads the simulator's own device instead.
    EXPECT_EQ(fields.Mac, succeeds ? "AA:BB:CC:DD:EE:FF" : "00:0C:42:11:22:33");
    EXPECT_EQ(fields.Ssid, succeeds ? "scripted" : "net1");
}

INSTANTIATE_TEST_SUITE_P(Link, ScriptSeamTest, ::testing::Bool());
