/*
 * Plays one whole evening on a store file, from preparation and rehearsal to closing and deletion,
 * and compares its journal with the one expected. Each step calls the engine, then `logged` adds
 * the line that the step must have written, so the two lists grow in the same order and a new step
 * needs its lines added at the same place. The harness is restarted between stages, so what is
 * checked afterwards has been read back from the file. The helpers find the night, games and goals
 * anew at each call, since objects obtained before a restart belong to a store that has been
 * closed.
 */
#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "LotoErrorCase.h"
#include "PlayHelpers.h"

namespace
{
GameNight* openLoto(EngineHarness& h)
{
    return h.engine().night();
}

// Indexes start at 0 while game numbers start at 1: index 3 is game 4. at() throws on an index
// beyond the program.
Game* game(EngineHarness& h, std::size_t index)
{
    return openLoto(h)->sortedGames().at(index);
}

// In the classic games used here, goal 0 is "1 ligne", goal 1 "2 lignes" and goal 2 "Carton
// plein".
Target* goal(EngineHarness& h, std::size_t gameIndex, std::size_t goalIndex)
{
    return game(h, gameIndex)->sortedTargets().at(goalIndex);
}

// The journal as "kind: label", one entry a line, in the order of its sequence numbers.
std::vector<QString> journalDump(const GameNight* night)
{
    std::vector<QString> lines;
    for (const LogEntry* entry : night->sortedLog()) {
        lines.push_back(entry->kindRaw() + QStringLiteral(": ") + entry->label());
    }
    return lines;
}

// Ids rather than pointers, which is how setLightenedProgram takes its games.
std::set<QUuid> gameIds(EngineHarness& h, std::initializer_list<std::size_t> indexes)
{
    std::set<QUuid> ids;
    for (std::size_t index : indexes) {
        ids.insert(game(h, index)->id());
    }
    return ids;
}

// Counts over the whole store and not through one night, so a record left behind without its night
// would still be counted.
std::size_t storedRecords(const ObjectContext& context)
{
    return context.fetch<GameNight>().size() + context.fetch<GamePart>().size() + context.fetch<Game>().size() +
           context.fetch<Target>().size() + context.fetch<Prize>().size() + context.fetch<PrizeItem>().size() +
           context.fetch<Draw>().size() + context.fetch<Claim>().size() + context.fetch<LogEntry>().size() +
           context.fetch<InventoryProduct>().size();
}

// Throws when the key is missing or its value is not a qint64, so a renamed figure fails the test
// rather than reading as 0.
qint64 figure(const TelemetryValues& values, const char* key)
{
    return std::get<qint64>(values.at(QString::fromLatin1(key)));
}
} // namespace

// One evening played headless on a store file, reopened after each step as after a restart: a rehearsal in
// admin mode and its wipe, the presenter's play through the program, hand-written prizes, the closing, the
// closing for good and the deletion. The journal is compared line by line at the end.
TEST(EveningScenario, AWholeEveningFromTheRehearsalToTheDeletion)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    std::vector<QString> expected;
    // Uses the same "kind: label" form as journalDump, so the two lists can be compared as plain
    // text.
    const auto logged = [&](LogEventKind kind, const QString& label) {
        expected.push_back(rawText(kind) + QStringLiteral(": ") + label);
    };
    using enum LogEventKind;

    // Preparation, in admin mode: five classic games and three prizes written by hand.
    h.makeNight(5);
    logged(gameNightCreated, QStringLiteral("Soirée « Loto d’hiver » créée"));
    for (int n = 1; n <= 5; ++n) {
        logged(program,
               QStringLiteral("Partie %1 ajoutée au programme (Classique : 1 ligne, 2 lignes, carton plein)").arg(n));
    }
    h.engine().setPreparationLocked(false);
    // Each line of the text is one item of the prize. The spaces around them and the blank line
    // between them must be gone from the journal, which joins the items with " · ".
    h.engine().addPrize(goal(h, 0, 0), QStringLiteral("  Panier garni \n\n Bouteille de cidre "), false);
    h.engine().addPrize(goal(h, 0, 1), QStringLiteral("Bon d’achat"), false);
    h.engine().addPrize(goal(h, 0, 2), QStringLiteral("Jambon"), false);
    logged(prizeEdited, QStringLiteral("Lot 1 ajouté (1 ligne) : Panier garni · Bouteille de cidre"));
    logged(prizeEdited, QStringLiteral("Lot 2 ajouté (2 lignes) : Bon d’achat"));
    logged(prizeEdited, QStringLiteral("Lot 3 ajouté (Carton plein) : Jambon"));
    EXPECT_FALSE(h.engine().resumeAfterCrash()); // nothing drawn yet: nothing to resume

    // 1. A rehearsal of game 1 in admin mode, then its wipe.
    h.engine().setParticipantCount(85);
    h.engine().advanceGame(false);
    logged(rehearsal,
           QStringLiteral("Début de la répétition (mode admin) : tirages, gagnants et entractes ne seront "
                          "pas conservés"));
    // Its first line marks where the wipe will begin.
    EXPECT_EQ(openLoto(h)->rehearsalLogStart(), static_cast<qint64>(expected.size()));
    drawByHand(h, {4, 18, 33, 41, 57});
    validateWinner(h, QStringLiteral("Léa"));
    // A prize edited during the rehearsal is preparation, not play: the edit and its journal line
    // both outlive the wipe, so this line is expected while the draws, the win and the
    // intermission around it are not.
    h.engine().editPrize(
        goal(h, 0, 0)->prizes().front(), QStringLiteral("Panier garni\nBouteille de cidre\nTerrine"), false);
    logged(prizeEdited, QStringLiteral("Lot 1 modifié (1 ligne) : Panier garni · Bouteille de cidre · Terrine"));
    h.engine().closeTarget(false);
    h.engine().toggleIntermission();
    // The clock moves in milliseconds: an intermission of 90 seconds.
    h.clock().advance(90 * 1000);
    h.engine().toggleIntermission();
    // Confirmation does not help here: a rehearsal cannot go on to another game, nor can the loto
    // be closed before the rehearsal is ended.
    EXPECT_EQ(lotoErrorOf([&] { h.engine().advanceGame(true); }), LotoError::rehearsalLimit);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().closeNight(); }), LotoError::rehearsalInProgress);
    // Read before the wipe, to show below that the closing line takes the next number: the numbers
    // of wiped lines are not given out again, so the journal has a gap there.
    const qint64 counter = openLoto(h)->logCounter();

    h.engine().endRehearsal();
    logged(rehearsal,
           QStringLiteral("Fin de la répétition : tirages, gagnants et entractes remis à zéro, retour à la "
                          "partie 1"));
    EXPECT_EQ(h.engine().winAnnouncement(), std::nullopt);
    h.restart(); // presenter mode from here on
    EXPECT_TRUE(h.context().fetch<Draw>().empty());
    EXPECT_TRUE(h.context().fetch<Claim>().empty());
    // The rehearsal had closed the first goal; the wipe puts the game back to its start, with the
    // goal to be played and the welcome showing.
    EXPECT_EQ(h.engine().currentGame(), game(h, 0));
    EXPECT_EQ(goal(h, 0, 0)->status(), TargetStatus::toPlay);
    EXPECT_TRUE(h.engine().showsWelcome());
    EXPECT_EQ(openLoto(h)->participantCount(), 0);
    EXPECT_EQ(journalDump(openLoto(h)), expected);
    EXPECT_EQ(openLoto(h)->sortedLog().back()->sequence(), counter + 1);

    // 2. The presenter plays game 1: a winner, two winners for one prize, a goal passed without winner.
    h.engine().advanceGame(false);
    logged(gameStarted, QStringLiteral("Fin de l’accueil : partie 1 affichée dans la salle"));
    // The same numbers as in the rehearsal are accepted, so the wipe has put them back in the
    // bowl.
    drawByHand(h, {4, 18, 33, 41, 57});
    logged(gameStarted, QStringLiteral("Début de la partie 1"));
    logged(draw, QStringLiteral("Numéro 4 choisi à la main (1er numéro, 1 ligne)"));
    for (const auto& [value, rank] : {std::pair(18, 2), std::pair(33, 3), std::pair(41, 4), std::pair(57, 5)}) {
        logged(draw, QStringLiteral("Numéro %1 choisi à la main (%2e numéro, 1 ligne)").arg(value).arg(rank));
    }
    Claim* martine = h.engine().startClaim();
    // Name and table are filled in before validateWin, because the validation line quotes them.
    martine->setName(QStringLiteral("Martine"));
    martine->setTable(QStringLiteral("12"));
    h.engine().validateWin();
    logged(claim, QStringLiteral("Quelqu’un annonce « 1 ligne » sur le 57 : tirage gelé"));
    logged(validation,
           QStringLiteral("Gain validé « 1 ligne » : Martine · table 12 — Lot 1 : Panier garni · Bouteille de cidre · "
                          "Terrine"));
    h.engine().closeTarget(false);
    logged(targetClosed, QStringLiteral("Tirage « 1 ligne » clôturé : Martine · table 12"));
    // Closing a goal opens the next one of the same game at once.
    EXPECT_EQ(goal(h, 0, 1)->status(), TargetStatus::inProgress);

    // The application quits unexpectedly: the loto goes on where it was.
    h.restart();
    EXPECT_TRUE(h.engine().resumeAfterCrash());
    logged(program,
           QStringLiteral("Reprise après une fermeture inattendue de l’app : le loto continue là où il en "
                          "était"));
    EXPECT_EQ(h.reports.back().event, QStringLiteral("reprise_apres_plantage"));

    // None of these was drawn for the first goal, as this bowl does not refill. Their ranks go on
    // from 6, since the rank counts the numbers of the game and not of the goal.
    drawByHand(h, {52, 70, 8, 9, 10});
    for (const auto& [value, rank] :
         {std::pair(52, 6), std::pair(70, 7), std::pair(8, 8), std::pair(9, 9), std::pair(10, 10)}) {
        logged(draw, QStringLiteral("Numéro %1 choisi à la main (%2e numéro, 2 lignes)").arg(value).arg(rank));
    }
    validateWinner(h, QStringLiteral("Paul"));
    // A second claim on the same number is accepted while the goal is still open, so one prize now
    // has two validated winners.
    Claim* anne = validateWinner(h, QStringLiteral("Anne"));
    for (const char* winner : {"Paul", "Anne"}) {
        logged(claim, QStringLiteral("Quelqu’un annonce « 2 lignes » sur le 10 : tirage gelé"));
        logged(validation, QStringLiteral("Gain validé « 2 lignes » : %1 — Lot 2 : Bon d’achat").arg(winner));
    }
    // The goal cannot close on two winners for one prize; cancelling one of the wins settles it,
    // and Paul alone is named in the closing line.
    EXPECT_EQ(lotoErrorOf([&] { h.engine().closeTarget(false); }), LotoError::severalWinners);
    h.engine().cancelWin(anne);
    logged(winCancelled, QStringLiteral("Gain annulé « 2 lignes » : Anne — lot de consolation à remettre"));
    h.engine().closeTarget(false);
    logged(targetClosed, QStringLiteral("Tirage « 2 lignes » clôturé : Paul"));

    drawByHand(h, {11, 12, 13, 14, 15});
    for (qint64 value = 11; value <= 15; ++value) {
        // One argument fills both places: ten numbers came before, so 11 is the eleventh number
        // and value and rank stay equal up to 15.
        logged(draw, QStringLiteral("Numéro %1 choisi à la main (%1e numéro, Carton plein)").arg(value));
    }
    // With no winner the goal closes only when confirmed. It is then skipped, and as the last goal
    // of the game it also ends the game.
    EXPECT_EQ(lotoErrorOf([&] { h.engine().closeTarget(false); }), LotoError::confirmationRequired);
    h.engine().closeTarget(true);
    logged(targetSkipped, QStringLiteral("Tirage « Carton plein » passé sans gagnant (lot non attribué)"));
    logged(gameEnded, QStringLiteral("Fin de la partie 1"));
    EXPECT_EQ(game(h, 0)->status(), GameStatus::finished);

    // 3. Prizes of closed goals change only when the organiser confirms it.
    Prize* first = goal(h, 0, 0)->prizes().front();
    EXPECT_EQ(lotoErrorOf([&] { h.engine().editPrize(first, QStringLiteral("Panier garni\nTerrine"), false); }),
              LotoError::prizeLocked);
    h.engine().editPrize(first, QStringLiteral("Panier garni\nTerrine"), true);
    logged(prizeEdited,
           QStringLiteral("Lot 1 modifié (1 ligne) : Panier garni · Terrine — modifié quand même après clôture"));
    EXPECT_EQ(lotoErrorOf([&] { h.engine().addPrize(goal(h, 0, 2), QStringLiteral("Champagne"), false); }),
              LotoError::prizeLocked);
    h.engine().addPrize(goal(h, 0, 2), QStringLiteral("Champagne"), true);
    logged(prizeEdited, QStringLiteral("Lot 4 ajouté (Carton plein) : Champagne — modifié quand même après clôture"));

    // The lighter program, while game 1 is over: games 4 and 5 out, game 5 back.
    EXPECT_EQ(h.engine().lighterProgramGames().size(), 4u);
    // The set names the games to keep: indexes 1 and 2 are games 2 and 3, so games 4 and 5 leave
    // the program. Adding index 4 to the set then brings game 5 back.
    h.engine().setLightenedProgram(gameIds(h, {1, 2}));
    logged(program, QStringLiteral("Programme allégé, non joué : partie 4 · jeu 1, partie 5 · jeu 1"));
    h.engine().setLightenedProgram(gameIds(h, {1, 2, 4}));
    logged(program, QStringLiteral("Remis au programme : partie 5 · jeu 1"));
    h.restart();
    EXPECT_EQ(game(h, 3)->status(), GameStatus::notPlayed);
    EXPECT_EQ(game(h, 4)->status(), GameStatus::upcoming);
    EXPECT_EQ(goal(h, 0, 0)->prizes().front()->details(), QStringLiteral("Panier garni\nTerrine"));

    // Through the program: a game stopped, a game not played, one taken out, a new one after the last.
    h.clock().advance(40 * 60 * 1000);
    EXPECT_EQ(h.engine().advanceGame(false), game(h, 1));
    logged(gameStarted, QStringLiteral("Au tour de la partie 2"));
    drawByHand(h, {27});
    logged(gameStarted, QStringLiteral("Début de la partie 2"));
    logged(draw, QStringLiteral("Numéro 27 choisi à la main (1er numéro, 1 ligne)"));
    // Game 2 has a number drawn but is not over, so leaving it needs confirmation. Game 3 below
    // has none, and is passed without it.
    EXPECT_EQ(lotoErrorOf([&] { h.engine().advanceGame(false); }), LotoError::confirmationRequired);
    h.engine().advanceGame(true);
    logged(gameEnded, QStringLiteral("Partie 2 arrêtée avant son terme"));
    logged(gameStarted, QStringLiteral("Au tour de la partie 3"));
    // Game 4 is out of the program, so the turn goes from game 3 straight to game 5.
    EXPECT_EQ(h.engine().advanceGame(false), game(h, 4));
    logged(gameEnded, QStringLiteral("Partie 3 non jouée : passage à la partie suivante"));
    logged(gameStarted, QStringLiteral("Au tour de la partie 5"));
    // Nothing is left after game 5, so advancing adds a new classic game, numbered 6, and makes it
    // the current one.
    Game* added = h.engine().advanceGame(false);
    logged(gameEnded, QStringLiteral("Partie 5 non jouée : passage à la partie suivante"));
    logged(program, QStringLiteral("Partie 6 ajoutée au programme (Classique : 1 ligne, 2 lignes, carton plein)"));
    logged(gameStarted, QStringLiteral("Au tour de la partie 6"));
    EXPECT_EQ(added->number(), 6);
    h.restart();
    EXPECT_EQ(h.engine().currentGame()->number(), 6);

    drawByHand(h, {1, 2, 3, 4, 5});
    logged(gameStarted, QStringLiteral("Début de la partie 6"));
    logged(draw, QStringLiteral("Numéro 1 choisi à la main (1er numéro, 1 ligne)"));
    for (qint64 value = 2; value <= 5; ++value) {
        logged(draw, QStringLiteral("Numéro %1 choisi à la main (%1e numéro, 1 ligne)").arg(value));
    }
    // Neither validated nor refused, so that the closing finds a claim still open.
    h.engine().startClaim()->setName(QStringLiteral("Hugo"));
    logged(claim, QStringLiteral("Quelqu’un annonce « 1 ligne » sur le 5 : tirage gelé"));

    // 4. The closing, with a claim still being verified; then the closing for good, once.
    h.engine().closeNight();
    logged(gameEnded, QStringLiteral("Partie 6 arrêtée à la fin de la soirée"));
    logged(prizeEdited, QStringLiteral("Lot 1 : Panier garni · Terrine remis à Martine · table 12"));
    logged(prizeEdited, QStringLiteral("Lot 2 : Bon d’achat remis à Paul"));
    logged(gameNightEnded, QStringLiteral("Fin de soirée : 2 lots gagnés remis, 0 produit sorti de l’inventaire"));
    logged(gameNightEnded, QStringLiteral("loto clôturé"));
    ASSERT_EQ(h.reports.back().event, QStringLiteral("loto_termine"));
    const TelemetryValues& sent = h.reports.back().values;
    EXPECT_EQ(sent, h.engine().closingStatistics(*openLoto(h), h.clock().now()));
    // Games 1, 2 and 6 had numbers drawn; games 3 and 5 were passed and game 4 taken out.
    EXPECT_EQ(figure(sent, "jeux"), 3);
    // Fifteen numbers in game 1, one in game 2 and five in game 6 make 21; the five of the
    // rehearsal are gone.
    EXPECT_EQ(figure(sent, "numeros"), 21);
    // Martine and Paul. Anne's win was cancelled and Hugo's claim was never validated.
    EXPECT_EQ(figure(sent, "gagnants"), 2);
    EXPECT_EQ(figure(sent, "entractes"), 0); // the rehearsal's intermission was wiped
    EXPECT_EQ(figure(sent, "duree_min"), 40);

    h.engine().finalizeNight();
    // The second call must change nothing: only one line is expected for the two.
    h.engine().finalizeNight();
    logged(gameNightEnded, QStringLiteral("Loto clôturé définitivement"));
    h.restart();
    GameNight* night = openLoto(h);
    EXPECT_EQ(night->status(), GameNightStatus::closed);
    EXPECT_TRUE(night->finalized());
    // A closed loto is still the open night, but no longer the active one.
    EXPECT_EQ(h.engine().activeNight(), nullptr);
    EXPECT_EQ(game(h, 5)->status(), GameStatus::finished);
    // The closing abandons Hugo's open claim instead of deleting it.
    EXPECT_EQ(goal(h, 5, 0)->claims().front()->status(), ClaimStatus::abandoned);

    const std::vector<QString> journal = journalDump(night);
    // A fatal check, because the loop reads both lists by the same index.
    ASSERT_EQ(journal.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(journal[i], expected[i]) << "line " << i + 1;
    }
    const std::vector<LogEntry*> log = night->sortedLog();
    // The log is sorted by sequence, so two equal numbers would stand side by side.
    EXPECT_TRUE(std::adjacent_find(log.begin(), log.end(), [](const LogEntry* a, const LogEntry* b) {
                    return a->sequence() == b->sequence();
                }) == log.end());
    EXPECT_EQ(log.back()->sequence(), night->logCounter());

    // 5. The deletion takes every row of the loto and its folder.
    const QString folder = h.location().lotoFolder(night->id());
    QFile logo(h.location().sponsorsFolder(night->id()) + QStringLiteral("/logo.png"));
    // Opening for writing creates the file but not its folder, so the sponsors folder has to exist
    // by now. The file makes sure that the deletion meets a folder with something in it.
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.close();
    h.engine().deleteNight(night, false);
    EXPECT_EQ(h.engine().night(), nullptr);
    EXPECT_FALSE(QDir(folder).exists());
    // Reopening the file shows that the deletion was saved and not only made in memory.
    h.restart();
    EXPECT_EQ(h.engine().night(), nullptr);
    EXPECT_EQ(storedRecords(h.context()), 0u);
}
