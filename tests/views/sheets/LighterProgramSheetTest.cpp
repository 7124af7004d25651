/*
 * Checks the sheet that lightens the program of an evening by ticking the games still to be
 * played. The fixture builds an evening stopped after its fourth game, and the tests read the
 * boxes, lot lines and count in the dialog, click, then validate. Ticks live in the sheet until
 * validation, which alone changes the status of the games, writes the journal and sends a message.
 * Games already finished are shown ticked but locked, and they are left out of the count.
 */
#include "views/sheets/LighterProgramSheet.h"

#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/Target.h"
#include "support/ProgramBuilder.h"
#include "views/look/AdminButton.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include "PlayHelpers.h"
#include "SheetStand.h"

namespace
{
// The game pointers are filled by buildEveningAfterAGame(), which must run before a test indexes
// partOne or partTwo. The last test goes without it and starts from a game in play.
class LighterProgramSheetTest : public ::testing::Test, public SheetStand
{
protected:
    // The first part: three finished games; the second: four games, the first finished and current, three
    // upcoming; then a game without part. Lots 1 to 3 in the first game, 4 in the second, none in the third.
    void buildEveningAfterAGame()
    {
        defaults.setValue(QStringLiteral("presenterMode"), true);
        ctl().createNight(QStringLiteral("Loto de printemps"),
                          QStringLiteral("Salle des fêtes"),
                          QDateTime(QDate(2025, 4, 12), QTime(20, 0)),
                          false);
        GamePart* first = ctl().addPart();
        for (int i = 0; i < 3; ++i) {
            partOne.push_back(ctl().addGame(GameFormat::classic, first));
        }
        GamePart* second = ctl().addPart();
        for (int i = 0; i < 4; ++i) {
            partTwo.push_back(ctl().addGame(GameFormat::classic, second));
        }
        // A game without part, as lotos of earlier versions hold them.
        loose = addGame(h.context(), ctl().night(), nullptr, 8, GameFormat::fullCardOnly, 8);
        // Lots are numbered across the evening: the first game has three goals with one prize
        // each, so it holds lots 1 to 3, and the single prize of the second game becomes lot 4.
        for (Target* target : partOne[0]->sortedTargets()) {
            ctl().addPrize(target, QStringLiteral("Jambon"), false);
        }
        ctl().addPrize(partOne[1]->sortedTargets().front(), QStringLiteral("Panier garni"), false);
        for (Game* game : {partOne[0], partOne[1], partOne[2], partTwo[0]}) {
            game->setStatus(GameStatus::finished);
        }
        // The current game is the finished first game of part two. What follows it can still be
        // changed: three games of that part and the loose one, four in all.
        ctl().night()->setCurrentGameID(partTwo[0]->id());
        ctl().night()->setWelcomeOver(true);
        ctl().save();
        ui();
    }

    // The tests rely on the order of the boxes, which is that of the program: gameBox 0 to 2
    // belong to part one and 3 to 6 to part two.
    std::vector<QCheckBox*> boxes(const char* name) const
    {
        std::vector<QCheckBox*> found;
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>(QString::fromLatin1(name))) {
            found.push_back(box);
        }
        return found;
    }
    QStringList lotLines() const
    {
        QStringList lines;
        for (const QLabel* label : dialog->findChildren<QLabel*>(QStringLiteral("lotLabel"))) {
            lines.append(label->text());
        }
        return lines;
    }
    // Compares the start of the line only, as the games concerned are written after it.
    bool journalHas(const QString& prefix)
    {
        const std::vector<QString> lines = journal();
        return std::any_of(lines.begin(), lines.end(), [&prefix](const QString& l) { return l.startsWith(prefix); });
    }

    std::vector<Game*> partOne;
    std::vector<Game*> partTwo;
    Game* loose = nullptr;
};
} // namespace

// French keeps the singular for zero as well as for one, hence the change at two and not at any
// number other than one.
TEST(LighterProgramSheetTextTest, TheCountSaysJeuBelowTwo)
{
    EXPECT_EQ(LighterProgramSheet::countText(0), QStringLiteral("0 jeu à jouer"));
    EXPECT_EQ(LighterProgramSheet::countText(1), QStringLiteral("1 jeu à jouer"));
    EXPECT_EQ(LighterProgramSheet::countText(2), QStringLiteral("2 jeux à jouer"));
}

TEST_F(LighterProgramSheetTest, GroupsByPartAndOnlyTheGamesAfterTheCurrentOneChange)
{
    buildEveningAfterAGame();
    open<LighterProgramSheet>(AdminSheet::lighterProgram);
    const std::vector<QCheckBox*> parts = boxes("partBox");
    const std::vector<QCheckBox*> games = boxes("gameBox");
    ASSERT_EQ(parts.size(), 3U);
    ASSERT_EQ(games.size(), 7U);
    EXPECT_EQ(parts[0]->text(), QStringLiteral("Partie 1"));
    EXPECT_EQ(parts[1]->text(), QStringLiteral("Partie 2"));
    // The game without part stands alone under its own number, with its lot line and no game row.
    EXPECT_EQ(parts[2]->text(), QStringLiteral("Partie ") + QString::number(loose->number()));
    EXPECT_EQ(games[0]->text(), QStringLiteral("Jeu 1 · Classique : 1 ligne, 2 lignes, carton plein"));

    EXPECT_FALSE(parts[0]->isEnabled());
    EXPECT_TRUE(parts[0]->isChecked());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(games[i]->isEnabled());
        EXPECT_TRUE(games[i]->isChecked());
    }
    EXPECT_TRUE(parts[1]->isEnabled());
    EXPECT_TRUE(parts[1]->isChecked());
    // Finished, so locked, although the box of its part stays enabled for the three games after
    // it.
    EXPECT_FALSE(games[3]->isEnabled());
    EXPECT_TRUE(parts[2]->isEnabled());
    EXPECT_EQ(lotLines(),
              (QStringList{QStringLiteral("Lots 1 à 3 · terminée"),
                           QStringLiteral("Lot 4 · terminée"),
                           QStringLiteral("Sans lot · terminée"),
                           QStringLiteral("Sans lot · terminée"),
                           QStringLiteral("Sans lot"),
                           QStringLiteral("Sans lot"),
                           QStringLiteral("Sans lot"),
                           QStringLiteral("Sans lot")}));
    // Three upcoming games of part two and the loose one. The four finished games are ticked too
    // but are not left to play.
    EXPECT_EQ(text("countLabel"), QStringLiteral("4 jeux à jouer"));

    // A part's box acts on its changeable games only: 4 to 6 lose their tick, 3 keeps it, and the
    // loose game alone remains to play.
    parts[1]->click();
    EXPECT_FALSE(parts[1]->isChecked());
    for (int i = 4; i < 7; ++i) {
        EXPECT_FALSE(games[i]->isChecked());
    }
    EXPECT_TRUE(games[3]->isChecked());
    EXPECT_EQ(text("countLabel"), QStringLiteral("1 jeu à jouer"));
    // One ticked game is enough to tick its part again, without bringing the other games back: the
    // count goes from one to two.
    games[5]->click();
    EXPECT_TRUE(parts[1]->isChecked());
    EXPECT_EQ(text("countLabel"), QStringLiteral("2 jeux à jouer"));
    // Ticking touches the sheet alone.
    EXPECT_EQ(partTwo[1]->status(), GameStatus::upcoming);

    // Return validates. The ticks become statuses: games[5] is partTwo[2], the one put back, so it
    // stays upcoming while its two neighbours become not played.
    press(Qt::Key_Return);
    EXPECT_FALSE(ui().activeSheet());
    EXPECT_EQ(partTwo[1]->status(), GameStatus::notPlayed);
    EXPECT_EQ(partTwo[2]->status(), GameStatus::upcoming);
    EXPECT_EQ(partTwo[3]->status(), GameStatus::notPlayed);
    EXPECT_EQ(ui().information(), QStringLiteral("Programme mis à jour : 2 jeux à jouer."));
    EXPECT_TRUE(journalHas(QStringLiteral("Programme allégé, non joué : ")));
}

TEST_F(LighterProgramSheetTest, AGameDroppedBeforeIsListedUntickedAndCanBePutBack)
{
    buildEveningAfterAGame();
    // Dropped before the opening, as an earlier validation would leave it.
    partTwo[3]->setStatus(GameStatus::notPlayed);
    ctl().save();
    LighterProgramSheet& sheet = open<LighterProgramSheet>(AdminSheet::lighterProgram);
    // The dropped game can still be changed, so it counts among the four editable games but not
    // among the three kept.
    EXPECT_EQ(sheet.editable().size(), 4U);
    EXPECT_EQ(sheet.kept().size(), 3U);
    QCheckBox* dropped = boxes("gameBox")[6];
    EXPECT_TRUE(dropped->isEnabled());
    EXPECT_FALSE(dropped->isChecked());
    dropped->click();
    find<AdminButton>("validateButton")->click();
    EXPECT_EQ(partTwo[3]->status(), GameStatus::upcoming);
    EXPECT_TRUE(journalHas(QStringLiteral("Remis au programme : ")));
    EXPECT_EQ(ui().information(), QStringLiteral("Programme mis à jour : 4 jeux à jouer."));
}

TEST_F(LighterProgramSheetTest, DroppingEveryGameLeadsToThePrizeGivingAndNoChangeSaysNothing)
{
    buildEveningAfterAGame();
    open<LighterProgramSheet>(AdminSheet::lighterProgram);
    const std::size_t journalBefore = journal().size();
    // Validating without having touched a box closes the sheet, with no message and no journal
    // line.
    find<AdminButton>("validateButton")->click();
    EXPECT_FALSE(ui().activeSheet());
    EXPECT_FALSE(ui().information());
    EXPECT_EQ(journal().size(), journalBefore);

    open<LighterProgramSheet>(AdminSheet::lighterProgram);
    // All the enabled parts start ticked, so one click on each unticks it. The box of part one is
    // locked and must be passed over.
    for (QCheckBox* part : boxes("partBox")) {
        if (part->isEnabled()) {
            part->click();
        }
    }
    EXPECT_EQ(text("countLabel"), QStringLiteral("0 jeu à jouer"));
    find<AdminButton>("validateButton")->click();
    EXPECT_EQ(ui().information(), QStringLiteral("Plus aucun jeu à jouer : vous pouvez aller à la remise des lots."));
}

TEST_F(LighterProgramSheetTest, WhileAGameIsPlayedNothingChangesAndEscapeCloses)
{
    playing(3);
    drawRun(h, 1, 3);
    open<LighterProgramSheet>(AdminSheet::lighterProgram);
    // The game in play locks the whole sheet, including the parts of the games to come, and the
    // count falls to zero.
    EXPECT_FALSE(find<AdminButton>("validateButton")->isEnabled());
    for (QCheckBox* part : boxes("partBox")) {
        EXPECT_FALSE(part->isEnabled());
    }
    EXPECT_EQ(lotLines().front(), QStringLiteral("Sans lot · en cours"));
    EXPECT_EQ(text("countLabel"), QStringLiteral("0 jeu à jouer"));
    // Return must not get round the disabled button: the sheet stays open. Escape changes nothing
    // in the program, so it still closes.
    press(Qt::Key_Return);
    EXPECT_EQ(ui().activeSheet(), AdminSheet::lighterProgram);
    press(Qt::Key_Escape);
    EXPECT_FALSE(ui().activeSheet());
}
