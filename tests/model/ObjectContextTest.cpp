/*
 * Exercises the in-memory record store: how records join it through their links, which changes
 * wait for a save, what a delete takes along, and what queries and the live list then see. The
 * tests start from one fixture loto whose 23 records are still unsaved. Where only later changes
 * matter, a test first calls markSaved to empty the pending lists. Deletion has three steps:
 * remove cuts the links, markSaved settles the pending lists, and releaseDeleted ends the time
 * during which old pointers may be read.
 */
#include "model/ObjectContext.h"

#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/LiveNightList.h"
#include "model/LogEntry.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"
#include "support/FixedClock.h"
#include "support/FixtureLoto.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
// Compares addresses, not ids, so a different record that carries the same id does not count as
// found.
template <class T> bool contains(const std::vector<T*>& list, const T* record)
{
    return std::find(list.begin(), list.end(), record) != list.end();
}
} // namespace

class ObjectContextTest : public ::testing::Test
{
protected:
    // The order of these members matters: context is built on clock and the fixture on context,
    // and C++ constructs members in the order of declaration.
    FixedClock clock;
    ObjectContext context{clock};
    FixtureLoto f = makeFixtureLoto(context);
};

TEST_F(ObjectContextTest, AttachingSetsTheInverseAndJoinsTheStore)
{
    EXPECT_EQ(f.classic->night(), f.night);
    EXPECT_EQ(f.classic->part(), f.part1);
    EXPECT_EQ(f.ciderItem->prize(), f.oneLinePrize);
    EXPECT_EQ(f.ciderItem->product(), f.cider);
    EXPECT_TRUE(contains(f.cider->items(), f.ciderItem));
    EXPECT_TRUE(f.ciderItem->isInserted());
    EXPECT_TRUE(f.log.front()->isInserted());
    // Nothing has been saved yet, so the whole fixture counts as inserted; the cascade test below
    // relies on the same 23.
    EXPECT_EQ(context.pendingChanges().inserted.size(), 23u);

    // Moving a game to another part leaves the first part's list.
    f.part2->appendGame(f.classic);
    EXPECT_EQ(f.classic->part(), f.part2);
    EXPECT_FALSE(contains(f.part1->games(), f.classic));
    EXPECT_EQ(f.part2->games().size(), 2u);

    // Setting the to-one side alone joins the store too.
    PrizeItem* item = context.make<PrizeItem>(1);
    // A record fresh from make stays outside the store until something links it to a record
    // inside, here a product, or until insert is called.
    EXPECT_FALSE(item->isInserted());
    item->setProduct(f.basket);
    EXPECT_TRUE(item->isInserted());
    EXPECT_EQ(item->prize(), nullptr);
}

TEST_F(ObjectContextTest, ChangesOfStoredRecordsArePendingUntilSaved)
{
    context.markSaved();
    EXPECT_FALSE(context.hasPendingChanges());

    f.night->setTitle(f.night->title()); // unchanged value: nothing to write
    EXPECT_FALSE(context.hasPendingChanges());

    f.night->setParticipantCount(120);
    Draw* draw = context.make<Draw>(88, 3);
    f.classic->appendDraw(draw);
    const auto pending = context.pendingChanges();
    // Linking the draw to a stored game is enough to have it inserted; no call to insert is
    // needed.
    EXPECT_EQ(pending.inserted, std::vector<Record*>{draw});
    // The draw's game is its own column: the game itself has nothing new to write.
    EXPECT_EQ(pending.updated, std::vector<Record*>{f.night});
    EXPECT_TRUE(pending.deleted.empty());
}

TEST_F(ObjectContextTest, DeletingALotoCascadesAndLeavesItsParts)
{
    context.markSaved();
    context.remove(f.night);
    // The element type is spelled out because pointers to different record classes give the
    // compiler no common type to deduce.
    for (const Record* r : std::initializer_list<const Record*>{f.classic,
                                                                f.fullCard,
                                                                f.oneLine,
                                                                f.oneLinePrize,
                                                                f.ciderItem,
                                                                f.cider,
                                                                f.validated,
                                                                f.draws[0],
                                                                f.log[0]}) {
        EXPECT_TRUE(r->isDeleted());
    }
    EXPECT_FALSE(f.part1->isDeleted());
    EXPECT_EQ(f.part1->night(), nullptr);
    EXPECT_TRUE(f.part1->games().empty());
    EXPECT_EQ(context.fetch<GamePart>().size(), 2u);
    EXPECT_TRUE(context.fetch<Game>().empty());
    EXPECT_TRUE(context.fetch<PrizeItem>().empty());
    // The 23 records of the fixture less its two parts, which outlive the loto with their links
    // emptied.
    EXPECT_EQ(context.pendingChanges().deleted.size(), 21u);
}

TEST_F(ObjectContextTest, DeleteRulesOfPartsGamesProductsAndPrizes)
{
    // Removing a part only unties its games: the game loses its part but remains in the loto.
    context.remove(f.part1);
    EXPECT_EQ(f.classic->part(), nullptr);
    EXPECT_EQ(f.classic->night(), f.night);
    EXPECT_FALSE(contains(f.night->parts(), f.part1));

    // An item cannot outlive either of its two ends: removing the product deletes it here,
    // removing the prize does so below. The record at the other end survives with an empty list.
    context.remove(f.cider);
    EXPECT_TRUE(f.ciderItem->isDeleted());
    EXPECT_TRUE(f.oneLinePrize->items().empty());
    EXPECT_FALSE(f.oneLinePrize->isDeleted());

    context.remove(f.twoLinesPrize);
    EXPECT_TRUE(f.basketItem->isDeleted());
    EXPECT_TRUE(f.basket->items().empty());
    EXPECT_FALSE(f.basket->isDeleted());

    context.remove(f.classic);
    for (const Record* r : std::initializer_list<const Record*>{
             f.oneLine, f.twoLines, f.oneLinePrize, f.validated, f.rejected, f.draws[1]}) {
        EXPECT_TRUE(r->isDeleted());
    }
    EXPECT_FALSE(contains(f.night->games(), f.classic));
    // The fixture has two games, so one is left; the repeated delete further down must not bring
    // this count lower.
    EXPECT_EQ(f.night->games().size(), 1u);
    EXPECT_FALSE(f.log[1]->isDeleted()); // the journal keeps its copy of the game's number

    context.remove(f.classic); // a second delete does nothing
    EXPECT_EQ(f.night->games().size(), 1u);
}

TEST_F(ObjectContextTest, DeletedRecordsStayReadableUntilReleasedAfterTheSave)
{
    GameNight* night = f.night;
    Claim* claim = f.validated;
    context.markSaved();
    context.remove(night);
    context.markSaved();
    // Still alive: a view or an operation of the current event may hold them.
    EXPECT_EQ(night->title(), QStringLiteral("Loto de printemps"));
    EXPECT_EQ(claim->status(), ClaimStatus::validated);
    // A deleted record keeps its plain values, but its links are already cut: the status still
    // reads validated while the target is null.
    EXPECT_EQ(claim->target(), nullptr);
    EXPECT_TRUE(night->isDeleted());
    // From here on night and claim must not be dereferenced, so the last check goes through a
    // fetch instead.
    context.releaseDeleted();
    EXPECT_EQ(context.fetch<GamePart>().size(), 2u);
}

TEST_F(ObjectContextTest, FetchFiltersAndSortsAndSeesUnsavedChanges)
{
    GameNight* older = f.night;
    GameNight* imported = context.make<GameNight>(QStringLiteral("Importé"), QString(), QDateTime(), true);
    GameNight* newer = context.make<GameNight>(QStringLiteral("Nouveau"), QString(), QDateTime(), false);
    context.insert(imported);
    context.insert(newer);
    // Never inserted, so neither of the fetches below may return it, although the context made it.
    context.make<GameNight>(QStringLiteral("Jamais inséré"), QString(), QDateTime(), false);

    const auto lotos =
        context.fetch<GameNight>([](const GameNight& n) { return !n.imported(); },
                                 [](const GameNight& a, const GameNight& b) { return a.createdAt() > b.createdAt(); });
    // The two new lotos are found without any save; the imported one is left out by the filter.
    EXPECT_EQ(lotos, (std::vector{newer, older}));

    // Two records with the same id are still two records.
    imported->setId(newer->id());
    EXPECT_EQ(context.fetch<GameNight>().size(), 3u);
}

TEST_F(ObjectContextTest, LiveListOrdersByDateAndSignalsChanges)
{
    LiveNightList live(context);
    QSignalSpy spy(&live, &LiveNightList::changed);
    GameNight* later = context.make<GameNight>(
        QStringLiteral("Automne"), QString(), QDateTime(QDate(2026, 10, 3), QTime(20, 0), Qt::UTC), false);
    EXPECT_EQ(spy.count(), 0); // not in the store yet
    context.insert(later);
    EXPECT_EQ(spy.count(), 1);
    // Latest date first: October 2026 comes before the fixture's loto. Moved to January 2025
    // below, the same record drops to the end, so the list follows edits as well as insertions.
    EXPECT_EQ(live.nights(), (std::vector{later, f.night}));

    later->setDate(QDateTime(QDate(2025, 1, 1), QTime(20, 0), Qt::UTC));
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(live.nights(), (std::vector{f.night, later}));
    context.remove(later);
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(live.nights(), std::vector{f.night});
}
