/*
 * Checks the rehearsal, a trial run of the loto in admin mode whose play is undone at the end.
 * Ending the welcome screen with preparation unlocked opens it and records a mark in the journal;
 * the tests then draw, validate and close goals as in a real loto. endRehearsal wipes the play
 * lines written after that mark and resets the games, while prizes, parts and earlier lines stay.
 * The last tests cover when a rehearsal cannot be ended or begun.
 */
#include "model/Claim.h"
#include "model/Draw.h"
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
// A loto of `games` games in admin mode, its rehearsal opened by ending the welcome screen.
GameNight* rehearsing(EngineHarness& h, int games = 1)
{
    GameNight* night = h.makeNight(games);
    // Must come before advanceGame: with preparation locked, the same call starts the real loto
    // instead of a rehearsal.
    h.engine().setPreparationLocked(false);
    h.engine().advanceGame(false);
    return night;
}

const QString startLine =
    QStringLiteral("Début de la répétition (mode admin) : tirages, gagnants et entractes ne seront pas conservés");
const QString endLine =
    QStringLiteral("Fin de la répétition : tirages, gagnants et entractes remis à zéro, retour à la partie 1");

// Every kind the journal knows, with whether the end of a rehearsal wipes its lines.
const std::pair<LogEventKind, bool> kinds[] = {
    {LogEventKind::gameNightCreated, false},
    {LogEventKind::gameStarted, true},
    {LogEventKind::draw, true},
    {LogEventKind::drawCancelled, true},
    {LogEventKind::claim, true},
    {LogEventKind::validation, true},
    {LogEventKind::forcedValidation, true},
    {LogEventKind::rejected, true},
    {LogEventKind::claimAbandoned, true},
    {LogEventKind::winCancelled, true},
    {LogEventKind::targetClosed, true},
    {LogEventKind::targetSkipped, true},
    {LogEventKind::reopened, true},
    {LogEventKind::intermission, true},
    {LogEventKind::gameEnded, true},
    {LogEventKind::gameNightEnded, false},
    {LogEventKind::gameNightReopened, false},
    {LogEventKind::prizeEdited, false},
    {LogEventKind::exportDone, false},
    {LogEventKind::imported, false},
    {LogEventKind::gameNumberChanged, true},
    {LogEventKind::settings, false},
    {LogEventKind::gameFormat, false},
    {LogEventKind::program, false},
    {LogEventKind::rehearsal, false},
};
// Stops the build when a kind is added to the vocabulary without a row here, so someone has to
// decide whether a rehearsal wipes it.
static_assert(std::size(kinds) == VocabularyTable<LogEventKind>::cases.size());
} // namespace

TEST(Rehearsal, TheEndWipesThePlayLinesWrittenAfterTheMark)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = h.makeNight();
    // Lines of every kind written before the rehearsal stay, whatever their kind.
    for (const auto& [kind, wiped] : kinds) {
        h.engine().appendLog(kind, QStringLiteral("avant ") + rawText(kind));
    }
    // Taken before the rehearsal opens, so it holds the lines from makeNight and one "avant" line
    // per kind, all of which must survive.
    std::vector<QString> expected = journalLabels(night);
    h.engine().setPreparationLocked(false);
    h.engine().advanceGame(false);
    expected.push_back(startLine);
    const qint64 mark = *night->rehearsalLogStart();
    // The mark is the sequence of the start line itself, the last one expected so far. The line
    // advanceGame writes after it belongs to the play and is wiped, so it is not added to the
    // expectation.
    EXPECT_EQ(mark, static_cast<qint64>(expected.size()));
    for (const auto& [kind, wiped] : kinds) {
        h.engine().appendLog(kind, QStringLiteral("pendant ") + rawText(kind));
        if (!wiped) {
            expected.push_back(QStringLiteral("pendant ") + rawText(kind));
        }
    }
    // appendLog takes only known kinds, so the line is written as a settings line and its raw kind
    // replaced afterwards. A kind the program cannot read must be kept, not wiped.
    h.engine().appendLog(LogEventKind::settings, QStringLiteral("d’une version plus récente"));
    night->sortedLog().back()->setKindRaw(QStringLiteral("somethingNew"));
    expected.push_back(QStringLiteral("d’une version plus récente"));
    expected.push_back(endLine);
    h.engine().save();
    const qint64 counter = night->logCounter();

    h.engine().endRehearsal();
    h.restart();
    night = h.engine().night();
    EXPECT_EQ(journalLabels(night), expected);
    // The counter goes on: the end line takes the next sequence, never a wiped one.
    EXPECT_EQ(night->sortedLog().back()->sequence(), counter + 1);
    EXPECT_EQ(night->sortedLog().back()->kind(), LogEventKind::rehearsal);
    EXPECT_EQ(night->logCounter(), counter + 1);
    EXPECT_EQ(night->rehearsalLogStart(), std::nullopt);
}

TEST(Rehearsal, TheEndResetsEveryGameAndTheLotoToItsWelcome)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = rehearsing(h, 2);
    Game* first = night->sortedGames().front();
    first->sortedTargets()[0]->appendPrize(
        h.context().make<Prize>(QString(), QStringLiteral("Panier garni"), QString(), std::nullopt, 1));
    h.engine().setParticipantCount(120);
    // Plays the first game to its end: numbers 1 to 5 for a goal with a winner, 6 to 15 for one
    // closed without, 16 to 20 for the last winner. The reset then has draws, claims, closed goals
    // and a finished game to undo.
    drawRun(h, 1, 5);
    validateWinner(h, QStringLiteral("Martine"));
    h.engine().closeTarget(false);
    drawRun(h, 6, 10);
    h.engine().closeTarget(true);
    drawRun(h, 16, 5);
    validateWinner(h, QStringLiteral("Paul"));
    h.engine().closeTarget(false);
    ASSERT_EQ(first->status(), GameStatus::finished);
    h.engine().toggleIntermission();
    // A game further in the program, touched by hand, is reset all the same.
    night->sortedGames().back()->setStatus(GameStatus::notPlayed);
    const std::size_t parts = night->parts().size();

    h.engine().endRehearsal();
    h.restart();
    night = h.engine().night();
    // Asked of the whole store, so a draw or claim merely detached from its game would still be
    // found.
    EXPECT_TRUE(h.context().fetch<Draw>().empty());
    EXPECT_TRUE(h.context().fetch<Claim>().empty());
    for (const Game* game : night->games()) {
        EXPECT_EQ(game->status(), GameStatus::upcoming);
        EXPECT_EQ(game->startedAt(), std::nullopt);
        EXPECT_EQ(game->finishedAt(), std::nullopt);
        for (const Target* goal : game->targets()) {
            EXPECT_EQ(goal->status(), TargetStatus::toPlay);
            EXPECT_EQ(goal->closedAt(), std::nullopt);
        }
    }
    first = night->sortedGames().front();
    EXPECT_EQ(night->currentGameID(), first->id());
    // Preparation is not play: the prize and the parts survive, whereas the participant count of
    // 120 goes back to 0.
    EXPECT_EQ(first->sortedTargets()[0]->prizes().size(), 1u);
    EXPECT_EQ(night->parts().size(), parts);
    EXPECT_FALSE(night->welcomeOver());
    EXPECT_FALSE(night->inIntermission());
    EXPECT_EQ(night->participantCount(), 0);
    EXPECT_TRUE(h.engine().showsWelcome());
    EXPECT_FALSE(h.engine().realLotoStarted());
}

TEST(Rehearsal, TheEndClearsWhatTheHallShows)
{
    EngineHarness h;
    // With this preference on, a fresh draw is first hidden from the hall, which gives the end of
    // the rehearsal a hidden draw to clear.
    h.engine().setHallRevealPreference([] { return true; });
    rehearsing(h);
    drawRun(h, 1, 5);
    validateWinner(h, QStringLiteral("Martine"));
    ASSERT_TRUE(h.engine().winAnnouncement().has_value());
    h.engine().cancelWin(h.engine().night()->sortedGames().front()->activeTarget()->validatedClaims().front());
    drawRun(h, 6, 1);
    ASSERT_TRUE(h.engine().hallHiddenDrawID().has_value());

    h.engine().endRehearsal();
    EXPECT_EQ(h.engine().hallHiddenDrawID(), std::nullopt);
    EXPECT_EQ(h.engine().winAnnouncement(), std::nullopt);
    // The stopped tasks change nothing when their time comes.
    h.scheduler().advance(10000);
    EXPECT_EQ(h.engine().hallHiddenDrawID(), std::nullopt);
    EXPECT_EQ(h.engine().winAnnouncement(), std::nullopt);
}

TEST(Rehearsal, EndingWithoutARehearsalChangesNothing)
{
    EngineHarness h;
    EXPECT_EQ(lotoErrorOf([&] { h.engine().endRehearsal(); }), LotoError::noGameNight);
    // A real game is under way here, not a rehearsal: ending does nothing and raises no error, so
    // the three draws, the revision and the journal counter stay as they were.
    GameNight* night = startNight(h);
    drawRun(h, 1, 3);
    const qint64 revision = h.engine().revision();
    const qint64 counter = night->logCounter();
    h.engine().endRehearsal();
    EXPECT_EQ(h.engine().revision(), revision);
    EXPECT_EQ(night->logCounter(), counter);
    EXPECT_EQ(night->sortedGames().front()->activeDraws().size(), 3u);

    night->setStatusRaw(QStringLiteral("closed"));
    EXPECT_EQ(lotoErrorOf([&] { h.engine().endRehearsal(); }), LotoError::nightClosed);
}

TEST(Rehearsal, ALotoMayBeRehearsedAgainUntilItsRealStart)
{
    EngineHarness h;
    GameNight* night = rehearsing(h);
    drawRun(h, 1, 2);
    h.engine().endRehearsal();
    const qint64 counter = night->logCounter();

    h.engine().advanceGame(false);
    // The second rehearsal gets a mark of its own, on the first line after the previous end line.
    // Keeping the old mark would put the lines of the first rehearsal in range again.
    EXPECT_EQ(night->rehearsalLogStart(), counter + 1);
    const std::vector<QString> labels = journalLabels(night);
    // Second to last, because advanceGame writes one more line after the start line.
    EXPECT_EQ(labels[labels.size() - 2], startLine);
    h.engine().endRehearsal();

    h.engine().setPreparationLocked(true);
    h.engine().advanceGame(false);
    drawRun(h, 1, 1);
    EXPECT_TRUE(h.engine().realLotoStarted());
    // Back in admin mode, so the refusal can only come from the real start and not from the
    // current mode.
    h.engine().setPreparationLocked(false);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().beginRehearsal(); }), LotoError::presenterPlays);
}
