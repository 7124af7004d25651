// Composing prizes by hand on the prize board: units of a product dropped on a prize, units and whole items
// moved between prizes or back to the products to place, and the empty prize a draw goal offers as a target.

#include "engine/GameNightController.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Saturating.h"
#include "model/Target.h"

void GameNightController::addUnits(qint64 n, InventoryProduct* product, Prize* prize)
{
    const auto& items = prize->items();
    const auto found = std::find_if(items.begin(), items.end(), [product](const PrizeItem* item) {
        return item->product() && item->product()->id() == product->id();
    });
    if (found != items.end()) {
        (*found)->setQuantity(saturatingAdd((*found)->quantity(), n));
        return;
    }
    PrizeItem* item = m_context.make<PrizeItem>(n);
    prize->appendItem(item);
    item->setProduct(product);
}

void GameNightController::ensurePrizeEditable(const Prize* prize) const
{
    if (prize->target() && isClosed(prize->target()->status())) {
        throw LotoError(LotoError::prizeLocked);
    }
}

bool GameNightController::belongsToOpenNight(const Prize* prize) const
{
    return prize && !prize->isDeleted() && belongsToOpenNight(prize->target());
}

Prize* GameNightController::requireEditablePrize(Prize* prize)
{
    if (!belongsToOpenNight(prize)) {
        throw LotoError(LotoError::prizeLocked);
    }
    ensurePrizeEditable(prize);
    return prize;
}

// Both prizes are checked before either changes, so a refused move leaves them as they were.
void GameNightController::moveUnits(PrizeItem* item, Prize* destination, qint64 units)
{
    requireEditableProducts();
    Prize* source = item ? item->prize() : nullptr;
    if (!source || (destination && destination->id() == source->id())) {
        return;
    }
    requireEditablePrize(source);
    if (destination) {
        requireEditablePrize(destination);
        // The units of a deleted product have nowhere to go: they only leave their prize.
        if (item->product()) {
            addUnits(units, item->product(), destination);
        }
    }
    const qint64 left = saturatingSubtract(item->quantity(), units);
    if (left < 1) {
        m_context.remove(item);
    } else {
        item->setQuantity(left);
    }
    save();
}

void GameNightController::movePrizeItem(PrizeItem* item, Prize* destination)
{
    moveUnits(item, destination, item ? item->quantity() : 0);
}

void GameNightController::movePrizeItemUnit(PrizeItem* item, Prize* destination)
{
    moveUnits(item, destination, 1);
}

void GameNightController::placeProductUnit(InventoryProduct* product, Prize* prize)
{
    requireEditableProduct(product);
    requireEditablePrize(prize);
    if (saturatingSubtract(product->quantity(), product->placedQuantity()) > 0) {
        addUnits(1, product, prize);
        save();
    }
}

Prize* GameNightController::makePrize(Target* target, qint64 order)
{
    Prize* prize = m_context.make<Prize>(QString(), QString(), QString(), std::nullopt, order);
    target->appendPrize(prize);
    return prize;
}

Prize* GameNightController::addEmptyPrize(Target* target)
{
    requireEditableProducts();
    if (!belongsToOpenNight(target) || isClosed(target->status())) {
        throw LotoError(LotoError::prizeLocked);
    }
    qint64 highest = 0;
    for (const Prize* prize : target->prizes()) {
        highest = std::max(highest, prize->order());
    }
    Prize* prize = makePrize(target, saturatingAdd(highest, 1));
    save();
    return prize;
}
