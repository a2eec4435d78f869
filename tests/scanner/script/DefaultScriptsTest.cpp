// The shipped parser scripts cut every screen exactly as the built-in
// parsers do, line for line.
#include "TestProgramFolder.h"
#include "scanner/ScanOutputParsers.h"
#include "scanner/TerminalCodes.h"
#include "core/TextLines.h"
#include "profiles/ScriptFiles.h"
#include "scanner/script/TDataParser.h"

#include <gtest/gtest.h>

namespace {

// Root comes from SKARVO_SOURCE_DIR; if the variable is unset, the path starts at "/".
QString SourcePath(const QString& relative)
{
    return qEnvironmentVariable("SKARVO_SOURCE_DIR") + "/" + relative;
}

// Reads a shipped script from the data folder of the source tree.
QString DefaultScript(const char* fileName)
{
    return ReadScriptsFile(SourcePath("data/"), fileName);
}

QStringList FixtureLines(const QString& name)
{
    return SplitTextLines(QString::fromUtf8(ReadFixture("scanner/" + name)));
}

// Sample screens shipped next to the scripts, split the same way as the fixtures.
QStringList SampleLines(const char* fileName)
{
    return SplitTextLines(ReadScriptsFile(SourcePath("data/"), fileName));
}

// One run of the display: screens in order, built-in parser and script each
// keeping their own state across the screens, as the controller does.
// Returns how many lines the built-in parser made.
qsizetype ExpectSameAsBuiltIn(const std::vector<QStringList>& screens, bool snooper, const std::string& what)
{
    // Sum over all screens of the lines the built-in parser produced.
    qsizetype lines = 0;
    // One parser for the whole run, so the script's state carries from screen to screen, just as
    // ScanBegins does for the built-in parser.
    TDataParser parser;
    parser.SetScript(DefaultScript(snooper ? kSnooperScriptFile : kScanScriptFile));
    // A fresh interface record starts with undetected column positions.
    TMikrotikIntefaceInforation interface;
    for (size_t i = 0; i < screens.size(); ++i) {
        QStringList builtIn;
        (snooper ? ParseSnooperOutput : ParseScanOutput)(screens[i], interface.ScanBegins, builtIn);
        lines += builtIn.size();
        // The screen is joined with \r\n and handed over; ParseMikrotikData replaces the text in
        // data with the script's output, which is split again and compared with the built-in
        // lines.
        QString data = JoinTextLines(screens[i]);
        EXPECT_TRUE(parser.ParseMikrotikData(data, QString())) << what << ": " << parser.LastError().toStdString()
                                                               << parser.CompilerMessages().toStdString();
        EXPECT_EQ(SplitTextLines(data), builtIn) << what << ", screen " << i;
    }
    return lines;
}

TEST(DefaultScripts, ScanFixturesGiveTheBuiltInLines)
{
    // 2 and 6 lines; the raw screen gives the same 6 once its terminal codes are stripped, and the
    // scan sample gives 7.
    EXPECT_EQ(ExpectSameAsBuiltIn({FixtureLines("scan_band.txt")}, false, "scan_band.txt"), 2);
    EXPECT_EQ(ExpectSameAsBuiltIn({FixtureLines("scan_channel.txt")}, false, "scan_channel.txt"), 6);
    const QString raw = QString::fromUtf8(ReadFixture("scanner/scan_channel_raw.txt"));
    EXPECT_EQ(ExpectSameAsBuiltIn({SplitTextLines(StripTerminalCodes(raw))}, false, "scan_channel_raw.txt"), 6);
    EXPECT_EQ(ExpectSameAsBuiltIn({SampleLines(kScanSampleFile)}, false, "scan sample data"), 7);
}

TEST(DefaultScripts, SnooperFixturesGiveTheBuiltInLines)
{
    // The header screen gives 4 lines and the screen without a header, using the remembered
    // columns, gives 1, for 5 in total.
    EXPECT_EQ(ExpectSameAsBuiltIn({FixtureLines("snooper_stations.txt"), FixtureLines("snooper_stations_next.txt")},
                                  true, "snooper stations, then a screen without header"),
              5);
    EXPECT_EQ(ExpectSameAsBuiltIn({SampleLines(kSnooperSampleFile)}, true, "snooper sample data"), 5);
    // A screen without a header, and none seen earlier, gives nothing from either parser.
    EXPECT_EQ(ExpectSameAsBuiltIn({FixtureLines("snooper_stations_next.txt")}, true, "no header seen yet"), 0);
}

TEST(DefaultScripts, ScanSignalRepairAndHeaderVariants)
{
    const QString header = QStringLiteral("  ADDRESS SIG NF   SNR RADIO-NAME");
    const struct
    {
        const char* signal;
        const char* noise;
        const char* snr;
    } repairs[] = {
        {"-7", "-105", "35"}, {"-20", "-105", "35"}, {"-19", "-105", "35"}, {"5", "-97", "12"},
        {"-61", "-105", "0"}, {"-61", "-105", "-3"}, {"-7", "-105", ""},   {"-7", "-105", "x"},
        {"-61", "xx", "0"},   {"??", "-105", "35"},
    };
    for (const auto& r : repairs) {
        // The same layout as the built-in signal-repair test. Each case yields one line, and the
        // script must repair the signal the same way.
        const QString line = QStringLiteral("A         %1 %2 %3 name")
                                 .arg(QString(r.signal).leftJustified(3), QString(r.noise).leftJustified(4),
                                      QString(r.snr).leftJustified(3));
        EXPECT_EQ(ExpectSameAsBuiltIn({{header, line, "-- ["}}, false, line.toStdString()), 1);
    }
    // No BAND, RADIO-NAME or ROUTEROS-VERSION; lines outside the table.
    EXPECT_EQ(ExpectSameAsBuiltIn({{"before the table", "         ADDRESS           SSID       FREQ SIG NF   SNR",
                          "AP       00:0C:42:11:22:33 net one    5180 -64 -107  43", "   ",
                          "A        00:0C:42:11:22:34 net two    5200  -9 -107   0", "-- [Q quit", "after"}},
                                  false, "short header"),
              2);
}

} // namespace
