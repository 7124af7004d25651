/*
 * Checks the engine's drawing of numbers: what one draw changes, which numbers it refuses, how the
 * bowl empties, how the last draw is undone and repeated. Each test plays through the controller
 * of a fresh EngineHarness, then reads the same night's model objects, journal, save revision and
 * telemetry reports to see what the call left behind. Refusals are tested together with the
 * absence of side effects, so the counters are read before the call and compared after it. Journal
 * labels are compared in full, since they carry the rank of the number and the goal it was drawn
 * for.
 */
#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Target.h"

#include <gtest/gtest.h>
#include <set>

#include "EngineHarness.h"
#include "PlayHelpers.h"
#include "RecordingAnnouncer.h"

namespace
{
// The night must hold at least one game, since front() on an empty list is undefined.
Game* firstGame(const GameNight* night)
{
    return night->sortedGames().front();
}

// Nothing in these tests clears the reports, so this counts over the whole life of the harness: 1
// after several draws means that no later draw reported a second start.
std::size_t startsReported(const EngineHarness& h)
{
    return std::count_if(h.reports.begin(), h.reports.end(), [](const auto& r) { return r.event == "loto_demarre"; });
}
} // namespace

TEST(Drawing, FirstNumberStartsTheGameAndIsJournalledAndReported)
{
    EngineHarness h;
    GameNight* night = startNight(h);
    // Both figures are read before the draw, because the checks below are differences: two more
    // journal lines, one more revision.
    const std::size_t before = night->log().size();
    const qint64 revision = h.engine().revision();

    const qint64 value = h.engine().drawNumber();

    Game* game = firstGame(night);
    EXPECT_EQ(game->status(), GameStatus::inProgress);
    ASSERT_TRUE(game->startedAt().has_value());
    // The game must not start later than its first number, even though that number is what starts
    // it.
    EXPECT_LE(*game->startedAt(), game->draws().front()->timestamp());
    EXPECT_EQ(game->activeTarget()->status(), TargetStatus::inProgress);
    ASSERT_EQ(game->draws().size(), 1u);
    EXPECT_EQ(game->draws().front()->value(), value);
    EXPECT_EQ(game->draws().front()->sequence(), 0);
    const std::vector<LogEntry*> log = night->sortedLog();
    // The start of the game is written before the number, so the new lines sit at the indexes
    // `before` and `before + 1`.
    ASSERT_EQ(log.size(), before + 2);
    EXPECT_EQ(log[before]->kind(), LogEventKind::gameStarted);
    EXPECT_EQ(log[before]->label(), QStringLiteral("Début de la partie 1"));
    EXPECT_EQ(log[before + 1]->kind(), LogEventKind::draw);
    // A random draw is worded "tiré", a number given by hand "choisi à la main".
    EXPECT_EQ(log[before + 1]->label(), QStringLiteral("Numéro %1 tiré (1er numéro, 1 ligne)").arg(value));
    EXPECT_EQ(h.engine().revision(), revision + 1); // one save
    EXPECT_FALSE(h.context().hasPendingChanges());

    ASSERT_EQ(startsReported(h), 1u);
    const TelemetryValues expected{{QStringLiteral("parties"), qint64(1)}, {QStringLiteral("jeux"), qint64(1)}};
    EXPECT_EQ(h.reports.back().values, expected);
}

TEST(Drawing, HandChosenNumbersOutsideTheBowlAreRefusedBeforeAnything)
{
    EngineHarness h;
    GameNight* night = startNight(h);
    drawByHand(h, {12});
    // The accepted 12 has already written its lines, so from here the journal counter must stand
    // still.
    const qint64 logged = night->logCounter();
    // 0, 91 and -5 lie outside 1 to 90; 12 is in range but already out of the bowl. All four give
    // the same error, which carries the refused number.
    for (qint64 refused : {qint64(0), qint64(91), qint64(12), qint64(-5)}) {
        EXPECT_EQ(refusalOf([&] { h.engine().drawNumber(refused); }), LotoError::numberNotInBowlFor(refused));
    }
    EXPECT_EQ(night->logCounter(), logged);
    EXPECT_EQ(firstGame(night)->draws().size(), 1u);
    EXPECT_FALSE(h.context().hasPendingChanges());
}

TEST(Drawing, ARefusedFirstNumberInAdminModeOpensNoRehearsal)
{
    EngineHarness h;
    GameNight* night = startNight(h);
    // The harness turns on rehearsals in admin mode, so unlocking the preparation is enough to
    // make the next accepted draw a rehearsal one.
    h.engine().setPreparationLocked(false);
    ASSERT_TRUE(h.engine().rehearsalMode());
    EXPECT_EQ(refusalOf([&] { h.engine().drawNumber(91); }), LotoError::numberNotInBowlFor(91));
    EXPECT_FALSE(night->rehearsalLogStart().has_value());

    // The accepted one writes the rehearsal's start, then the game's start, then the number.
    const std::size_t before = night->log().size();
    drawByHand(h, {8});
    const std::vector<LogEntry*> log = night->sortedLog();
    ASSERT_EQ(log.size(), before + 3);
    EXPECT_EQ(log[before]->kind(), LogEventKind::rehearsal);
    // The mark holds the sequence number of the rehearsal's own first line, not an index in the
    // list.
    EXPECT_EQ(night->rehearsalLogStart(), log[before]->sequence());
    EXPECT_EQ(log[before + 1]->kind(), LogEventKind::gameStarted);
    EXPECT_EQ(log[before + 2]->label(), QStringLiteral("Numéro 8 choisi à la main (1er numéro, 1 ligne)"));
    EXPECT_EQ(startsReported(h), 0u); // a rehearsal number is not the start of the loto
}

TEST(Drawing, TheBowlRuleDecidesWhetherAnEarlierGoalsNumberComesBack)
{
    for (bool refills : {false, true}) {
        EngineHarness h;
        // makeNight leaves the welcome screen showing, so the bowl rule is set before play begins
        // and the welcome is ended by hand.
        GameNight* night = h.makeNight();
        h.engine().setBowlRefills(refills);
        h.engine().endWelcome();
        drawRun(h, 1, 5);
        // Numbers 1 to 5 now belong to a closed goal, so 3 is a number of an earlier goal, not of
        // the one in play.
        closeGoal(h, firstGame(night)->sortedTargets().front());
        const std::optional<LotoError> error = refusalOf([&] { drawByHand(h, {3}); });
        if (refills) {
            EXPECT_FALSE(error.has_value());
            // The rank runs on through the game: five numbers for the first goal, then this one,
            // makes the sixth, although it is the first for "2 lignes".
            EXPECT_EQ(night->sortedLog().back()->label(),
                      QStringLiteral("Numéro 3 choisi à la main (6e numéro, 2 lignes)"));
        } else {
            EXPECT_EQ(error, LotoError::numberNotInBowlFor(3));
        }
    }
}

TEST(Drawing, RandomDrawsComeFromTheBowlUntilTheLastNumber)
{
    EngineHarness h;
    startNight(h);
    std::set<qint64> seen;
    // 89 of the 90 numbers are drawn, which leaves exactly one that the next random draw can give.
    for (int i = 0; i < 89; ++i) {
        const qint64 value = h.engine().drawNumber();
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 90);
        EXPECT_TRUE(seen.insert(value).second) << value << " came out twice";
    }
    qint64 left = 0;
    for (qint64 n = 1; n <= 90; ++n) {
        // Keeps the one number absent from `seen`; a number already seen leaves `left` as it was.
        left = seen.contains(n) ? left : n;
    }
    EXPECT_EQ(h.engine().drawNumber(), left);
    EXPECT_EQ(h.engine().drawBlocker(), LotoError(LotoError::bowlEmpty));
}

TEST(Drawing, UndoTakesBackOnlyTheLastNumberOnce)
{
    EngineHarness h;
    GameNight* night = startNight(h);
    drawRun(h, 10, 5);
    Game* game = firstGame(night);
    // The run draws 10 to 14, so the fifth draw holds 14.
    Draw* fifth = game->sortedDraws().back();
    ASSERT_EQ(h.engine().undoableDraw(), fifth);

    h.engine().undoLastDraw();
    EXPECT_TRUE(fifth->cancelled());
    EXPECT_GE(fifth->cancelledAt(), fifth->timestamp());
    EXPECT_EQ(night->sortedLog().back()->kind(), LogEventKind::drawCancelled);
    EXPECT_EQ(night->sortedLog().back()->label(),
              QStringLiteral("Numéro 14 annulé (erreur de saisie, 1 ligne) : remis dans le bol"));
    // Number 13 still stands, yet it cannot be undone: one undo does not open the way to the draw
    // before it.
    EXPECT_EQ(h.engine().undoableDraw(), nullptr);
    EXPECT_EQ(refusalOf([&] { h.engine().undoLastDraw(); }), LotoError(LotoError::drawNotCancellable));

    drawByHand(h, {14}); // back in the bowl
    const Draw* again = game->sortedDraws().back();
    // The cancelled draw stays in the game with sequence 4, so the new one takes 5. The rank in
    // the label leaves cancelled draws out: 10, 11, 12 and 13 stand, so 14 is the fifth number
    // again.
    EXPECT_EQ(again->sequence(), 5);
    EXPECT_EQ(fifth->sequence(), 4);
    EXPECT_EQ(night->sortedLog().back()->label(), QStringLiteral("Numéro 14 choisi à la main (5e numéro, 1 ligne)"));
}

TEST(Drawing, UndoingTheFirstNumberLeavesTheGameStartedAndReportsNoSecondStart)
{
    EngineHarness h;
    GameNight* night = startNight(h);
    drawByHand(h, {40});
    h.engine().undoLastDraw();
    Game* game = firstGame(night);
    EXPECT_EQ(game->status(), GameStatus::inProgress);
    EXPECT_TRUE(game->startedAt().has_value());
    // The rank is back to first after the undo, but the game was already started, so the loto's
    // start is not reported again.
    drawByHand(h, {41});
    EXPECT_EQ(startsReported(h), 1u);
    EXPECT_EQ(night->sortedLog().back()->label(), QStringLiteral("Numéro 41 choisi à la main (1er numéro, 1 ligne)"));
}

TEST(Drawing, UndoIsRefusedWhenPlayHasMovedOn)
{
    // `arrange` runs after five accepted numbers and brings about the one state that must block
    // the undo.
    struct Case
    {
        const char* name;
        std::function<void(EngineHarness&, Game*)> arrange;
    };
    const Case cases[] = {
        {"claim being verified",
         [](EngineHarness& h, Game*) {
             h.engine().startClaim();
         }},
        {"validated win",
         [](EngineHarness& h, Game*) {
             h.engine().startClaim();
             h.engine().validateWin();
         }},
        {"intermission",
         [](EngineHarness& h, Game*) {
             // This state and the closed one are set straight on the model, so the refusal has to
             // come from the night's state and not from an engine call made earlier.
             h.engine().night()->setInIntermission(true);
         }},
        {"closed loto",
         [](EngineHarness& h, Game*) {
             h.engine().night()->setStatusRaw(QStringLiteral("closed"));
         }},
        {"goal closed after the number",
         [](EngineHarness& h, Game* g) {
             closeGoal(h, g->sortedTargets().front());
         }},
        {"admin mode after the real start",
         [](EngineHarness& h, Game*) {
             h.engine().setPreparationLocked(false);
         }},
    };
    for (const Case& c : cases) {
        EngineHarness h;
        GameNight* night = startNight(h);
        drawRun(h, 1, 5);
        c.arrange(h, firstGame(night));
        EXPECT_EQ(h.engine().undoableDraw(), nullptr) << c.name;
        EXPECT_EQ(refusalOf([&] { h.engine().undoLastDraw(); }), LotoError(LotoError::drawNotCancellable)) << c.name;
        // The refusal must also leave the draw untouched: an error thrown after cancelling it
        // would pass the check above.
        EXPECT_FALSE(firstGame(night)->sortedDraws().back()->cancelled()) << c.name;
    }
}

TEST(Drawing, EachNumberAndItsRepeatGoToTheAnnouncer)
{
    // Declared before the harness, which keeps only a pointer to it, so that it is destroyed after
    // the controller using it.
    RecordingAnnouncer announcer;
    EngineHarness h(EngineHarness::StoreKind::memory, &announcer);
    GameNight* night = startNight(h);
    h.engine().repeatLastDraw(); // nothing to repeat yet
    EXPECT_TRUE(announcer.announcements.empty());

    drawByHand(h, {33});
    ASSERT_EQ(announcer.announcements.size(), 1u);
    EXPECT_EQ(announcer.announcements[0].number, 33);
    EXPECT_EQ(announcer.announcements[0].night, night);
    const qint64 logged = night->logCounter();
    const qint64 revision = h.engine().revision();
    h.engine().repeatLastDraw();
    ASSERT_EQ(announcer.announcements.size(), 2u);
    EXPECT_EQ(announcer.announcements[1].number, 33);
    EXPECT_EQ(night->logCounter(), logged); // neither journalled nor saved
    EXPECT_EQ(h.engine().revision(), revision);

    h.engine().undoLastDraw(); // only a cancelled number is left
    h.engine().repeatLastDraw();
    EXPECT_EQ(announcer.announcements.size(), 2u);
}
