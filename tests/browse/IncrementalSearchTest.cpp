/*
 * The typed text and a cell agree when they match over the shorter of their two lengths. Letter
 * case is ignored but diacritics are not. The row search starts at the given row, includes it,
 * wraps past the end, and returns -1 when nothing matches.
 */
#include "browse/IncrementalSearch.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(IncrementalSearch, TypedTextAndCellAgreeOverTheShorterLength)
{
    const struct
    {
        const char* Typed;
        const char* Cell;
        bool Agree;
    } cases[] = {
        { "00:1a", "00:1A:2B", true },
        { "00:1A:2B:00:00:02", "00:1A:2B", true }, // a whole MAC finds its prefix
        { "00:1A:2C", "00:1A:2B", false },
        { "čech", "Čech", true },
        { "Cech", "Čech", false },
        { "no", "", true }, // an empty cell agrees with anything
        { "x", "Novák", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IncrementalSearchMatches(QString::fromUtf8(c.Typed), QString::fromUtf8(c.Cell)), c.Agree)
            << c.Typed << " / " << c.Cell;
}

TEST(IncrementalSearch, SearchRunsFromTheGivenRowAndWrapsRound)
{
    const QStringList cells = { "Adam", "Bartoš", "Bednář", "Cibulka" };
    const auto cell = [&cells](int row) { return cells[row]; };
    EXPECT_EQ(IncrementalSearchRow("b", 0, 4, cell), 1);
    // The starting row itself is tested first, so row 2 finds itself.
    EXPECT_EQ(IncrementalSearchRow("b", 2, 4, cell), 2);
    // Nothing from row 3 to the end matches, so the search wraps to row 1.
    EXPECT_EQ(IncrementalSearchRow("b", 3, 4, cell), 1);
    EXPECT_EQ(IncrementalSearchRow("be", 0, 4, cell), 2);
    // A start equal to the row count still wraps to row 0.
    EXPECT_EQ(IncrementalSearchRow("adam", 4, 4, cell), 0);
    EXPECT_EQ(IncrementalSearchRow("x", 0, 4, cell), -1);
    // With zero rows the result is -1.
    EXPECT_EQ(IncrementalSearchRow("x", 0, 0, cell), -1);
}
