#include "TestProgramFolder.h"
#include "scanner/TerminalCodes.h"

#include <gtest/gtest.h>

TEST(StripTerminalCodes, EveryPatternIsRemoved)
{
    const QString esc(QChar(27));
    // One sample per pattern, in the order they are applied.
    const char* const samples[] = {
        "[c", "[120c", "[5n", "[0n", "[3n", "[6n", "[12;80R", "c", "[7h", "[7l", "(", ")", "[f", "[;f", "[H",
        "E", "[;H", "[24;1H", "[3A", "[10B", "[2C", "[4D", "[1;1f", "[s", "[u", "7", "8", "[r", "[1;24r", "D",
        "M", "H", "[g", "[3g", "[K", "[1K", "[2K", "[J", "[0J", "[1J", "[2J", "[i", "[1i", "[4i", "[5i",
        "[0;\"abc\"", "[1m", "[0m", "[1;32m",
    };
    for (const char* sample : samples) {
        const QString text = "a" + esc + QString::fromLatin1(sample) + "b";
        EXPECT_EQ(StripTerminalCodes(text), "ab") << sample;
    }
}

TEST(StripTerminalCodes, OtherTextStays)
{
    const QString esc(QChar(27));
    const struct
    {
        QString text;
        QString stripped;
    } cases[] = {
        { "plain -- [Q quit|D dump|C-z pause]", "plain -- [Q quit|D dump|C-z pause]" },
        { QString("a") + QChar(0) + "b" + QChar(0), "ab" },
        // Not in the list: hidden cursor, 256 colours, a bare ESC.
        { esc + "[?25l", esc + "[?25l" },
        { esc + "[38;5;208m", esc + "[38;5;208m" },
        { "x" + esc, "x" + esc },
        // A removal may join what a later pattern removes, never an earlier one.
        { esc + "[" + esc + "[K1m", "" },
        { esc + esc + "[2Jc", esc + "c" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripTerminalCodes(c.text), c.stripped) << c.text.toStdString();
}

TEST(StripTerminalCodes, RawScreenBecomesTheClearScreen)
{
    const QString raw = QString::fromLatin1(ReadFixture("scanner/scan_channel_raw.txt"));
    const QString clean = QString::fromUtf8(ReadFixture("scanner/scan_channel.txt"));
    QStringList expected = clean.split('\n');
    expected.removeFirst();  // the raw screen starts after the command's echo
    expected.removeLast();   // the fixture's final line break
    EXPECT_EQ(StripTerminalCodes(raw).split("\r\n"), expected);
}
