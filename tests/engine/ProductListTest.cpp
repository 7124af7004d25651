/*
 * Checks importing products into a night's inventory and clearing that inventory again. Calls are
 * judged by what they return, by the inventory, by the journal and by the revision, which stays
 * put when there is nothing to do. preparedNight opens a one-game night with preparation unlocked,
 * and inventory turns the products into text lines for comparison. Tests with a file store restart
 * the harness to read back what reached the database.
 */
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "LotoErrorCase.h"

using Item = ProductTransfer::Item;

namespace
{
GameNight* preparedNight(EngineHarness& h)
{
    h.engine().setPreparationLocked(false);
    return h.makeNight(1);
}

QString lastLine(const GameNight* night)
{
    return night->sortedLog().back()->label();
}

// "label|quantity|price|donor" in inventory order.
QStringList inventory(const GameNight* night)
{
    QStringList products;
    for (const InventoryProduct* p : night->sortedProducts()) {
        products
            << QStringLiteral("%1|%2|%3|%4").arg(p->label()).arg(p->quantity()).arg(p->unitPrice()).arg(p->donor());
    }
    return products;
}
} // namespace

// Shows what an import tidies: labels lose outer spaces, tabs and the non-breaking space, and a
// price of -2 becomes 0. The donor keeps its spaces, a second Cidre stays a product of its own,
// and a quantity of 1,000,000,000 is kept whole.
TEST(ProductList, ImportedProductsFollowTheFileAfterThoseAlreadyThere)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = preparedNight(h);
    h.engine().addProduct();
    const qint64 revision = h.engine().revision();

    EXPECT_EQ(
        h.engine().importProducts({
            {.label = QStringLiteral("  Cidre  "), .quantity = 2, .unitPrice = 3.5, .donor = QStringLiteral(" Cave ")},
            {.label = QStringLiteral("\u00a0Savon\t"), .quantity = 1, .unitPrice = -2.0},
            {.label = QStringLiteral("Cidre"), .quantity = 1'000'000'000, .unitPrice = 3.5},
        }),
        3);
    EXPECT_EQ(h.engine().revision(), revision + 1); // one save for the products and their journal line
    EXPECT_EQ(lastLine(night), QStringLiteral("3 produits importés (JSON)"));
    // The clock stands still: each product still takes an instant of its own, in file order.
    const std::vector<InventoryProduct*> products = night->sortedProducts();
    // Starts by comparing the product added by hand with the first import, so it also proves that
    // imports come after it.
    for (std::size_t i = 1; i < products.size(); ++i) {
        EXPECT_LT(products[i - 1]->createdAt(), products[i]->createdAt());
    }
    h.restart();

    night = h.engine().night();
    EXPECT_EQ(inventory(night), (QStringList{"|1|0|", "Cidre|2|3.5| Cave ", "Savon|1|0|", "Cidre|1000000000|3.5|"}));

    h.engine().setPreparationLocked(false);
    EXPECT_EQ(h.engine().importProducts({{.label = QStringLiteral("Bougie"), .quantity = 1}}), 1);
    EXPECT_EQ(lastLine(night), QStringLiteral("1 produit importé (JSON)"));
}

// A thousand products in one transaction: when it fails, the file holds none of them and no journal line.
TEST(ProductList, AnImportWhoseSaveFailsLeavesNothingInTheStore)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = preparedNight(h);
    const std::size_t lines = night->log().size();
    std::vector<Item> items;
    for (int i = 0; i < 1000; ++i) {
        items.push_back({.label = QStringLiteral("Produit %1").arg(i), .quantity = 1, .unitPrice = 2.0});
    }
    {
        // Another connection holds the write lock for longer than the store waits.
        SQLite::Database other(h.storePath().toStdString(), SQLite::OPEN_READWRITE);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
        // block nobody.
        other.exec("BEGIN IMMEDIATE");
        // Returns 1000 although the save fails; the failure is told by lastSaveError, not by an
        // exception or by the count.
        EXPECT_EQ(h.engine().importProducts(items), 1000);
        EXPECT_TRUE(h.engine().lastSaveError().has_value());
        other.exec("ROLLBACK");
    }
    h.restart();
    EXPECT_TRUE(h.engine().night()->products().empty());
    EXPECT_EQ(h.engine().night()->log().size(), lines);
}

// The first call has no night open and still returns 0, so an empty list is dealt with before the
// noGameNight check that the next test meets.
TEST(ProductList, NothingToImportAsksNothing)
{
    EngineHarness h;
    EXPECT_EQ(h.engine().importProducts({}), 0);
    GameNight* night = preparedNight(h);
    const qint64 revision = h.engine().revision();
    const std::size_t lines = night->log().size();
    EXPECT_EQ(h.engine().importProducts({}), 0);
    EXPECT_EQ(h.engine().revision(), revision);
    EXPECT_EQ(night->log().size(), lines);
}

TEST(ProductList, AnImportRefusedAddsNothing)
{
    const std::vector<Item> items{{.label = QStringLiteral("Cidre"), .quantity = 1}};
    {
        EngineHarness h;
        EXPECT_EQ(lotoErrorOf([&] { h.engine().importProducts(items); }), LotoError::noGameNight);
    }
    EngineHarness h;
    GameNight* night = preparedNight(h);
    // One recorded draw is enough to refuse, even though preparedNight left preparation unlocked.
    night->games().front()->appendDraw(h.context().make<Draw>(17, 1));
    EXPECT_EQ(lotoErrorOf([&] { h.engine().importProducts(items); }), LotoError::lotoAlreadyStarted);
    EXPECT_TRUE(night->products().empty());
}

// The journal counts products, not their 3 units. The unit placed in the prize goes with its
// product, but the prize itself stays, now empty.
TEST(ProductList, ClearingDeletesEveryProductWithItsUnits)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = preparedNight(h);
    h.engine().importProducts({{.label = QStringLiteral("Cidre"), .quantity = 3}});
    Prize* prize = h.engine().addEmptyPrize(night->games().front()->sortedTargets().front());
    h.engine().placeProductUnit(night->products().front(), prize);

    EXPECT_EQ(h.engine().clearProductList(), 1);
    EXPECT_EQ(lastLine(night), QStringLiteral("Liste des produits effacée (1 produit)"));
    h.restart();
    EXPECT_TRUE(h.engine().night()->products().empty());
    EXPECT_TRUE(h.context().fetch<PrizeItem>().empty());
    EXPECT_EQ(h.context().fetch<Prize>().size(), 1u);

    h.engine().setPreparationLocked(false);
    const qint64 revision = h.engine().revision();
    const std::size_t lines = h.engine().night()->log().size();
    // Clearing an empty list returns 0 without a save or journal line.
    EXPECT_EQ(h.engine().clearProductList(), 0);
    EXPECT_EQ(h.engine().revision(), revision);
    EXPECT_EQ(h.engine().night()->log().size(), lines);
}

// Products are removed one by one in inventory order: Cidre goes, Savon is refused because its
// prize belongs to a skipped goal, and Panier is never reached. Cidre stays deleted, and no
// journal line is written for it.
TEST(ProductList, ClearingStopsAtTheFirstRefusal)
{
    EngineHarness h;
    EXPECT_EQ(lotoErrorOf([&] { h.engine().clearProductList(); }), LotoError::noGameNight);
    GameNight* night = preparedNight(h);
    h.engine().importProducts({
        {.label = QStringLiteral("Cidre"), .quantity = 1},
        {.label = QStringLiteral("Savon"), .quantity = 1},
        {.label = QStringLiteral("Panier"), .quantity = 1},
    });
    const std::vector<Target*> goals = night->games().front()->sortedTargets();
    InventoryProduct* soap = night->sortedProducts()[1];
    h.engine().placeProductUnit(soap, h.engine().addEmptyPrize(goals[0]));
    // Skipped only after the unit is placed, since this status is what locks the prize.
    goals[0]->setStatus(TargetStatus::skipped);
    const std::size_t lines = night->log().size();

    EXPECT_EQ(lotoErrorOf([&] { h.engine().clearProductList(); }), LotoError::prizeLocked);
    EXPECT_EQ(inventory(night), (QStringList{"Savon|1|0|", "Panier|1|0|"}));
    EXPECT_EQ(night->log().size(), lines);
}
