/*
 * Checks the card shown once a goal has a winner: its list of winners, its closing, its
 * cancellations and what it says comes next. A win is reached either through the verification
 * sheet or by validating a claim on the engine, followed by settle() so that the card appears.
 * Actions on the card change the goal and its claims, and the tests compare both with the texts on
 * show. The number of validated claims decides most of it: one allows the closing, two block it,
 * and none sends the goal back into play.
 */
#include "views/claim/WinSheet.h"

#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "support/ProgramBuilder.h"
#include "views/claim/ClaimButton.h"

#include <QPointer>

#include <gtest/gtest.h>

#include "ClaimStand.h"

namespace
{

// Kept in the unnamed namespace because the verification sheet's tests define a function of the
// same name.
QString textOf(const ClaimStand& stand, const QString& name)
{
    const QLabel* label = stand.child<QLabel>(name);
    return label ? label->text() : QString();
}

// Needs a card on show. isHidden() looks at the label's own flag and not at its parents, so a
// label inside a hidden container would still be listed.
QStringList textsOf(const ClaimStand& stand, const QString& name)
{
    QStringList texts;
    for (const QLabel* label : stand.card()->findChildren<QLabel*>(name)) {
        if (!label->isHidden()) {
            texts << label->text();
        }
    }
    return texts;
}

ClaimButton* closeButton(const ClaimStand& stand)
{
    return stand.child<ClaimButton>(QStringLiteral("closeTargetButton"));
}

// Validates the claim open on the sheet for this player, through the sheet.
void validateOnSheet(ClaimStand& stand, const QString& name)
{
    // The name goes in first, since a successful validation replaces this sheet with the win. On a
    // goal with the card check the numbers must already be ticked, or the button is disabled.
    stand.type(QStringLiteral("claimNameEdit"), name);
    stand.click(QStringLiteral("validateWinButton"));
}
} // namespace

TEST(WinSheetTest, AFurtherClaimRejectedBringsTheWinSheetBack)
{
    ClaimStand stand;
    GameNight* night = startNight(stand.h);
    Prize* prize = stand.h.context().make<Prize>(QString(), QStringLiteral("Panier garni"), QString(), std::nullopt, 1);
    // The prize goes to the second goal, the one won below, and is added before that goal is
    // reached.
    targetOfOrder(night->sortedGames().front(), 2)->appendPrize(prize);
    drawRun(stand.h, 1, 5);
    validateWinner(stand.h, QStringLiteral("Julie"));
    stand.h.engine().closeTarget(false);
    drawRun(stand.h, 6, 5);
    stand.announce();
    stand.tick({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    validateOnSheet(stand, QStringLiteral("martine"));
    ASSERT_TRUE(stand.win());
    EXPECT_EQ(textOf(stand, QStringLiteral("winTitle")), QStringLiteral("Partie 1 · jeu 1 · 2 LIGNES"));
    EXPECT_EQ(textsOf(stand, QStringLiteral("winnerLabel")), QStringList{QStringLiteral("Martine")});
    EXPECT_EQ(textOf(stand, QStringLiteral("winnerInitial")), QStringLiteral("M"));
    // The expected number is read from the prize, so the test does not depend on how prizes are
    // numbered.
    EXPECT_EQ(textOf(stand, QStringLiteral("winnerPrizeNumbers")),
              QStringLiteral("Lot ") + QString::number(*prize->number()));
    // Five numbers from the first goal and five from this one make ten. Only the end of the line
    // is compared.
    EXPECT_TRUE(textOf(stand, QStringLiteral("winnerDetail")).endsWith(QStringLiteral(" · 10 numéros tirés")));
    EXPECT_TRUE(closeButton(stand)->isEnabled());
    EXPECT_TRUE(stand.child<QLabel>(QStringLiteral("singleWinnerWarning"))->isHidden());

    // "Ajouter un autre gagnant": the verification lists the first winner, and a rejection brings the win back.
    stand.click(QStringLiteral("addWinnerButton"));
    ASSERT_TRUE(stand.verification());
    EXPECT_EQ(textOf(stand, QStringLiteral("verificationWinnerLabel")), QStringLiteral("Martine"));
    stand.click(QStringLiteral("rejectClaimButton"));
    ASSERT_TRUE(stand.win());
    // Rejecting the further claim leaves Martine's win in place, so the goal is still won and
    // waiting to be closed.
    EXPECT_EQ(stand.goal()->status(), TargetStatus::wonOpen);
    EXPECT_EQ(textsOf(stand, QStringLiteral("winnerLabel")), QStringList{QStringLiteral("Martine")});

    stand.click(QStringLiteral("closeTargetButton"));
    EXPECT_EQ(stand.card(), nullptr);
    EXPECT_TRUE(journalLabels(night).back().startsWith(QStringLiteral("Tirage « 2 lignes » clôturé : ")));
    // Closing the second goal starts the third one of the same game.
    EXPECT_EQ(targetOfOrder(night->sortedGames().front(), 3)->status(), TargetStatus::inProgress);
}

TEST(WinSheetTest, TwoWinnersBlockTheClosingUntilOneIsCancelled)
{
    ClaimStand stand;
    GameNight* night = startNight(stand.h);
    drawRun(stand.h, 1, 5);
    validateWinner(stand.h, QStringLiteral("Julie"));
    // The winner was validated on the engine, so the card with its button exists only after this.
    stand.settle();
    stand.click(QStringLiteral("addWinnerButton"));
    // Both players may declare the same five drawn numbers; the conflict is over the single prize,
    // not over the cards.
    stand.tick({1, 2, 3, 4, 5});
    validateOnSheet(stand, QStringLiteral("Paul"));
    ASSERT_TRUE(stand.win());
    EXPECT_EQ(textsOf(stand, QStringLiteral("winnerLabel")),
              (QStringList{QStringLiteral("Julie"), QStringLiteral("Paul")}));
    EXPECT_FALSE(closeButton(stand)->isEnabled());
    EXPECT_DOUBLE_EQ(closeButton(stand)->opacity(), 0.4);
    EXPECT_EQ(closeButton(stand)->toolTip(),
              QStringLiteral("Un seul lot : gardez un seul gagnant pour clôturer le tirage"));
    EXPECT_TRUE(stand.child<QLabel>(QStringLiteral("singleWinnerWarning"))->isVisible());
    // Return does nothing while two players hold the goal.
    stand.key(Qt::Key_Return);
    EXPECT_EQ(stand.goal()->status(), TargetStatus::wonOpen);

    // "Garder le gain" or Escape changes nothing.
    WinSheet* sheet = stand.win();
    // The buttons follow the order of the winners: Julie first, Paul last. They are used again
    // after Escape, so keeping a win must not rebuild the rows.
    QList<ClaimButton*> cancels = stand.card()->findChildren<ClaimButton*>(QStringLiteral("cancelWinButton"));
    ASSERT_EQ(cancels.size(), 2);
    EXPECT_EQ(cancels.front()->accessibleName(), QStringLiteral("Annuler le gain de Julie"));
    QTest::mouseClick(cancels.front(), Qt::LeftButton);
    ASSERT_TRUE(sheet->cancelBox().isPresented());
    stand.key(Qt::Key_Escape);
    EXPECT_FALSE(sheet->cancelBox().isPresented());
    EXPECT_EQ(stand.goal()->validatedClaims().size(), 2u);

    // The box keeps the claim it was opened for, and Return answers it, never the closing.
    QTest::mouseClick(cancels.back(), Qt::LeftButton);
    ASSERT_TRUE(sheet->cancelBox().isPresented());
    EXPECT_EQ(sheet->cancelBox().title(), QStringLiteral("Annuler ce gain ?"));
    stand.key(Qt::Key_Return);
    ASSERT_TRUE(stand.win());
    EXPECT_EQ(textsOf(stand, QStringLiteral("winnerLabel")), QStringList{QStringLiteral("Julie")});
    EXPECT_EQ(textsOf(stand, QStringLiteral("cancelledWinLine")),
              QStringList{QStringLiteral("Gain annulé — lot de consolation à remettre : Paul")});
    EXPECT_EQ(stand.goal()->status(), TargetStatus::wonOpen);
    // One validated claim is left, so the closing is allowed again. Paul's cancelled win stays on
    // the card as a line but no longer blocks it.
    EXPECT_TRUE(closeButton(stand)->isEnabled());

    // Return with one winner and no box closes the goal.
    stand.key(Qt::Key_Return);
    EXPECT_EQ(stand.card(), nullptr);
    EXPECT_TRUE(journalLabels(night).back().startsWith(QStringLiteral("Tirage « 1 ligne » clôturé : ")))
        << journalLabels(night).back().toStdString();
}

TEST(WinSheetTest, ReturnOnTheCancelBoxOfTheOnlyWinnerCancelsAndNeverCloses)
{
    ClaimStand stand;
    startNight(stand.h);
    drawRun(stand.h, 1, 5);
    validateWinner(stand.h, QStringLiteral("Julie"));
    stand.settle();
    QTest::mouseClick(stand.child<QWidget>(QStringLiteral("cancelWinButton")), Qt::LeftButton);
    ASSERT_TRUE(stand.win()->cancelBox().isPresented());
    // With a single winner the closing is enabled too, so Return has two possible takers here. The
    // open box must get it.
    stand.key(Qt::Key_Return);
    Target* goal = stand.goal();
    EXPECT_EQ(goal->status(), TargetStatus::inProgress);
    // The cancelled claim stays with the goal under its new status; it is not deleted.
    EXPECT_EQ(goal->sortedClaims().front()->status(), ClaimStatus::cancelled);
    EXPECT_EQ(stand.card(), nullptr);
}

TEST(WinSheetTest, AFailedCancellationShowsInTheErrorLineAndTheNextSuccessClearsIt)
{
    ClaimStand stand;
    startNight(stand.h);
    drawRun(stand.h, 1, 5);
    Claim* julie = validateWinner(stand.h, QStringLiteral("Julie"));
    // The second winner keeps the goal won after Julie's win is cancelled, so the sheet stays up
    // to show its error.
    validateWinner(stand.h, QStringLiteral("Paul"));
    stand.settle();
    QPointer<WinSheet> sheet = stand.win();
    ASSERT_TRUE(sheet);
    sheet->askToCancel(*julie);
    // Cancelled meanwhile, elsewhere: the box's answer is refused.
    stand.h.engine().cancelWin(julie);
    // Answer 1 is the one that confirms: it is what sends the cancellation to the engine and gets
    // it refused.
    sheet->cancelBox().pressAnswer(1);
    ASSERT_TRUE(sheet->errorMessage());
    EXPECT_EQ(*sheet->errorMessage(), LotoError(LotoError::winNotCancellable).message());
    stand.settle();
    EXPECT_TRUE(stand.child<QWidget>(QStringLiteral("winErrorLine"))->isVisible());
    EXPECT_FALSE(stand.interface.errorMessage());

    // Paul is now the only winner, so the closing succeeds and must wipe the old error. The sheet
    // is read right after it, with no settle() that could let it go.
    sheet->closeTarget();
    EXPECT_FALSE(sheet->errorMessage());
}

TEST(WinSheetTest, TheLastGoalOfTheLastGameEndsTheProgram)
{
    ClaimStand stand;
    GameNight* night = startNight(stand.h);
    Game* game = night->sortedGames().front();
    drawRun(stand.h, 1, 5);
    validateWinner(stand.h, QStringLiteral("Julie"));
    stand.h.engine().closeTarget(false);
    drawRun(stand.h, 6, 5);
    validateWinner(stand.h, QStringLiteral("Paul"));
    stand.h.engine().closeTarget(false);
    drawRun(stand.h, 11, 5);
    Claim* last = validateWinner(stand.h, QString());
    // The table is set on the claim itself, so save() and settle() follow before the sheet is
    // read. With no name to take a letter from, the initial becomes "#".
    last->setTable(QStringLiteral("7"));
    stand.h.engine().save();
    stand.settle();
    ASSERT_TRUE(stand.win());
    // The label's first letter is replaced by a small p for the middle of the sentence: "Partie 1"
    // gives "Fin de la partie 1".
    EXPECT_EQ(textOf(stand, QStringLiteral("nextHeading")),
              QStringLiteral("Fin de la ") + QLatin1Char('p') + game->label().mid(1));
    EXPECT_EQ(textOf(stand, QStringLiteral("nextDetail")), QStringLiteral("C’est la dernière partie du programme."));
    EXPECT_TRUE(stand.child<QLabel>(QStringLiteral("nextBowl"))->isHidden());
    EXPECT_EQ(textOf(stand, QStringLiteral("winnerInitial")), QStringLiteral("#"));
}

TEST(WinSheetTest, ClaimantNamesStayPlainTextOnTheCardsAndInTheBox)
{
    ClaimStand stand;
    startNight(stand.h);
    drawRun(stand.h, 1, 5);
    const QString markup = QStringLiteral("<b>Léa</b>");
    validateWinner(stand.h, markup);
    stand.settle();
    ASSERT_TRUE(stand.win());
    EXPECT_EQ(textOf(stand, QStringLiteral("winnerLabel")), markup);
    QTest::mouseClick(stand.child<QWidget>(QStringLiteral("cancelWinButton")), Qt::LeftButton);
    const MessageBox& box = stand.win()->cancelBox();
    ASSERT_TRUE(box.isPresented());
    QStringList shown;
    for (const QLabel* label : stand.card()->findChildren<QLabel*>()) {
        // The format has to be checked as well as the text: text() returns the markup unchanged
        // even on a label that would render it in bold.
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        shown << label->text();
    }
    EXPECT_TRUE(shown.join(u'\n').contains(QStringLiteral("Le gain de <b>Léa</b> sera annulé.")));
}
