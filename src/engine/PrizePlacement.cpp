// All the prizes of the program at once: made automatically from the usable products, or cleared.

#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"

#include <QHash>

#include <deque>
#include <map>

namespace
{
// Multiplies the weight of the highest rank: a full-card-only draw goes from 3.0 to 4.5. Being
// above 1, it also makes PrizeMaker ask for 2 units in that first bundle.
constexpr double lastGameFullCardOnlyBonus = 1.5;

// The draw goals in program order: games in program order, each game's goals by order.
std::vector<Target*> programDraws(const GameNight* night)
{
    // This order matters beyond display: among draws of equal rank it decides which one receives
    // the more valuable bundle.
    std::vector<Target*> draws;
    for (const Game* game : night->sortedGames()) {
        const std::vector<Target*> targets = game->sortedTargets();
        draws.insert(draws.end(), targets.begin(), targets.end());
    }
    return draws;
}

PrizeRank rankOf(const Target* draw)
{
    return prizeRankOf(draw->kind(), draw->game()->format() == GameFormat::fullCardOnly);
}

std::vector<PrizeMaker::Input> makerInputs(const std::vector<InventoryProduct*>& products)
{
    std::vector<PrizeMaker::Input> inputs;
    for (const InventoryProduct* product : products) {
        // Passes the whole quantity, without subtracting units already placed, which is right only
        // because the caller has removed every prize beforehand.
        inputs.push_back({.id = product->id(), .quantity = product->quantity(), .unitPrice = product->unitPrice()});
    }
    return inputs;
}
} // namespace

// Removes every prize of the night and returns how many there were. It neither logs nor saves;
// both callers do so once their own work is finished.
qint64 GameNightController::dropAllPrizes(GameNight* night)
{
    qint64 dropped = 0;
    for (const Game* game : night->games()) {
        // Runs while the game still has its prizes, before the loop below removes them.
        deletePrizeImagesOf(game);
        for (const Target* target : game->targets()) {
            // The delete rules take the prize's items along and take it out of its draw goal.
            const std::vector<Prize*> prizes = target->prizes();
            // Walks a copy of the list, since each removal shortens the goal's own list.
            for (Prize* prize : prizes) {
                m_context.remove(prize);
                ++dropped;
            }
        }
    }
    return dropped;
}

// Replaces all prizes with one per draw goal. The draws are queued by rank, PrizeMaker returns
// bundles from the highest rank down, and each bundle takes the next draw in the queue of its
// rank.
PrizeMaker::Result GameNightController::placeProductsAutomatically()
{
    GameNight* night = requireEditableProducts();
    const std::vector<Target*> draws = programDraws(night);
    if (draws.empty()) {
        throw LotoError(LotoError::noGamesInProgram);
    }
    const std::vector<InventoryProduct*> products = usableProducts();
    if (products.empty()) {
        throw LotoError(LotoError::noProducts);
    }
    // Comes after the checks that throw, so a refusal for lack of draws or products leaves the
    // existing prizes in place.
    dropAllPrizes(night);

    std::vector<PrizeRank> ranks;
    std::map<PrizeRank, std::deque<Target*>> drawsByRank;
    for (Target* draw : draws) {
        ranks.push_back(rankOf(draw));
        drawsByRank[ranks.back()].push_back(draw);
    }
    // The dearest full-card-only prize is the last one of the evening.
    auto& fullCardOnlyDraws = drawsByRank[PrizeRank::fullCardOnly];
    // Bundles of equal rank arrive most valuable first. With full-card-only draws A, B, C in
    // program order, the queue becomes C, B, A and C gets the dearest; in the other ranks the
    // earliest draw does.
    std::reverse(fullCardOnlyDraws.begin(), fullCardOnlyDraws.end());
    // There is at least one game here, because the list of draws was not empty.
    const bool endsOnFullCardOnly = night->sortedGames().back()->format() == GameFormat::fullCardOnly;
    PrizeMaker::Result result =
        PrizeMaker::make(makerInputs(products), ranks, endsOnFullCardOnly ? lastGameFullCardOnlyBonus : 1.0);

    QHash<QUuid, InventoryProduct*> productsById;
    for (InventoryProduct* product : products) {
        productsById.insert(product->id(), product);
    }
    for (const PrizeMaker::Bundle& bundle : result.bundles) {
        std::deque<Target*>& free = drawsByRank[bundle.rank];
        if (free.empty()) {
            continue;
        }
        // Made even for a bundle without units: 1 unit for 3 draws gives 3 prizes, 2 of them empty
        // and ready to be filled by hand. Order 1 is free since the goal has just lost its prizes.
        Prize* prize = makePrize(free.front(), 1);
        free.pop_front();
        for (const auto& [id, units] : bundle.units) {
            if (InventoryProduct* product = productsById.value(id)) {
                addUnits(units, product, prize);
            }
        }
    }

    // Units that found no bundle stay in their product's quantity and are only reported, in the
    // journal and in the result.
    const qint64 left = result.leftoverUnits();
    appendLog(LogEventKind::program,
              QStringLiteral("Lots faits automatiquement dans le programme : %1 produits répartis dans %2 lots%3")
                  .arg(result.placedUnits())
                  .arg(result.bundles.size())
                  .arg(left >= 1 ? QStringLiteral(", %1 non répartis").arg(left) : QString()));
    save();
    return result;
}

qint64 GameNightController::clearPrizes()
{
    GameNight* night = requireEditableProducts();
    const qint64 dropped = dropAllPrizes(night);
    // Logged even when no prize was there, with a count of 0; the plural starts at 2.
    appendLog(LogEventKind::program,
              QStringLiteral("Lots effacés : %1 lot%2, produits remis à placer")
                  .arg(dropped)
                  .arg(dropped >= 2 ? QStringLiteral("s") : QString()));
    save();
    return dropped;
}
