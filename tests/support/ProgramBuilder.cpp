/*
 * Creates model objects in the caller's context and links them through their parents' append
 * methods, so one call yields a game with its goals or a prize with a new item.
 */
#include "support/ProgramBuilder.h"

#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"

Game* addGame(ObjectContext& context, GameNight* night, GamePart* part, qint64 number, GameFormat format, qint64 order)
{
    Game* game = context.make<Game>(number, format, order);
    if (night) {
        night->appendGame(game);
    }
    if (part) {
        part->appendGame(game);
    }
    // Counts from 1 in the sequence targetKindsOf gives: three kinds get orders 1, 2 and 3, which
    // targetOfOrder matches.
    qint64 targetOrder = 1;
    for (TargetKind kind : targetKindsOf(format)) {
        game->appendTarget(context.make<Target>(kind, targetOrder++));
    }
    return game;
}

Target* targetOfOrder(const Game* game, qint64 order)
{
    for (Target* target : game->targets()) {
        if (target->order() == order) {
            return target;
        }
    }
    // Null when no goal has that order.
    return nullptr;
}

PrizeItem* placeUnits(ObjectContext& context, Prize* prize, InventoryProduct* product, qint64 quantity)
{
    PrizeItem* item = context.make<PrizeItem>(quantity);
    item->setProduct(product);
    prize->appendItem(item);
    return item;
}
