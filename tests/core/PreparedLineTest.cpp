/*
 * Tests the prepared scan line. A header "[d]" names the delimiter d, and the fields follow:
 * online flag, attributes, MAC, SSID, radio name, frequency, level, noise and SNR. The cases cover
 * decoding, composing with capped field lengths, reading the delimiter and stripping the header.
 */
#include "core/PreparedLine.h"

#include <gtest/gtest.h>

TEST(SplitByDelimiter, Cases)
{
    struct Case
    {
        QString text;
        int expected;
        QStringList parts;
    };
    const Case cases[] = {
        { "a||b", 0, { "a", "b" } },
        { "a||b||", 0, { "a", "b" } },
        { "a", 0, {} },
        { "a||||b", 3, { "a", "", "b" } },
        { "a||b||c||d", 2, { "a", "b" } },
        { "a||", 3, { "a", "", "" } },
    };
    // With expected 0, a trailing delimiter is dropped and text without any delimiter gives an
    // empty list. With expected n, the result is padded with empty strings or cut to n items. An
    // empty delimiter always gives an empty list.
    for (const Case& c : cases)
        EXPECT_EQ(SplitByDelimiter(c.text, c.expected, "||"), c.parts) << c.text.toStdString();
    EXPECT_TRUE(SplitByDelimiter("a||b", 0, "").isEmpty());
}

TEST(PreparedLine, DecodesEmptyRadioNameAndNoise)
{
    // An empty radio name decodes as "", and an empty noise field decodes as -1.
    const auto f = DecodePreparedLine("[||]||1||A||00:0C:42:11:22:33||x||||5180||-67||||40||");
    EXPECT_TRUE(f.Online);
    EXPECT_EQ(f.Attributes, "A");
    EXPECT_EQ(f.Mac, "00:0C:42:11:22:33");
    EXPECT_EQ(f.Ssid, "x");
    EXPECT_EQ(f.RadioName, "");
    EXPECT_EQ(f.Freq, 5180);
    EXPECT_EQ(f.Level, -67);
    EXPECT_EQ(f.Noise, -1);
    EXPECT_EQ(f.SNR, 40);
}

TEST(PreparedLine, HeaderDeclaresDelimiter)
{
    // The delimiter is read from the header. Without a header, the given default is returned.
    EXPECT_EQ(LineDelimiterOf("[;];0;B;aa:bb:cc:dd:ee:ff;s;r;2412;-80;-100;20;", "||"), ";");
    EXPECT_EQ(LineDelimiterOf("no header", "||"), "||");
    const auto f = DecodePreparedLine("[;];0;B;aa:bb:cc:dd:ee:ff;s;r;2412;-80;-100;20;");
    EXPECT_FALSE(f.Online);
    EXPECT_EQ(f.Mac, "aa:bb:cc:dd:ee:ff");
    EXPECT_EQ(f.Freq, 2412);
    EXPECT_EQ(f.Noise, -100);
}

TEST(PreparedLine, WithoutHeaderAllFieldsEmpty)
{
    // Without a header nothing is decoded: texts are empty, numbers are -1, and Online is false.
    const auto f = DecodePreparedLine("1||A||00:0C:42:11:22:33||x||");
    EXPECT_FALSE(f.Online);
    EXPECT_EQ(f.Mac, "");
    EXPECT_EQ(f.Freq, -1);
    EXPECT_EQ(f.SNR, -1);
}

TEST(PreparedLine, LongFieldsAreCutToCapacity)
{
    const QString longSsid(150, 's');
    const QString line = ComposePreparedLine({ "1", "ABCDEFGHIJKL", "00:0C:42:11:22:33:44", longSsid, "r", "5180",
        "-60", "-100", "40" });
    // Fields are cut to fit: attributes to 10 characters, the MAC to 17, the SSID to 100.
    const auto f = DecodePreparedLine(line);
    EXPECT_EQ(f.Attributes, "ABCDEFGHIJ");
    EXPECT_EQ(f.Mac, "00:0C:42:11:22:33");
    EXPECT_EQ(f.Ssid.size(), 100);
}

TEST(PreparedLine, StripHeaderKeepsBodyOfCustomDelimiter)
{
    QString line = "[##]##0##";
    // The header and the delimiter after it are removed. A line without a header stays as it is.
    StripLineHeader(line);
    EXPECT_EQ(line, "0##");
    QString noHeader = "abc";
    StripLineHeader(noHeader);
    EXPECT_EQ(noHeader, "abc");
}
