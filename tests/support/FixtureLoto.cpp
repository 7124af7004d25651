/*
 * Builds a small, fully linked loto for tests and returns pointers to its records. The order
 * matters: parts come before the games placed in them, games before their targets are looked up,
 * prizes and products before units are placed, and draws before the claim that refers to one.
 * Dates are fixed and in UTC, so the content does not depend on the day or the machine's time
 * zone. The returned struct has no destructor of its own and frees nothing.
 */
#include "support/FixtureLoto.h"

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
#include "support/ProgramBuilder.h"

FixtureLoto makeFixtureLoto(ObjectContext& context)
{
    FixtureLoto f;
    f.night = context.make<GameNight>(QStringLiteral("Loto de printemps"),
                                      QStringLiteral("Salle des fêtes"),
                                      QDateTime(QDate(2026, 4, 18), QTime(20, 30), Qt::UTC),
                                      false);
    context.insert(f.night);

    f.part1 = context.make<GamePart>(1, 1);
    f.part2 = context.make<GamePart>(2, 2);
    f.night->appendPart(f.part1);
    f.night->appendPart(f.part2);
    f.classic = addGame(context, f.night, f.part1, 1, GameFormat::classic, 1);
    f.fullCard = addGame(context, f.night, f.part2, 2, GameFormat::fullCardOnly, 2);
    // The targets are not made here but found by their order in the game, starting at 1.
    f.oneLine = targetOfOrder(f.classic, 1);
    f.twoLines = targetOfOrder(f.classic, 2);
    f.fullCardOnly = targetOfOrder(f.fullCard, 1);
    f.night->setCurrentGameID(f.classic->id());

    f.cider =
        context.make<InventoryProduct>(QStringLiteral("Bouteille de cidre"), 6, 4.5, QStringLiteral("Cave Martin"));
    f.basket = context.make<InventoryProduct>(QStringLiteral("Panier garni"), 2, 25.0, QString());
    f.night->appendProduct(f.cider);
    f.night->appendProduct(f.basket);

    f.oneLinePrize = context.make<Prize>(QString(), QString(), QString(), std::nullopt, 1);
    f.twoLinesPrize = context.make<Prize>(QString(), QString(), QString(), std::nullopt, 1);
    f.oneLine->appendPrize(f.oneLinePrize);
    f.twoLines->appendPrize(f.twoLinesPrize);
    f.ciderItem = placeUnits(context, f.oneLinePrize, f.cider, 3);
    f.basketItem = placeUnits(context, f.twoLinesPrize, f.basket, 2);

    // Sequence numbers start at 0 and follow the order of drawing, not the values: 17 gets 0, 42
    // gets 1 and 5 gets 2.
    qint64 sequence = 0;
    for (qint64 value : {17, 42, 5}) {
        Draw* draw = context.make<Draw>(value, sequence++);
        f.classic->appendDraw(draw);
        f.draws.push_back(draw);
    }
    // Tied to the last draw, the 5. The loop above must have run, as back() on an empty vector is
    // undefined.
    f.validated = context.make<Claim>(f.draws.back());
    f.validated->setStatus(ClaimStatus::validated);
    f.oneLine->appendClaim(f.validated);
    // This claim has no draw, so tests also meet a null one.
    f.rejected = context.make<Claim>(nullptr);
    f.rejected->setStatus(ClaimStatus::rejected);
    f.twoLines->appendClaim(f.rejected);

    const LogEventKind kinds[] = {LogEventKind::gameNightCreated, LogEventKind::gameStarted, LogEventKind::draw};
    for (LogEventKind kind : kinds) {
        // The number is taken from the night's own counter and written back before the entry is
        // made, so entries added later through the same counter go on without a gap or a repeat.
        const qint64 sequenceNumber = f.night->logCounter() + 1;
        f.night->setLogCounter(sequenceNumber);
        LogEntry* entry = context.make<LogEntry>(kind,
                                                 QStringLiteral("Entrée %1").arg(sequenceNumber),
                                                 sequenceNumber,
                                                 kind == LogEventKind::gameNightCreated ? nullptr : f.classic,
                                                 context.clock().now());
        f.night->appendLog(entry);
        f.log.push_back(entry);
    }
    return f;
}
