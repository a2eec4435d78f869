/*
 * Checks that DurationToText, given days, names the two largest non-zero units in Czech; zero
 * gives an empty text, and infinity or a negative value gives the word for eternity.
 */
#include "map/DurationText.h"

#include <gtest/gtest.h>

#include <limits>

TEST(DurationToText, TwoLargestUnitsInCzech)
{
    const struct
    {
        double Seconds;
        const char* Text;
    } cases[] = {
        { 90061, "1 den 1 hodina" },
        { 59, "59 sekund" },
        { 14 * 86400, "2 týdny " },
        { 3 * 3600 + 5 * 60, "3 hodiny 5 minut" },
        { 125, "2 minuty" },
        { 31536000.0 * 2 + 604800, "2 roky 1 týden" },
        { 31536000.0 * 700, "7 století" },
        { 31536000.0 * 12000, "12 tisíciletí" },
        { 0, "" },
    };
    // Seconds are divided by 86400 because the function takes days. For example, 90061 s is 1 day,
    // 1 hour, 1 minute and 1 s, and the minute and second are dropped.
    for (const auto& c : cases)
        EXPECT_EQ(DurationToText(c.Seconds / 86400), QString::fromUtf8(c.Text)) << c.Seconds;
    EXPECT_EQ(DurationToText(std::numeric_limits<double>::infinity()), QString::fromUtf8("věčnost"));
    EXPECT_EQ(DurationToText(-1), QString::fromUtf8("věčnost"));
}
