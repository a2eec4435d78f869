/*
 * Tests how the saved colour-rule text becomes a TFreqRuleList, how FindFreqRule picks a rule for
 * a frequency, and how CleanFrequencyList filters a frequency list. Rules are separated by
 * semicolons, and each rule holds a colour, a frequency list, a description, a sound path and two
 * sound flags, separated by bars. BuildFreqRuleList replaces what the list held and makes one rule
 * from each frequency item. FindFreqRule returns the first rule in list order whose inclusive
 * range covers the frequency, or null.
 */
#include "settings/FreqRules.h"

#include <gtest/gtest.h>

TEST(BuildFreqRuleList, ReadsEveryFieldOfARule)
{
    TFreqRuleList rules { TFreqRule() };
    // A single frequency sets FreqA and FreqB to the same value, and a flag of 1 turns that sound
    // on.
    BuildFreqRuleList(rules, "FF0000|5500,|x||1|1|");
    ASSERT_EQ(rules.size(), 1);
    EXPECT_EQ(rules[0].Barva, QColor(255, 0, 0));
    EXPECT_EQ(rules[0].FreqA, 5500);
    EXPECT_EQ(rules[0].FreqB, 5500);
    EXPECT_EQ(rules[0].Description, "x");
    EXPECT_EQ(rules[0].WavPath, "");
    EXPECT_TRUE(rules[0].SoundInWatchList);
    EXPECT_TRUE(rules[0].SoundInScanList);

    // A blank before the colour and lowercase hex are both accepted, and "5500-5700" sets FreqA
    // and FreqB separately; the old single rule is gone.
    BuildFreqRuleList(rules, " 00ff80|5500-5700,|radar|alarm.wav|0|0|;A6CAF0|5800,|b|||;");
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(rules[0].Barva, QColor(0, 255, 128));
    EXPECT_EQ(rules[0].FreqA, 5500);
    EXPECT_EQ(rules[0].FreqB, 5700);
    EXPECT_EQ(rules[0].WavPath, "alarm.wav");
    EXPECT_FALSE(rules[0].SoundInWatchList);
    EXPECT_FALSE(rules[0].SoundInScanList);
    // Empty sound flags count as on.
    EXPECT_TRUE(rules[1].SoundInWatchList);
    EXPECT_TRUE(rules[1].SoundInScanList);
}

TEST(BuildFreqRuleList, UnreadableTextsGiveRulesWithoutColourOrRange)
{
    TFreqRuleList rules;
    // Text made only of blanks gives no rules at all.
    BuildFreqRuleList(rules, "   ");
    EXPECT_TRUE(rules.isEmpty());

    // "zz" is no colour, so it gives an invalid colour; "abc" leaves both bounds at -1; "5600-x"
    // keeps the start it can read and sets the end to -1; a rule that is only a colour has -1
    // bounds too.
    BuildFreqRuleList(rules, "zz|abc,|x|;|5600-x,|y|;FF0000");
    ASSERT_EQ(rules.size(), 3);
    EXPECT_FALSE(rules[0].Barva.isValid());
    EXPECT_EQ(rules[0].FreqA, -1);
    EXPECT_EQ(rules[0].FreqB, -1);
    EXPECT_FALSE(rules[1].Barva.isValid());
    EXPECT_EQ(rules[1].FreqA, 5600);
    EXPECT_EQ(rules[1].FreqB, -1);
    EXPECT_EQ(rules[2].Barva, QColor(255, 0, 0));
    EXPECT_EQ(rules[2].FreqA, -1);
    // A rule whose end is -1 covers nothing, so neither -1 nor the 5600 start of the half-read
    // range finds a rule.
    EXPECT_EQ(FindFreqRule(rules, -1), nullptr);
    EXPECT_EQ(FindFreqRule(rules, 5600), nullptr);
}

TEST(BuildFreqRuleList, AFrequencyListGivesOneRulePerItem)
{
    TFreqRuleList rules;
    // The first rule text gives two rules that share its description, sound and flags, and the
    // second text's 5650 comes third.
    BuildFreqRuleList(rules, "FF0000|5500,5600-5700,|radar|r.wav|1|0|;00FF00|5650,|later||1|1|");
    ASSERT_EQ(rules.size(), 3);
    EXPECT_EQ(std::make_pair(rules[0].FreqA, rules[0].FreqB), std::make_pair(5500, 5500));
    EXPECT_EQ(std::make_pair(rules[1].FreqA, rules[1].FreqB), std::make_pair(5600, 5700));
    EXPECT_EQ(rules[1].Description, "radar");
    EXPECT_EQ(rules[1].WavPath, "r.wav");
    EXPECT_FALSE(rules[1].SoundInScanList);
    // The earlier rule keeps its place ahead of the later one.
    ASSERT_NE(FindFreqRule(rules, 5650), nullptr);
    // 5650 falls inside 5600-5700, and that rule stands before the single 5650 rule, so the first
    // match is "radar".
    EXPECT_EQ(FindFreqRule(rules, 5650)->Description, "radar");
}

TEST(FindFreqRule, TheFirstRuleCoveringTheFrequencyCounts)
{
    TFreqRuleList rules;
    BuildFreqRuleList(rules, "FF0000|5500-5700,|wide||1|1|;00FF00|5600,|narrow||1|1|;0000FF|2412,|low||1|1|");
    const struct
    {
        int freq;
        const char* description;
    } cases[] = { { 5500, "wide" }, { 5600, "wide" }, { 5700, "wide" }, { 5701, nullptr },
                  { 5499, nullptr }, { 2412, "low" }, { -1, nullptr } };
    for (const auto& c : cases) {
        const TFreqRule* rule = FindFreqRule(rules, c.freq);
        EXPECT_EQ(rule ? rule->Description : QString("(none)"), c.description ? c.description : "(none)")
            << c.freq;
    }
}

TEST(CleanFrequencyList, KeepsNumbersAndRangesOnly)
{
    const struct
    {
        const char* text;
        const char* cleaned;
    } cases[] = {
        { "5500", "5500," },
        { "5500-5700", "5500-5700," },
        { "5500,abc,5600-x", "5500," },
        { "  5500,5600-5700,  ", "5500,5600-5700," },
        { "5500,,5600", "5500,5600," },
        { "-1", "" },
        { "-5500", "" },
        { "5500-5600-5700", "5500-5600-5700," },
        { "5500x", "" },
        { "", "" },
    };
    // Each kept item is followed by a comma, and an item with any stray character is dropped
    // whole: "5500x" goes, and so does a negative number. A three-part dash item is kept as
    // written.
    for (const auto& c : cases)
        EXPECT_EQ(CleanFrequencyList(c.text), c.cleaned) << c.text;
}
