/*
 * Checks that the default band and frequency-range list texts split at semicolons, and that empty
 * text gives an empty list. Also checks that only the part of a range item before its first blank
 * is sent, with leading blanks skipped first and empty input giving empty output.
 */
#include "profiles/BandLists.h"

#include <gtest/gtest.h>

TEST(BandLists, ItemsAreSeparatedBySemicolons)
{
    const QStringList bands = SplitListItems(kDefaultBandListText);
    ASSERT_EQ(bands.size(), 15);
    EXPECT_EQ(bands.first(), "5ghz-a/n");
    EXPECT_EQ(bands.last(), "2.4ghz-onlyg");
    const QStringList ranges = SplitListItems(kDefaultFreqRangeListText);
    ASSERT_EQ(ranges.size(), 7);
    EXPECT_EQ(ranges[5], "5150-5350,5720-6000 indoor+up");

    EXPECT_EQ(SplitListItems("a;b"), QStringList({ "a", "b" }));
    EXPECT_EQ(SplitListItems(""), QStringList());
}

TEST(BandLists, OnlyThePartBeforeTheFirstBlankIsSent)
{
    const struct
    {
        const char* item;
        const char* sent;
    } cases[] = {
        { "5150-5350,5720-6000 indoor+up", "5150-5350,5720-6000" },
        { "default         celé pásmo", "default" },
        { "5640", "5640" },
        { "  5620           Radar Brdy", "5620" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScanListOfRangeItem(c.item), c.sent) << c.item;
}
