/*
 * Checks the screen that follows a lot assistant pass: the changes it lists, and the ways to
 * restore the lots, edit the instructions or finish. Most of the flow is real: a test sets the
 * server's reply, presses send, lets the pass end and then compares the screen with the prizes,
 * the journal and the pass count. The prizes are already changed when the screen appears, so
 * restoring is a second change that can itself be refused. One test builds result screens directly
 * from made-up changes, where only the layout matters.
 */
#include "model/Game.h"
#include "model/LogEntry.h"
#include "model/Target.h"
#include "services/LotAssistantPasses.h"
#include "views/LookFixture.h"
#include "views/assistant/LotAssistantResultScreen.h"
#include "views/assistant/LotChangeBlock.h"
#include "views/assistant/ThemedSymbolLine.h"
#include "views/frame/NoticeToast.h"
#include "views/look/AdminButton.h"

#include <QLabel>

#include <gtest/gtest.h>

#include "LotAssistantSheetFixture.h"

namespace
{
using Contents = std::vector<std::pair<QString, qint64>>;

// The fixture's default constructor builds the loto and shows the admin window, so each test
// starts with a fresh store, server and window.
class LotAssistantResultTest : public ::testing::Test, public LotAssistantSheetFixture
{
protected:
    // Opens the sheet on a text and runs one pass to its end.
    void runPass(const QByteArray& reply = swapAnswer())
    {
        // The text is saved before the sheet opens and the reply is set before the click, so the
        // pass has something to send and an answer waiting.
        night->setLotInstructions(QStringLiteral("Pas de vin"));
        ctl().save();
        open();
        server.respond(200, reply);
        QTest::mouseClick(screen().sendButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !ui().lotAssistant().isRunning(); }, 10000));
        settle();
        ASSERT_NE(sheet()->result(), nullptr) << sheet()->failure().value_or(QString()).toStdString();
    }
    // Valid only while the result screen is up: restoring or editing makes sheet()->result() null,
    // so tests check that pointer before they come back here.
    LotAssistantResultScreen& result() const { return *sheet()->result(); }
    QString lastJournalLine() const { return night->sortedLog().back()->label(); }

    // contents() sorts by label, so expected lists are written in that order, whatever the order
    // of the items in the prize.
    const Contents before1{{"Pâté", 1}, {"Vin", 1}};
    const Contents before2{{"Miel", 1}};
};

// Builds a change without a loto. Position and draw are fixed, so changes differ only by number
// and product lines.
LotChange changeOf(qint64 number,
                   std::vector<LotChange::Line> removed,
                   std::vector<LotChange::Line> added,
                   std::vector<LotChange::Line> kept)
{
    LotChange change;
    change.number = number;
    change.position = QStringLiteral("Partie 1 · jeu 1");
    change.tirage = QStringLiteral("1 ligne");
    change.removed = std::move(removed);
    change.added = std::move(added);
    change.kept = std::move(kept);
    return change;
}
} // namespace

TEST_F(LotAssistantResultTest, APassShowsItsChangesPrizeByPrize)
{
    // The default answer turns L1 from Vin and Pâté into Vin and Miel, and L2 from Miel into Pâté.
    // For L1 that gives one product removed, one added and one kept, shown in that order.
    runPass();
    EXPECT_EQ(result().summary()->text(),
              QStringLiteral("L’IA a modifié 2 lots : voici les produits retirés, ajoutés et gardés."));
    ASSERT_NE(result().comment(), nullptr);
    EXPECT_EQ(result().comment()->text(), QStringLiteral("Bon appétit")) << "without its surrounding blanks";
    ASSERT_EQ(result().blocks().size(), 2U);
    EXPECT_EQ(result().separatorCount(), 1);
    EXPECT_FALSE(result().isListTransparent());
    const LotChangeBlock* first = result().blocks().front();
    EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("changeTitle"))->text(),
              QStringLiteral("Lot 1 · Partie 1 · jeu 1 · 1 ligne"));
    ASSERT_EQ(first->lines().size(), 3U);
    EXPECT_EQ(first->lines()[0]->accessibleName(), QStringLiteral("Retiré : Pâté"));
    EXPECT_EQ(first->lines()[0]->symbol(), QStringLiteral("minus.circle.fill"));
    // Roles are pointers to members of the theme, so the check is about which colour is meant and
    // holds for any palette.
    EXPECT_EQ(first->lines()[0]->symbolRole(), &AdminTheme::alert);
    EXPECT_EQ(first->lines()[1]->accessibleName(), QStringLiteral("Ajouté : Miel"));
    EXPECT_EQ(first->lines()[1]->symbolRole(), &AdminTheme::added);
    EXPECT_EQ(first->lines()[2]->accessibleName(), QStringLiteral("Inchangé : Vin"));
    EXPECT_EQ(first->lines()[2]->symbolRole(), &AdminTheme::inactive);
    EXPECT_EQ(first->lines()[2]->textRole(), &AdminTheme::ink);
    EXPECT_TRUE(first->accessibleName().startsWith(QStringLiteral("Lot 1 · Partie 1 · jeu 1 · 1 ligne, Retiré : ")));
    EXPECT_TRUE(result().restoreButton()->isEnabled());
    EXPECT_EQ(contents(prizes[0]), (Contents{{"Miel", 1}, {"Vin", 1}})) << "applied before the screen shows";
}

TEST_F(LotAssistantResultTest, BlocksAreSeparatedButNotAfterTheLast)
{
    LookFixture f;
    const LotChange one = changeOf(1, {{QStringLiteral("Vin"), 3}}, {}, {});
    LotAssistantResultScreen single(f.look, {{one}, std::nullopt});
    EXPECT_EQ(single.separatorCount(), 0);
    EXPECT_EQ(single.summary()->text(),
              QStringLiteral("L’IA a modifié 1 lot : voici les produits retirés, ajoutés et gardés."));
    // The quantity is written only above one: three units read "3 × Vin", while the single units
    // of the previous test show the bare label.
    EXPECT_EQ(single.blocks().front()->lines().front()->text(), QStringLiteral("3 × Vin"));
    EXPECT_EQ(single.blocks().front()->lines().front()->accessibleName(), QStringLiteral("Retiré : 3 × Vin"));

    // Three blocks give two separators. The last change has no product lines at all and still
    // counts as a changed lot.
    LotAssistantResultScreen three(
        f.look,
        {{one, changeOf(4, {}, {{QStringLiteral("Miel"), 1}}, {}), changeOf(9, {}, {}, {})}, QStringLiteral(" \n ")});
    EXPECT_EQ(three.separatorCount(), 2);
    EXPECT_EQ(three.summary()->text(),
              QStringLiteral("L’IA a modifié 3 lots : voici les produits retirés, ajoutés et gardés."));
    EXPECT_EQ(three.comment(), nullptr) << "a comment of blanks shows no box";
}

TEST_F(LotAssistantResultTest, APassThatChangedNothingKeepsAnInvisibleList)
{
    // L2 already holds exactly one Miel, which is P3, so the pass succeeds and changes nothing. L1
    // is absent from the answer and does not count as changed.
    runPass(answer(QStringLiteral(R"({"lot":"L2","items":[{"product":"P3","quantity":1}]})")));
    EXPECT_EQ(result().summary()->text(), QStringLiteral("L’IA n’a modifié aucun lot."));
    EXPECT_TRUE(result().isListTransparent());
    EXPECT_TRUE(result().changesList()->isVisible()) << "it keeps its place";
    EXPECT_GT(result().changesList()->height(), 100);
    EXPECT_FALSE(result().restoreButton()->isEnabled());
    EXPECT_TRUE(result().editButton()->isEnabled());
    EXPECT_TRUE(result().doneButton()->isEnabled());
    // The image begins at the dialog's corner, so the centre of the list is mapped to the dialog
    // before its pixel is read. The theme's background there shows that the list paints nothing.
    const QImage shot = shownSheet()->grab().toImage();
    const QPoint middle = result().changesList()->mapTo(shownSheet(), result().changesList()->rect().center());
    EXPECT_EQ(shot.pixelColor(middle), look.theme().background) << "neither fill nor border";
}

TEST_F(LotAssistantResultTest, RestoringPutsThePrizesBackAndReturnsToTheInstructions)
{
    runPass();
    QTest::mouseClick(result().restoreButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(sheet()->result(), nullptr);
    EXPECT_EQ(contents(prizes[0]), before1);
    EXPECT_EQ(contents(prizes[1]), before2);
    EXPECT_EQ(lastJournalLine(), QStringLiteral("Lots rétablis comme avant l’IA : 2 lots"));
    EXPECT_EQ(ui().information(), QStringLiteral("Lots rétablis comme avant l’IA."));
    ASSERT_NE(shownSheet(), nullptr) << "the sheet stays open";
    EXPECT_TRUE(view->notice().isVisible());
    EXPECT_EQ(view->notice().text(), QStringLiteral("Lots rétablis comme avant l’IA."));
    // The notice belongs to the admin window and the sheet is a window of its own, so both
    // rectangles are taken in screen coordinates before they are compared.
    const QRect notice(view->notice().mapToGlobal(QPoint(0, 0)), view->notice().size());
    EXPECT_FALSE(notice.intersects(shownSheet()->frameGeometry())) << "readable below the sheet";
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("Pas de vin"));
    EXPECT_EQ(screen().passesNote()->text(),
              QStringLiteral("Les consignes et les lots n’ont pas changé depuis la dernière passe : modifiez les "
                             "consignes ou les lots pour relancer l’IA."));
    // The lots are back to what they were before the pass and the text is the same, which counts
    // as unchanged: sending stays disabled until something is edited.
    EXPECT_FALSE(screen().sendButton()->isEnabled());
    EXPECT_EQ(night->lotAssistantPassCount(), 1) << "no pass given back";
}

TEST_F(LotAssistantResultTest, ARefusedRestoreStaysOnTheResultAndChangesNoPrize)
{
    runPass();
    const Contents after1 = contents(prizes[0]);
    const Contents after2 = contents(prizes[1]);
    // Only the second prize is locked. If prizes were restored one after the other, the first
    // would already have changed when the second was refused.
    prizes[1]->target()->setStatus(TargetStatus::skipped);
    ctl().save();
    QTest::mouseClick(result().restoreButton(), Qt::LeftButton);
    settle();
    ASSERT_NE(sheet()->result(), nullptr);
    ASSERT_FALSE(result().failureLine()->isHidden());
    EXPECT_EQ(
        result().failureLine()->text(),
        QStringLiteral("Les lots n’ont pas pu être rétablis : Le tirage est clôturé : ses lots sont verrouillés."));
    EXPECT_EQ(contents(prizes[0]), after1) << "every prize is checked before any changes";
    EXPECT_EQ(contents(prizes[1]), after2);
    // The success notice must not appear for a refused restore; the reason is shown on the result
    // screen alone.
    EXPECT_EQ(ui().information(), std::nullopt);

    // Trying again clears the line first.
    prizes[1]->target()->setStatus(TargetStatus::toPlay);
    ctl().save();
    QTest::mouseClick(result().restoreButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(sheet()->result(), nullptr);
    EXPECT_TRUE(screen().failureLine()->isHidden());
    EXPECT_EQ(contents(prizes[0]), before1);
}

TEST_F(LotAssistantResultTest, EditingTheInstructionsKeepsThePassAndAsksForAChange)
{
    runPass();
    QTest::mouseClick(result().editButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(sheet()->result(), nullptr);
    // Unlike restoring, editing leaves the lots as the pass made them.
    EXPECT_EQ(contents(prizes[0]), (Contents{{"Miel", 1}, {"Vin", 1}}));
    EXPECT_FALSE(screen().sendButton()->isEnabled());
    EXPECT_EQ(screen().sendButton()->toolTip(), QStringLiteral("Rien n’a changé depuis la dernière passe"));
    editor().setFocus();
    // One more character makes the text differ from the one last sent, and that alone enables
    // sending again.
    QTest::keyClicks(&editor(), "!");
    settle();
    EXPECT_TRUE(screen().sendButton()->isEnabled());
}

TEST_F(LotAssistantResultTest, ReturnPressesDone)
{
    runPass();
    // The sheet has to go in both places, the dialog in the window and the active sheet in the
    // interface's state, and the changed lots stay.
    QTest::keyClick(result().doneButton(), Qt::Key_Return);
    settle();
    EXPECT_EQ(shownSheet(), nullptr);
    EXPECT_EQ(ui().activeSheet(), std::nullopt);
    EXPECT_EQ(contents(prizes[0]), (Contents{{"Miel", 1}, {"Vin", 1}}));
}

TEST_F(LotAssistantResultTest, APassOutlivesItsClosedSheet)
{
    // runPass cannot serve here, as it waits for the end of the pass and expects a result screen.
    night->setLotInstructions(QStringLiteral("Pas de vin"));
    ctl().save();
    open();
    server.hold(200, swapAnswer());
    QTest::mouseClick(screen().sendButton(), Qt::LeftButton);
    // The reply is held back, so once the request has arrived the pass is sure to be under way
    // when the sheet closes.
    ASSERT_TRUE(server.waitForRequests(1));
    QTest::mouseClick(screen().closeButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(shownSheet(), nullptr);
    EXPECT_TRUE(ui().lotAssistant().isRunning()) << "closing does not abort the pass";

    server.release();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ui().lotAssistant().isRunning(); }, 10000));
    settle();
    EXPECT_EQ(contents(prizes[0]), (Contents{{"Miel", 1}, {"Vin", 1}}));
    // Only the fixed beginning of 24 characters is compared, including the space at its end; the
    // rest of the line is left open.
    EXPECT_EQ(lastJournalLine().left(24), QStringLiteral("Lots finalisés par l’IA "));
    EXPECT_EQ(night->lotAssistantPassCount(), 1);
    EXPECT_EQ(shownSheet(), nullptr) << "nothing is shown";
}

TEST_F(LotAssistantResultTest, TheCommentIsPlainText)
{
    // L2 exchanges Miel for Pâté, so there is one change whose product line can be checked as well
    // as the comment. Tags and the ampersand must appear as typed, since the text comes from the
    // service.
    runPass(answer(QStringLiteral(R"({"lot":"L2","items":[{"product":"P2","quantity":1}]})"),
                   QStringLiteral("<b>Attention</b> & <a href='x'>lien</a>")));
    ASSERT_NE(result().comment(), nullptr);
    EXPECT_EQ(result().comment()->label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(result().comment()->text(), QStringLiteral("<b>Attention</b> & <a href='x'>lien</a>"));
    EXPECT_EQ(result().blocks().front()->lines().front()->label()->textFormat(), Qt::PlainText);
}
