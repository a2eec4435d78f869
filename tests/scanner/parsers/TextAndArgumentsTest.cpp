/*
 * Checks how screen text is split into lines and joined back, and which console values the
 * argument check accepts, with or without inner blanks allowed.
 */
#include "scanner/ConsoleArgument.h"
#include "core/TextLines.h"

#include <gtest/gtest.h>

// An empty text gives no lines. A final line break adds no empty line. A lone \r is a break, so
// "\r\r" leaves an empty line between the two. A leading break gives an empty first line. Joining
// ends every line, including the last, with \r\n.
TEST(TextLines, SplitLikeTheControllerHandsScreensAround)
{
    const struct
    {
        QString text;
        QStringList lines;
    } cases[] = {
        { "", {} },
        { "a\r\nb\r\n", { "a", "b" } },
        { "a\nb", { "a", "b" } },
        { "a\r\rb", { "a", "", "b" } },
        { "\r\na", { "", "a" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text.toStdString();
    EXPECT_EQ(JoinTextLines({ "a", "b" }), "a\r\nb\r\n");
}

// Inner blanks pass only when withBlanks is set. Quotes, brackets, $, ;, line breaks, backslash,
// braces and = are refused in either mode, and an empty value passes.
TEST(ConsoleArgument, RefusesWhatCouldLeaveItsArgument)
{
    const struct
    {
        QString text;
        bool withBlanks;
        bool safe;
    } cases[] = {
        { "wlan1", false, true },         { "5ghz-a/n/ac", false, true },   { "5180-5320,5500", false, true },
        { "czech republic", true, true }, { "wlan 1", false, false },       { "a=b", false, false },
        { "x\"y", true, false },          { "[/system reboot]", true, false }, { "$name", true, false },
        { "a;b", true, false },           { "a\r\nb", true, false },       { "a\\b", true, false },
        { "{x}", true, false },           { "", false, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeConsoleValue(c.text, c.withBlanks), c.safe) << c.text.toStdString();
}
