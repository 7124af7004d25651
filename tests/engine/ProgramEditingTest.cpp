/*
 * Checks how a loto's program is built, reordered, trimmed and numbered through the engine, and
 * when the engine refuses to edit it. Tests edit through h.engine(), then compare string snapshots
 * of the program and of the journal with literal expectations, while expectRenumbered walks the
 * same parts and games to check that numbers follow position. Prizes and cancelled draws are
 * attached straight to the model, because here they are only the setting for an edit. Where a test
 * calls h.restart(), it uses a file store and reads the night again from the engine afterwards, so
 * what it checks is the saved state and not the objects it edited.
 */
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
#include "support/ProgramBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "LotoErrorCase.h"

namespace
{
// Journal wording for a classic game, which names its three goals. The raw format "classic" is
// what programShape prints instead, followed by the goal count 3.
const QString classicLabel = QStringLiteral("Classique : 1 ligne, 2 lignes, carton plein");

// Going through the engine makes this night the open one and writes its creation line, so
// journal(night).at(0) is that line and program edits start at index 1.
GameNight* emptyNight(EngineHarness& h)
{
    return h.engine().createNight(QStringLiteral("Loto"), QString(), QDateTime(), false);
}

// A loto of one game, then the open loto, empty, made after it.
std::pair<GameNight*, GameNight*> twoLotos(EngineHarness& h)
{
    // The order matters: the night created last is the open one. Swapping the two calls would make
    // the one-game loto the open program, and its records would no longer be foreign to it.
    GameNight* other = h.makeNight(1);
    return {other, emptyNight(h)};
}

// Labels come in sortedLog order, so last() is the line written by the latest edit and a whole
// list can be compared at once.
QStringList journal(const GameNight* night)
{
    QStringList lines;
    for (const LogEntry* entry : night->sortedLog()) {
        lines << entry->label();
    }
    return lines;
}

// One line per game in program order: "part.place #number format goals".
QStringList programShape(const GameNight* night)
{
    QStringList lines;
    for (const GamePart* part : night->sortedParts()) {
        // The place restarts at 1 in each part while the game number runs on. A part without games
        // gives no line at all, so after part 1 is emptied the list starts at "2.1 #1".
        qint64 place = 0;
        for (const Game* game : part->sortedGames()) {
            lines << QStringLiteral("%1.%2 #%3 %4 %5")
                         .arg(part->number())
                         .arg(++place)
                         .arg(game->number())
                         .arg(game->formatRaw())
                         .arg(game->targets().size());
        }
    }
    return lines;
}

// Parts 1…P and games 1…G across the program, number equal to order, the first game current.
void expectRenumbered(const GameNight* night)
{
    qint64 partIndex = 0;
    // Declared outside the loop over parts because numbering runs through the whole program: with
    // two parts of two games, the second part must hold games 3 and 4.
    qint64 gameIndex = 0;
    for (const GamePart* part : night->sortedParts()) {
        ++partIndex;
        EXPECT_EQ(part->number(), partIndex);
        EXPECT_EQ(part->order(), partIndex);
        for (const Game* game : part->sortedGames()) {
            ++gameIndex;
            EXPECT_EQ(game->number(), gameIndex);
            EXPECT_EQ(game->order(), gameIndex);
        }
    }
    EXPECT_EQ(gameIndex, static_cast<qint64>(night->games().size())); // every game sits in a part
    const std::vector<Game*> games = night->sortedGames();
    // An emptied program must have no current game, so the id is expected to be unset and not left
    // on a removed game.
    EXPECT_EQ(night->currentGameID(), games.empty() ? std::nullopt : std::optional<QUuid>(games.front()->id()));
}

// Parts holding the given numbers of classic games, built through the engine.
std::vector<GamePart*> buildProgram(EngineHarness& h, std::initializer_list<int> gamesPerPart)
{
    std::vector<GamePart*> parts;
    for (int games : gamesPerPart) {
        // Each part is filled before the next is made, so creation order equals program order: {2,
        // 1} gives games 1 and 2 in part 1 and game 3 in part 2. The part and each of its games
        // write a journal line of their own.
        parts.push_back(h.engine().addPart());
        for (int i = 0; i < games; ++i) {
            h.engine().addGame(GameFormat::classic, parts.back());
        }
    }
    return parts;
}

// Attaches the prize without the engine, so nothing is journaled or saved by this helper; a test
// that needs the prize in the store calls save() itself. With the default details the prize has no
// text, and only units placed on it can fill it.
Prize* addPrize(EngineHarness& h, Target* target, const QString& details = QString())
{
    Prize* prize = h.context().make<Prize>(QString(), details, QString(), std::nullopt, 1);
    target->appendPrize(prize);
    return prize;
}

// The smallest trace of play: even a draw that was cancelled counts as a start and locks the
// program against moves and removals.
void addCancelledDraw(EngineHarness& h, Game* game)
{
    Draw* draw = h.context().make<Draw>(7, 1);
    draw->setCancelled(true);
    game->appendDraw(draw);
}
} // namespace

TEST(ProgramEditing, TheCompleteLotoHasThreePartsFifteenGamesAndThirtyOneDrawGoals)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    emptyNight(h);
    const std::vector<GamePart*> parts = h.engine().addCompleteLoto();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[2]->number(), 3);
    h.restart();

    const GameNight* night = h.engine().night();
    EXPECT_EQ(programShape(night),
              (QStringList{
                  "1.1 #1 classic 3",
                  "1.2 #2 classic 3",
                  "1.3 #3 classic 3",
                  "1.4 #4 fullCardOnly 1",
                  "2.1 #5 classic 3",
                  "2.2 #6 classic 3",
                  "2.3 #7 classic 3",
                  "2.4 #8 fullCardOnly 1",
                  "3.1 #9 classic 3",
                  "3.2 #10 classic 3",
                  "3.3 #11 unlucky 1",
                  "3.4 #12 fullCardOnly 1",
                  "3.5 #13 fullCardOnly 1",
                  "3.6 #14 fullCardOnly 1",
                  "3.7 #15 fullCardOnly 1",
              }));
    // Eight classic games with 3 goals each make 24, and the other seven games have one goal each:
    // 24 + 7 = 31.
    EXPECT_EQ(h.context().fetch<Target>().size(), 31u);
    EXPECT_TRUE(h.context().fetch<Prize>().empty());
    expectRenumbered(night);

    // The journal holds 17 lines: the creation, one per game, then the summary. Unlike addPart,
    // the complete loto writes no line for its parts.
    QStringList expected{QStringLiteral("Soirée « Loto » créée")};
    for (int number = 1; number <= 15; ++number) {
        QString format = classicLabel;
        if (number == 11) {
            // Game 11 is the unlucky one, games 4, 8 and 12 to 15 are full card only, and the
            // remaining eight keep the classic label set above.
            format = QStringLiteral("Malchanceux");
        } else if (number == 4 || number == 8 || number >= 12) {
            format = QStringLiteral("Carton plein seul");
        }
        expected << QStringLiteral("Partie %1 ajoutée au programme (%2)").arg(number).arg(format);
    }
    expected << QStringLiteral("Loto complet ajouté au programme : 3 parties, 15 jeux");
    EXPECT_EQ(journal(night), expected);
}

TEST(ProgramEditing, TheCompleteLotoComesAfterTheExistingProgram)
{
    EngineHarness h;
    GameNight* night = h.makeNight(1);
    const Game* first = night->games().front();
    h.engine().addCompleteLoto();
    // The one part from makeNight plus the three new ones. The existing game stays first, so the
    // added games are numbered from 2.
    EXPECT_EQ(night->parts().size(), 4u);
    EXPECT_EQ(night->sortedGames().front(), first);
    EXPECT_EQ(programShape(night).at(1), QStringLiteral("2.1 #2 classic 3"));
    // Index 2, because makeNight has already left two lines in the journal before the first added
    // game.
    EXPECT_EQ(journal(night).at(2), QStringLiteral("Partie 2 ajoutée au programme (%1)").arg(classicLabel));
    expectRenumbered(night);
}

TEST(ProgramEditing, AGameAddedToAnEarlierPartKeepsItsCreationNumberInTheJournalOnly)
{
    EngineHarness h;
    GameNight* night = emptyNight(h);
    const std::vector<GamePart*> parts = buildProgram(h, {2, 2});
    EXPECT_EQ(journal(night).at(1), QStringLiteral("Partie 1 ajoutée au programme"));

    const Game* added = h.engine().addGame(GameFormat::classic, parts[0]);
    // With four games already there, the new one is created as number 5, and the journal keeps
    // that number. Renumbering by position then makes it 3, since it stands third in part 1, and
    // the games of part 2 shift to 4 and 5.
    EXPECT_EQ(journal(night).last(), QStringLiteral("Partie 5 ajoutée au programme (%1)").arg(classicLabel));
    EXPECT_EQ(added->number(), 3);
    EXPECT_EQ(programShape(night),
              (QStringList{
                  "1.1 #1 classic 3", "1.2 #2 classic 3", "1.3 #3 classic 3", "2.1 #4 classic 3", "2.2 #5 classic 3"}));
    expectRenumbered(night);
}

TEST(ProgramEditing, TheEditingGuardRefusesInItsOrder)
{
    EngineHarness h;
    EXPECT_EQ(lotoErrorOf([&] { h.engine().addPart(); }), LotoError::noGameNight);
    GameNight* night = h.makeNight(1);
    night->setStatusRaw(QStringLiteral("closed"));
    EXPECT_EQ(lotoErrorOf([&] { h.engine().addCompleteLoto(); }), LotoError::nightClosed);
    // The night is still closed here, so getting nightImported shows that the import check comes
    // before the closed check.
    night->setImported(true);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().addGame(GameFormat::unlucky, night->parts().front()); }),
              LotoError::nightImported);
    // A refused call must leave nothing half done: the program still has its one game and one
    // part.
    EXPECT_EQ(night->games().size(), 1u);
    EXPECT_EQ(night->parts().size(), 1u);
}

TEST(ProgramEditing, MovesAtTheEdgesOrOfUnknownRecordsChangeAndSaveNothing)
{
    EngineHarness h;
    const auto [other, night] = twoLotos(h);
    GamePart* foreignPart = other->parts().front();
    Game* foreignGame = other->games().front();
    const std::vector<GamePart*> parts = buildProgram(h, {2, 2});
    const std::vector<Game*> games = night->sortedGames();
    const QStringList shape = programShape(night);
    const qsizetype lines = night->log().size();
    // Taken after the program is built, so a later difference could only come from the moves
    // below.
    const qint64 revision = h.engine().revision();

    h.engine().movePart(parts.front(), -1);
    h.engine().movePart(parts.back(), +1);
    // From index 0 a step of 2 lands past the last of the two parts, so it is ignored like the
    // steps of 1 at the edges.
    h.engine().movePart(parts.front(), +2);
    h.engine().moveGame(games[0], -1);
    // games[1] ends part 1 and games[2] opens part 2. Both have a neighbour in the program but
    // none in their own part, so neither moves: a game never crosses into another part this way.
    h.engine().moveGame(games[1], +1);
    h.engine().moveGame(games[2], -1);
    // Records of the other loto are passed over silently here. An exception would fail the test,
    // since these calls are not wrapped in lotoErrorOf.
    h.engine().movePart(foreignPart, +1);
    h.engine().moveGame(foreignGame, +1);

    // An ignored move must not count as a change: the revision stays, and no unsaved edit is left
    // in the context.
    EXPECT_EQ(h.engine().revision(), revision);
    EXPECT_FALSE(h.context().hasPendingChanges());
    EXPECT_EQ(programShape(night), shape);
    EXPECT_EQ(night->log().size(), static_cast<std::size_t>(lines));
}

TEST(ProgramEditing, MovesSwapNeighboursRenumberAndJournalNothing)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = emptyNight(h);
    const std::vector<GamePart*> parts = buildProgram(h, {1, 2});
    Game* lone = parts[0]->games().front();
    Game* unlucky = h.engine().addGame(GameFormat::unlucky, parts[1]);
    const QStringList lines = journal(night);

    // Traced through: the lone game starts as 1 and the unlucky one as 4. Moving part 2 up makes
    // them 4 and 3, then moving the unlucky game up one place makes it 2, between the two classic
    // games of its part.
    h.engine().movePart(parts[1], -1);
    h.engine().moveGame(unlucky, -1);
    EXPECT_EQ(programShape(night),
              (QStringList{"1.1 #1 classic 3", "1.2 #2 unlucky 1", "1.3 #3 classic 3", "2.1 #4 classic 3"}));
    EXPECT_EQ(lone->number(), 4);
    EXPECT_EQ(journal(night), lines);
    expectRenumbered(night);

    h.restart();
    EXPECT_EQ(programShape(h.engine().night()),
              (QStringList{"1.1 #1 classic 3", "1.2 #2 unlucky 1", "1.3 #3 classic 3", "2.1 #4 classic 3"}));
}

TEST(ProgramEditing, RemovingAGameKeepsItsPartAndNamesItAsTheOrganiserSawIt)
{
    EngineHarness h;
    GameNight* night = emptyNight(h);
    const std::vector<GamePart*> parts = buildProgram(h, {1, 3});
    // This game is number 4 in the whole program, but the journal names it by part and place,
    // "Partie 2 · jeu 3". That wording has to be worked out before the game leaves its part.
    h.engine().removeGame(parts[1]->sortedGames().back());
    EXPECT_EQ(journal(night).last(), QStringLiteral("Partie 2 · jeu 3 retirée du programme"));
    expectRenumbered(night);

    h.engine().removeGame(parts[0]->games().front());
    EXPECT_EQ(journal(night).last(), QStringLiteral("Partie 1 · jeu 1 retirée du programme"));
    // Removing its last game leaves the part in place. It keeps number 1, so the remaining games
    // stay in part 2 while their own numbers start again at 1.
    EXPECT_EQ(night->parts().size(), 2u);
    EXPECT_TRUE(parts[0]->games().empty());
    EXPECT_EQ(programShape(night), (QStringList{"2.1 #1 classic 3", "2.2 #2 classic 3"}));
    expectRenumbered(night);
    EXPECT_FALSE(h.engine().programComplete());
}

TEST(ProgramEditing, RemovingAPartDropsItsPrizesAndPicturesButKeepsTheProducts)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = emptyNight(h);
    const std::vector<GamePart*> parts = buildProgram(h, {2, 1});
    // Four units in stock, 3 on the prize to be removed and 1 on the prize that stays, so the
    // placed quantity tells afterwards which units were released.
    InventoryProduct* cider = h.context().make<InventoryProduct>(QStringLiteral("Cidre"), 4, 3.0, QString());
    night->appendProduct(cider);
    Prize* pictured = addPrize(h, parts[0]->games().front()->targets().front());
    placeUnits(h.context(), pictured, cider, 3);
    pictured->setImageName(QStringLiteral("lot.png"));
    Prize* kept = addPrize(h, parts[1]->games().front()->targets().front());
    placeUnits(h.context(), kept, cider, 1);
    h.engine().save();
    const QString picture = h.location().prizeImagesFolder(night->id()) + QStringLiteral("/lot.png");
    // The picture must really exist on disk before the removal; without these checks, finding it
    // absent later would prove nothing.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(picture).path()));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    h.engine().removePart(parts[0]);
    EXPECT_FALSE(QFile::exists(picture));
    EXPECT_EQ(journal(night).last(), QStringLiteral("Partie 1 retirée du programme"));
    h.restart();

    night = h.engine().night();
    EXPECT_EQ(programShape(night), QStringList{"1.1 #1 classic 3"});
    // Three classic games had 9 goals; removing the part with two of them leaves the 3 goals of
    // the last game, and only the prize attached there.
    EXPECT_EQ(h.context().fetch<Target>().size(), 3u);
    ASSERT_EQ(h.context().fetch<Prize>().size(), 1u);
    ASSERT_EQ(night->products().size(), 1u);
    // The product outlives the prize: the 3 units of the removed prize are no longer counted as
    // placed, and the one on the kept prize is.
    EXPECT_EQ(night->products().front()->placedQuantity(), 1);
    expectRenumbered(night);
}

// The two answers depend on different things. The program is editable as long as a loto is open
// and no game shows a trace of play, while products also need an unlocked, open, non-imported
// loto. A closed or imported night therefore still reads as an editable program, although the
// editing calls themselves refuse it.
TEST(ProgramEditing, EditabilityOfTheProgramAndOfTheProducts)
{
    struct Case
    {
        const char* name;
        std::function<void(EngineHarness&)> arrange;
        bool program;
        bool products;
    };
    // Looked up at the time of the call, because the night does not exist until the case has run
    // its own makeNight.
    const auto firstGame = [](EngineHarness& h) {
        return h.engine().night()->games().front();
    };
    const Case cases[] = {
        {"no loto", [](EngineHarness&) {}, false, false},
        {"no games", [](EngineHarness& h) { emptyNight(h); }, true, true},
        {"an upcoming game", [](EngineHarness& h) { h.makeNight(2); }, true, true},
        {"an unknown status reads as upcoming",
         [&](EngineHarness& h) {
             h.makeNight(1);
             firstGame(h)->setStatusRaw(QStringLiteral("later"));
         },
         true,
         true},
        {"one cancelled draw",
         [&](EngineHarness& h) {
             h.makeNight(2);
             addCancelledDraw(h, firstGame(h));
         },
         false,
         false},
        {"a game not played",
         [&](EngineHarness& h) {
             h.makeNight(1);
             firstGame(h)->setStatus(GameStatus::notPlayed);
         },
         false,
         false},
        {"presenter mode",
         [](EngineHarness& h) {
             h.makeNight(1);
             h.engine().setPreparationLocked(true);
         },
         true,
         false},
        {"closed", [](EngineHarness& h) { h.makeNight(1)->setStatusRaw(QStringLiteral("closed")); }, true, false},
        {"imported", [](EngineHarness& h) { h.makeNight(1)->setImported(true); }, true, false},
    };
    for (const Case& c : cases) {
        EngineHarness h;
        // Unlocked before each case so that the lock does not hide the condition under test; the
        // presenter mode case locks it again itself.
        h.engine().setPreparationLocked(false);
        c.arrange(h);
        EXPECT_EQ(h.engine().programEditable(), c.program) << c.name;
        EXPECT_EQ(h.engine().productsEditable(), c.products) << c.name;
    }
}

TEST(ProgramEditing, AStartedProgramRefusesRemovalsAndMovesAndKeepsItsNumbers)
{
    EngineHarness h;
    GameNight* night = emptyNight(h);
    const std::vector<GamePart*> parts = buildProgram(h, {2, 1});
    Game* first = parts[0]->sortedGames().front();
    addCancelledDraw(h, first);
    const QStringList shape = programShape(night);

    // Part 2 has no draw of its own, yet it cannot be removed: one started game locks the whole
    // program, not just its own part.
    EXPECT_EQ(lotoErrorOf([&] { h.engine().removePart(parts[1]); }), LotoError::gameNotEditable);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().removeGame(first); }), LotoError::gameNotEditable);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().movePart(parts[1], -1); }), LotoError::gameNotEditable);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().moveGame(first, +1); }), LotoError::gameNotEditable);
    EXPECT_EQ(programShape(night), shape);

    // Adding stays possible; the numbers already given do not move.
    h.engine().addGame(GameFormat::fullCardOnly, parts[0]);
    EXPECT_EQ(journal(night).last(), QStringLiteral("Partie 4 ajoutée au programme (Carton plein seul)"));
    // The new game takes the next free number, 4, although it stands third in part 1, before game
    // 3. Once play has begun numbers no longer follow position, which is why expectRenumbered is
    // not called here.
    EXPECT_EQ(programShape(night),
              (QStringList{"1.1 #1 classic 3", "1.2 #2 classic 3", "1.3 #4 fullCardOnly 1", "2.1 #3 classic 3"}));
}

TEST(ProgramEditing, RecordsOutsideTheOpenProgramAreRefused)
{
    EngineHarness h;
    const auto [other, night] = twoLotos(h);
    GamePart* foreignPart = other->parts().front();
    Game* foreignGame = other->games().front();
    const std::vector<GamePart*> parts = buildProgram(h, {1});

    // The engine checks that the record belongs to the open program before it changes anything, so
    // both lotos keep their single game.
    EXPECT_EQ(lotoErrorOf([&] { h.engine().addGame(GameFormat::classic, foreignPart); }), LotoError::gameNotEditable);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().removeGame(foreignGame); }), LotoError::gameNotEditable);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().removePart(foreignPart); }), LotoError::gameNotEditable);
    EXPECT_EQ(other->games().size(), 1u);
    EXPECT_EQ(night->games().size(), 1u);

    Game* loose = parts[0]->games().front();
    // Taken out of its part, the game has no neighbours to swap with. This move is refused with an
    // error, unlike that of a game from another loto, which is ignored.
    parts[0]->removeGame(loose);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().moveGame(loose, +1); }), LotoError::gameNotEditable);
}

TEST(ProgramEditing, GamesWithoutAPartGetOneEachInProgramOrder)
{
    EngineHarness h;
    GameNight* night = emptyNight(h);
    // The last argument sets the order: 3, 5 and 9 put the classic game first and the unlucky one
    // last, although the numbers 1, 2, 3 say otherwise. Renumbering then gives each game a part of
    // its own in that order.
    addGame(h.context(), night, nullptr, 1, GameFormat::unlucky, 9);
    addGame(h.context(), night, nullptr, 2, GameFormat::classic, 3);
    addGame(h.context(), night, nullptr, 3, GameFormat::fullCardOnly, 5);
    h.engine().renumberProgram();
    EXPECT_EQ(programShape(night), (QStringList{"1.1 #1 classic 3", "2.1 #2 fullCardOnly 1", "3.1 #3 unlucky 1"}));
    expectRenumbered(night);
}

TEST(ProgramEditing, CompletenessAndEmptyPrizes)
{
    EngineHarness h;
    EXPECT_FALSE(h.engine().programComplete());
    EXPECT_EQ(h.engine().emptyPrizeCount(), 0);

    GameNight* night = emptyNight(h);
    EXPECT_FALSE(h.engine().programComplete()); // no games
    const std::vector<GamePart*> parts = buildProgram(h, {1});
    Game* game = parts[0]->games().front();
    InventoryProduct* cider = h.context().make<InventoryProduct>(QStringLiteral("Cidre"), 9, 3.0, QString());
    night->appendProduct(cider);
    const std::vector<Target*> goals = game->sortedTargets();
    // Neither prize has any text, but a placed unit is enough for a prize not to be empty.
    placeUnits(h.context(), addPrize(h, goals[0]), cider, 1);
    placeUnits(h.context(), addPrize(h, goals[1]), cider, 1);
    EXPECT_FALSE(h.engine().programComplete()); // the full card has no prize
    EXPECT_EQ(h.engine().emptyPrizeCount(), 0);

    // Text made only of spaces, tabs and line breaks counts as none: the full card now has a
    // prize, but an empty one, so the program stays incomplete.
    Prize* text = addPrize(h, goals[2], QStringLiteral("  \n\t\n "));
    EXPECT_FALSE(h.engine().programComplete());
    EXPECT_EQ(h.engine().emptyPrizeCount(), 1);
    // Blank space around real words does not matter; with all three goals holding a filled prize,
    // the program is complete.
    text->setDetails(QStringLiteral("\n  Bon d’achat \n"));
    EXPECT_TRUE(h.engine().programComplete());
    EXPECT_EQ(h.engine().emptyPrizeCount(), 0);

    h.engine().addPart();
    EXPECT_FALSE(h.engine().programComplete()); // a part without games
}
