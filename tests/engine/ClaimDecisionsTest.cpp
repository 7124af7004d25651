/*
 * Takes claims through to their decision and checks what a validation, a rejection, an abandon or
 * a cancelled win leaves behind. A night is started, helpers draw numbers, startClaim freezes the
 * goal, and the decision then moves the claim and its goal to their next states. The checks read
 * those states back together with the last log line, the timed announcement and the draw blocker.
 * The order matters: numbers must be drawn before the claim, because an open claim blocks the
 * draw, and a decision without an open claim is refused. Each test makes its own harness, so
 * nothing carries over from one to the next.
 */
#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "PlayHelpers.h"

namespace
{
// Needs an open night with at least one game, as front() on an empty list is undefined. The goal
// is looked up again on each call, so a check made after a decision reads the goal's current
// state.
Target* oneLineGoal(EngineHarness& h)
{
    return h.engine().night()->sortedGames().front()->sortedTargets().front();
}

// Reads the newest line of the log, so it has to be called right after the action under test: a
// further engine call may add a line of its own. The log must not be empty.
const LogEntry* lastEntry(EngineHarness& h)
{
    return h.engine().night()->sortedLog().back();
}

// Five numbers on the one-line goal and a claim on the fifth.
Claim* openClaimAfterFive(EngineHarness& h)
{
    startNight(h);
    drawRun(h, 1, 5);
    return h.engine().startClaim();
}

// Expects a goal with enough numbers drawn and no open claim, because startClaim hands back an
// open claim instead of making a new one. The name is set before validateWin, which writes it into
// the log line and the announcement. It can be called again on the same goal to add a further
// winner.
Claim* validatedWinner(EngineHarness& h, const QString& name)
{
    Claim* claim = h.engine().startClaim();
    claim->setName(name);
    h.engine().validateWin();
    return claim;
}
} // namespace

TEST(ClaimDecisions, ValidationNeedsTheGoalsMinimumOfNumbers)
{
    EngineHarness h;
    startNight(h);
    drawRun(h, 1, 4);
    Claim* claim = h.engine().startClaim();
    // The counter is read after the claim has logged its own line, so an equal value later shows
    // that the refused validation wrote nothing.
    const qint64 logged = h.engine().night()->logCounter();
    EXPECT_EQ(refusalOf([&] { h.engine().validateWin(); }), LotoError::notEnoughDrawsFor(5, 4, TargetKind::oneLine));
    EXPECT_EQ(claim->status(), ClaimStatus::inProgress);
    EXPECT_EQ(claim->target()->status(), TargetStatus::verifying);
    EXPECT_EQ(h.engine().night()->logCounter(), logged);
    EXPECT_EQ(h.engine().winAnnouncement(), std::nullopt);

    // The open claim has to go first, since it blocks the draw. One more number then takes the
    // goal from 4 to the 5 it needs, and the same validation succeeds.
    h.engine().abandonVerification();
    drawRun(h, 5, 1);
    Claim* second = h.engine().startClaim();
    h.engine().validateWin();
    EXPECT_EQ(second->status(), ClaimStatus::validated);
    EXPECT_EQ(second->target()->status(), TargetStatus::wonOpen);
    EXPECT_TRUE(second->decidedAt().has_value());
    // A won goal stays open for further winners but stops the draw until it is closed.
    EXPECT_EQ(h.engine().drawBlocker(), LotoError(LotoError::targetMustBeClosed));
}

// The numbers a card is checked against, shown for the claim: the whole game's so far without bowl refills,
// the goal's own stretch with them.
TEST(ClaimDecisions, AClaimCountsTheGameUpToItsGoalUnlessTheBowlRefills)
{
    // Each goal's stretch: 5 numbers for the one line, 10 more for the two lines, 15 more for the full card.
    const std::pair<qint64, qint64> stretches[] = {{1, 5}, {6, 10}, {16, 15}};
    // Compares by value and in draw order, so a missing, extra or misplaced number fails the
    // check.
    const auto values = [](const std::vector<Draw*>& draws) {
        std::vector<qint64> numbers;
        for (const Draw* draw : draws) {
            numbers.push_back(draw->value());
        }
        return numbers;
    };
    // Both ends are included, so run(6, 15) holds ten numbers.
    const auto run = [](qint64 first, qint64 last) {
        std::vector<qint64> numbers;
        for (qint64 n = first; n <= last; ++n) {
            numbers.push_back(n);
        }
        return numbers;
    };
    // Six combinations, each on a fresh night: with and without refills, and with the claim on the
    // first, second or third goal.
    for (const bool refills : {false, true}) {
        for (const int wins : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "refills " << refills << ", after " << wins << " wins");
            EngineHarness h;
            startNight(h)->setBowlRefills(refills);
            // The goals are taken before any win, so goals[wins] is the one being played after
            // that many closings.
            const std::vector<Target*> goals = h.engine().currentGame()->sortedTargets();
            // Plays the earlier goals to their end. Closing each one is needed before the next
            // stretch, because a won goal blocks the draw.
            for (int won = 0; won < wins; ++won) {
                drawRun(h, stretches[won].first, stretches[won].second);
                validateWinner(h, QStringLiteral("Gagnant %1").arg(won));
                h.engine().closeTarget(false);
            }
            const auto [first, count] = stretches[wins];
            drawRun(h, first, count);
            Claim* claim = h.engine().startClaim();
            // With one win, first is 6 and count is 10. The claim then counts 6 to 15 when the
            // bowl refills, and 1 to 15 when it does not.
            const std::vector<qint64> expected = run(refills ? first : 1, first + count - 1);
            EXPECT_EQ(values(h.engine().countingDraws(goals[wins])), expected);
            EXPECT_EQ(h.engine().targetDrawCount(goals[wins]), static_cast<qint64>(expected.size()));
            h.engine().validateWin();
            EXPECT_EQ(claim->status(), ClaimStatus::validated);
            // A closed goal keeps the numbers up to its closing, whatever came after.
            if (wins > 0) {
                // After one win this expects 1 to 5 in both modes. After two, the closed second
                // goal must give 6 to 15 with refills and 1 to 15 without, and none of the third
                // goal's numbers.
                EXPECT_EQ(values(h.engine().countingDraws(goals[wins - 1])),
                          run(refills ? stretches[wins - 1].first : 1, first - 1));
            }
            // A goal still to come counts nothing.
            if (wins < 2) {
                EXPECT_TRUE(h.engine().countingDraws(goals[2]).empty());
            }
        }
    }
}

TEST(ClaimDecisions, AnUnluckyGoalIsWonAfterItsFirstNumber)
{
    EngineHarness h;
    startUnluckyNight(h);
    // One number is enough here, where a one-line goal asks for five. No name and no prize are
    // entered, so the log line falls back on an anonymous winner and a prize still to be named.
    drawByHand(h, {66});
    h.engine().startClaim();
    h.engine().validateWin();
    EXPECT_EQ(lastEntry(h)->label(), QStringLiteral("Gain validé « Malchanceux » : Gagnant anonyme — lot à préciser"));
    EXPECT_EQ(h.engine().winAnnouncement()->target, TargetKind::unlucky);
}

TEST(ClaimDecisions, TheValidationNamesThePrizesAndTheCheckedCard)
{
    EngineHarness h;
    Claim* claim = openClaimAfterFive(h);
    Target* goal = oneLineGoal(h);
    // The first prize has two lines of text, which the log joins with " · "; the second has none
    // and reads "contenu à préciser". Together they show that an empty prize is still listed,
    // under its own number.
    goal->appendPrize(h.context().make<Prize>(
        QString(), QStringLiteral("Bouteille de cidre\nPanier garni"), QString(), std::nullopt, 1));
    goal->appendPrize(h.context().make<Prize>(QString(), QString(), QString(), std::nullopt, 2));
    claim->setName(QStringLiteral("Martine"));
    claim->setTable(QStringLiteral("12"));
    // Ticks the five drawn numbers, which fills the one-line card and puts the "Quine valide"
    // summary at the end of the log line.
    for (qint64 n : {1, 2, 3, 4, 5}) {
        h.engine().toggleDeclaredNumber(n);
    }
    h.engine().validateWin();

    EXPECT_EQ(lastEntry(h)->kind(), LogEventKind::validation);
    EXPECT_EQ(
        lastEntry(h)->label(),
        QStringLiteral("Gain validé « 1 ligne » : Martine · table 12 — Lot 1 : Bouteille de cidre · Panier garni, "
                       "Lot 2 : contenu à préciser — carton contrôlé : 1 2 3 4 5 (Quine valide)"));
    // The announcement carries the same prize lines as the log but leaves out the checked card,
    // and writes the table in parentheses after the name.
    const std::optional<WinAnnouncement>& shown = h.engine().winAnnouncement();
    ASSERT_TRUE(shown.has_value());
    EXPECT_FALSE(shown->id.isNull());
    EXPECT_EQ(shown->target, TargetKind::oneLine);
    EXPECT_EQ(shown->winner, QStringLiteral("Martine (table 12)"));
    EXPECT_EQ(shown->prizes,
              (QStringList{QStringLiteral("Lot 1 : Bouteille de cidre · Panier garni"),
                           QStringLiteral("Lot 2 : contenu à préciser")}));
}

TEST(ClaimDecisions, TheAnnouncementLastsSevenSecondsAndALaterOneReplacesIt)
{
    EngineHarness h;
    openClaimAfterFive(h);
    h.engine().validateWin();
    // A copy is taken, so the comparison at 6999 ms is made with the announcement as it was first
    // shown. One more millisecond completes the 7 s and clears it.
    const WinAnnouncement first = *h.engine().winAnnouncement();
    h.scheduler().advance(6999);
    EXPECT_EQ(h.engine().winAnnouncement(), first);
    h.scheduler().advance(1);
    EXPECT_EQ(h.engine().winAnnouncement(), std::nullopt);

    // Paul is announced at 0 ms and Jeanne at 3000 ms. The check at 9999 ms is past Paul's end at
    // 7000 ms, so a leftover timer of his would already have cleared Jeanne's announcement. Hers
    // ends at 10000 ms.
    validatedWinner(h, QStringLiteral("Paul"));
    h.scheduler().advance(3000);
    validatedWinner(h, QStringLiteral("Jeanne"));
    EXPECT_EQ(h.engine().winAnnouncement()->winner, QStringLiteral("Jeanne"));
    h.scheduler().advance(6999); // past the first one's 7 s, not the second's
    EXPECT_EQ(h.engine().winAnnouncement()->winner, QStringLiteral("Jeanne"));
    h.scheduler().advance(1);
    EXPECT_EQ(h.engine().winAnnouncement(), std::nullopt);
}

TEST(ClaimDecisions, RejectionTrimsItsReasonAndResumesTheDraw)
{
    struct Case
    {
        QString reason;
        QString stored;
        QString label;
    };
    // Spaces, tabs and line breaks are cut from both ends, and the text between them is kept. A
    // reason made only of blanks is stored as empty, and the log line then drops the parentheses
    // instead of printing an empty pair.
    const Case cases[] = {
        {QStringLiteral(" \n\t Carton d’une autre soirée \n"),
         QStringLiteral("Carton d’une autre soirée"),
         QStringLiteral("Réclamation rejetée « 1 ligne » : Gagnant anonyme (Carton d’une autre soirée). Le tirage "
                        "reprend.")},
        {QStringLiteral(" \n "),
         QString(),
         QStringLiteral("Réclamation rejetée « 1 ligne » : Gagnant anonyme. Le tirage reprend.")},
    };
    for (const Case& c : cases) {
        EngineHarness h;
        Claim* claim = openClaimAfterFive(h);
        h.engine().rejectClaim(c.reason);
        EXPECT_EQ(claim->status(), ClaimStatus::rejected);
        EXPECT_EQ(claim->rejectionReason(), c.stored);
        EXPECT_TRUE(claim->decidedAt().has_value());
        EXPECT_EQ(lastEntry(h)->kind(), LogEventKind::rejected);
        EXPECT_EQ(lastEntry(h)->label(), c.label);
        // With no earlier winner the goal goes back to being played and nothing blocks the draw,
        // as the log line says.
        EXPECT_EQ(claim->target()->status(), TargetStatus::inProgress);
        EXPECT_EQ(h.engine().drawBlocker(), std::nullopt);
    }
}

TEST(ClaimDecisions, AnEarlierWinnerKeepsTheGoalWonAfterARejectionOrAnAbandon)
{
    for (bool reject : {true, false}) {
        EngineHarness h;
        openClaimAfterFive(h);
        h.engine().validateWin();
        Claim* second = h.engine().startClaim();
        // The table gives the claim some content, so the abandon branch keeps it as abandoned
        // instead of deleting it.
        second->setTable(QStringLiteral("3"));
        if (reject) {
            h.engine().rejectClaim(QString());
        } else {
            h.engine().abandonVerification();
        }
        // Either way the goal returns to won, not to being played, because the first win still
        // stands. Going back to play would let numbers be drawn on a goal that already has a
        // winner.
        EXPECT_EQ(oneLineGoal(h)->status(), TargetStatus::wonOpen) << reject;
    }
}

TEST(ClaimDecisions, AnEmptyClaimIsDeletedAndStaysReadableUntilTheEventEnds)
{
    // The claims must be looked for again after a restart, which is why this test asks for a store
    // kept in a file.
    EngineHarness h(EngineHarness::StoreKind::file);
    Claim* claim = openClaimAfterFive(h);
    Target* goal = oneLineGoal(h);
    h.engine().abandonVerification();

    // A verification sheet may still hold the claim: reading it is safe until the event loop turns.
    EXPECT_TRUE(claim->isDeleted());
    EXPECT_EQ(claim->status(), ClaimStatus::inProgress);
    EXPECT_EQ(claim->triggerDrawValue(), 5);
    EXPECT_TRUE(goal->claims().empty());
    EXPECT_EQ(goal->status(), TargetStatus::inProgress);
    // The goal must accept a claim straight after the deletion. This second claim is left empty
    // too, so both take the path that deletes them and logs a closing without entry.
    EXPECT_EQ(h.engine().startClaim()->target(), goal); // a new claim, not the deleted one
    h.engine().abandonVerification();
    EXPECT_EQ(lastEntry(h)->kind(), LogEventKind::claimAbandoned);
    EXPECT_EQ(lastEntry(h)->label(), QStringLiteral("Vérification fermée sans saisie"));
    // Lets the event loop turn, which ends the time during which the deleted claim may be read;
    // the test does not touch that pointer again.
    QCoreApplication::processEvents();

    // Reads the store back from its file. Finding no claim shows that the deletions were saved,
    // not just made in memory.
    h.restart();
    EXPECT_TRUE(h.context().fetch<Claim>().empty());
}

TEST(ClaimDecisions, AClaimWithSomethingEnteredIsKeptAsAbandoned)
{
    EngineHarness h;
    Claim* claim = openClaimAfterFive(h);
    // A table alone counts as something entered, even with no name and no number ticked. It also
    // takes the place of the name in the log line.
    claim->setTable(QStringLiteral("7"));
    h.engine().abandonVerification();
    EXPECT_FALSE(claim->isDeleted());
    EXPECT_EQ(claim->status(), ClaimStatus::abandoned);
    EXPECT_TRUE(claim->decidedAt().has_value());
    EXPECT_EQ(lastEntry(h)->label(), QStringLiteral("Vérification abandonnée sans décision : table 7"));
    EXPECT_EQ(oneLineGoal(h)->status(), TargetStatus::inProgress);
}

TEST(ClaimDecisions, DecisionsNeedAnOpenClaim)
{
    EngineHarness h;
    startNight(h);
    drawRun(h, 1, 5);
    // Five numbers are already drawn, so the missing claim is the one reason left to refuse a
    // decision.
    for (const auto& decide : std::vector<std::function<void()>>{[&] { h.engine().validateWin(); },
                                                                 [&] { h.engine().rejectClaim(QString()); },
                                                                 [&] {
                                                                     h.engine().abandonVerification();
                                                                 }}) {
        EXPECT_EQ(refusalOf(decide), LotoError(LotoError::noVerification));
    }
}

TEST(ClaimDecisions, CancellingAWinReopensTheGoalWhenNoWinnerIsLeft)
{
    EngineHarness h;
    openClaimAfterFive(h);
    // Finds the claim just opened through the active goal; it must be fetched while still in
    // progress, before it is validated.
    Claim* martine = h.engine().night()->sortedGames().front()->activeTarget()->claimInProgress();
    martine->setName(QStringLiteral("Martine"));
    h.engine().validateWin();
    // Kept to show that cancelling the win later leaves the time of the original decision alone.
    const std::optional<QDateTime> decided = martine->decidedAt();
    Claim* paul = validatedWinner(h, QStringLiteral("Paul"));

    // Paul is cancelled first, while Martine's win still holds the goal. Her cancelling afterwards
    // removes the last winner, and only then does the goal go back into play.
    h.engine().cancelWin(paul);
    EXPECT_EQ(paul->status(), ClaimStatus::cancelled);
    EXPECT_EQ(oneLineGoal(h)->status(), TargetStatus::wonOpen); // Martine still won
    EXPECT_EQ(lastEntry(h)->kind(), LogEventKind::winCancelled);
    EXPECT_EQ(lastEntry(h)->label(), QStringLiteral("Gain annulé « 1 ligne » : Paul — lot de consolation à remettre"));

    h.engine().cancelWin(martine);
    EXPECT_EQ(martine->decidedAt(), decided);
    EXPECT_EQ(oneLineGoal(h)->status(), TargetStatus::inProgress);
    EXPECT_EQ(h.engine().drawBlocker(), std::nullopt); // the draw goes on
}

TEST(ClaimDecisions, OnlyAValidatedWinOfAnOpenGoalOfTheOpenLotoCanBeCancelled)
{
    struct Case
    {
        const char* name;
        // Runs once five numbers are drawn on the first goal. It brings a claim into a state that
        // rules out cancelling and returns it, or null.
        std::function<Claim*(EngineHarness&)> arrange;
    };
    const Case cases[] = {
        {"never validated",
         [](EngineHarness& h) {
             Claim* claim = h.engine().startClaim();
             claim->setName(QStringLiteral("Luc"));
             h.engine().rejectClaim(QString());
             return claim;
         }},
        {"already cancelled",
         [](EngineHarness& h) {
             Claim* claim = validatedWinner(h, QStringLiteral("Luc"));
             h.engine().cancelWin(claim);
             return claim;
         }},
        {"goal closed",
         [](EngineHarness& h) {
             Claim* claim = validatedWinner(h, QStringLiteral("Luc"));
             // Closing the goal settles its wins: the claim itself is still validated, yet it can
             // no longer be cancelled.
             closeGoal(h, claim->target());
             return claim;
         }},
        {"another loto",
         [](EngineHarness& h) {
             Claim* claim = validatedWinner(h, QStringLiteral("Luc"));
             // The new loto becomes the open one, so the claim now belongs to a night the engine
             // no longer plays.
             h.engine().createNight(QStringLiteral("Loto suivant"), QString(), QDateTime(), true);
             return claim;
         }},
        {"no claim",
         [](EngineHarness&) {
             return static_cast<Claim*>(nullptr);
         }},
    };
    for (const Case& c : cases) {
        EngineHarness h;
        startNight(h);
        drawRun(h, 1, 5);
        Claim* claim = c.arrange(h);
        // The value used for a null claim is only a filler, as the comparison below is skipped in
        // that case.
        const ClaimStatus status = claim ? claim->status() : ClaimStatus::inProgress;
        // Read after the arrangement, whose own log lines must not count. In the case of another
        // loto this is the new night's counter.
        const qint64 logged = h.engine().night()->logCounter();
        EXPECT_EQ(refusalOf([&] { h.engine().cancelWin(claim); }), LotoError(LotoError::winNotCancellable)) << c.name;
        EXPECT_EQ(h.engine().night()->logCounter(), logged) << c.name;
        if (claim) {
            EXPECT_EQ(claim->status(), status) << c.name;
        }
    }
}
