/*
 * Each task only notes that it ran, and qWaitFor keeps the Qt event loop turning until that note
 * appears, failing after 5 seconds.
 */
#include "engine/Scheduler.h"

#include <QTest>

#include <gtest/gtest.h>

// The Qt timers behind the hall's hold and the win announcement, with short real waits.
TEST(Scheduler, ATaskRunsOnceAndMayStartItsNextStep)
{
    TimerScheduler scheduler;
    const std::unique_ptr<ScheduledTimer> timer = scheduler.makeTimer();
    std::vector<int> steps;
    timer->start(5, [&] {
        steps.push_back(1);
        // Started from inside its own timer's task: the end of the first run must not clear this
        // second one.
        timer->start(5, [&] { steps.push_back(2); });
    });
    EXPECT_TRUE(timer->isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps.size() == 2; }, 5000));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

TEST(Scheduler, AStoppedOrDestroyedTimerDropsItsTask)
{
    TimerScheduler scheduler;
    bool stoppedRan = false;
    bool destroyedRan = false;
    bool replacedRan = false;
    bool sentinelRan = false;
    const std::unique_ptr<ScheduledTimer> stopped = scheduler.makeTimer();
    stopped->start(1, [&] { stoppedRan = true; });
    // No events are processed before the wait below, so the 1 ms task is still pending here.
    stopped->stop();
    std::unique_ptr<ScheduledTimer> destroyed = scheduler.makeTimer();
    destroyed->start(1, [&] { destroyedRan = true; });
    destroyed.reset();
    const std::unique_ptr<ScheduledTimer> replaced = scheduler.makeTimer();
    replaced->start(1, [&] { replacedRan = true; });
    // This replaces the pending task and is due last, so once it has run the dropped tasks had
    // their chance.
    replaced->start(10, [&] { sentinelRan = true; });

    ASSERT_TRUE(QTest::qWaitFor([&] { return sentinelRan; }, 5000));
    EXPECT_FALSE(stoppedRan);
    EXPECT_FALSE(destroyedRan);
    EXPECT_FALSE(replacedRan);
}
