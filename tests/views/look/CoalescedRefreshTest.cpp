/*
 * Checks that a burst of schedule() calls becomes one callback when the event loop turns, that
 * flush() runs a waiting callback at once and leaves nothing for the loop, and that a destroyed
 * owner cancels it.
 */
#include "views/look/CoalescedRefresh.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

TEST(CoalescedRefreshTest, ABurstRunsOnceWhenTheLoopTurnsAndALaterAskRunsAgain)
{
    QObject owner;
    int runs = 0;
    auto* refresh = new CoalescedRefresh([&runs] { ++runs; }, &owner);

    refresh->schedule();
    refresh->schedule();
    refresh->schedule();
    EXPECT_EQ(runs, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);

    refresh->schedule();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2);
}

TEST(CoalescedRefreshTest, AFlushRunsAWaitingRefreshOnceAndNothingOtherwise)
{
    QObject owner;
    int runs = 0;
    auto* refresh = new CoalescedRefresh([&runs] { ++runs; }, &owner);

    refresh->flush();
    EXPECT_EQ(runs, 0);
    refresh->schedule();
    refresh->flush();
    EXPECT_EQ(runs, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST(CoalescedRefreshTest, AnOwnerGoneBeforeTheLoopTurnsIsNotRefreshed)
{
    int runs = 0;
    {
        // The inner scope destroys the owner, and the refresh it owns, before the loop turns. The
        // counter lives outside so it can still be read.
        QObject owner;
        (new CoalescedRefresh([&runs] { ++runs; }, &owner))->schedule();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
}
