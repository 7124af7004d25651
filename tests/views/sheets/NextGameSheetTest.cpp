/*
 * Drives the sheet that stops the game in progress and moves the loto on, with real key events and
 * button clicks in a shown dialog. The check of the confirmation word is tested alone, without a
 * window. The fixture's tests first put a game in play and draw numbers, since the sheet's warning
 * describes that game, then open the sheet. They read the result from its labels, the active
 * sheet, the journal and the current game, which come from the engine and coordinator shared
 * through SheetStand.
 */
#include "views/sheets/NextGameSheet.h"

#include "engine/LotoError.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "views/look/AdminButton.h"

#include <gtest/gtest.h>

#include "PlayHelpers.h"
#include "SheetStand.h"

namespace
{
class NextGameSheetTest : public ::testing::Test, public SheetStand
{
protected:
    // A first part of one game, a second of three; the second game of the second part is in progress in
    // presenter mode with 12 numbers standing and one taken back.
    void playSecondGameOfPartTwo()
    {
        // The setting is stored before ui() is first called here, so the coordinator finds it in
        // place.
        defaults.setValue(QStringLiteral("presenterMode"), true);
        ctl().createNight(QStringLiteral("Loto de Noël"),
                          QStringLiteral("Salle des fêtes"),
                          QDateTime(QDate(2024, 12, 14), QTime(20, 30)),
                          false);
        GamePart* first = ctl().addPart();
        ctl().addGame(GameFormat::classic, first);
        GamePart* second = ctl().addPart();
        // The games are kept so that the middle one can be made current by its id: index 1 is game
        // 2 of part 2, and the third game of the night, as part 1 holds one.
        std::vector<Game*> games;
        for (int i = 0; i < 3; ++i) {
            games.push_back(ctl().addGame(GameFormat::classic, second));
        }
        ctl().night()->setCurrentGameID(games[1]->id());
        ctl().save();
        ui();
        ctl().endWelcome();
        drawRun(h, 1, 12);
        // A 13th number is drawn and taken back, so a count of draws made would give 13 where the
        // warning must say 12.
        drawByHand(h, {60});
        ctl().undoLastDraw();
    }

    // The keys go to the field by its name, whatever has the focus, and add to the text already
    // there; press() follows the focus instead.
    void type(const QString& text) { QTest::keyClicks(find<QLineEdit>("confirmationEdit"), text); }
    AdminButton* confirmButton() const { return find<AdminButton>("confirmButton"); }
    bool erreurReported() const
    {
        return std::any_of(h.reports.begin(), h.reports.end(), [](const EngineHarness::Report& r) {
            return r.event == QStringLiteral("erreur");
        });
    }
};
} // namespace

TEST(NextGameSheetWordTest, OnlyTheWholeWordInCapitalsConfirms)
{
    // The comparison is exact: case, a blank on either side and one letter too many each refuse
    // the word, and so does an empty field.
    const std::vector<std::pair<QString, bool>> cases{
        {QStringLiteral("NOUVELLE"), true},
        {QStringLiteral("nouvelle"), false},
        {QStringLiteral("Nouvelle"), false},
        {QStringLiteral("NOUVELLE "), false},
        {QStringLiteral(" NOUVELLE"), false},
        {QStringLiteral("NOUVELLES"), false},
        {QString(), false},
    };
    for (const auto& [typed, confirms] : cases) {
        EXPECT_EQ(NextGameSheet::confirms(typed), confirms) << typed.toStdString();
    }
}

TEST_F(NextGameSheetTest, NamesTheNextGameCountsStandingNumbersAndStopsTheGameOnTheWord)
{
    playSecondGameOfPartTwo();
    open<NextGameSheet>(AdminSheet::nextGame);
    EXPECT_EQ(text("titleLabel"), QStringLiteral("Passer à la partie 2 · jeu 3"));
    EXPECT_EQ(confirmButton()->text(), QStringLiteral("Passer à la partie 2 · jeu 3"));
    EXPECT_EQ(text("warningLabel"),
              QStringLiteral("La partie 2 · jeu 2 est en cours (12 numéros sortis) : elle sera arrêtée."));
    EXPECT_EQ(text("explanationLabel"),
              QStringLiteral("La partie suivante du programme démarre avec un bol plein (90 numéros) et ses lots "
                             "déjà saisis."));
    // Nothing has been clicked yet, so the focus comes from opening the sheet alone.
    EXPECT_TRUE(find<QLineEdit>("confirmationEdit")->hasFocus());
    EXPECT_FALSE(confirmButton()->isEnabled());

    // One blank too many keeps the button disabled; Backspace leaves exactly the word, and the
    // button follows.
    type(QStringLiteral("NOUVELLE "));
    EXPECT_FALSE(confirmButton()->isEnabled());
    press(Qt::Key_Backspace);
    EXPECT_TRUE(confirmButton()->isEnabled());

    // Return in the field is no answer: the game goes on.
    const std::size_t journalBefore = journal().size();
    // The word is complete and the button enabled by now, so a Return taken as a click would stop
    // the game; the unchanged journal shows that it did not.
    press(Qt::Key_Return);
    EXPECT_EQ(ui().activeSheet(), AdminSheet::nextGame);
    EXPECT_EQ(journal().size(), journalBefore);

    confirmButton()->click();
    EXPECT_FALSE(ui().activeSheet());
    const std::vector<QString> lines = journal();
    // This has to be an ASSERT: the next line reads the entry at journalBefore, which would be out
    // of range if nothing had been written.
    ASSERT_GE(lines.size(), journalBefore + 2);
    // The journal numbers games through the whole night while the labels count within a part: part
    // 2, game 2 is 1 + 2 = 3 here, and the game after it is 4.
    EXPECT_EQ(lines[journalBefore], QStringLiteral("Partie 3 arrêtée avant son terme"));
    EXPECT_EQ(lines.back(), QStringLiteral("Au tour de la partie 4"));
    EXPECT_EQ(ctl().currentGame()->label(), QStringLiteral("Partie 2 · jeu 3"));
}

TEST_F(NextGameSheetTest, AfterTheLastGameANewClassicGameIsAnnounced)
{
    // With a single game in the night nothing follows it, which leads the sheet to its other title
    // and explanation.
    playing(1);
    drawRun(h, 1, 3);
    open<NextGameSheet>(AdminSheet::nextGame);
    EXPECT_EQ(text("titleLabel"), QStringLiteral("Nouvelle partie"));
    EXPECT_EQ(text("explanationLabel"),
              QStringLiteral("Aucune partie n’est prévue ensuite dans le programme : une partie classique sera "
                             "ajoutée. Le bol repart plein."));
    type(QStringLiteral("NOUVELLE"));
    confirmButton()->click();
    EXPECT_FALSE(ui().activeSheet());
    // The game that was played plus the classic one just added. The new game is current but stays
    // upcoming, as no number has been drawn in it.
    EXPECT_EQ(ctl().night()->games().size(), 2U);
    EXPECT_EQ(ctl().currentGame()->status(), GameStatus::upcoming);
}

TEST_F(NextGameSheetTest, ARefusalStaysInTheSheetUntilASecondTryGoesThrough)
{
    playing(2);
    drawRun(h, 1, 12);
    // The open claim is what makes the engine refuse to move on, although the word typed is right.
    ctl().startClaim();
    open<NextGameSheet>(AdminSheet::nextGame);
    type(QStringLiteral("NOUVELLE"));
    confirmButton()->click();

    EXPECT_EQ(ui().activeSheet(), AdminSheet::nextGame);
    EXPECT_EQ(text("errorLabel"), LotoError(LotoError::verificationInProgress).message());
    // The refusal is told in the sheet alone: neither the coordinator's own message nor an
    // "erreur" report repeats it.
    EXPECT_FALSE(ui().errorMessage());
    EXPECT_FALSE(erreurReported());
    EXPECT_EQ(ctl().currentGame()->number(), 1);
    // The word stays, and so does the message while the organiser edits the field.
    EXPECT_EQ(find<QLineEdit>("confirmationEdit")->text(), QStringLiteral("NOUVELLE"));
    press(Qt::Key_Backspace);
    EXPECT_EQ(text("errorLabel"), LotoError(LotoError::verificationInProgress).message());
    // Backspace left "NOUVELL"; this letter completes the word again, without which the button
    // would be disabled and the second click would do nothing.
    type(QStringLiteral("E"));

    // Rejecting the claim removes the cause of the refusal, so the same sheet goes through without
    // being opened again.
    ctl().rejectClaim(QStringLiteral("carton incomplet"));
    confirmButton()->click();
    EXPECT_FALSE(ui().activeSheet());
    EXPECT_EQ(ctl().currentGame()->number(), 2);
}

TEST_F(NextGameSheetTest, EscapeCancelsAndTheWarningFollowsTheEngine)
{
    playing(2);
    drawRun(h, 1, 4);
    open<NextGameSheet>(AdminSheet::nextGame);
    EXPECT_EQ(text("warningLabel"),
              QStringLiteral("La partie 1 · jeu 1 est en cours (4 numéros sortis) : elle sera arrêtée."));
    // The number is drawn while the sheet stays open: the count must go from 4 to 5 without the
    // sheet being rebuilt.
    drawByHand(h, {40});
    settle();
    EXPECT_EQ(text("warningLabel"),
              QStringLiteral("La partie 1 · jeu 1 est en cours (5 numéros sortis) : elle sera arrêtée."));

    press(Qt::Key_Escape);
    EXPECT_FALSE(ui().activeSheet());
    EXPECT_EQ(ctl().currentGame()->status(), GameStatus::inProgress);
}
