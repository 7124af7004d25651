/*
 * Checks how a night moves through its program: closing or passing goals, going to the next game,
 * and taking games out of the program or back in. The tests drive the engine through shared play
 * helpers, then read statuses, the journal and the revision. Goals close in order within the
 * current game, the last one ends the game, and advanceGame then picks the next game or adds one.
 * Both calls take a flag that confirms a step otherwise refused. Several refusals are also checked
 * to leave no pending change, journal line or rehearsal behind.
 */
#include "model/Claim.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "LotoErrorCase.h"
#include "PlayHelpers.h"

namespace
{
// Reads the night from the engine at each call, so it follows the night now open; at throws on an
// index past the end.
Game* gameAt(EngineHarness& h, std::size_t index)
{
    return h.engine().night()->sortedGames().at(index);
}

const LogEntry* lastEntry(EngineHarness& h)
{
    return h.engine().night()->sortedLog().back();
}

void addPrizeTo(EngineHarness& h, Target* goal, qint64 order)
{
    goal->appendPrize(h.context().make<Prize>(QString(), QStringLiteral("Panier"), QString(), std::nullopt, order));
}

// Passes every goal of the current game without a winner, so that the game is over and stays current.
void passEveryGoal(EngineHarness& h)
{
    // Three matches the goals of a classic game; one call more would be refused with
    // noActiveTarget. The game must have no goal closed yet.
    for (std::size_t i = 0; i < 3; ++i) {
        h.engine().closeTarget(true);
    }
}

// Martine and Paul both validated on the one-line goal, which holds `prizes` prizes.
void twoWinners(EngineHarness& h, qint64 prizes)
{
    startNight(h);
    for (qint64 order = 1; order <= prizes; ++order) {
        addPrizeTo(h, gameAt(h, 0)->activeTarget(), order);
    }
    drawRun(h, 1, 5);
    // Validating a win does not close the goal, so the second winner can join the first on it.
    validateWinner(h, QStringLiteral("Martine"));
    validateWinner(h, QStringLiteral("Paul"));
}

// arrange brings a fresh harness to the state in which closeTarget(false) must fail with expected.
struct RefusalCase
{
    const char* name;
    std::function<void(EngineHarness&)> arrange;
    LotoError::Case expected;
};
} // namespace

// Several cases also lack a winner, so they show which check comes first: a running claim, a
// closed loto or admin mode after the start is reported ahead of confirmationRequired. Two winners
// are refused even when there is a prize for each.
TEST(ProgramCourse, ARefusedClosingChangesNothing)
{
    const RefusalCase cases[] = {
        {"no game",
         [](EngineHarness& h) { h.engine().createNight(QStringLiteral("Vide"), QString(), QDateTime(), false); },
         LotoError::noActiveTarget},
        {"every goal closed",
         [](EngineHarness& h) {
             startNight(h);
             for (Target* goal : gameAt(h, 0)->sortedTargets()) {
                 closeGoal(h, goal);
             }
         },
         LotoError::noActiveTarget},
        {"claim being verified",
         [](EngineHarness& h) {
             startNight(h);
             drawRun(h, 1, 5);
             h.engine().startClaim();
         },
         LotoError::verificationInProgress},
        {"two winners for one prize", [](EngineHarness& h) { twoWinners(h, 1); }, LotoError::severalWinners},
        {"two winners for two prizes", [](EngineHarness& h) { twoWinners(h, 2); }, LotoError::severalWinners},
        {"no winner, not confirmed",
         [](EngineHarness& h) {
             startNight(h);
             drawRun(h, 1, 3);
         },
         LotoError::confirmationRequired},
        {"closed loto",
         [](EngineHarness& h) { startNight(h)->setStatusRaw(QStringLiteral("closed")); },
         LotoError::nightClosed},
        {"admin mode after the real start",
         [](EngineHarness& h) {
             startNight(h);
             drawRun(h, 1, 1);
             h.engine().setPreparationLocked(false);
         },
         LotoError::presenterPlays},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        EngineHarness h;
        c.arrange(h);
        // Saves what arrange did, so any pending change found after the refusal comes from
        // closeTarget itself.
        h.engine().save();
        EXPECT_EQ(lotoErrorOf([&] { h.engine().closeTarget(false); }), c.expected);
        EXPECT_FALSE(h.context().hasPendingChanges());
    }
}

TEST(ProgramCourse, AGoalWithTwoWinnersClosesOnceOneWinIsCancelled)
{
    EngineHarness h;
    twoWinners(h, 1);
    // back() is Paul, validated last; with his win cancelled, Martine is the single winner and no
    // confirmation is needed.
    h.engine().cancelWin(gameAt(h, 0)->activeTarget()->validatedClaims().back());

    Target* oneLine = gameAt(h, 0)->sortedTargets()[0];
    h.engine().closeTarget(false);
    EXPECT_EQ(lastEntry(h)->label(), QStringLiteral("Tirage « 1 ligne » clôturé : Martine"));
    EXPECT_EQ(lastEntry(h)->kind(), LogEventKind::targetClosed);
    EXPECT_EQ(oneLine->status(), TargetStatus::closed);
    EXPECT_TRUE(oneLine->closedAt().has_value());
    EXPECT_EQ(gameAt(h, 0)->activeTarget()->kind(), TargetKind::twoLines);
    EXPECT_EQ(gameAt(h, 0)->activeTarget()->status(), TargetStatus::inProgress);
    EXPECT_EQ(h.engine().remainingDraws(gameAt(h, 0)->activeTarget()), 5);
}

TEST(ProgramCourse, AGoalIsPassedWithoutWinnerOnlyWhenConfirmed)
{
    EngineHarness h;
    startNight(h);
    Target* oneLine = gameAt(h, 0)->sortedTargets()[0];
    addPrizeTo(h, oneLine, 1);
    drawRun(h, 1, 6);
    h.engine().startClaim();
    // A rejected claim does not count as a winner, so the goal is passed rather than closed, and
    // it keeps its prize.
    h.engine().rejectClaim(QString());

    h.engine().closeTarget(true);
    EXPECT_EQ(lastEntry(h)->label(), QStringLiteral("Tirage « 1 ligne » passé sans gagnant (lot non attribué)"));
    EXPECT_EQ(lastEntry(h)->kind(), LogEventKind::targetSkipped);
    EXPECT_EQ(oneLine->status(), TargetStatus::skipped);
    EXPECT_TRUE(oneLine->closedAt().has_value());
    EXPECT_EQ(oneLine->prizes().size(), 1u);
    EXPECT_TRUE(oneLine->validatedClaims().empty());
    // The numbers drawn after the closing count for the next goal.
    drawRun(h, 7, 1);
    EXPECT_EQ(h.engine().targetDraws(gameAt(h, 0)->activeTarget()).size(), 1u);
}

// With no number drawn, the next goal stays toPlay and the game upcoming; after a draw, as in the
// cancelled-win test, the next goal becomes inProgress at once.
TEST(ProgramCourse, TheGoalsOfAGameNotStartedWaitForItsFirstNumber)
{
    EngineHarness h;
    startNight(h);
    h.engine().closeTarget(true);
    EXPECT_EQ(gameAt(h, 0)->activeTarget()->status(), TargetStatus::toPlay);
    EXPECT_EQ(gameAt(h, 0)->status(), GameStatus::upcoming);
}

// Draws 5, 10 and 1 numbers, 16 in all, and passes the first two goals so that Paul's win falls on
// the full card. Closing it adds two journal lines, the goal's and then the game's.
TEST(ProgramCourse, ClosingTheLastGoalEndsTheGame)
{
    EngineHarness h;
    startNight(h);
    drawRun(h, 1, 5);
    h.engine().closeTarget(true);
    drawRun(h, 6, 10);
    h.engine().closeTarget(true);
    drawRun(h, 16, 1);
    validateWinner(h, QStringLiteral("Paul"));
    const qint64 before = h.engine().night()->logCounter();

    h.engine().closeTarget(false);
    const std::vector<LogEntry*> log = h.engine().night()->sortedLog();
    ASSERT_EQ(h.engine().night()->logCounter(), before + 2);
    EXPECT_EQ(log[log.size() - 2]->label(), QStringLiteral("Tirage « Carton plein » clôturé : Paul"));
    EXPECT_EQ(log.back()->label(), QStringLiteral("Fin de la partie 1"));
    EXPECT_EQ(log.back()->kind(), LogEventKind::gameEnded);
    EXPECT_EQ(gameAt(h, 0)->status(), GameStatus::finished);
    EXPECT_TRUE(gameAt(h, 0)->finishedAt().has_value());
    EXPECT_EQ(h.engine().playPhase(), PlayPhase::over);
}

// A refused call must not open the rehearsal as a side effect. The confirmed call opens it first
// and then passes the goal, which gives the order of the two journal lines.
TEST(ProgramCourse, ARefusalInAdminModeOpensNoRehearsal)
{
    EngineHarness h;
    h.makeNight();
    h.engine().setPreparationLocked(false);
    const qint64 logged = h.engine().night()->logCounter();

    EXPECT_EQ(lotoErrorOf([&] { h.engine().closeTarget(false); }), LotoError::confirmationRequired);
    EXPECT_EQ(h.engine().night()->logCounter(), logged);
    EXPECT_FALSE(h.engine().rehearsalRunning());

    h.engine().closeTarget(true);
    EXPECT_EQ(journalLabels(h.engine().night(), logged),
              (std::vector<QString>{QStringLiteral("Début de la répétition (mode admin) : tirages, gagnants et "
                                                   "entractes ne seront pas conservés"),
                                    QStringLiteral("Tirage « 1 ligne » passé sans gagnant (lot non attribué)")}));
}

TEST(ProgramCourse, AGameInProgressIsStoppedOnlyWhenConfirmed)
{
    EngineHarness h;
    startNight(h, 4);
    // The first two games have no number drawn, so they are left without confirmation; the third
    // has one, so leaving it needs true.
    h.engine().advanceGame(false);
    h.engine().advanceGame(false);
    drawRun(h, 1, 1);
    Game* third = gameAt(h, 2);
    ASSERT_EQ(h.engine().currentGame(), third);
    h.engine().save();
    EXPECT_EQ(lotoErrorOf([&] { h.engine().advanceGame(false); }), LotoError::confirmationRequired);
    EXPECT_FALSE(h.context().hasPendingChanges());

    const qint64 logged = h.engine().night()->logCounter();
    const qint64 revision = h.engine().revision();
    Game* fourth = h.engine().advanceGame(true);
    EXPECT_EQ(fourth, gameAt(h, 3));
    EXPECT_EQ(h.engine().currentGame(), fourth);
    EXPECT_EQ(fourth->status(), GameStatus::upcoming);
    // The revision moves by two, in step with the two journal lines: game 3 stopped, then game 4
    // called.
    EXPECT_EQ(h.engine().revision(), revision + 2);
    EXPECT_EQ(journalLabels(h.engine().night(), logged),
              (std::vector<QString>{QStringLiteral("Partie 3 arrêtée avant son terme"),
                                    QStringLiteral("Au tour de la partie 4")}));
    EXPECT_EQ(third->status(), GameStatus::finished);
    // Stopping a game finishes it but leaves its open goal as it was, still inProgress.
    EXPECT_EQ(third->sortedTargets()[0]->status(), TargetStatus::inProgress);
    EXPECT_EQ(lastEntry(h)->kind(), LogEventKind::gameStarted);
    EXPECT_EQ(lastEntry(h)->gameNumber(), 4);
    EXPECT_EQ(lastEntry(h)->gameID(), fourth->id());
}

TEST(ProgramCourse, AGameNeverStartedIsPassedOverAndANewGameFollowsTheLast)
{
    EngineHarness h;
    startNight(h, 2);
    // With games numbered 1 and 7, the added game gets 7 + 1 = 8, not the 3 that a count of games
    // would give.
    gameAt(h, 1)->setNumber(7);
    h.engine().advanceGame(false);
    const qint64 logged = h.engine().night()->logCounter();

    Game* added = h.engine().advanceGame(false);
    EXPECT_EQ(journalLabels(h.engine().night(), logged),
              (std::vector<QString>{
                  QStringLiteral("Partie 7 non jouée : passage à la partie suivante"),
                  QStringLiteral("Partie 8 ajoutée au programme (Classique : 1 ligne, 2 lignes, carton plein)"),
                  QStringLiteral("Au tour de la partie 8")}));
    EXPECT_EQ(gameAt(h, 0)->status(), GameStatus::notPlayed);
    EXPECT_EQ(gameAt(h, 1)->status(), GameStatus::notPlayed);
    EXPECT_EQ(added->number(), 8);
    EXPECT_EQ(added->format(), GameFormat::classic);
    EXPECT_EQ(added->targets().size(), 3u);
    EXPECT_EQ(h.engine().night()->parts().size(), 3u);
    EXPECT_EQ(added->part()->games().size(), 1u);
    EXPECT_EQ(h.engine().currentGame(), added);
}

// With no current game to leave, the journal goes straight to the added game, without a line about
// a game not played.
TEST(ProgramCourse, ALotoWithoutGamesGetsItsFirstGame)
{
    EngineHarness h;
    GameNight* night = h.engine().createNight(QStringLiteral("Vide"), QString(), QDateTime(), false);
    const qint64 logged = night->logCounter();
    Game* first = h.engine().advanceGame(false);
    EXPECT_EQ(first->number(), 1);
    EXPECT_EQ(night->currentGameID(), first->id());
    EXPECT_EQ(journalLabels(night, logged),
              (std::vector<QString>{
                  QStringLiteral("Partie 1 ajoutée au programme (Classique : 1 ligne, 2 lignes, carton plein)"),
                  QStringLiteral("Au tour de la partie 1")}));
}

// makeNight leaves the welcome showing, unlike startNight. The first advanceGame only ends it, so
// game 1 stays current instead of being passed over.
TEST(ProgramCourse, WhileTheWelcomeShowsTheNextGameOnlyEndsIt)
{
    EngineHarness h;
    GameNight* night = h.makeNight(2);
    const std::optional<QUuid> current = night->currentGameID();
    EXPECT_EQ(h.engine().advanceGame(false), gameAt(h, 0));
    EXPECT_EQ(lastEntry(h)->label(), QStringLiteral("Fin de l’accueil : partie 1 affichée dans la salle"));
    EXPECT_EQ(night->currentGameID(), current);
    EXPECT_FALSE(h.engine().showsWelcome());
}

// Passing true does not help here: confirmation covers stopping a game, not a running verification
// or a rehearsal.
TEST(ProgramCourse, TheNextGameIsRefusedDuringAVerificationOrARehearsal)
{
    {
        EngineHarness h;
        startNight(h, 2);
        drawRun(h, 1, 5);
        h.engine().startClaim();
        EXPECT_EQ(lotoErrorOf([&] { h.engine().advanceGame(true); }), LotoError::verificationInProgress);
    }
    {
        EngineHarness h;
        h.makeNight(2);
        h.engine().setPreparationLocked(false);
        h.engine().advanceGame(false); // ends the welcome and opens the rehearsal
        ASSERT_TRUE(h.engine().rehearsalRunning());
        EXPECT_EQ(lotoErrorOf([&] { h.engine().advanceGame(true); }), LotoError::rehearsalLimit);
    }
    {
        // Past the welcome in admin mode before the real start: refused before any rehearsal is opened.
        EngineHarness h;
        startNight(h, 2);
        h.engine().setPreparationLocked(false);
        const qint64 logged = h.engine().night()->logCounter();
        EXPECT_EQ(lotoErrorOf([&] { h.engine().advanceGame(true); }), LotoError::rehearsalLimit);
        EXPECT_EQ(h.engine().night()->logCounter(), logged);
        EXPECT_FALSE(h.engine().rehearsalRunning());
    }
}

// Without a night, or with an empty one, numbering starts at 1; otherwise gaps are kept, so 1, 2,
// 7 gives 8.
TEST(ProgramCourse, TheNextGameNumberFollowsTheHighest)
{
    EngineHarness h;
    EXPECT_EQ(h.engine().nextGameNumber(), 1);
    h.engine().createNight(QStringLiteral("Vide"), QString(), QDateTime(), false);
    EXPECT_EQ(h.engine().nextGameNumber(), 1);
    h.makeNight(3);
    gameAt(h, 2)->setNumber(7);
    EXPECT_EQ(h.engine().nextGameNumber(), 8);
}

// The set passed to setLightenedProgram names the games to keep: games still ahead but outside it
// become notPlayed, and those put back in it become upcoming again. This is open only between
// games, once the current one is finished.
TEST(ProgramCourse, TheLighterProgramTakesGamesOutAndPutsThemBack)
{
    EngineHarness h;
    startNight(h, 6);
    EXPECT_TRUE(h.engine().lighterProgramGames().empty());
    EXPECT_EQ(lotoErrorOf([&] { h.engine().setLightenedProgram({}); }), LotoError::gameNotEditable);

    passEveryGoal(h);
    ASSERT_EQ(gameAt(h, 0)->status(), GameStatus::finished);
    EXPECT_EQ(h.engine().lighterProgramGames(),
              (std::vector<Game*>{gameAt(h, 1), gameAt(h, 2), gameAt(h, 3), gameAt(h, 4), gameAt(h, 5)}));
    const auto ids = [&](std::initializer_list<std::size_t> indexes) {
        std::set<QUuid> kept;
        for (std::size_t i : indexes) {
            kept.insert(gameAt(h, i)->id());
        }
        return kept;
    };

    // Indexes 4 and 5 are missing, so parts 5 and 6 go out; adding index 5 below brings part 6
    // back while part 5 stays out.
    h.engine().setLightenedProgram(ids({1, 2, 3}));
    EXPECT_EQ(lastEntry(h)->label(), QStringLiteral("Programme allégé, non joué : partie 5 · jeu 1, partie 6 · jeu 1"));
    EXPECT_EQ(lastEntry(h)->kind(), LogEventKind::program);
    EXPECT_EQ(gameAt(h, 4)->status(), GameStatus::notPlayed);
    EXPECT_EQ(gameAt(h, 5)->status(), GameStatus::notPlayed);

    h.engine().setLightenedProgram(ids({1, 2, 3, 5}));
    EXPECT_EQ(lastEntry(h)->label(), QStringLiteral("Remis au programme : partie 6 · jeu 1"));
    EXPECT_EQ(gameAt(h, 5)->status(), GameStatus::upcoming);

    const qint64 revision = h.engine().revision();
    const qint64 logged = h.engine().night()->logCounter();
    // The same set again changes nothing, so there is no save and no journal line.
    h.engine().setLightenedProgram(ids({1, 2, 3, 5}));
    EXPECT_EQ(h.engine().revision(), revision);
    EXPECT_EQ(h.engine().night()->logCounter(), logged);

    // A game taken out is not called; once passed, it can no longer be put back.
    h.engine().setLightenedProgram(ids({2, 3, 5}));
    EXPECT_EQ(h.engine().advanceGame(false), gameAt(h, 2));
    EXPECT_TRUE(h.engine().lighterProgramGames().empty());
    passEveryGoal(h);
    // Index 4 was taken out but lies ahead, so it is still offered; index 1 is behind the current
    // game and is not.
    EXPECT_EQ(h.engine().lighterProgramGames(), (std::vector<Game*>{gameAt(h, 3), gameAt(h, 4), gameAt(h, 5)}));
}

// The first game is finished here too, the state that opens the list in the test above; the
// running rehearsal is what keeps it closed.
TEST(ProgramCourse, TheLighterProgramIsClosedDuringARehearsal)
{
    EngineHarness h;
    h.makeNight(3);
    h.engine().setPreparationLocked(false);
    h.engine().advanceGame(false);
    passEveryGoal(h);
    ASSERT_EQ(gameAt(h, 0)->status(), GameStatus::finished);
    EXPECT_TRUE(h.engine().lighterProgramGames().empty());
    EXPECT_EQ(lotoErrorOf([&] { h.engine().setLightenedProgram({}); }), LotoError::gameNotEditable);
}

// The older game has no goal left to play, the point at which moving on would end it. Since
// another night is open, both calls must leave its status alone and write nothing in the open
// night's journal.
TEST(ProgramCourse, AGameOfAnotherLotoIsLeftAlone)
{
    EngineHarness h;
    h.makeNight();
    Game* older = gameAt(h, 0);
    for (Target* goal : older->sortedTargets()) {
        closeGoal(h, goal);
    }
    GameNight* open = h.engine().createNight(QStringLiteral("Suivant"), QString(), QDateTime(), true);
    const qint64 logged = open->logCounter();

    h.engine().moveToNextTarget(older);
    h.engine().finishGame(older, QStringLiteral("Fin de la partie 1"));
    EXPECT_EQ(older->status(), GameStatus::upcoming);
    EXPECT_EQ(open->logCounter(), logged);
}
