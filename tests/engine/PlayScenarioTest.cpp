/*
 * Drives the engine through three goals in turn: one won and closed, one refused and passed
 * without a winner, one won and left open. Around each step the test adds the journal lines it
 * must produce to a list, in journal order. After the restart that list is compared with the
 * stored journal, then statuses, draws and claims are checked. The claims depend on exactly which
 * numbers are out, so the steps can't be swapped freely.
 */
#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "PlayHelpers.h"

// One classic game played on a store file, from the first number to a validated full card, then read back
// from disk as after a restart.
TEST(PlayScenario, AClassicGameFromTheFirstNumberToTheFullCard)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = h.makeNight();
    const std::vector<Target*> goals = night->sortedGames().front()->sortedTargets();
    // Only the third goal is given a prize here, which is why Paul's line names Lot 1 while
    // Martine's says the lot is still to be specified.
    goals[2]->appendPrize(
        h.context().make<Prize>(QString(), QStringLiteral("Panier garni"), QString(), std::nullopt, 1));
    h.engine().save();
    // Entries written while the night was prepared are counted here and skipped later, so the
    // comparison starts with the end of the welcome screen.
    const std::size_t before = night->log().size();
    std::vector<QString> expected;

    h.engine().endWelcome();
    expected.push_back(QStringLiteral("Fin de l’accueil : partie 1 affichée dans la salle"));
    drawByHand(h, {4, 18, 33, 41, 57});
    expected.push_back(QStringLiteral("Début de la partie 1"));
    expected.push_back(QStringLiteral("Numéro 4 choisi à la main (1er numéro, 1 ligne)"));
    expected.push_back(QStringLiteral("Numéro 18 choisi à la main (2e numéro, 1 ligne)"));
    expected.push_back(QStringLiteral("Numéro 33 choisi à la main (3e numéro, 1 ligne)"));
    expected.push_back(QStringLiteral("Numéro 41 choisi à la main (4e numéro, 1 ligne)"));
    expected.push_back(QStringLiteral("Numéro 57 choisi à la main (5e numéro, 1 ligne)"));

    Claim* martine = h.engine().startClaim();
    martine->setName(QStringLiteral("Martine"));
    martine->setTable(QStringLiteral("12"));
    for (qint64 n : {4, 18, 33, 41, 57}) {
        h.engine().toggleDeclaredNumber(n);
    }
    h.engine().validateWin();
    // This entry comes before the win and names nobody, as the claim is opened before its name is
    // set.
    expected.push_back(QStringLiteral("Quelqu’un annonce « 1 ligne » sur le 57 : tirage gelé"));
    expected.push_back(QStringLiteral("Gain validé « 1 ligne » : Martine · table 12 — lot à préciser — carton contrôlé "
                                      ": 4 18 33 41 57 (Quine valide)"));
    h.engine().closeTarget(false);
    expected.push_back(QStringLiteral("Tirage « 1 ligne » clôturé : Martine · table 12"));

    drawByHand(h, {52, 71});
    // Undoing 71 frees its rank, so 70 becomes the 7th number in its place. The cancelled draw
    // stays in the records, which gives 17 draws but 16 active ones at the end.
    h.engine().undoLastDraw();
    drawByHand(h, {70, 8, 9, 10});
    expected.push_back(QStringLiteral("Numéro 52 choisi à la main (6e numéro, 2 lignes)"));
    expected.push_back(QStringLiteral("Numéro 71 choisi à la main (7e numéro, 2 lignes)"));
    expected.push_back(QStringLiteral("Numéro 71 annulé (erreur de saisie, 2 lignes) : remis dans le bol"));
    expected.push_back(QStringLiteral("Numéro 70 choisi à la main (7e numéro, 2 lignes)"));
    expected.push_back(QStringLiteral("Numéro 8 choisi à la main (8e numéro, 2 lignes)"));
    expected.push_back(QStringLiteral("Numéro 9 choisi à la main (9e numéro, 2 lignes)"));
    expected.push_back(QStringLiteral("Numéro 10 choisi à la main (10e numéro, 2 lignes)"));

    h.engine().startClaim()->setTable(QStringLiteral("5"));
    h.engine().toggleDeclaredNumber(4);
    // 71 went back into the bowl, so the check lists it as not drawn. Two of the ten numbers
    // needed for two lines are declared, hence 2/10, and the reason is logged without its outer
    // spaces and line break.
    h.engine().toggleDeclaredNumber(71);
    h.engine().rejectClaim(QStringLiteral(" Carton déjà contrôlé \n"));
    expected.push_back(QStringLiteral("Quelqu’un annonce « 2 lignes » sur le 10 : tirage gelé"));
    expected.push_back(
        QStringLiteral("Réclamation rejetée « 2 lignes » : table 5 (Carton déjà contrôlé) — carton "
                       "contrôlé : 4 71 (contrôle incomplet 2/10, non sortis : 71). Le tirage reprend."));
    h.engine().closeTarget(true);
    expected.push_back(QStringLiteral("Tirage « 2 lignes » passé sans gagnant (lot non attribué)"));

    drawByHand(h, {11, 12, 13});
    expected.push_back(QStringLiteral("Numéro 11 choisi à la main (11e numéro, Carton plein)"));
    expected.push_back(QStringLiteral("Numéro 12 choisi à la main (12e numéro, Carton plein)"));
    expected.push_back(QStringLiteral("Numéro 13 choisi à la main (13e numéro, Carton plein)"));
    QList<qint64> card{4, 18, 33, 41, 57, 52, 70, 8, 9, 10, 11, 12, 13};
    qint64 last = 0;
    for (qint64 rank = 14; rank <= 16; ++rank) {
        h.clock().advance(1000);
        last = h.engine().drawNumber();
        expected.push_back(QStringLiteral("Numéro %1 tiré (%2e numéro, Carton plein)").arg(last).arg(rank));
        // The card holds the 13 numbers drawn by hand and takes ranks 14 and 15 to reach 15. The
        // 16th number stays off it but is still the last one drawn, so the claim is announced on
        // it.
        if (card.size() < 15) {
            card.append(last);
        }
    }

    Claim* paul = h.engine().startClaim();
    paul->setName(QStringLiteral("Paul"));
    for (qint64 n : card) {
        h.engine().toggleDeclaredNumber(n);
    }
    h.engine().validateWin();
    expected.push_back(QStringLiteral("Quelqu’un annonce « Carton plein » sur le %1 : tirage gelé").arg(last));
    expected.push_back(
        QStringLiteral("Gain validé « Carton plein » : Paul — Lot 1 : Panier garni — carton contrôlé : ") +
        numbersText(card) + QStringLiteral(" (Carton plein valide)"));
    EXPECT_EQ(h.engine().winAnnouncement()->prizes, QStringList{QStringLiteral("Lot 1 : Panier garni")});

    h.restart();
    night = h.engine().night();
    ASSERT_NE(night, nullptr);
    const std::vector<QString> journal = journalLabels(night, before);
    // Sizes must match before the loop, which indexes both lists up to the expected length.
    ASSERT_EQ(journal.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(journal[i], expected[i]) << "line " << i + 1;
    }
    const Game* game = night->sortedGames().front();
    EXPECT_EQ(game->status(), GameStatus::inProgress);
    EXPECT_EQ(game->draws().size(), 17u);
    EXPECT_EQ(game->activeDraws().size(), 16u);
    const std::vector<Target*> stored = game->sortedTargets();
    EXPECT_EQ(stored[0]->validatedClaims().size(), 1u);
    EXPECT_EQ(stored[0]->status(), TargetStatus::closed);
    EXPECT_EQ(stored[1]->status(), TargetStatus::skipped);
    EXPECT_EQ(stored[1]->rejectedClaims().size(), 1u);
    // closeTarget is not called after Paul's win, so this goal stays won but open and the game
    // stays in progress.
    EXPECT_EQ(stored[2]->status(), TargetStatus::wonOpen);
    ASSERT_EQ(stored[2]->validatedClaims().size(), 1u);
    EXPECT_EQ(stored[2]->validatedClaims().front()->declaredNumbers(), card);
    ASSERT_EQ(h.reports.size(), 1u);
    EXPECT_EQ(h.reports.front().event, QStringLiteral("loto_demarre"));
}
