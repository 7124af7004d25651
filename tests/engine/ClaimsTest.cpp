/*
 * Covers the life of a claim before its decision: how it opens and freezes the draw, when it is
 * refused, and how the numbers of the card are ticked and checked. Helpers bring the night to a
 * given point, startClaim opens or returns the claim, and the declared numbers are then changed
 * through the engine and read back from the claim. The log counter and the engine's revision are
 * compared before and after a call to show that a refused or pointless one left no trace. Numbers
 * can be ticked only while a claim is open.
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
#include "PlayHelpers.h"

namespace
{
Game* firstGame(EngineHarness& h)
{
    return h.engine().night()->sortedGames().front();
}

// Five numbers drawn on the one-line goal.
void playFive(EngineHarness& h)
{
    startNight(h);
    drawRun(h, 1, 5);
}

// Closes the goals in their playing order and leaves the game's own status alone. That is why the
// "game over" case sets the status itself, while the last refusal case does without it.
void closeEveryGoal(EngineHarness& h)
{
    for (Target* goal : firstGame(h)->sortedTargets()) {
        closeGoal(h, goal);
    }
}

// A one-line claim opened after 12, 3, 47, 5 and 42.
Claim* claimAfterFiveNumbers(EngineHarness& h)
{
    startNight(h);
    // The order counts: 42 comes last and so becomes the number the claim is made on.
    drawByHand(h, {12, 3, 47, 5, 42});
    return h.engine().startClaim();
}
} // namespace

TEST(Claims, AClaimFreezesTheDrawOnTheLastNumber)
{
    EngineHarness h;
    Claim* claim = claimAfterFiveNumbers(h);
    Target* goal = firstGame(h)->activeTarget();
    EXPECT_EQ(claim->target(), goal);
    EXPECT_EQ(claim->status(), ClaimStatus::inProgress);
    EXPECT_EQ(claim->triggerDrawValue(), 42);
    EXPECT_EQ(claim->triggerDrawID(), h.engine().lastDraw()->id());
    EXPECT_TRUE(claim->declaredNumbers().isEmpty());
    EXPECT_EQ(goal->status(), TargetStatus::verifying);
    EXPECT_EQ(h.engine().drawBlocker(), LotoError(LotoError::verificationInProgress));
    const LogEntry* entry = h.engine().night()->sortedLog().back();
    EXPECT_EQ(entry->kind(), LogEventKind::claim);
    EXPECT_EQ(entry->label(), QStringLiteral("Quelqu’un annonce « 1 ligne » sur le 42 : tirage gelé"));
    // Opening the claim is saved at once, without waiting for a decision.
    EXPECT_FALSE(h.context().hasPendingChanges());

    // A second call gives the same claim and writes nothing, even once the loto is read-only.
    const qint64 logged = h.engine().night()->logCounter();
    // This status would refuse a new claim with nightClosed. Getting the old one back shows that
    // an open claim is looked for before the refusals are considered.
    h.engine().night()->setStatusRaw(QStringLiteral("closed"));
    EXPECT_EQ(h.engine().startClaim(), claim);
    EXPECT_EQ(h.engine().night()->logCounter(), logged);
    EXPECT_EQ(goal->claims().size(), 1u);
}

TEST(Claims, RefusalsComeInTheirOrderAndChangeNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(EngineHarness&)> arrange;
        LotoError::Case expected;
    };
    // Where two reasons apply, the case fixes which one is told. A finished game with its goals
    // all closed answers gameOver, not targetNotPlayable; an unlocked preparation with no number
    // drawn answers gameUpcoming, not presenterPlays.
    const Case cases[] = {
        {"no loto", [](EngineHarness&) {}, LotoError::noGameNight},
        {"closed loto",
         [](EngineHarness& h) {
             playFive(h);
             h.engine().night()->setStatusRaw(QStringLiteral("closed"));
         },
         LotoError::nightClosed},
        {"admin mode after the real start",
         [](EngineHarness& h) {
             playFive(h);
             h.engine().setPreparationLocked(false);
         },
         LotoError::presenterPlays},
        {"intermission",
         [](EngineHarness& h) {
             playFive(h);
             h.engine().night()->setInIntermission(true);
         },
         LotoError::intermission},
        {"no game",
         [](EngineHarness& h) { h.engine().createNight(QStringLiteral("Vide"), QString(), QDateTime(), false); },
         LotoError::noGame},
        {"game over",
         [](EngineHarness& h) {
             playFive(h);
             closeEveryGoal(h);
             firstGame(h)->setStatus(GameStatus::finished);
         },
         LotoError::gameOver},
        {"no number yet", [](EngineHarness& h) { startNight(h); }, LotoError::gameUpcoming},
        {"only number taken back",
         [](EngineHarness& h) {
             // An undone number does not count as drawn, so the game is still to come, as if 7 had
             // never been called.
             startNight(h);
             drawByHand(h, {7});
             h.engine().undoLastDraw();
         },
         LotoError::gameUpcoming},
        {"admin mode before the real start", // must not open a rehearsal for nothing
         [](EngineHarness& h) {
             startNight(h);
             h.engine().setPreparationLocked(false);
         },
         LotoError::gameUpcoming},
        {"every goal closed, game still running",
         [](EngineHarness& h) {
             playFive(h);
             closeEveryGoal(h);
         },
         LotoError::targetNotPlayable},
    };
    for (const Case& c : cases) {
        EngineHarness h;
        c.arrange(h);
        // Null in the "no loto" case, hence the guards around the counter and the checks on the
        // night.
        const GameNight* night = h.engine().night();
        const qint64 logged = night ? night->logCounter() : 0;
        EXPECT_EQ(refusalOf([&] { h.engine().startClaim(); }), LotoError(c.expected)) << c.name;
        if (night) {
            EXPECT_EQ(night->logCounter(), logged) << c.name;
            // A refused claim must not have started a rehearsal on its way to the refusal.
            EXPECT_FALSE(night->rehearsalLogStart().has_value()) << c.name;
        }
    }
}

TEST(Claims, AFurtherWinnerMayClaimAfterAValidatedWin)
{
    EngineHarness h;
    Claim* first = claimAfterFiveNumbers(h);
    // The win is validated but the goal is not closed, which leaves it open to a further claim.
    // That claim is a new object and puts the goal back under verification.
    h.engine().validateWin();
    Claim* second = h.engine().startClaim();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->target()->status(), TargetStatus::verifying);
}

TEST(Claims, TickingNumbersKeepsTheCardWithinItsSize)
{
    EngineHarness h;
    Claim* claim = claimAfterFiveNumbers(h);
    // The numbers keep the order in which they were ticked; they are not sorted.
    for (qint64 n : {12, 3, 47}) {
        h.engine().toggleDeclaredNumber(n);
    }
    EXPECT_EQ(claim->numbersInput(), QStringLiteral("12 3 47"));
    for (qint64 n : {5, 42, 88}) { // the sixth does not fit on a one-line card
        h.engine().toggleDeclaredNumber(n);
    }
    EXPECT_EQ(claim->declaredNumbers(), (QList<qint64>{12, 3, 47, 5, 42}));
    EXPECT_EQ(h.engine().cardCheck(claim)->verdict(), QStringLiteral("Quine valide"));

    h.engine().toggleDeclaredNumber(3); // ticked again: taken off
    EXPECT_EQ(claim->numbersInput(), QStringLiteral("12 47 5 42"));
    // Taking 3 off leaves four of five numbers, so the verdict goes away again instead of keeping
    // its last value.
    EXPECT_EQ(h.engine().cardCheck(claim)->verdict(), std::nullopt);
    EXPECT_FALSE(h.context().hasPendingChanges());

    // A save raises the revision, so an equal value afterwards means nothing was written.
    const qint64 revision = h.engine().revision();
    h.engine().toggleDeclaredNumber(0);
    h.engine().toggleDeclaredNumber(91);
    EXPECT_EQ(h.engine().revision(), revision); // ignored, not saved
    // Takes the place freed by 3, so the card is full again with 12, 47, 5, 42 and 70. Since 70
    // was not drawn, the verdict is now an error.
    h.engine().toggleDeclaredNumber(70);
    EXPECT_EQ(h.engine().claimSummary(claim),
              QStringLiteral(" — carton contrôlé : 12 47 5 42 70 (Erreur, non sortis : 70)"));

    h.engine().clearDeclaredNumbers();
    EXPECT_TRUE(claim->declaredNumbers().isEmpty());
    EXPECT_EQ(claim->numbersInput(), QString());
    EXPECT_EQ(h.engine().claimSummary(claim), QString());
    const qint64 cleared = h.engine().revision();
    h.engine().clearDeclaredNumbers(); // nothing left to clear: no save
    EXPECT_EQ(h.engine().revision(), cleared);
}

TEST(Claims, CardOperationsNeedAnOpenClaim)
{
    EngineHarness h;
    playFive(h);
    EXPECT_EQ(refusalOf([&] { h.engine().toggleDeclaredNumber(1); }), LotoError(LotoError::noVerification));
    EXPECT_EQ(refusalOf([&] { h.engine().clearDeclaredNumbers(); }), LotoError(LotoError::noVerification));
}

TEST(Claims, AnUnluckyClaimHasNoCardToCheck)
{
    EngineHarness h;
    startUnluckyNight(h);
    drawByHand(h, {17});
    Claim* claim = h.engine().startClaim();
    const qint64 revision = h.engine().revision();
    // The number was really drawn, so it is the kind of goal, not the number, that makes the tick
    // be ignored.
    h.engine().toggleDeclaredNumber(17);
    EXPECT_TRUE(claim->declaredNumbers().isEmpty());
    EXPECT_EQ(h.engine().revision(), revision);
    EXPECT_EQ(h.engine().cardCheck(claim), std::nullopt);
    EXPECT_EQ(h.engine().claimSummary(claim), QString());
}

TEST(Claims, WithTheBowlRefilledAnEarlierGoalsNumberIsNotOnTheCard)
{
    EngineHarness h;
    GameNight* night = h.makeNight();
    // Set before any number is drawn, so that both goals are played with the bowl refilled.
    h.engine().setBowlRefills(true);
    h.engine().endWelcome();
    drawRun(h, 1, 5);
    closeGoal(h, night->sortedGames().front()->sortedTargets().front());
    // Draws 11 to 20, the ten numbers a two-line goal needs; 1 to 5 belonged to the goal just
    // closed.
    drawRun(h, 11, 10);
    Claim* claim = h.engine().startClaim();
    // Ten numbers fill the two-line card, so a verdict is given. Nine of them came out on this
    // goal, while 1 came out on the closed one and therefore counts as not drawn.
    for (qint64 n : {1, 12, 13, 14, 15, 16, 17, 18, 19, 20}) {
        h.engine().toggleDeclaredNumber(n);
    }
    const std::optional<CardCheck> check = h.engine().cardCheck(claim);
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(check->verdict(), QStringLiteral("Erreur"));
    EXPECT_EQ(check->numbersNotDrawn(), QList<qint64>{1});
    // Number 12 came out in the second goal, whose index of 1 gives band 2.
    EXPECT_EQ(check->tirageBand(12), 2);
}

TEST(Claims, AClaimOfAnotherLotoIsNotCheckedAgainstTheOpenOne)
{
    EngineHarness h;
    Claim* claim = claimAfterFiveNumbers(h);
    // One ticked number gives the claim a check and a summary to lose, so the empty results below
    // come from the change of loto.
    h.engine().toggleDeclaredNumber(12);
    ASSERT_TRUE(h.engine().cardCheck(claim).has_value());
    h.engine().createNight(QStringLiteral("Loto suivant"), QString(), QDateTime(), true);
    EXPECT_EQ(h.engine().cardCheck(claim), std::nullopt);
    EXPECT_EQ(h.engine().claimSummary(claim), QString());
}
