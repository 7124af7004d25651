/*
 * Checks how dropped text is parsed into payloads and applied to prizes. DropBoard prepares a
 * small loto, drop() passes strings to applyDrop with one of its prizes as destination, and
 * storedUnits() restarts the engine to read back what the prizes hold. The expected vectors
 * therefore describe stored state in draw goal order. Call storedUnits() last in a test, since the
 * board's pointers were taken before the restart.
 */
#include "engine/PrizeDrop.h"

#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"
#include "model/Text.h"
#include "support/ProgramBuilder.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "LotoErrorCase.h"

namespace
{
const QString id = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");

// One classic game whose prizes may be composed: a product of 4 units, and a prize on each draw goal, the
// first holding an item of 2 units. Saved in a store file.
struct DropBoard
{
    DropBoard()
        : h(EngineHarness::StoreKind::file)
    {
        // Must come before addEmptyPrize, which refuses with lotoAlreadyStarted while the
        // preparation is locked.
        h.engine().setPreparationLocked(false);
        GameNight* night = h.makeNight(1);
        goals = night->games().front()->sortedTargets();
        cider = h.context().make<InventoryProduct>(QStringLiteral("Cidre"), 4, 3.0, QString());
        night->appendProduct(cider);
        for (Target* goal : goals) {
            prizes.push_back(h.engine().addEmptyPrize(goal));
        }
        // Takes 2 of the 4 units, so two remain for the tests that drop a product payload.
        item = placeUnits(h.context(), prizes[0], cider, 2);
        h.engine().save();
    }

    bool drop(const QStringList& strings, std::size_t destination)
    {
        return applyDrop(strings, prizes.at(destination), h.engine());
    }

    // The quantities of the prizes' items after a restart, prize by prize.
    std::vector<qint64> storedUnits()
    {
        // Goals are looked up again through the engine after the restart, not through the goals
        // and prizes members.
        h.restart();
        std::vector<qint64> units;
        for (const Target* goal : h.engine().night()->games().front()->sortedTargets()) {
            units.push_back(goal->sortedPrizes().front()->unitCount());
        }
        return units;
    }

    EngineHarness h;
    std::vector<Target*> goals;
    std::vector<Prize*> prizes;
    InventoryProduct* cider = nullptr;
    PrizeItem* item = nullptr;
};
} // namespace

TEST(PrizeDrop, PayloadsNameTheirRecordInUpperCase)
{
    const std::optional<QUuid> uuid = parseUuid(id);
    ASSERT_TRUE(uuid);
    // Keywords must match in exact case, while hexadecimal digits may be in either case. Empty
    // parts before the keyword are tolerated, as in ::unit:, but an empty part after it, a further
    // part, braces, a space or a trailing newline make the text no payload.
    struct
    {
        const char* text;
        std::optional<Payload> payload;
    } const cases[] = {
        {"unit:0F8FAD5B-D9CB-469F-A165-70867728950E", Payload{Payload::Kind::unit, *uuid}},
        {"product:0f8fad5b-d9cb-469f-a165-70867728950e", Payload{Payload::Kind::product, *uuid}},
        {"item:0F8FAD5B-D9CB-469F-A165-70867728950E", Payload{Payload::Kind::item, *uuid}},
        {"::unit:0F8FAD5B-D9CB-469F-A165-70867728950E", Payload{Payload::Kind::unit, *uuid}},
        {"Unit:0F8FAD5B-D9CB-469F-A165-70867728950E", std::nullopt},
        {"unit:0F8FAD5B-D9CB-469F-A165-70867728950E:x", std::nullopt},
        {"unit::0F8FAD5B-D9CB-469F-A165-70867728950E", std::nullopt},
        {"unit:{0F8FAD5B-D9CB-469F-A165-70867728950E}", std::nullopt},
        {"unit:0F8FAD5B-D9CB-469F-A165-70867728950E\n", std::nullopt},
        {"unit: 0F8FAD5B-D9CB-469F-A165-70867728950E", std::nullopt},
        {"unit:", std::nullopt},
        {"unit", std::nullopt},
        {":::", std::nullopt},
        {"prize:0F8FAD5B-D9CB-469F-A165-70867728950E", std::nullopt},
        {"Savon et shampoing", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parsePayload(QString::fromUtf8(c.text)), c.payload) << c.text;
    }

    DropBoard board;
    EXPECT_EQ(unitPayload(*board.item), QStringLiteral("unit:") + uuidText(board.item->id()));
    EXPECT_EQ(productPayload(*board.cider), QStringLiteral("product:") + uuidText(board.cider->id()));
    EXPECT_EQ(parsePayload(productPayload(*board.cider)), (Payload{Payload::Kind::product, board.cider->id()}));
}

TEST(PrizeDrop, StringsApplyInOrderUntilOneIsNoPayload)
{
    DropBoard board;
    // The first string moves one unit, so the prizes go from 2, 0, 0 to 1, 1, 0. The plain text
    // ends the drop with false; had the third string been applied, the result would be 0, 2, 0.
    EXPECT_FALSE(board.drop({unitPayload(*board.item), QStringLiteral("du texte"), unitPayload(*board.item)}, 1));
    EXPECT_EQ(board.storedUnits(), (std::vector<qint64>{1, 1, 0}));
}

TEST(PrizeDrop, WhatCannotBeFoundOrPlacedChangesNothing)
{
    DropBoard board;
    const QString product = productPayload(*board.cider);
    // Back to the products to place: a product has nowhere to go.
    EXPECT_TRUE(applyDrop({product}, nullptr, board.h.engine()));
    // A well-formed payload whose record does not exist still counts as handled, hence true.
    EXPECT_TRUE(board.drop({QStringLiteral("unit:") + id}, 1));
    EXPECT_TRUE(board.drop({unitPayload(*board.item)}, 0));
    EXPECT_TRUE(board.drop({}, 1));
    // Two units are left to place: the third product unit does nothing.
    EXPECT_TRUE(board.drop({product, product, product}, 2));
    EXPECT_EQ(board.storedUnits(), (std::vector<qint64>{2, 0, 2}));
}

TEST(PrizeDrop, NoLotoRefusesWithoutReading)
{
    EngineHarness h;
    // Both calls give false, so the refusal does not depend on the strings; with a loto open, an
    // empty list returns true.
    EXPECT_FALSE(applyDrop({QStringLiteral("unit:") + id}, nullptr, h.engine()));
    EXPECT_FALSE(applyDrop({}, nullptr, h.engine()));
}

TEST(PrizeDrop, ALockedPrizeStopsTheDropAndKeepsEarlierMoves)
{
    DropBoard board;
    PrizeItem* locked = placeUnits(board.h.context(), board.prizes[2], board.cider, 1);
    board.goals[2]->setStatus(TargetStatus::closed);
    board.h.engine().save();
    EXPECT_EQ(lotoErrorOf([&] {
                  board.drop({unitPayload(*board.item), unitPayload(*locked)}, 1);
              }),
              LotoError::Case::prizeLocked);
    // The first move stands although the second string threw: 2 - 1, 0 + 1, and the locked prize
    // keeps its 1.
    EXPECT_EQ(board.storedUnits(), (std::vector<qint64>{1, 1, 1}));
}

TEST(PrizeDrop, AnItemMovedWholeIsNotMovedAgainByItsUnit)
{
    DropBoard board;
    const QString itemId = uuidText(board.item->id());
    // Moving the whole item deletes its record, so the unit string that follows carries an
    // identifier that finds nothing and is passed over.
    EXPECT_TRUE(board.drop({QStringLiteral("item:") + itemId, QStringLiteral("unit:") + itemId}, 1));
    EXPECT_EQ(board.storedUnits(), (std::vector<qint64>{0, 2, 0}));
}
