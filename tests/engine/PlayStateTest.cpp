/*
 * Checks how the engine reads its play state: what blocks a draw, how many numbers a goal still
 * needs, which phase is showing and when admin play is a rehearsal. The local helpers write draws
 * and closings straight into the records, so a state can be set up without passing the engine's
 * own draw checks. The tests then question the engine about those records, the night's flags and
 * the preparation lock. A new harness has no night, so one must be created before a game is used.
 */
#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Target.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"

namespace
{
// Draws numbers straight into the records, one clock tick apart, as the drawing operations would.
void addDraws(EngineHarness& h, Game* game, qint64 first, qint64 count)
{
    for (qint64 value = first; value < first + count; ++value) {
        h.clock().advance(1000);
        // The order index is the number of draws already recorded, so a second call carries on
        // from the first: after 7 draws the next one gets index 7.
        Draw* draw = h.context().make<Draw>(value, static_cast<qint64>(game->draws().size()));
        game->appendDraw(draw);
    }
    game->setStatus(GameStatus::inProgress);
}

void closeGoal(EngineHarness& h, Target* goal)
{
    h.clock().advance(1000);
    goal->setStatus(TargetStatus::closed);
    goal->setClosedAt(h.clock().now());
}

struct BlockerCase
{
    const char* name;
    std::function<void(EngineHarness&)> arrange;
    // Empty when the arranged state must let a number be drawn.
    std::optional<LotoError::Case> expected;
};
} // namespace

TEST(PlayState, DrawBlockerTakesTheFirstRowThatFails)
{
    const auto game1 = [](EngineHarness& h) {
        return h.engine().night()->sortedGames().front();
    };
    // Several rows also meet a condition listed further down: an imported night is still on its
    // welcome screen, yet the import must be the answer. Changing the order of the engine's checks
    // can therefore break rows whose own condition was not touched.
    const BlockerCase cases[] = {
        {"no loto", [](EngineHarness&) {}, LotoError::noGameNight},
        {"imported", [](EngineHarness& h) { h.makeNight()->setImported(true); }, LotoError::nightImported},
        {"closed",
         [](EngineHarness& h) { h.makeNight()->setStatusRaw(QStringLiteral("closed")); },
         LotoError::nightClosed},
        {"admin mode after the real start",
         [&](EngineHarness& h) {
             h.makeNight();
             addDraws(h, game1(h), 1, 1);
             // The draw recorded above counts as the real start, so unlocking now gives the
             // read-only admin mode instead of a rehearsal.
             h.engine().setPreparationLocked(false);
         },
         LotoError::presenterPlays},
        {"intermission", [](EngineHarness& h) { h.makeNight()->setInIntermission(true); }, LotoError::intermission},
        {"no games",
         [](EngineHarness& h) { h.engine().createNight(QStringLiteral("Vide"), QString(), QDateTime(), false); },
         LotoError::noGame},
        {"game over",
         [&](EngineHarness& h) {
             h.makeNight();
             game1(h)->setStatus(GameStatus::finished);
         },
         LotoError::gameOver},
        {"claim being verified",
         [&](EngineHarness& h) {
             h.makeNight();
             addDraws(h, game1(h), 1, 5);
             game1(h)->activeTarget()->appendClaim(h.context().make<Claim>(nullptr));
         },
         LotoError::verificationInProgress},
        {"every goal closed",
         [&](EngineHarness& h) {
             h.makeNight();
             addDraws(h, game1(h), 1, 20);
             for (Target* goal : game1(h)->sortedTargets()) {
                 closeGoal(h, goal);
             }
         },
         LotoError::noActiveTarget},
        {"won and still open",
         [&](EngineHarness& h) {
             h.makeNight();
             addDraws(h, game1(h), 1, 5);
             game1(h)->activeTarget()->setStatus(TargetStatus::wonOpen);
         },
         LotoError::targetMustBeClosed},
        {"bowl empty",
         [&](EngineHarness& h) {
             h.makeNight();
             // All 90 numbers are out while the first goal is still open. Passing the five numbers
             // that goal needs must not ask for it to be closed; the empty bowl is the answer.
             addDraws(h, game1(h), 1, 90);
         },
         LotoError::bowlEmpty},
        {"rehearsal on game 2",
         [](EngineHarness& h) {
             GameNight* night = h.makeNight(2);
             night->setCurrentGameID(night->sortedGames().at(1)->id());
             h.engine().setPreparationLocked(false);
         },
         LotoError::rehearsalLimit},
        {"welcome screen", [](EngineHarness& h) { h.makeNight(); }, LotoError::welcomeScreen},
        {"drawing allowed",
         [](EngineHarness& h) {
             h.makeNight();
             h.engine().endWelcome();
         },
         std::nullopt},
    };
    for (const BlockerCase& c : cases) {
        // A new harness for each row keeps the night, draws and lock of one row from reaching the
        // next.
        EngineHarness h;
        c.arrange(h);
        const std::optional<LotoError> blocker = h.engine().drawBlocker();
        if (c.expected) {
            ASSERT_TRUE(blocker.has_value()) << c.name;
            EXPECT_EQ(blocker->errorCase(), *c.expected) << c.name;
        } else {
            EXPECT_FALSE(blocker.has_value()) << c.name << ": " << blocker->caseName().toStdString();
        }
    }
}

TEST(PlayState, StretchesWithAndWithoutBowlRefills)
{
    for (bool refills : {false, true}) {
        EngineHarness h;
        GameNight* night = h.makeNight();
        night->setBowlRefills(refills);
        h.engine().endWelcome();
        Game* game = night->sortedGames().front();
        const std::vector<Target*> goals = game->sortedTargets();

        addDraws(h, game, 1, 12);
        closeGoal(h, goals[0]);
        // Right after the one-line goal closes, the two-line goal needs one number of its own.
        EXPECT_EQ(h.engine().remainingDraws(goals[1]), refills ? 10 : 1);
        // Refills put the 12 numbers back, giving 90; otherwise 90 - 12 = 78 remain.
        EXPECT_EQ(h.engine().bowl().size(), refills ? 90u : 78u);

        EngineHarness h2;
        GameNight* night2 = h2.makeNight();
        night2->setBowlRefills(refills);
        Game* game2 = night2->sortedGames().front();
        const std::vector<Target*> goals2 = game2->sortedTargets();
        addDraws(h2, game2, 1, 7);
        closeGoal(h2, goals2[0]);
        addDraws(h2, game2, 8, 3);
        // Numbers 8 to 10 come after the closing. With refills only those 3 count, so 10 - 3 = 7
        // are missing. Without refills the earlier 7 count too, so 7 + 3 = 10 and the goal can
        // already be claimed.
        EXPECT_EQ(h2.engine().targetDrawCount(goals2[1]), refills ? 3 : 10) << refills;
        EXPECT_EQ(h2.engine().remainingDraws(goals2[1]), refills ? 7 : 0) << refills;
        // A goal not yet in play has no draws.
        EXPECT_EQ(h2.engine().targetDrawCount(goals2[2]), 0);
        EXPECT_TRUE(h2.engine().targetDraws(goals2[2]).empty());
        EXPECT_EQ(h2.engine().canClaim(), !refills);
    }
}

TEST(PlayState, PhasesAndModes)
{
    EngineHarness h;
    EXPECT_EQ(h.engine().playPhase(), PlayPhase::none);
    GameNight* night = h.makeNight();
    EXPECT_EQ(h.engine().playPhase(), PlayPhase::welcome);
    EXPECT_EQ(h.engine().bowl().size(), 90u);

    h.engine().endWelcome();
    const qint64 logged = night->logCounter();
    h.engine().endWelcome(); // a second end writes nothing
    EXPECT_EQ(night->logCounter(), logged);
    EXPECT_EQ(h.engine().playPhase(), PlayPhase::upcoming);
    EXPECT_EQ(night->sortedLog().back()->label(), QStringLiteral("Fin de l’accueil : partie 1 affichée dans la salle"));

    Game* game = night->sortedGames().front();
    addDraws(h, game, 1, 1);
    EXPECT_EQ(h.engine().playPhase(), PlayPhase::playing);
    Target* unluckyless = game->activeTarget();
    unluckyless->setStatus(TargetStatus::wonOpen);
    EXPECT_EQ(h.engine().playPhase(), PlayPhase::won);
    night->setInIntermission(true);
    // The goal is still won and open here, so the intermission takes precedence over it, as does
    // the finished status set below.
    EXPECT_EQ(h.engine().playPhase(), PlayPhase::intermission);
    night->setInIntermission(false);
    game->setStatus(GameStatus::finished);
    EXPECT_EQ(h.engine().playPhase(), PlayPhase::over);

    // Admin mode after the real start is read-only; presenter mode is not.
    h.engine().setPreparationLocked(false);
    EXPECT_TRUE(h.engine().presenterPlays());
    EXPECT_THROW(h.engine().beginRehearsal(), LotoError);
    h.engine().setPreparationLocked(true);
    EXPECT_FALSE(h.engine().presenterPlays());
    EXPECT_FALSE(h.engine().rehearsalMode());
}

TEST(PlayState, AdminPlayBeforeTheRealStartOpensOneRehearsal)
{
    EngineHarness h;
    GameNight* night = h.makeNight();
    h.engine().setPreparationLocked(false);
    EXPECT_TRUE(h.engine().rehearsalMode());
    h.engine().endWelcome();
    // This list is taken before the second beginRehearsal, so its last entry can show below that
    // nothing more was written.
    const std::vector<LogEntry*> log = night->sortedLog();
    ASSERT_GE(log.size(), 2u);
    // Ending the welcome screen in admin mode writes the rehearsal start just before its own
    // entry, so the start is next to last. The size check above keeps the unsigned subtraction
    // from wrapping around.
    const LogEntry* start = log[log.size() - 2];
    EXPECT_EQ(start->kind(), LogEventKind::rehearsal);
    EXPECT_EQ(night->rehearsalLogStart(), start->sequence());
    EXPECT_TRUE(h.engine().rehearsalRunning());

    h.engine().beginRehearsal(); // no second start line
    EXPECT_EQ(night->logCounter(), log.back()->sequence());

    addDraws(h, night->sortedGames().front(), 1, 3);
    EXPECT_TRUE(h.engine().hasAnyDraw());
    // Draws made during a rehearsal are seen by hasAnyDraw but don't count as the real start,
    // unlike the single draw in the admin row of the blocker table.
    EXPECT_FALSE(h.engine().realLotoStarted());
}
