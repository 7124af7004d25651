/*
 * Builds one loto graph in the caller's context and leaves saving to the caller. Each game gets
 * its own part, its goals and its draws; the goals and games are also kept in flat lists, from
 * which prizes, claims and journal entries are then dealt out.
 */
#include "LargeLoto.h"

#include "model/Claim.h"
#include "model/Clock.h"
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

namespace
{
constexpr int gameCount = 15;
constexpr int prizeCount = 31;
constexpr int journalCount = 1000;

} // namespace

void appendLog(ObjectContext& context, GameNight* night, Game* game, const QString& label)
{
    // The counter moves first, so the entry carries the value the night now holds: from 7, both
    // become 8.
    night->setLogCounter(night->logCounter() + 1);
    night->appendLog(
        context.make<LogEntry>(LogEventKind::draw, label, night->logCounter(), game, context.clock().now()));
}

Game* buildLargeLoto(ObjectContext& context, int drawsPerGame)
{
    GameNight* night = context.make<GameNight>(
        QStringLiteral("Grand loto"), QStringLiteral("Salle des fêtes"), context.clock().now(), false);
    context.insert(night);
    std::vector<Target*> targets;
    std::vector<Game*> games;
    for (int number = 1; number <= gameCount; ++number) {
        GamePart* part = context.make<GamePart>(number, number);
        night->appendPart(part);
        Game* game = context.make<Game>(number, GameFormat::classic, number);
        night->appendGame(game);
        part->appendGame(game);
        qint64 order = 1;
        for (TargetKind kind : targetKindsOf(GameFormat::classic)) {
            Target* target = context.make<Target>(kind, order++);
            game->appendTarget(target);
            targets.push_back(target);
        }
        for (int sequence = 0; sequence < drawsPerGame; ++sequence) {
            // Sequence 0 draws number 1 and 59 draws 60; past 90 draws a game would repeat
            // numbers.
            game->appendDraw(context.make<Draw>(sequence % 90 + 1, sequence));
        }
        games.push_back(game);
    }
    for (int i = 0; i < prizeCount; ++i) {
        InventoryProduct* product =
            context.make<InventoryProduct>(QStringLiteral("Produit %1").arg(i), 3, 4.5 + i, QStringLiteral("Donateur"));
        night->appendProduct(product);
        Prize* prize = context.make<Prize>(QString(), QString(), QString(), std::nullopt, 1);
        // Prizes go round the goals in game order, starting over at the first if they outnumber
        // them.
        targets[static_cast<size_t>(i) % targets.size()]->appendPrize(prize);
        PrizeItem* item = context.make<PrizeItem>(2);
        item->setProduct(product);
        prize->appendItem(item);
    }
    // Each claim points at its game's last draw, so without draws there are no claims and `back()`
    // is not reached.
    if (drawsPerGame > 0) {
        for (Target* target : targets) {
            target->appendClaim(context.make<Claim>(target->game()->draws().back()));
        }
    }
    for (int i = 0; i < journalCount; ++i) {
        // 1,000 entries over 15 games give the first ten 67 each and the others 66.
        appendLog(context, night, games[static_cast<size_t>(i) % games.size()], QStringLiteral("Entrée %1").arg(i));
    }
    return games.front();
}
