/*
 * Checks that readings of the test clock rise by at least 1 ms even after it is set back, and come
 * out in UTC.
 */
#include "support/FixedClock.h"

#include <gtest/gtest.h>

TEST(Clock, NeverGoesBackwardsAndNeverRepeats)
{
    FixedClock clock;
    const QDateTime first = clock.now();
    const QDateTime second = clock.now();
    EXPECT_EQ(first.msecsTo(second), 1);

    clock.advance(-60'000); // the system clock stepped back a minute
    const QDateTime third = clock.now();
    EXPECT_EQ(second.msecsTo(third), 1);

    clock.advance(120'000);
    const QDateTime fourth = clock.now();
    // The two steps sum to -60'000 + 120'000 = 60'000 ms after the first reading; the 1 ms bumps
    // leave no trace.
    EXPECT_EQ(first.msecsTo(fourth), 60'000);
    EXPECT_EQ(fourth.timeSpec(), Qt::UTC);
}
