/*
 * Checks that TakeDue reports true once, only after a full quiet period with no MarkChanged, and
 * then clears the pending mark.
 */
#include "scanner/script/TQuietPeriod.h"

#include <gtest/gtest.h>

TEST(TQuietPeriod, ATestRunsOnceAfterThePeriodWithoutChanges)
{
    TQuietPeriod quiet(3000);
    EXPECT_FALSE(quiet.TakeDue(10000)) << "nothing changed yet";
    quiet.MarkChanged(10000);
    EXPECT_FALSE(quiet.TakeDue(11000));
    quiet.MarkChanged(12000); // typing goes on
    EXPECT_FALSE(quiet.TakeDue(15000));
    // The last change was at 12000, and 12000 plus 3000 is 15000; TakeDue turns true only after
    // that, so 15000 gives false and 15001 gives true.
    EXPECT_TRUE(quiet.TakeDue(15001));
    EXPECT_FALSE(quiet.TakeDue(20000)) << "the mark was cleared";
    EXPECT_FALSE(quiet.IsPending());
}
