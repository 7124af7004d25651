/*
 * Checks how the engine turns a night's products into prizes spread over the draw goals of its
 * program, and how it takes them back. Helpers open a night, add products and flatten the games
 * into one list, so that tests name a draw by its index in program order. Outcomes are read from
 * the model, from PrizeMaker::Result and from the last journal line. Tests with a file store call
 * restart and fetch the night again to see what was saved.
 */
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"

#include <QFile>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "LotoErrorCase.h"

namespace
{
// An open loto whose prizes may still be made, with the games of these formats, one part each.
GameNight* programOf(EngineHarness& h, std::initializer_list<GameFormat> formats)
{
    // Placing and clearing are refused with lotoAlreadyStarted while preparation is locked, so
    // this comes first.
    h.engine().setPreparationLocked(false);
    GameNight* night = h.engine().createNight(QStringLiteral("Loto"), QString(), QDateTime(), false);
    for (GameFormat format : formats) {
        h.engine().addGame(format, h.engine().addPart());
    }
    return night;
}

// Appends the product straight to the night, which must be open, so a test can set up a quantity
// of 0 or a blank label.
InventoryProduct* receive(EngineHarness& h, const char* label, qint64 quantity, double unitPrice)
{
    InventoryProduct* product =
        h.context().make<InventoryProduct>(QString::fromUtf8(label), quantity, unitPrice, QString());
    h.engine().night()->appendProduct(product);
    return product;
}

// A classic game fills three successive indexes and a fullCardOnly game one: {classic,
// fullCardOnly} gives 0 to 2 for the first game and 3 for the second.
std::vector<Target*> programDraws(const GameNight* night)
{
    std::vector<Target*> draws;
    for (const Game* game : night->sortedGames()) {
        for (Target* target : game->sortedTargets()) {
            draws.push_back(target);
        }
    }
    return draws;
}

// One entry per draw goal in program order: its prizes' content lines, "1 B + 1 C", prizes apart by " / ".
QStringList programPrizes(const GameNight* night)
{
    QStringList draws;
    for (const Target* draw : programDraws(night)) {
        QStringList prizes;
        for (const Prize* prize : draw->sortedPrizes()) {
            prizes << prize->contentLines().join(QStringLiteral(" + "));
        }
        // A draw without a prize and a draw with one empty prize both give an empty string here;
        // only a count of prizes tells them apart.
        draws << prizes.join(QStringLiteral(" / "));
    }
    return draws;
}

QString lastLine(const GameNight* night)
{
    return night->sortedLog().back()->label();
}

// A manual prize with a title and a picture file in the loto's prize pictures; returns the file's path.
QString addPicturedPrize(EngineHarness& h, Target* draw, const QString& name)
{
    Prize* prize = h.engine().addEmptyPrize(draw);
    prize->setTitle(QStringLiteral("Lot fait main"));
    prize->setImageName(name);
    const QString path = h.location().prizeImagesFolder(h.engine().night()->id()) + u'/' + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("image");
    return path;
}
} // namespace

// Nine units go into four draws, two in each prize: C + D is worth 6 twice, B + C 14 and A + C 24.
// That uses four of the five C, hence 8 units placed and one left over.
TEST(PrizePlacement, TheWorkedExampleFillsTheProgramAndIsSaved)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = programOf(h, {GameFormat::classic, GameFormat::fullCardOnly});
    receive(h, "A", 1, 20.0);
    receive(h, "B", 1, 10.0);
    const InventoryProduct* c = receive(h, "C", 5, 4.0);
    receive(h, "D", 2, 2.0);
    const QString picture = addPicturedPrize(h, programDraws(night)[1], QStringLiteral("lot.png"));
    // Stores the manual prize too, so that the count after the restart would show it if placement
    // removed it from memory only.
    h.engine().save();

    const PrizeMaker::Result result = h.engine().placeProductsAutomatically();
    EXPECT_EQ(result.leftovers, (std::map<QUuid, qint64>{{c->id(), 1}}));
    EXPECT_FALSE(QFile::exists(picture));
    EXPECT_EQ(lastLine(night),
              QStringLiteral("Lots faits automatiquement dans le programme : 8 produits répartis dans 4 lots, "
                             "1 non répartis"));
    h.restart();

    night = h.engine().night();
    EXPECT_EQ(programPrizes(night), (QStringList{"1 C + 1 D", "1 C + 1 D", "1 B + 1 C", "1 A + 1 C"}));
    for (const Target* draw : programDraws(night)) {
        ASSERT_EQ(draw->prizes().size(), 1u);
        const Prize* prize = draw->prizes().front();
        EXPECT_EQ(prize->order(), 1);
        EXPECT_EQ(prize->title(), QString());
        EXPECT_FALSE(prize->imageName());
    }
    EXPECT_EQ(h.context().fetch<Prize>().size(), 4u);
}

// Twenty single units cannot fill 31 draws, so 11 draws get a prize with nothing in it. The
// journal still counts 31 prizes, which tells an empty prize from a missing one.
TEST(PrizePlacement, EveryDrawOfTheCompleteProgramGetsAPrizeEvenWithFewUnits)
{
    EngineHarness h;
    GameNight* night = programOf(h, {});
    h.engine().addCompleteLoto();
    for (int i = 1; i <= 20; ++i) {
        receive(h, "Produit", 1, i);
    }
    h.engine().placeProductsAutomatically();

    const QStringList prizes = programPrizes(night);
    ASSERT_EQ(prizes.size(), 31);
    EXPECT_EQ(prizes.count(QString()), 11);
    EXPECT_EQ(lastLine(night),
              QStringLiteral("Lots faits automatiquement dans le programme : 20 produits répartis dans 31 lots"));
}

// The program has eight draws: indexes 0 to 2 and 3 to 5 for the classic games, then 6 and 7.
// Sixteen units at different prices let the two prizes of a rank differ in value.
TEST(PrizePlacement, DearerPrizesGoToEarlierDrawsOfARankButToTheLastFullCardOnlyDraw)
{
    EngineHarness h;
    GameNight* night =
        programOf(h, {GameFormat::classic, GameFormat::classic, GameFormat::fullCardOnly, GameFormat::fullCardOnly});
    for (int i = 1; i <= 16; ++i) {
        receive(h, "Produit", 1, i);
    }
    const PrizeMaker::Result result = h.engine().placeProductsAutomatically();
    std::map<PrizeRank, std::vector<double>> values;
    for (const PrizeMaker::Bundle& bundle : result.bundles) {
        values[bundle.rank].push_back(bundle.value);
    }
    // Both pairs must differ strictly, or a swapped placement would give the same values and go
    // unnoticed.
    ASSERT_GT(values[PrizeRank::oneLine][0], values[PrizeRank::oneLine][1]);
    ASSERT_GT(values[PrizeRank::fullCardOnly][0], values[PrizeRank::fullCardOnly][1]);

    const std::vector<Target*> draws = programDraws(night);
    const auto valueAt = [&](std::size_t i) {
        return draws[i]->prizes().front()->value();
    };
    EXPECT_EQ(valueAt(0), values[PrizeRank::oneLine][0]);      // game 1, one line
    EXPECT_EQ(valueAt(3), values[PrizeRank::oneLine][1]);      // game 2, one line
    EXPECT_EQ(valueAt(6), values[PrizeRank::fullCardOnly][1]); // game 3
    EXPECT_EQ(valueAt(7), values[PrizeRank::fullCardOnly][0]); // game 4, the last of the evening
}

// The only full-card-only game comes first and a classic game ends the program, so the engine must
// make its prizes with a factor of 1.0.
TEST(PrizePlacement, TheBonusGoesOnlyToAProgramEndingOnAFullCardOnlyGame)
{
    EngineHarness h;
    GameNight* night = programOf(h, {GameFormat::fullCardOnly, GameFormat::classic});
    std::vector<PrizeMaker::Input> inputs;
    for (double price : {100.0, 1.0, 1.0, 1.0, 1.0}) {
        const InventoryProduct* product = receive(h, "Produit", 1, price);
        inputs.push_back({.id = product->id(), .quantity = 1, .unitPrice = price});
    }
    const std::vector<PrizeRank> ranks{
        PrizeRank::fullCardOnly, PrizeRank::oneLine, PrizeRank::twoLines, PrizeRank::fullCard};
    // Guards the test itself: if factors 1.0 and 1.5 gave the same result for these prices, the
    // next comparison would prove nothing.
    ASSERT_NE(PrizeMaker::make(inputs, ranks, 1.0), PrizeMaker::make(inputs, ranks, 1.5));

    EXPECT_EQ(h.engine().placeProductsAutomatically(), PrizeMaker::make(inputs, ranks, 1.0));
    EXPECT_EQ(programDraws(night)[0]->prizes().front()->unitCount(), 1);
}

TEST(PrizePlacement, UnitsThatFitNowhereAreCountedInTheJournal)
{
    EngineHarness h;
    GameNight* night = programOf(h, {GameFormat::unlucky});
    receive(h, "Cidre", 8, 3.0);
    h.engine().placeProductsAutomatically();
    EXPECT_EQ(programPrizes(night), QStringList{"1 Cidre"});
    EXPECT_EQ(lastLine(night),
              QStringLiteral("Lots faits automatiquement dans le programme : 1 produits répartis dans 1 lots, "
                             "7 non répartis"));
}

// Each case gets its own harness, unlocked while it is set up. The first case lacks both goals and
// products and expects noGamesInProgram, so missing goals are reported first.
TEST(PrizePlacement, RefusalsChangeNothing)
{
    struct Refusal
    {
        const char* name;
        std::function<void(EngineHarness&)> prepare;
        bool locked;
        LotoError::Case expected;
    };
    const auto classicGameAnd = [](const char* label, qint64 quantity) {
        // Captures by copy, because the lambda runs after label and quantity have gone out of
        // scope.
        return [=](EngineHarness& h) {
            h.engine().addGame(GameFormat::classic, h.engine().addPart());
            receive(h, label, quantity, 3.0);
        };
    };
    // A product with quantity 0, or with a label of only a space and a tab, counts as no product
    // at all.
    const Refusal refusals[] = {
        {"no draw goal, no product", [](EngineHarness&) {}, false, LotoError::noGamesInProgram},
        {"no draw goal", [](EngineHarness& h) { receive(h, "Cidre", 4, 3.0); }, false, LotoError::noGamesInProgram},
        {"a product without units", classicGameAnd("Cidre", 0), false, LotoError::noProducts},
        {"a product without label", classicGameAnd(" \t", 4), false, LotoError::noProducts},
        {"preparation locked", classicGameAnd("Cidre", 4), true, LotoError::lotoAlreadyStarted},
    };
    for (const Refusal& refusal : refusals) {
        EngineHarness h;
        GameNight* night = programOf(h, {});
        refusal.prepare(h);
        const std::vector<Target*> draws = programDraws(night);
        const QString picture = draws.empty() ? QString() : addPicturedPrize(h, draws[0], QStringLiteral("lot.png"));
        // Locked last, once the game, product and prize are in place, so the lock is the only
        // reason left to refuse.
        h.engine().setPreparationLocked(refusal.locked);
        const std::size_t lines = night->log().size();
        EXPECT_EQ(lotoErrorOf([&] { h.engine().placeProductsAutomatically(); }), refusal.expected) << refusal.name;
        EXPECT_EQ(night->log().size(), lines) << refusal.name;
        if (!draws.empty()) {
            EXPECT_TRUE(QFile::exists(picture)) << refusal.name;
            EXPECT_EQ(draws[0]->prizes().size(), 1u) << refusal.name;
        }
    }
}

// Three made prizes plus the manual one on the third draw make the four that clearPrizes returns.
TEST(PrizePlacement, ClearingDropsEveryPrizeAndPutsTheUnitsBack)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = programOf(h, {GameFormat::classic});
    InventoryProduct* cider = receive(h, "Cidre", 4, 3.0);
    receive(h, "Savon", 2, 1.0);
    h.engine().placeProductsAutomatically();
    const QString picture = addPicturedPrize(h, programDraws(night)[2], QStringLiteral("lot.png"));
    EXPECT_EQ(cider->placedQuantity(), 3);

    EXPECT_EQ(h.engine().clearPrizes(), 4);
    EXPECT_EQ(lastLine(night), QStringLiteral("Lots effacés : 4 lots, produits remis à placer"));
    EXPECT_FALSE(QFile::exists(picture));
    EXPECT_EQ(cider->placedQuantity(), 0);
    EXPECT_EQ(cider->quantity(), 4);

    // Clearing with no prize left is no error: it returns 0 and still writes a journal line, in
    // the singular.
    EXPECT_EQ(h.engine().clearPrizes(), 0);
    EXPECT_EQ(lastLine(night), QStringLiteral("Lots effacés : 0 lot, produits remis à placer"));
    h.restart();
    h.engine().setPreparationLocked(false);
    EXPECT_TRUE(h.context().fetch<Prize>().empty());
    EXPECT_TRUE(h.context().fetch<PrizeItem>().empty());
    EXPECT_EQ(h.engine().night()->products().size(), 2u);

    h.engine().addEmptyPrize(programDraws(h.engine().night())[0]);
    EXPECT_EQ(h.engine().clearPrizes(), 1);
    EXPECT_EQ(lastLine(h.engine().night()), QStringLiteral("Lots effacés : 1 lot, produits remis à placer"));
    h.engine().setPreparationLocked(true);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().clearPrizes(); }), LotoError::lotoAlreadyStarted);
}
