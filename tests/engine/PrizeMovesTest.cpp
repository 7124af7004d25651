/*
 * Checks how the engine moves product units between prizes, back to the stock to place, and from
 * that stock into a prize. Board sets up two prizes on an engine owned by the test; placeUnits
 * then fills them directly, and the move under test goes through the engine. Accepted moves are
 * checked by item quantities and by what remains to place. Refused or idle moves are checked by
 * the error and, in several tests, by an engine revision that must stay the same.
 */
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"
#include "support/ProgramBuilder.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "LotoErrorCase.h"

namespace
{
// A loto of one classic game whose prizes may still be composed, with a product of 5 units and two empty
// prizes on its first two draw goals, saved.
struct Board
{
    // Keeps a reference to the harness, so the harness must be declared before the board and
    // outlive it. The preparation is unlocked first, because addEmptyPrize refuses while it is
    // locked.
    explicit Board(EngineHarness& h)
        : h(h)
    {
        h.engine().setPreparationLocked(false);
        night = h.makeNight(1);
        goals = night->games().front()->sortedTargets();
        cider = h.context().make<InventoryProduct>(QStringLiteral("Cidre"), 5, 3.0, QString());
        night->appendProduct(cider);
        first = h.engine().addEmptyPrize(goals[0]);
        second = h.engine().addEmptyPrize(goals[1]);
    }

    // Returns null both for an empty prize and for one with several items, so asserting the result
    // also proves that units were merged into one item.
    PrizeItem* only(const Prize* prize) const { return prize->items().size() == 1 ? prize->items().front() : nullptr; }

    EngineHarness& h;
    GameNight* night = nullptr;
    std::vector<Target*> goals;
    InventoryProduct* cider = nullptr;
    Prize* first = nullptr;
    Prize* second = nullptr;
};

// Derived from the items rather than stored: 5 units with 1 in a prize leave 4.
qint64 toPlace(const InventoryProduct* product)
{
    return product->quantity() - product->placedQuantity();
}
} // namespace

TEST(PrizeMoves, AMovedUnitJoinsTheItemOfItsProductAndIsSaved)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    Board board(h);
    PrizeItem* source = placeUnits(h.context(), board.first, board.cider, 3);
    placeUnits(h.context(), board.second, board.cider, 2);
    h.engine().save();
    // Taken before the move to show that moving units writes no line to the log.
    const std::size_t lines = board.night->log().size();

    h.engine().movePrizeItemUnit(source, board.second);
    EXPECT_EQ(source->quantity(), 2);
    ASSERT_TRUE(board.only(board.second));
    EXPECT_EQ(board.only(board.second)->quantity(), 3);
    EXPECT_EQ(board.night->log().size(), lines);
    h.restart();

    // Prizes are fetched again because the board's pointers date from before the restart. The
    // third goal has no prize and so adds nothing to the list.
    QStringList contents;
    for (const Target* goal : h.engine().night()->games().front()->sortedTargets()) {
        for (const Prize* prize : goal->sortedPrizes()) {
            contents << prize->contentLines().join(u'+');
        }
    }
    EXPECT_EQ(contents, (QStringList{"2 Cidre", "3 Cidre"}));
}

TEST(PrizeMoves, TheLastUnitTakesItsItemAlong)
{
    EngineHarness h;
    Board board(h);
    PrizeItem* item = placeUnits(h.context(), board.first, board.cider, 1);
    EXPECT_EQ(toPlace(board.cider), 4);

    // A null destination means back to the products to place. The item held one unit, so it is
    // deleted rather than kept at zero, and the count to place returns from 4 to 5.
    h.engine().movePrizeItemUnit(item, nullptr);
    EXPECT_TRUE(item->isDeleted());
    EXPECT_TRUE(board.first->items().empty());
    EXPECT_EQ(toPlace(board.cider), 5);
}

TEST(PrizeMoves, AWholeItemMovesWithAllItsUnits)
{
    EngineHarness h;
    Board board(h);
    PrizeItem* item = placeUnits(h.context(), board.first, board.cider, 3);

    // The item is not carried over: it is deleted, and an item of the destination prize holds the
    // 3 units of the same product. Code that keeps the old pointer after a move must expect a
    // deleted record.
    h.engine().movePrizeItem(item, board.second);
    EXPECT_TRUE(item->isDeleted());
    EXPECT_TRUE(board.first->items().empty());
    ASSERT_TRUE(board.only(board.second));
    EXPECT_EQ(board.only(board.second)->quantity(), 3);
    EXPECT_EQ(board.only(board.second)->product(), board.cider);

    h.engine().movePrizeItem(board.only(board.second), nullptr);
    EXPECT_TRUE(board.second->items().empty());
    EXPECT_EQ(toPlace(board.cider), 5);
}

TEST(PrizeMoves, TheUnitsOfADeletedProductOnlyLeaveTheirPrize)
{
    EngineHarness h;
    Board board(h);
    // A null product stands for one that was deleted. Without a product there is nothing to place
    // elsewhere, so the item is removed and the destination stays empty.
    PrizeItem* orphan = placeUnits(h.context(), board.first, nullptr, 2);
    h.engine().movePrizeItem(orphan, board.second);
    EXPECT_TRUE(orphan->isDeleted());
    EXPECT_TRUE(board.first->items().empty());
    EXPECT_TRUE(board.second->items().empty());
}

TEST(PrizeMoves, DroppingOnItsOwnPrizeChangesAndSavesNothing)
{
    // The locked round matters: a closed goal would normally refuse, so the absence of an error
    // shows that the same prize is recognized before the lock is checked.
    for (bool locked : {false, true}) {
        EngineHarness h;
        Board board(h);
        PrizeItem* item = placeUnits(h.context(), board.first, board.cider, 3);
        if (locked) {
            board.goals[0]->setStatus(TargetStatus::closed);
        }
        // Saved before the revision is read, so that the setup is not counted among the changes
        // being watched.
        h.engine().save();
        const qint64 revision = h.engine().revision();
        h.engine().movePrizeItemUnit(item, board.first);
        h.engine().movePrizeItem(item, board.first);
        EXPECT_EQ(h.engine().revision(), revision) << locked;
        EXPECT_EQ(item->quantity(), 3) << locked;
        EXPECT_FALSE(item->isDeleted()) << locked;
    }
}

TEST(PrizeMoves, ALockedPrizeRefusesBeforeAnythingChanges)
{
    for (TargetStatus status : {TargetStatus::closed, TargetStatus::skipped}) {
        EngineHarness h;
        Board board(h);
        PrizeItem* item = placeUnits(h.context(), board.first, board.cider, 3);
        PrizeItem* other = placeUnits(h.context(), board.second, board.cider, 1);
        board.goals[1]->setStatus(status);
        h.engine().save();
        const qint64 revision = h.engine().revision();
        // The second prize is locked, and the calls cover it as destination, as source, as target
        // of a product unit, and its goal as place for a new prize. They can share one board
        // because a refusal changes nothing.
        const std::function<void()> refused[] = {
            [&] { h.engine().movePrizeItemUnit(item, board.second); },
            [&] { h.engine().movePrizeItem(item, board.second); },
            [&] { h.engine().movePrizeItemUnit(other, board.first); },
            [&] { h.engine().movePrizeItem(other, nullptr); },
            [&] { h.engine().placeProductUnit(board.cider, board.second); },
            [&] { h.engine().addEmptyPrize(board.goals[1]); },
        };
        for (const auto& action : refused) {
            EXPECT_EQ(lotoErrorOf(action), LotoError::prizeLocked);
        }
        EXPECT_EQ(item->quantity(), 3);
        EXPECT_EQ(other->quantity(), 1);
        EXPECT_EQ(board.second->items().size(), 1u);
        EXPECT_EQ(board.goals[1]->prizes().size(), 1u);
        // An unchanged revision shows that none of the refused calls got as far as saving.
        EXPECT_EQ(h.engine().revision(), revision);
    }
}

TEST(PrizeMoves, EveryMoveRefusesOnceThePreparationIsOver)
{
    // Three ways for the preparation to end: the lock itself, a game in progress, or a closed
    // loto. The first two give the same error, while a closed loto has its own.
    const std::pair<std::function<void(Board&)>, LotoError::Case> locks[] = {
        {[](Board& board) { board.h.engine().setPreparationLocked(true); }, LotoError::lotoAlreadyStarted},
        {[](Board& board) { board.night->games().front()->setStatus(GameStatus::inProgress); },
         LotoError::lotoAlreadyStarted},
        {[](Board& board) { board.night->setStatusRaw(QStringLiteral("closed")); }, LotoError::nightClosed},
    };
    for (const auto& [lock, expected] : locks) {
        EngineHarness h;
        Board board(h);
        PrizeItem* item = placeUnits(h.context(), board.first, board.cider, 2);
        // Applied after the item is placed, so the board is complete before the engine begins to
        // refuse.
        lock(board);
        const std::function<void()> refused[] = {
            [&] { h.engine().movePrizeItemUnit(item, board.second); },
            [&] { h.engine().movePrizeItem(item, nullptr); },
            [&] { h.engine().placeProductUnit(board.cider, board.second); },
            [&] { h.engine().addEmptyPrize(board.goals[2]); },
        };
        for (const auto& action : refused) {
            EXPECT_EQ(lotoErrorOf(action), expected);
        }
        EXPECT_EQ(item->quantity(), 2);
        EXPECT_TRUE(board.second->items().empty());
        EXPECT_TRUE(board.goals[2]->prizes().empty());
    }
}

TEST(PrizeMoves, PrizesAndProductsOfAnotherLotoAreRefused)
{
    EngineHarness h;
    Board old(h);
    PrizeItem* oldItem = placeUnits(h.context(), old.first, old.cider, 1);
    h.engine().save();
    // Opens a second loto, which makes the prizes, goals and product of the old board foreign to
    // the engine's current one.
    h.engine().createNight(QStringLiteral("Suite"), QString(), QDateTime(), true);
    GameNight* night = h.engine().night();
    Target* goal = night->games().front()->sortedTargets().front();
    Prize* prize = h.engine().addEmptyPrize(goal);
    // The new loto has a product of its own to offer, distinct from the old board's, which the
    // last refusal below depends on.
    InventoryProduct* carried = night->sortedProducts().front();

    // The error depends on which side is foreign. An old prize or goal counts as locked, whether
    // it is the source or the destination, while an old product dropped on a current prize gives
    // lotoAlreadyStarted.
    EXPECT_EQ(lotoErrorOf([&] { h.engine().movePrizeItemUnit(oldItem, prize); }), LotoError::prizeLocked);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().placeProductUnit(carried, old.second); }), LotoError::prizeLocked);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().addEmptyPrize(old.goals[2]); }), LotoError::prizeLocked);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().placeProductUnit(old.cider, prize); }), LotoError::lotoAlreadyStarted);
    EXPECT_EQ(oldItem->quantity(), 1);
    EXPECT_TRUE(prize->items().empty());
    EXPECT_TRUE(old.second->items().empty());
    EXPECT_TRUE(old.goals[2]->prizes().empty());
}

TEST(PrizeMoves, AProductUnitIsPlacedWhileOneIsLeft)
{
    EngineHarness h;
    Board board(h);
    // With 2 units in stock, two placements use them up and join in a single item.
    board.cider->setQuantity(2);
    h.engine().placeProductUnit(board.cider, board.first);
    h.engine().placeProductUnit(board.cider, board.first);
    ASSERT_TRUE(board.only(board.first));
    EXPECT_EQ(board.only(board.first)->quantity(), 2);

    const qint64 revision = h.engine().revision();
    // Nothing is left to place, so the call does nothing: no error, no item and no save.
    h.engine().placeProductUnit(board.cider, board.second);
    EXPECT_TRUE(board.second->items().empty());
    EXPECT_EQ(h.engine().revision(), revision);
}

TEST(PrizeMoves, AnEmptyPrizeComesAfterTheLastOneOfItsDrawGoal)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    Board board(h);
    EXPECT_EQ(board.first->order(), 1);
    // Leaves a gap at 2 on purpose. The new prize must get 4, one past the highest order, and not
    // fill the gap or take 3 from the number of prizes.
    board.goals[0]->appendPrize(h.context().make<Prize>(QString(), QString(), QString(), std::nullopt, 3));
    const std::size_t lines = board.night->log().size();

    const Prize* added = h.engine().addEmptyPrize(board.goals[0]);
    EXPECT_EQ(added->order(), 4);
    EXPECT_EQ(added->title(), QString());
    EXPECT_EQ(added->details(), QString());
    EXPECT_EQ(added->donor(), QString());
    EXPECT_FALSE(added->imageName());
    EXPECT_TRUE(added->items().empty());
    EXPECT_EQ(board.night->log().size(), lines);
    h.restart();

    std::vector<qint64> orders;
    for (const Prize* prize : h.engine().night()->games().front()->sortedTargets().front()->sortedPrizes()) {
        orders.push_back(prize->order());
    }
    // The gap is still there after the restart, so orders are stored as given and not renumbered.
    EXPECT_EQ(orders, (std::vector<qint64>{1, 3, 4}));
}
