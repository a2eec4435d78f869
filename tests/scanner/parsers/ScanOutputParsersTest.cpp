#include "TestProgramFolder.h"
#include "scanner/ScanOutputParsers.h"
#include "core/TextLines.h"

#include <gtest/gtest.h>

namespace {

QStringList FixtureLines(const QString& name)
{
    return SplitTextLines(QString::fromUtf8(ReadFixture("scanner/" + name)));
}

TSectionBegins Undetected()
{
    TMikrotikIntefaceInforation interface;
    return interface.ScanBegins;
}

struct ScreenCase
{
    const char* fixture;
    bool snooper;
    QStringList prepared;
};

} // namespace

// Whole screens as the radio draws them, one table row per layout; the rows
// carry the edge cases: CHANNEL instead of BAND/FREQ, inner blanks in the
// flags, a blank line inside the table, SNR 0, signals cut to two characters
// (-7), positive (5) or left alone (-20), "MHz" glued to the number or not,
// the command echo ("/...") and the legend.
TEST(ScanOutputParsers, ScreensBecomePreparedLines)
{
    const ScreenCase cases[] = {
        { "scan_channel.txt", false,
          { "[||]||1||AP R||00:0C:42:11:22:33||obec sever||AP-sever-5G||5180||-64||-107||43||",
            "[||]||1||A  R||D4:CA:6D:33:10:AA||Hospoda U Lipy||||2437||-78||-98||20||",
            "[||]||1||A||4C:5E:0C:80:00:11||firma-link||ptp-a||5500||-105||-105||0||",
            "[||]||1||A||00:0C:42:77:00:01||sklad||sklad-ap||5745||-70||-105||35||",
            "[||]||0||P||B8:69:F4:01:02:03||skola wifi||skola||2462||50||-97||12||",
            "[||]||1||A||18:FD:74:AB:CD:EF||hasici||hasici-zbrojnice||5260||-20||-104||84||" } },
        { "scan_band.txt", false,
          { "[||]||1||AP R||00:0C:42:11:22:33||obec-sever||AP-sever-5G||5180||-64||-107||43||",
            "[||]||1||A||4C:5E:0C:80:00:12||firma-link||ptp firma b||5500||-83||-108||25||" } },
        { "snooper_stations.txt", true,
          { "[||]||1||A||00:0C:42:1A:2B:01||obec-sever||||5180||-64||||43||",
            "[||]||1||A||00:0C:42:5C:00:01||obec-sever||||5180||-71||||36||",
            "[||]||1||AP||00:0C:42:5C:00:02||a rather long network name||||2412||-100||||9||",
            "[||]||0||||00:0C:42:5C:00:03||obec-jih||||5220||-80||||30||" } },
    };
    for (const ScreenCase& c : cases) {
        TSectionBegins begins = Undetected();
        QStringList prepared;
        (c.snooper ? ParseSnooperOutput : ParseScanOutput)(FixtureLines(c.fixture), begins, prepared);
        EXPECT_EQ(prepared, c.prepared) << c.fixture;
    }
}

// A broadcast name holding the delimiter, or ending where one would begin,
// must not move the fields after it.
TEST(ScanOutputParsers, NamesCannotCutALineIntoOtherFields)
{
    QStringList screen = FixtureLines("scan_channel.txt");
    for (QString& line : screen)
        line.replace("obec sever", "ob||ec sv|").replace("AP-sever-5G", "AP||sever||");
    TSectionBegins begins = Undetected();
    QStringList prepared;
    ParseScanOutput(screen, begins, prepared);
    ASSERT_FALSE(prepared.isEmpty());
    EXPECT_EQ(prepared[0],
        QString::fromUtf8("[||]||1||AP R||00:0C:42:11:22:33||ob¦¦ec sv¦||AP¦¦sever¦¦||5180||-64||-107||43||"));
}

TEST(ScanOutputParsers, ColumnsComeFromTheHeaderTitles)
{
    const struct
    {
        const char* fixture;
        bool snooper;
        TSectionBegins begins;
    } cases[] = {
        // No BAND and no FREQ: frequency from CHANNEL, noise four after SIG.
        { "scan_channel.txt", false, { 1, 10, 28, 0, 61, 85, 89, 94, 98, 117 } },
        { "scan_band.txt", false, { 1, 10, 28, 61, 72, 77, 81, 86, 90, 109 } },
        { "snooper_stations.txt", true, { 5, 8, 19, 37, 41, 45, 53, 61, 61, 92 } },
    };
    for (const auto& c : cases) {
        TSectionBegins begins = Undetected();
        QStringList prepared;
        (c.snooper ? ParseSnooperOutput : ParseScanOutput)(FixtureLines(c.fixture), begins, prepared);
        EXPECT_EQ(begins, c.begins) << c.fixture;
    }
}

TEST(ScanOutputParsers, SnooperKeepsTheRunsColumnsForScreensWithoutHeader)
{
    TSectionBegins begins = Undetected();
    QStringList prepared;
    ParseSnooperOutput(FixtureLines("snooper_stations.txt"), begins, prepared);
    prepared.clear();
    ParseSnooperOutput(FixtureLines("snooper_stations_next.txt"), begins, prepared);
    EXPECT_EQ(prepared, QStringList { "[||]||1||A||00:0C:42:1A:2B:01||obec-sever||||5180||-65||||42||" });
}

TEST(ScanOutputParsers, ScanScreenNeedsItsOwnHeader)
{
    TSectionBegins begins = Undetected();
    QStringList prepared;
    const QStringList screen = FixtureLines("scan_channel.txt");
    ParseScanOutput(screen, begins, prepared);
    ASSERT_EQ(prepared.size(), 6);
    prepared.clear();
    // The same device lines without legend and header, positions still known.
    ParseScanOutput(screen.mid(3), begins, prepared);
    EXPECT_TRUE(prepared.isEmpty());
}

TEST(ScanOutputParsers, SnooperWithoutAnyHeaderYieldsNothing)
{
    // "ADDRESS" in the text, but no "#" ... "SIG SNR" header seen in the run.
    TSectionBegins begins = Undetected();
    QStringList prepared;
    ParseSnooperOutput({ "ADDRESS SIGNAL", "  0 A   5180MHz   00:0C:42:1A:2B:01 -64  43", "-- [Q quit" }, begins,
                       prepared);
    EXPECT_TRUE(prepared.isEmpty());
    EXPECT_EQ(begins[0], -1);
}

TEST(ScanOutputParsers, SignalRepair)
{
    // Signal from position 11, noise from 15, SNR from 20.
    const QString header = QStringLiteral("  ADDRESS SIG NF   SNR RADIO-NAME");
    const struct
    {
        const char* signal;
        const char* noise;
        const char* snr;
        const char* expected;
    } cases[] = {
        { "-7", "-105", "35", "-70" },  { "-20", "-105", "35", "-20" }, { "-19", "-105", "35", "-190" },
        { "5", "-97", "12", "50" },     { "-61", "-105", "0", "-105" }, { "-61", "-105", "-3", "-108" },
        { "-7", "-105", "", "-70" },    { "-7", "-105", "x", "-7" },    { "-61", "xx", "0", "-61" },
        { "??", "-105", "35", "??" },
    };
    for (const auto& c : cases) {
        const QString line = QStringLiteral("A         %1 %2 %3 name")
                                 .arg(QString(c.signal).leftJustified(3), QString(c.noise).leftJustified(4),
                                      QString(c.snr).leftJustified(3));
        TSectionBegins begins = Undetected();
        QStringList prepared;
        ParseScanOutput({ header, line, "-- [" }, begins, prepared);
        ASSERT_EQ(prepared.size(), 1) << line.toStdString();
        EXPECT_EQ(prepared[0].section("||", 8, 8), c.expected) << line.toStdString();
    }
}
