#include "views/look/BusyAction.h"

#include "views/LookFixture.h"
#include "views/look/AdminFonts.h"
#include "views/look/BusyIcon.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
// What happened, in order, so the test reads the event order rather than durations.
struct Trace
{
    std::vector<std::string> events;
};
} // namespace

TEST(BusyActionTest, RaisesAtOnceRunsAfterTheLoopTurnsAndDropsPressesWhileUp)
{
    QWidget owner;
    auto* flag = new BusyFlag(&owner);
    auto trace = std::make_shared<Trace>();
    auto press = [&] {
        busyAction(*flag, [trace, flag] { trace->events.push_back(flag->isUp() ? "run, flag up" : "run, flag down"); });
    };

    press();
    EXPECT_TRUE(flag->isUp());
    EXPECT_TRUE(trace->events.empty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(trace->events.empty()); // not before the event loop has turned for a while

    press(); // while up: dropped, not queued
    ASSERT_TRUE(QTest::qWaitFor([&] { return !trace->events.empty(); }));
    EXPECT_TRUE(flag->isUp()); // the busy look stays a moment after the action
    ASSERT_TRUE(QTest::qWaitFor([&] { return !flag->isUp(); }));
    QTest::qWait(150);
    EXPECT_EQ(trace->events, std::vector<std::string>{"run, flag up"});

    press(); // once down, a press runs again
    ASSERT_TRUE(QTest::qWaitFor([&] { return trace->events.size() == 2; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !flag->isUp(); }));
}

TEST(BusyActionTest, AnOwnerGoneMidWaitLeavesTheFlagAloneAndTheWorkStillRuns)
{
    auto owner = std::make_unique<QWidget>();
    auto* flag = new BusyFlag(owner.get());
    auto work = std::make_shared<int>(0);
    busyAction(*flag, [work] { ++*work; });
    owner.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *work == 1; }));

    // And gone during the last wait, after the action: nothing writes the destroyed flag.
    owner = std::make_unique<QWidget>();
    flag = new BusyFlag(owner.get());
    busyAction(*flag, [work, &owner] {
        ++*work;
        owner.reset();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return *work == 2; }));
    QTest::qWait(600);
    EXPECT_EQ(*work, 2);
}

TEST(BusyActionTest, TheIconShowsItsSymbolOrTheSpinnerInSixteenPixels)
{
    LookFixture f;
    BusyIcon icon(f.look, QStringLiteral("checkmark"));
    icon.setFont(adminFont(20));
    EXPECT_EQ(icon.sizeHint(), QSize(22, 22));
    EXPECT_TRUE(icon.accessibleName().isEmpty());
    icon.setBusy(true);
    EXPECT_EQ(icon.sizeHint(), QSize(16, 16));
    EXPECT_EQ(icon.accessibleName(), QStringLiteral("En cours"));
    icon.setBusy(false);
    EXPECT_EQ(icon.sizeHint(), QSize(22, 22));
}
