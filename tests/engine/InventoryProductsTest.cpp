/*
 * Drives the engine through product and supplier edits made while a loto is being prepared, and
 * checks what lands in the model, the journal and the store. Helpers build a loto with the
 * preparation unlocked and put products and prizes straight into the model, so that the engine
 * call under test is the step being measured. Revision and journal size are read before a call and
 * compared after it, which shows whether it saved or wrote a line. Tests on the file store then
 * restart the harness and read the objects again from the reopened engine.
 */
#include "model/Claim.h"
#include "model/Draw.h"
#include "model/FileWriteError.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Sponsors.h"
#include "model/Target.h"
#include "support/ProgramBuilder.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "EngineHarness.h"
#include "LotoErrorCase.h"

namespace
{
// Reads the label of the newest journal entry. back() needs at least one entry, so call it once a
// line has been written.
QString lastLine(const GameNight* night)
{
    return night->sortedLog().back()->label();
}

// A loto of one classic game whose products may still be prepared.
GameNight* preparedNight(EngineHarness& h)
{
    // Product edits throw lotoAlreadyStarted while the preparation is locked, so a test that edits
    // through the engine needs this first.
    h.engine().setPreparationLocked(false);
    return h.makeNight(1);
}

// Appends to the model without going through the engine, so no lock is checked and nothing is
// saved here. The label is read as UTF-8, the price is 2.0 and the donor is empty.
InventoryProduct* receive(EngineHarness& h, GameNight* night, const char* label, qint64 quantity)
{
    InventoryProduct* product = h.context().make<InventoryProduct>(QString::fromUtf8(label), quantity, 2.0, QString());
    night->appendProduct(product);
    return product;
}

// Gives the prize the order 1, which suits a goal that receives a single prize from the test.
Prize* prizeOf(EngineHarness& h, Target* target)
{
    Prize* prize = h.context().make<Prize>(QString(), QString(), QString(), std::nullopt, 1);
    target->appendPrize(prize);
    return prize;
}

// Builds a separate Sponsors over the harness's location and clock, so a test can write or read
// the stored partners without asking the engine.
Sponsors partnerFolder(EngineHarness& h)
{
    return Sponsors(h.location(), h.clock());
}
} // namespace

TEST(InventoryProducts, AddedAndEditedProductsSurviveARestart)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = preparedNight(h);
    // Taken before the product is added: the same size at the end shows that neither adding nor
    // editing a product writes a journal line.
    const qsizetype lines = night->log().size();
    InventoryProduct* product = h.engine().addProduct();
    EXPECT_EQ(product->label(), QString());
    EXPECT_EQ(product->quantity(), 1);
    EXPECT_EQ(product->unitPrice(), 0.0);
    EXPECT_EQ(product->donor(), QString());
    EXPECT_EQ(night->sortedProducts().back(), product);

    // Read after addProduct, so the four edits below must account for exactly four more revisions,
    // one save each.
    const qint64 revision = h.engine().revision();
    h.engine().setProductLabel(product, QStringLiteral(" Cidre "));
    // A negative quantity is kept as given, and is still -2 after the restart.
    h.engine().setProductQuantity(product, -2);
    h.engine().setProductUnitPrice(product, 3.5);
    h.engine().setProductDonor(product, QStringLiteral("Cave Dupont"));
    EXPECT_EQ(h.engine().revision(), revision + 4);
    h.engine().setProductQuantity(product, -2); // unchanged: no save
    // A value that is not a finite number keeps the price, and is no change either.
    for (double price :
         {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        // NaN and both infinities leave the price at 3.5 and the revision where it was.
        h.engine().setProductUnitPrice(product, price);
    }
    EXPECT_EQ(product->unitPrice(), 3.5);
    EXPECT_EQ(h.engine().revision(), revision + 4);
    EXPECT_EQ(night->log().size(), static_cast<std::size_t>(lines));
    h.restart();

    // Stops the test here when the list is empty, because front() below needs an element.
    ASSERT_EQ(h.engine().night()->products().size(), 1u);
    const InventoryProduct* stored = h.engine().night()->products().front();
    EXPECT_EQ(stored->label(), QStringLiteral(" Cidre ")); // as typed
    EXPECT_EQ(stored->quantity(), -2);
    EXPECT_EQ(stored->unitPrice(), 3.5);
    EXPECT_EQ(stored->donor(), QStringLiteral("Cave Dupont"));
}

// Crosses four ways of ending the preparation with seven product edits, 28 refusals in all, and
// checks that a refused edit leaves the product list and the product as they were.
TEST(InventoryProducts, EveryProductEditRefusesOnceThePreparationIsOver)
{
    struct Lock
    {
        // Shown with each failed check, as all the cases run through the same lines.
        const char* name;
        std::function<void(EngineHarness&, GameNight*)> apply;
        LotoError::Case expected;
    };
    const Lock locks[] = {
        {"presenter mode",
         [](EngineHarness& h, GameNight*) { h.engine().setPreparationLocked(true); },
         LotoError::lotoAlreadyStarted},
        {"one cancelled draw",
         [](EngineHarness& h, GameNight* night) {
             // A cancelled draw still counts as a start: the loto stays locked even though its one
             // number was taken back.
             Draw* draw = h.context().make<Draw>(12, 1);
             draw->setCancelled(true);
             night->games().front()->appendDraw(draw);
         },
         LotoError::lotoAlreadyStarted},
        {"a game not played",
         [](EngineHarness&, GameNight* night) { night->games().front()->setStatus(GameStatus::notPlayed); },
         LotoError::lotoAlreadyStarted},
        {"closed",
         [](EngineHarness&, GameNight* night) { night->setStatusRaw(QStringLiteral("closed")); },
         LotoError::nightClosed},
    };
    for (const Lock& lock : locks) {
        // A new harness for each case keeps one lock from hiding the effect of the next.
        EngineHarness h;
        GameNight* night = preparedNight(h);
        // Added before the lock is applied, so the edits have an existing product to aim at.
        InventoryProduct* cider = receive(h, night, "Cidre", 3);
        lock.apply(h, night);
        // Held as functions rather than called here, so that lotoErrorOf can run them one at a
        // time and catch what each throws.
        const std::function<void()> edits[] = {
            [&] { h.engine().addProduct(); },
            [&] { h.engine().setProductLabel(cider, QStringLiteral("Poiré")); },
            [&] { h.engine().setProductQuantity(cider, 9); },
            [&] { h.engine().setProductUnitPrice(cider, 9.0); },
            [&] { h.engine().setProductDonor(cider, QStringLiteral("Mairie")); },
            [&] { h.engine().addDictatedProducts({{.label = QStringLiteral("Savon"), .quantity = 1}}); },
            [&] { h.engine().deleteProducts(cider); },
        };
        for (const auto& edit : edits) {
            EXPECT_EQ(lotoErrorOf(edit), lock.expected) << lock.name;
        }
        // A size of 1 covers both directions: addProduct and the dictation added nothing, and the
        // deletion removed nothing.
        EXPECT_EQ(night->products().size(), 1u) << lock.name;
        EXPECT_EQ(cider->label(), QStringLiteral("Cidre")) << lock.name;
        EXPECT_EQ(cider->quantity(), 3) << lock.name;
        EXPECT_EQ(cider->donor(), QString()) << lock.name;
    }
}

TEST(InventoryProducts, AProductOfAnotherLotoIsRefused)
{
    EngineHarness h;
    GameNight* old = preparedNight(h);
    InventoryProduct* oldCider = receive(h, old, "Cidre", 3);
    // The new loto becomes the open one, so oldCider now belongs to a loto that is no longer being
    // prepared. Neither loto has had a draw, yet the refusal is the same lotoAlreadyStarted.
    h.engine().createNight(QStringLiteral("Suite"), QString(), QDateTime(), false);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().setProductQuantity(oldCider, 1); }), LotoError::lotoAlreadyStarted);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().deleteProducts(oldCider); }), LotoError::lotoAlreadyStarted);
    EXPECT_EQ(oldCider->quantity(), 3);
    // Checked on the object itself, since the old loto is no longer the one the engine has open.
    EXPECT_FALSE(oldCider->isDeleted());
}

// Three products are dictated in one call and a fourth in a second call; the order and the raw
// values must both survive the restart.
TEST(InventoryProducts, DictatedProductsKeepTheDictationOrderAndTheirValues)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = preparedNight(h);
    const std::vector<InventoryProduct*> added = h.engine().addDictatedProducts({
        {.label = QStringLiteral(" Savon "), .quantity = 1, .unitPrice = 2.5, .origin = QStringLiteral("Mairie ")},
        {.label = QStringLiteral("Cidre"), .quantity = 1, .unitPrice = -1.0},
        {.label = QStringLiteral("Panier"), .quantity = 1},
    });
    ASSERT_EQ(added.size(), 3u);
    for (qsizetype i = 0; i < 3; ++i) {
        // The products are stamped 0, 1 and 2 ms after the first, so the creation time alone tells
        // the dictation order.
        EXPECT_EQ(added[0]->createdAt().msecsTo(added[i]->createdAt()), i);
    }
    // The units are the sum of the quantities: 1 + 1 + 1 = 3.
    EXPECT_EQ(lastLine(night), QStringLiteral("Saisie vocale : 3 produits ajoutés (3 unités)"));

    h.engine().addDictatedProducts({{.label = QStringLiteral("Jambon"), .quantity = 5}});
    // Products and units are counted apart, each with its own singular or plural: one product,
    // five units.
    EXPECT_EQ(lastLine(night), QStringLiteral("Saisie vocale : 1 produit ajouté (5 unités)"));
    const qint64 revision = h.engine().revision();
    const qsizetype lines = night->log().size();
    // An empty dictation returns an empty list without a save or a journal line.
    EXPECT_TRUE(h.engine().addDictatedProducts({}).empty());
    EXPECT_EQ(h.engine().revision(), revision);
    EXPECT_EQ(night->log().size(), static_cast<std::size_t>(lines));
    h.restart();

    QStringList stored;
    for (const InventoryProduct* p : h.engine().night()->sortedProducts()) {
        stored << QStringLiteral("%1|%2|%3|%4").arg(p->label()).arg(p->quantity()).arg(p->unitPrice()).arg(p->donor());
    }
    // The fields are label, quantity, price and donor. Outer spaces and the price of -1 are kept,
    // a price left out reads 0, and the product of the second call comes last.
    EXPECT_EQ(stored, (QStringList{" Savon |1|2.5|Mairie ", "Cidre|1|-1|", "Panier|1|0|", "Jambon|5|0|"}));
}

TEST(InventoryProducts, DictatedSuppliersSkipNamesAlreadyKnown)
{
    EngineHarness h;
    // Without an open loto there is no partner list to add to, and the call throws instead of
    // returning 0.
    EXPECT_EQ(lotoErrorOf([&] { h.engine().addDictatedSuppliers({QStringLiteral("Cave")}); }), LotoError::noGameNight);
    GameNight* night = preparedNight(h);
    // Saved beside the engine, so it has to read the stored partners to find out that this name is
    // known.
    partnerFolder(h).save({Sponsor{.id = QUuid::createUuid(), .name = QStringLiteral("Cave Dupont")}}, night->id());
    const qsizetype lines = night->log().size();
    const qint64 revision = h.engine().revision();

    // The first name equals "Cave Dupont" once trimmed and compared without case, and the second
    // is blank. Both are skipped, so the result is 0 and nothing is saved or journalled.
    EXPECT_EQ(h.engine().addDictatedSuppliers({QStringLiteral(" cave DUPONT\t"), QStringLiteral(" \t")}), 0);
    EXPECT_EQ(h.engine().revision(), revision);
    EXPECT_EQ(night->log().size(), static_cast<std::size_t>(lines));

    // Names are also compared within one call: the second spelling repeats the first, so one
    // partner is added, under the first spelling with its outer spaces removed.
    EXPECT_EQ(h.engine().addDictatedSuppliers(
                  {QStringLiteral("  Boulangerie Martin "), QStringLiteral("boulangerie martin")}),
              1);
    EXPECT_EQ(lastLine(night), QStringLiteral("Saisie vocale : 1 fournisseur ajouté"));
    EXPECT_EQ(h.engine().addDictatedSuppliers({QStringLiteral("Épicerie"), QStringLiteral("Ferme des Prés")}), 2);
    EXPECT_EQ(lastLine(night), QStringLiteral("Saisie vocale : 2 fournisseurs ajoutés"));

    const std::vector<Sponsor> partners = partnerFolder(h).load(night->id());
    // One partner saved at the start, then one and two added, make four. They keep the order of
    // adding, which puts the bakery at index 1.
    ASSERT_EQ(partners.size(), 4u);
    EXPECT_EQ(partners[1].name, QStringLiteral("Boulangerie Martin"));
    // A dictated name carries no other details, so these are the values a new supplier starts
    // with.
    EXPECT_EQ(partners[1].role, Sponsor::Role::supplier);
    EXPECT_FALSE(partners[1].logo.has_value());
    EXPECT_TRUE(partners[1].showsLogo);
    EXPECT_FALSE(partners[1].alsoSponsor);
}

TEST(InventoryProducts, DictatedSuppliersStopAtTheLock)
{
    EngineHarness h;
    GameNight* night = preparedNight(h);
    const qsizetype lines = night->log().size();
    h.engine().setPreparationLocked(true);
    // Suppliers have their own error for the lock, sponsorsLocked, where the product edits throw
    // lotoAlreadyStarted.
    EXPECT_EQ(lotoErrorOf([&] { h.engine().addDictatedSuppliers({QStringLiteral("Cave")}); }),
              LotoError::sponsorsLocked);
    // The refusal comes before any write: the stored list is still empty.
    EXPECT_TRUE(partnerFolder(h).load(night->id()).empty());
    EXPECT_EQ(night->log().size(), static_cast<std::size_t>(lines));
}

// Two suppliers are dictated and the second write fails. The one already stored must still get its
// journal line, and that line must reach the store although the call throws.
TEST(InventoryProducts, DictatedSuppliersAddedBeforeAFailedWriteAreJournalled)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = preparedNight(h);
    const QString folder = h.location().sponsorsFolder(night->id());
    // Once the first partner is stored, a file takes the partner folder's place: the next write fails.
    QObject::connect(
        &h.engine(),
        &GameNightController::revisionChanged,
        &h.engine(),
        [folder] {
            // The folder has to go first, because a file cannot be created under the name of an
            // existing directory.
            QDir(folder).removeRecursively();
            QFile blocker(folder);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        },
        Qt::SingleShotConnection);

    // The write error reaches the caller, but the journal line is written before that and counts
    // what was stored: 1 of the 2 names.
    EXPECT_THROW(h.engine().addDictatedSuppliers({QStringLiteral("Cave Dupont"), QStringLiteral("Ferme des Prés")}),
                 FileWriteError);
    EXPECT_EQ(lastLine(night), QStringLiteral("Saisie vocale : 1 fournisseur ajouté"));
    EXPECT_EQ(night->sortedLog().back()->kind(), LogEventKind::program);
    // The restart drops what was only in memory, so finding the line again shows that it was
    // saved.
    h.restart();
    EXPECT_EQ(h.engine().night()->sortedLog().back()->label(), QStringLiteral("Saisie vocale : 1 fournisseur ajouté"))
        << "saved with it";
}

TEST(InventoryProducts, DeletingAProductTakesItsUnitsOutOfEveryPrize)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = preparedNight(h);
    const std::vector<Target*> goals = night->games().front()->sortedTargets();
    InventoryProduct* cider = receive(h, night, "Cidre", 3);
    InventoryProduct* soap = receive(h, night, "Savon", 1);
    Prize* first = prizeOf(h, goals[0]);
    Prize* second = prizeOf(h, goals[1]);
    // Cider fills two places in the first prize and one in the second, which uses up its three
    // units. Soap shares the first prize, to show that its unit is left alone.
    placeUnits(h.context(), first, cider, 2);
    placeUnits(h.context(), first, soap, 1);
    placeUnits(h.context(), second, cider, 1);
    // Stores the state built directly on the model, so that the deletion below starts from saved
    // rows.
    h.engine().save();
    const qsizetype lines = night->log().size();

    h.engine().deleteProducts(cider);
    EXPECT_EQ(night->log().size(), static_cast<std::size_t>(lines));
    h.restart();

    // The restart reopens the store, so the loto is fetched again instead of using the pointer
    // from before.
    night = h.engine().night();
    ASSERT_EQ(night->products().size(), 1u);
    EXPECT_EQ(night->products().front()->label(), QStringLiteral("Savon"));
    EXPECT_EQ(night->products().front()->placedQuantity(), 1);
    // Three placements were made; the two of cider are gone from the store and the one of soap
    // remains.
    ASSERT_EQ(h.context().fetch<PrizeItem>().size(), 1u);
    EXPECT_EQ(h.context().fetch<Prize>().size(), 2u); // the second prize is left empty
    EXPECT_EQ(h.engine().emptyPrizeCount(), 1);
}

// One unit lies in an open goal and one in a goal that is skipped or closed. That second unit
// alone is enough to refuse the whole deletion.
TEST(InventoryProducts, AProductInAClosedOrSkippedDrawGoalCannotBeDeleted)
{
    for (TargetStatus status : {TargetStatus::skipped, TargetStatus::closed}) {
        EngineHarness h;
        GameNight* night = preparedNight(h);
        const std::vector<Target*> goals = night->games().front()->sortedTargets();
        InventoryProduct* cider = receive(h, night, "Cidre", 3);
        placeUnits(h.context(), prizeOf(h, goals[0]), cider, 1);
        placeUnits(h.context(), prizeOf(h, goals[2]), cider, 1);
        // Set after the units are placed, so the goal is still open while the prize is being
        // filled.
        goals[2]->setStatus(status);
        EXPECT_EQ(lotoErrorOf([&] { h.engine().deleteProducts(cider); }), LotoError::prizeLocked);
        EXPECT_FALSE(cider->isDeleted());
        // Both units are still placed, 1 + 1 = 2: the refusal did not first empty the prize of the
        // open goal.
        EXPECT_EQ(cider->placedQuantity(), 2);
    }
}

TEST(InventoryProducts, UsableProductsAndPlacementCounts)
{
    EngineHarness h;
    // Without a loto both queries answer with nothing instead of throwing.
    EXPECT_TRUE(h.engine().usableProducts().empty());
    EXPECT_EQ(h.engine().placementCounts().units, 0);
    GameNight* night = preparedNight(h);
    h.engine().addGame(GameFormat::unlucky, night->parts().front());
    receive(h, night, "Cidre", 4);
    // Left out because it has no units. The next product has units but a label of spaces and tabs,
    // which counts as blank.
    receive(h, night, "Vide", 0);
    receive(h, night, " \t ", 5);
    // A line break is not trimmed as a space or tab is, so this label is not blank and the product
    // stays usable.
    receive(h, night, "\n", 2);
    receive(h, night, "Savon", 1);

    QStringList usable;
    for (const InventoryProduct* product : h.engine().usableProducts()) {
        usable << product->label();
    }
    EXPECT_EQ(usable, (QStringList{"Cidre", "\n", "Savon"}));
    const GameNightController::PlacementCounts counts = h.engine().placementCounts();
    EXPECT_EQ(counts.games, 2);
    EXPECT_EQ(counts.draws, 4);
    // Adds up the usable products alone: 4 + 2 + 1 = 7. The five units under the blank label are
    // not counted.
    EXPECT_EQ(counts.units, 7);
}

// Quantities near 2^63, as a product list file may carry them: every sum stops at the largest integer.
TEST(InventoryProducts, SumsOfHugeQuantitiesStopAtTheLargestInteger)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = preparedNight(h);
    h.engine().importProducts({{.label = QStringLiteral("Cidre"), .quantity = largest, .unitPrice = 1.0},
                               {.label = QStringLiteral("Savon"), .quantity = largest - 1, .unitPrice = 1.0}});
    // The plain sum, largest + (largest - 1), does not fit in a qint64, so the total is held at
    // largest.
    EXPECT_EQ(h.engine().placementCounts().units, largest);

    // Two prize lines of the largest quantity: units placed, units in a prize and units won stop there too.
    InventoryProduct* cider = night->sortedProducts().front();
    const std::vector<Target*> goals = night->games().front()->sortedTargets();
    // Each goal gets a line of the largest quantity for the same product, so the units placed
    // would come to twice what a qint64 holds.
    for (Target* goal : {goals[0], goals[1]}) {
        PrizeItem* item = h.context().make<PrizeItem>(largest);
        prizeOf(h, goal)->appendItem(item);
        item->setProduct(cider);
    }
    EXPECT_EQ(cider->placedQuantity(), largest);
    // Uses the goal's first prize if it has one and makes one otherwise. One more unit must leave
    // the total at the largest value instead of wrapping round to a negative one.
    h.engine().placeProductUnit(cider, goals[2]->prizes().empty() ? prizeOf(h, goals[2]) : goals[2]->prizes().front());
    EXPECT_EQ(cider->placedQuantity(), largest);

    // A negative count won from a hand-made store: what is left to take over stops at the largest integer.
    cider->items().front()->setQuantity(-largest);
    // A claim without a draw; the cast gives the null a pointer type to pass through make.
    Claim* winner = h.context().make<Claim>(static_cast<const Draw*>(nullptr));
    goals[0]->appendClaim(winner);
    // Validating the claim makes the prizes of this goal count as won, so the units won of cider
    // come to -largest.
    winner->setStatus(ClaimStatus::validated);
    h.engine().save();
    GameNight* next = h.engine().createNight(QStringLiteral("Suite"), QString(), QDateTime(), false);
    ASSERT_EQ(next->products().size(), 2u);
    // What is left is the quantity less the units won: largest - (-largest) is twice the limit,
    // and is held at largest.
    EXPECT_EQ(next->sortedProducts().front()->quantity(), largest);
    // The total in the label is held at the limit too, as the two products taken over together
    // exceed it.
    EXPECT_EQ(next->sortedLog().back()->label(),
              QStringLiteral("2 produits (%1 unités) repris de la soirée « Loto d’hiver »").arg(largest));
}
