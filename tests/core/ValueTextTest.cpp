/*
 * Tests the conversion of QColor to six-digit upper-case hex and back, with a fallback colour for
 * bad text, and of bool to "1" or "0".
 */
#include "core/ValueText.h"

#include <gtest/gtest.h>

TEST(ValueText, ColorToHex)
{
    EXPECT_EQ(ColorToHexText(QColor(255, 128, 0)), "FF8000");
    EXPECT_EQ(ColorToHexText(QColor(1, 10, 171)), "010AAB");
    EXPECT_EQ(ColorToHexText(QColor(0, 0, 0)), "000000");
}

TEST(ValueText, HexToColor)
{
    const QColor fallback(1, 2, 3);
    struct Case
    {
        QString text;
        QColor expected;
    };
    // From the cases: '#' characters are skipped wherever they stand, and lower-case digits are
    // accepted. Digits beyond the sixth are ignored. Fewer than six hex digits, a non-hex
    // character, a sign or a space give the fallback.
    const Case cases[] = {
        { "#FF8000", QColor(255, 128, 0) },
        { "FF8000", QColor(255, 128, 0) },
        { "ff8000", QColor(255, 128, 0) },
        { "#FF#8000", QColor(255, 128, 0) },
        { "010AAB99", QColor(1, 10, 171) },
        { "zz", fallback },
        { "", fallback },
        { "FF80", fallback },
        { "FF80G0", fallback },
        { "+F8000", fallback },
        { " F8000", fallback },
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexTextToColor(c.text, fallback), c.expected) << c.text.toStdString();
    const QColor colour(18, 52, 86);
    // Round trip: 18, 52, 86 become "123456", which parses back to the same colour.
    EXPECT_EQ(HexTextToColor(ColorToHexText(colour), fallback), colour);
}

TEST(ValueText, Bool)
{
    EXPECT_EQ(BoolToText(true), "1");
    EXPECT_EQ(BoolToText(false), "0");
}
