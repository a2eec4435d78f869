/*
 * Tests how the semicolon-separated KML colour text splits into exactly kKmlColourItemCount items,
 * short texts filled in from the default items, and how an item converts to and from a QColor.
 */
#include "settings/KmlColourItems.h"

#include <gtest/gtest.h>

TEST(KmlColourItems, AShortHandEditedTextIsFilledFromTheDefault)
{
    const QStringList defaults = KmlColourItems(kDefaultKmlColourText);
    ASSERT_EQ(defaults.size(), kKmlColourItemCount);
    EXPECT_EQ(KmlColourText(defaults), kDefaultKmlColourText);

    // The two given items come first, and every missing position takes the default item at that
    // index.
    const QStringList items = KmlColourItems(QStringLiteral("ff112233;ff445566;"));
    ASSERT_EQ(items.size(), kKmlColourItemCount);
    EXPECT_EQ(items[0], QStringLiteral("ff112233"));
    EXPECT_EQ(items[1], QStringLiteral("ff445566"));
    EXPECT_EQ(items[2], defaults[2]);
    EXPECT_EQ(items[15], defaults[15]);
    EXPECT_EQ(KmlColourItems(QString()), defaults);
    // Extra items are dropped.
    EXPECT_EQ(KmlColourItems(kDefaultKmlColourText + QStringLiteral("x;y;")).size(), kKmlColourItemCount);
}

TEST(KmlColourItems, LevelColoursReadAndWriteTheirSixDigits)
{
    // The first six hex digits give red, green and blue, and the last two are ignored when
    // reading.
    EXPECT_EQ(KmlItemColour(QStringLiteral("ff98ffff")), QColor(0xff, 0x98, 0xff));
    EXPECT_EQ(KmlItemColour(QStringLiteral("d300e6ff")), QColor(0xd3, 0x00, 0xe6));
    // An item that is not a readable hex colour, such as "0.7" or one with non-hex digits, reads
    // as red.
    EXPECT_EQ(KmlItemColour(QStringLiteral("0.7")), QColor(Qt::red));
    EXPECT_EQ(KmlItemColour(QStringLiteral("zz0000ff")), QColor(Qt::red));
    // Written items are lowercase hex with ff appended after the six colour digits.
    EXPECT_EQ(KmlItemFromColour(QColor(255, 0, 0)), QStringLiteral("ff0000ff"));
    EXPECT_EQ(KmlItemFromColour(QColor(0x0A, 0xBC, 0xDE)), QStringLiteral("0abcdeff"));
}
