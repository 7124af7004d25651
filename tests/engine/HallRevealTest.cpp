#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Target.h"

#include <QSignalSpy>

#include <gtest/gtest.h>
#include <memory>

#include "EngineHarness.h"
#include "PlayHelpers.h"
#include "RecordingAnnouncer.h"

namespace
{
constexpr qint64 neverMs = std::numeric_limits<qint64>::max();

// A loto with the hold wanted, its voice on or off, and an announcer when asked for.
struct RevealFixture
{
    explicit RevealFixture(bool voice, bool withAnnouncer = true)
        : h(EngineHarness::StoreKind::memory, withAnnouncer ? &announcer : nullptr)
    {
        night = startNight(h);
        night->setVoiceEnabled(voice);
        h.engine().setHallRevealPreference([] { return true; });
    }

    Draw* draw(qint64 value)
    {
        drawByHand(h, {value});
        return night->sortedGames().front()->sortedDraws().back();
    }

    bool holds(const Draw* d) { return h.engine().hallHiddenDrawID() == d->id(); }

    // Moves time 1 ms at a time, the voice speaking until speechEndMs, and gives the moment the hall shows
    // the number (ms after the draw).
    qint64 shownAfter(const Draw* d, qint64 speechEndMs)
    {
        const qint64 start = h.scheduler().monotonicMs();
        while (holds(d) && h.scheduler().monotonicMs() - start < 10'000) {
            announcer.speaking = h.scheduler().monotonicMs() + 1 - start < speechEndMs;
            h.scheduler().advance(1);
        }
        return h.scheduler().monotonicMs() - start;
    }

    RecordingAnnouncer announcer;
    EngineHarness h;
    GameNight* night = nullptr;
};
} // namespace

TEST(HallReveal, WithoutThePreferenceTheHallShowsEachNumberAtOnce)
{
    EngineHarness h;
    startNight(h);
    drawByHand(h, {5});
    EXPECT_EQ(h.engine().hallHiddenDrawID(), std::nullopt);
    EXPECT_EQ(h.engine().hallVisibleDraws(), h.engine().drawsInPlay());

    // Turning it off takes effect at the next draw, which also ends a hold still running.
    RevealFixture f(false);
    Draw* held = f.draw(6);
    ASSERT_TRUE(f.holds(held));
    f.h.engine().setHallRevealPreference([] { return false; });
    f.draw(7);
    EXPECT_EQ(f.h.engine().hallHiddenDrawID(), std::nullopt);
}

TEST(HallReveal, TheNumberShowsOnceSpokenAndNeverBeforeThreeSeconds)
{
    struct Case
    {
        const char* name;
        bool voice;
        bool announcer;
        qint64 speechEndMs;
        qint64 shownMs;
    };
    const Case cases[] = {
        {"voice off", false, true, neverMs, 3000},
        {"voice on, no announcer", true, false, neverMs, 3000},
        {"speech ends at 2 s", true, true, 2000, 3000},
        {"speech ends at 4.5 s", true, true, 4500, 4500},
        {"speech ends between two polls", true, true, 4450, 4500},
        {"speech never ends", true, true, neverMs, 6700},
    };
    for (const Case& c : cases) {
        RevealFixture f(c.voice, c.announcer);
        Draw* d = f.draw(42);
        EXPECT_TRUE(f.holds(d)) << c.name;
        EXPECT_EQ(f.shownAfter(d, c.speechEndMs), c.shownMs) << c.name;
        EXPECT_EQ(f.h.engine().hallHiddenDrawID(), std::nullopt) << c.name;
    }
}

TEST(HallReveal, ANewNumberEndsThePreviousHold)
{
    RevealFixture f(false);
    Draw* first = f.draw(10);
    f.h.scheduler().advance(1000);
    ASSERT_TRUE(f.holds(first));
    Draw* second = f.draw(20);
    EXPECT_TRUE(f.holds(second));
    // The first number's task would end at 3 s: it was stopped and leaves the second one held.
    f.h.scheduler().advance(2000);
    EXPECT_TRUE(f.holds(second));
    f.h.scheduler().advance(1000);
    EXPECT_EQ(f.h.engine().hallHiddenDrawID(), std::nullopt);
}

TEST(HallReveal, UndoAndClaimShowTheNumberAtOnce)
{
    RevealFixture f(true);
    f.announcer.speaking = true;
    Draw* held = f.draw(9);
    QSignalSpy changes(&f.h.engine(), &GameNightController::hallHiddenDrawIDChanged);
    f.h.engine().undoLastDraw();
    EXPECT_EQ(f.h.engine().hallHiddenDrawID(), std::nullopt);
    f.h.scheduler().advance(10'000); // the stopped task changes nothing more
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(held->cancelled());

    drawRun(f.h, 1, 5);
    const Draw* last = f.night->sortedGames().front()->sortedDraws().back();
    ASSERT_TRUE(f.holds(last));
    f.h.engine().startClaim();
    EXPECT_EQ(f.h.engine().hallHiddenDrawID(), std::nullopt);
    EXPECT_EQ(f.h.engine().hallLastDraw(), last);
}

TEST(HallReveal, TheHallLeavesOutTheHeldNumberOnly)
{
    RevealFixture f(false);
    Draw* first = f.draw(11);
    f.h.scheduler().advance(3000);
    ASSERT_EQ(f.h.engine().hallHiddenDrawID(), std::nullopt);
    EXPECT_EQ(f.h.engine().hallLastDraw(), first);

    f.draw(12);
    EXPECT_EQ(f.h.engine().hallVisibleDraws(), std::vector<Draw*>{first});
    EXPECT_EQ(f.h.engine().hallLastDraw(), first); // the previous number stays on the hall meanwhile
    EXPECT_EQ(f.h.engine().drawsInPlay().size(), 2u);

    // The first number of a new draw goal has no previous number of its goal to show.
    drawRun(f.h, 1, 3);
    closeGoal(f.h, f.night->sortedGames().front()->sortedTargets().front());
    Draw* held = f.draw(50);
    EXPECT_EQ(f.h.engine().hallLastDraw(), nullptr);
    const std::vector<Draw*> visible = f.h.engine().hallVisibleDraws();
    EXPECT_EQ(visible.size(), 5u);
    EXPECT_EQ(std::count(visible.begin(), visible.end(), held), 0);
}

TEST(HallReveal, AHoldOutlivedByItsControllerDoesNothing)
{
    RevealFixture f(true);
    f.announcer.speaking = true;
    f.draw(30);
    f.h.restart(); // the controller goes while its task waits
    f.h.scheduler().advance(10'000);
    EXPECT_EQ(f.h.engine().hallHiddenDrawID(), std::nullopt);
}

// With pacing on, a draw waits until the hall shows the previous number and 1 s has passed since it, or since
// the end of the welcome: the second click of a double click draws nothing.
TEST(HallReveal, APacedDrawWaitsForTheHallAndASecond)
{
    for (const bool hold : {false, true}) {
        RevealFixture f(false);
        f.h.engine().setHallRevealPreference([hold] { return hold; });
        f.h.engine().setDrawPacing(true);
        QSignalSpy changes(&f.h.engine(), &GameNightController::drawWaitingChanged);
        const Draw* first = f.draw(5);
        EXPECT_TRUE(f.h.engine().drawWaiting()) << hold;
        EXPECT_GE(changes.count(), 1) << hold;
        try {
            f.h.engine().drawNumber(6);
            ADD_FAILURE() << "a draw too soon was accepted";
        } catch (const LotoError& refusal) {
            EXPECT_EQ(refusal.errorCase(), LotoError::drawTooSoon) << hold;
        }
        EXPECT_EQ(f.night->sortedGames().front()->sortedDraws().size(), 1u) << hold;
        f.h.scheduler().advance(999);
        EXPECT_TRUE(f.h.engine().drawWaiting()) << hold;
        f.h.scheduler().advance(1);
        // The hold of the number lasts 3 s.
        EXPECT_EQ(f.h.engine().drawWaiting(), hold) << hold;
        f.h.scheduler().advance(2000);
        EXPECT_FALSE(f.holds(first)) << hold;
        EXPECT_FALSE(f.h.engine().drawWaiting()) << hold;
        f.draw(6);
        EXPECT_EQ(f.night->sortedGames().front()->sortedDraws().size(), 2u) << hold;
    }
}
