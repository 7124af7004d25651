/*
 * Checks the card that sums up the state of play, which switches between the prize in play, the
 * game-over summary and the closed loto. The tests drive the engine through draws, wins and closed
 * goals, let the stand settle so that the views catch up, then read the card's texts and buttons.
 * Later tests click those buttons and check what the engine, the interface or the step navigator
 * did in answer. Presenter mode and the admin password change which buttons show and which sheet
 * opens.
 */
#include "views/play/StateCard.h"

#include "app/StepNavigator.h"
#include "model/Claim.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/Target.h"
#include "views/look/AdminButton.h"
#include "views/play/GameOverCard.h"
#include "views/play/PlayControls.h"
#include "views/play/PrizeInPlayCard.h"
#include "views/play/SymbolLine.h"

#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "PlayHelpers.h"
#include "PlayStand.h"

namespace
{
StateCard& stateCard(PlayStand& s)
{
    return s.page().controls().stateCard();
}

PrizeInPlayCard& prizeCard(PlayStand& s)
{
    return stateCard(s).prizeInPlay();
}

GameOverCard& gameOverCard(PlayStand& s)
{
    return stateCard(s).gameOver();
}

// The index follows the sorted order of the current game's goals, from 0. A game must be current,
// and at() throws when the index is past the last goal.
Target* goal(PlayStand& s, std::size_t index)
{
    return s.h.engine().currentGame()->sortedTargets().at(index);
}

// The current game played to its end: the first goal won by a player whose win is then cancelled and by
// Julie (table 4), the second won by Marc and, when asked, by Léa too, the third skipped.
void playToTheEnd(PlayStand& s, bool twoWinners = false)
{
    GameNightController& ctl = s.h.engine();
    drawRun(s.h, 1, 5);
    // The empty name makes an anonymous winner. Once cancelled, this win no longer appears beside
    // the goal but in the consolation line, as "Gagnant anonyme".
    ctl.cancelWin(validateWinner(s.h, QString()));
    validateWinner(s.h, QStringLiteral("Julie"))->setTable(QStringLiteral("4"));
    // The argument is false for a goal that was won and true, as below, for one that is passed
    // over without a winner.
    ctl.closeTarget(false);
    drawRun(s.h, 6, 10);
    validateWinner(s.h, QStringLiteral("<b>Marc</b>"));
    if (twoWinners) {
        // The engine closes a goal with one winner only; an older loto may hold two, as its records say.
        validateWinner(s.h, QStringLiteral("Léa"));
        // The goal is closed directly here, so the steps around it have to be made by hand: move
        // the game to its next goal, then save.
        closeGoal(s.h, goal(s, 1));
        ctl.moveToNextTarget(ctl.currentGame());
        ctl.save();
    } else {
        ctl.closeTarget(false);
    }
    // The third goal is the last, so closing it ends the game and brings up the game-over card.
    ctl.closeTarget(true);
    s.settle();
}

PlayStand::Modes presenterMode()
{
    PlayStand::Modes modes;
    modes.presenter = true;
    return modes;
}
} // namespace

TEST(StateCardTest, TheCardFollowsThePhaseOfPlay)
{
    PlayStand s;
    EXPECT_FALSE(stateCard(s).isVisible());
    s.h.makeNight(2);
    s.settle();
    // A loto still in its welcome phase has a game but nothing in play, so the card stays hidden
    // until endWelcome() and a first draw.
    EXPECT_EQ(stateCard(s).shown(), StateCard::Shown::nothing);
    EXPECT_FALSE(stateCard(s).isVisible());

    s.h.engine().endWelcome();
    drawByHand(s.h, {7});
    s.settle();
    EXPECT_EQ(stateCard(s).shown(), StateCard::Shown::prizeInPlay);
    EXPECT_TRUE(prizeCard(s).isVisible());

    // Neither an intermission nor a running claim replaces the prize in play. Each is ended again
    // before the next step, so that the phases are tested one at a time.
    s.h.engine().toggleIntermission();
    s.settle();
    EXPECT_EQ(stateCard(s).shown(), StateCard::Shown::prizeInPlay);
    s.h.engine().toggleIntermission();

    s.h.engine().startClaim();
    s.settle();
    EXPECT_EQ(stateCard(s).shown(), StateCard::Shown::prizeInPlay);
    s.h.engine().abandonVerification();

    // A game has three goals; closing them all without a winner is enough to end it, with one
    // number drawn.
    for (int i = 0; i < 3; ++i) {
        s.h.engine().closeTarget(true);
    }
    s.settle();
    EXPECT_EQ(stateCard(s).shown(), StateCard::Shown::gameOver);
    EXPECT_TRUE(gameOverCard(s).isVisible());
}

TEST(StateCardTest, ThePrizeInPlayCard)
{
    PlayStand s;
    startNight(s.h);
    s.settle();
    EXPECT_EQ(prizeCard(s).headerText(), QStringLiteral("EN JEU · 1 LIGNE"));
    // A goal without prizes shows one placeholder line rather than an empty card.
    EXPECT_EQ(prizeCard(s).prizeLines(), QStringList{QStringLiteral("Lot à préciser")});

    // The line break in this label is shown as " · " and the tags stay visible as typed, so a
    // prize keeps to a single paragraph.
    s.h.engine().addPrize(goal(s, 0), QStringLiteral("Panier garni\n<b>Bon</b> d’achat"), false);
    s.h.engine().addPrize(goal(s, 0), QStringLiteral("Bouteille de cidre"), false);
    drawRun(s.h, 1, 4);
    s.settle();
    // Typed or imported contents are never read as markup.
    EXPECT_EQ(prizeCard(s).prizeLines(),
              (QStringList{QStringLiteral("Lot 1   Panier garni · <b>Bon</b> d’achat"),
                           QStringLiteral("Lot 2   Bouteille de cidre")}));
    // Each prize is one paragraph: the number in 18-point bold, the contents in 14-point regular, shown as
    // typed.
    const QList<QLabel*> lines = prizeCard(s).findChildren<QLabel*>(QStringLiteral("prizeLine"));
    ASSERT_EQ(lines.size(), 2);
    QTextDocument shown;
    // The label's own font has to be the document's default, or sizes and weights that the markup
    // leaves out would come from another font than the one on screen.
    shown.setDefaultFont(lines[0]->font());
    shown.setHtml(lines[0]->text());
    EXPECT_EQ(shown.blockCount(), 1);
    EXPECT_EQ(shown.toPlainText(), prizeCard(s).prizeLines()[0]);
    const QTextBlock paragraph = shown.firstBlock();
    const QTextCharFormat number = paragraph.begin().fragment().charFormat();
    EXPECT_EQ(number.font().pixelSize(), 18);
    EXPECT_EQ(number.font().weight(), QFont::Bold);
    QTextCursor contents(&shown);
    // QTextCursor::charFormat() describes the character before the cursor. Position + 1 puts the
    // cursor just after the "P" of "Panier", so the format read belongs to the contents and not to
    // the gap before them.
    contents.setPosition(shown.toPlainText().indexOf(QStringLiteral("Panier")) + 1);
    EXPECT_EQ(contents.charFormat().font().pixelSize(), 14);
    EXPECT_EQ(contents.charFormat().font().weight(), QFont::Normal);
    EXPECT_TRUE(lines[0]->wordWrap());
    // Only the prize lines may hold rich text, since they mix two font styles. Every other label
    // must be set to plain text, so that no typed name is read as markup.
    for (const QLabel* label : prizeCard(s).findChildren<QLabel*>()) {
        if (!lines.contains(label)) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
    }
    const SymbolLine& note = prizeCard(s).minimumNote();
    EXPECT_EQ(note.text(),
              QStringLiteral("Minimum de 5 numéros pour «\u00A01 ligne\u00A0» : encore 1 avant une annonce"));
    EXPECT_EQ(note.symbol(), QStringLiteral("hourglass"));
    EXPECT_EQ(note.palette().color(QPalette::WindowText), s.f.look.theme().inkMuted);

    // The fifth number reaches the minimum, so the same note changes its text, symbol and colour
    // below.
    drawByHand(s.h, {5});
    s.settle();
    // A draw keeps the rows; an edited prize shows in its row.
    EXPECT_EQ(prizeCard(s).findChildren<QLabel*>(QStringLiteral("prizeLine")), lines);
    // The last sorted prize is the second one added, so "Lot 2" changes and "Lot 1" must stay as
    // it was.
    s.h.engine().editPrize(goal(s, 0)->sortedPrizes().back(), QStringLiteral("Jambon"), false);
    s.settle();
    EXPECT_EQ(
        prizeCard(s).prizeLines(),
        (QStringList{QStringLiteral("Lot 1   Panier garni · <b>Bon</b> d’achat"), QStringLiteral("Lot 2   Jambon")}));
    EXPECT_EQ(note.text(), QStringLiteral("Minimum de 5 numéros atteint : un gain peut être validé"));
    EXPECT_EQ(note.symbol(), QStringLiteral("checkmark"));
    EXPECT_EQ(note.palette().color(QPalette::WindowText), s.f.look.theme().primary);
    EXPECT_FALSE(prizeCard(s).showsAllOut());

    // With 1 to 5 already out, this run takes the numbers that are left, and the card then says
    // that all are out.
    drawRun(s.h, 6, 85);
    s.settle();
    EXPECT_TRUE(prizeCard(s).showsAllOut());
}

TEST(StateCardTest, AnUnluckyGameNeedsOneNumber)
{
    PlayStand s;
    startUnluckyNight(s.h);
    s.settle();
    const SymbolLine& note = prizeCard(s).minimumNote();
    EXPECT_EQ(prizeCard(s).headerText(), QStringLiteral("EN JEU · MALCHANCEUX"));
    // With a minimum of 1 the noun is singular, "1 numéro", unlike the "5 numéros" of an ordinary
    // goal.
    EXPECT_EQ(note.text(),
              QStringLiteral("Minimum de 1 numéro pour «\u00A0malchanceux\u00A0» : encore 1 avant une annonce"));
    drawByHand(s.h, {12});
    s.settle();
    EXPECT_EQ(note.text(), QStringLiteral("Minimum de 1 numéro atteint : un gain peut être validé"));
    EXPECT_EQ(note.symbol(), QStringLiteral("checkmark"));
}

TEST(StateCardTest, TheGameOverCardSumsTheGameUp)
{
    // Presenter mode together with a second game is what makes both buttons of the card show.
    PlayStand s(presenterMode());
    startNight(s.h, 2);
    playToTheEnd(s, true);
    GameOverCard& card = gameOverCard(s);
    ASSERT_EQ(stateCard(s).shown(), StateCard::Shown::gameOver);
    EXPECT_EQ(card.title(), QStringLiteral("PARTIE 1 · JEU 1 TERMINÉE"));
    // Two winners of one goal are joined with " ; ", a table follows its name after " · ", and a
    // goal closed without a winner says so.
    EXPECT_EQ(card.targetLines(),
              (QStringList{QStringLiteral("1 ligne : Julie · table 4"),
                           QStringLiteral("2 lignes : <b>Marc</b> ; Léa"),
                           QStringLiteral("Carton plein : sans gagnant")}));
    // The cancelled win of the first goal is listed here even though Julie won that goal
    // afterwards.
    EXPECT_EQ(card.consolationLines(),
              QStringList{QStringLiteral("Gain annulé — lot de consolation à remettre : Gagnant anonyme")});
    for (const QLabel* label : card.findChildren<QLabel*>(QStringLiteral("winnersLabel"))) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    EXPECT_TRUE(card.nextGameButton().isVisible());
    EXPECT_EQ(card.nextGameText(), QStringLiteral("Passer à la partie 2 · jeu 1"));
    EXPECT_TRUE(card.lighterProgramButton().isVisible());

    QTest::mouseClick(&card.nextGameButton(), Qt::LeftButton);
    s.settle();
    EXPECT_EQ(s.h.engine().currentGame()->number(), 2);
    EXPECT_NE(stateCard(s).shown(), StateCard::Shown::gameOver);
}

TEST(StateCardTest, TheGameOverButtons)
{
    // One row of the table: the number of games, the starting mode, an optional change made once
    // the first game is over, and whether each button should then be visible. An empty "after"
    // means no change.
    struct Case
    {
        const char* name;
        int games;
        bool presenter;
        std::function<void(PlayStand&)> after;
        bool next;
        bool lighter;
    };
    // The two buttons follow different rules. With no later game both are hidden. With later games
    // left out of the program, or outside presenter mode, the next-game button goes while the
    // lighter-program button stays.
    const std::vector<Case> cases{
        {"the last game", 1, false, {}, false, false},
        {"later games all unticked", 2, true, [](PlayStand& s) { s.h.engine().setLightenedProgram({}); }, false, true},
        {"presenter mode", 2, true, {}, true, true},
        {"admin mode after the real start",
         2,
         true,
         [](PlayStand& s) { s.interface.setPresenterMode(false); },
         false,
         true},
    };
    for (const Case& c : cases) {
        PlayStand::Modes modes;
        modes.presenter = c.presenter;
        // Each case gets a new stand, because the mode is given at construction and a finished
        // game cannot serve the next case.
        PlayStand s(modes);
        startNight(s.h, c.games);
        playToTheEnd(s);
        if (c.after) {
            c.after(s);
            s.settle();
        }
        ASSERT_EQ(stateCard(s).shown(), StateCard::Shown::gameOver) << c.name;
        EXPECT_EQ(gameOverCard(s).nextGameButton().isVisible(), c.next) << c.name;
        EXPECT_EQ(gameOverCard(s).lighterProgramButton().isVisible(), c.lighter) << c.name;
    }
}

TEST(StateCardTest, ALighterProgramAsksForThePasswordFirstInPresenterMode)
{
    // Without a password the program sheet opens at once; with one, the unlock sheet comes first.
    for (const bool password : {false, true}) {
        PlayStand s(presenterMode());
        if (password) {
            ASSERT_TRUE(s.interface.setAdminPassword(QStringLiteral("loto"), std::nullopt));
        }
        startNight(s.h, 2);
        playToTheEnd(s);
        gameOverCard(s).lighterProgramButton().click();
        EXPECT_EQ(s.interface.activeSheet(), password ? AdminSheet::lighterProgramUnlock : AdminSheet::lighterProgram);
    }
    // The default modes are not presenter mode, so the program sheet opens directly although a
    // password is set.
    PlayStand admin;
    ASSERT_TRUE(admin.interface.setAdminPassword(QStringLiteral("loto"), std::nullopt));
    startNight(admin.h, 2);
    playToTheEnd(admin);
    gameOverCard(admin).lighterProgramButton().click();
    EXPECT_EQ(admin.interface.activeSheet(), AdminSheet::lighterProgram);
}

TEST(StateCardTest, AClosedLotoLeadsToThePrizeGivingAndChangesNothing)
{
    PlayStand s(presenterMode());
    StepNavigator navigator(s.h.engine(), s.f.defaults);
    // The stand's callback is pointed at a real navigator, so the click below can be followed to
    // the step it leads to. The navigator is captured by reference and has to live as long as the
    // callback may run.
    s.showEndStep = [&navigator] {
        navigator.show(GameNightStep::end);
    };
    startNight(s.h);
    // The loto is closed in the middle of a game, with a goal still open, and the closed card must
    // win over the prize in play.
    drawRun(s.h, 1, 5);
    s.h.engine().closeNight();
    s.settle();
    ASSERT_EQ(stateCard(s).shown(), StateCard::Shown::closedLoto);
    const QWidget* card = stateCard(s).findChild<QWidget*>(QStringLiteral("closedLotoCard"));
    QStringList texts;
    for (const QLabel* label : card->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("loto clôturé")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Consultation : plus aucun tirage.")));
    EXPECT_EQ(stateCard(s).prizeGivingButton().text(), QStringLiteral("Aller à la remise des lots"));

    // Revision and log length are taken just before the click. If either differs afterwards,
    // looking at a closed loto has altered it.
    const qint64 revision = s.h.engine().revision();
    const std::size_t lines = s.h.engine().night()->log().size();
    QTest::mouseClick(&stateCard(s).prizeGivingButton(), Qt::LeftButton);
    EXPECT_EQ(s.calls["showEndStep"], 1);
    EXPECT_EQ(navigator.step(), GameNightStep::end);
    EXPECT_EQ(s.h.engine().revision(), revision);
    EXPECT_EQ(s.h.engine().night()->log().size(), lines);
}
