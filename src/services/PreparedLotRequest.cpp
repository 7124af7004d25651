/*
 * Numbers the usable products and the prizes of the open loto with short references (P1, L1) and
 * writes the request in those terms, while filling the maps that lead from a reference back to an
 * id, a stock or the items sent. References come from positions in the current lists, so an answer
 * can be read only with the maps built alongside its request. Products are numbered first because
 * the lots' items are expressed through their references.
 */
#include "services/PreparedLotRequest.h"

#include "engine/GameNightController.h"
#include "engine/ProductRefOrder.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"
#include "model/Text.h"
#include "services/LotAssistantError.h"

namespace
{
// Looks at raw items, whether or not their product is usable, so a request can pass this test and
// still send lots with no items.
bool holdsAnItem(const std::vector<Prize*>& prizes)
{
    return std::any_of(prizes.begin(), prizes.end(), [](const Prize* prize) { return !prize->items().empty(); });
}

// The items of usable products, each as it is (two items of one product stay two), in reference order.
std::vector<LotAssistantRequest::Item>
sentItems(const Prize& prize, const std::map<QUuid, QString>& refsById, const ProductRefOrder& order)
{
    std::vector<LotAssistantRequest::Item> items;
    for (const PrizeItem* item : prize.items()) {
        // An item with no product, or whose product is not usable, is left out: it has no
        // reference to be sent under.
        const auto ref = item->product() ? refsById.find(item->product()->id()) : refsById.end();
        if (ref != refsById.end()) {
            items.push_back({ref->second, item->quantity()});
        }
    }
    order.sort(items, &LotAssistantRequest::Item::product);
    return items;
}
} // namespace

PreparedLotRequest buildLotAssistantRequest(GameNightController& engine)
{
    // Comes first because everything below reads the night it returns.
    GameNight* night = engine.requireEditableNight();
    if (!engine.productsEditable()) {
        throw LotoError(LotoError::lotoAlreadyStarted);
    }
    const std::vector<InventoryProduct*> usable = engine.usableProducts();
    const std::vector<Game*> games = night->sortedGames();
    const std::vector<Prize*> prizes = allPrizes(games);
    if (usable.empty() || prizes.empty() || !holdsAnItem(prizes)) {
        throw LotAssistantError(LotAssistantError::Case::nothingToFinalize);
    }

    PreparedLotRequest prepared;
    prepared.nightID = night->id();
    LotAssistantRequest& request = prepared.request;
    request.title = night->title();
    request.instructions = night->lotInstructions();
    request.minProductsPerLot = 2;
    // The reverse of productIDsByRef, needed just while building, to turn each prize item's
    // product into its reference.
    std::map<QUuid, QString> refsById;
    for (std::size_t i = 0; i < usable.size(); ++i) {
        const InventoryProduct* product = usable[i];
        // The third usable product is P3. If the list changes, the same reference may name another
        // product in the next request.
        const QString ref = QStringLiteral("P%1").arg(i + 1);
        refsById.emplace(product->id(), ref);
        prepared.productIDsByRef.emplace(ref, product->id());
        prepared.availableByRef.emplace(ref, product->quantity());
        request.products.push_back(
            {ref, trimBlanks(product->label()), product->quantity(), product->unitPrice(), product->donor()});
    }

    // Compared by address below to mark the lots of the last game.
    const Game* lastGame = games.empty() ? nullptr : games.back();
    const ProductRefOrder order;
    for (std::size_t t = 0; t < prizes.size(); ++t) {
        const Prize* prize = prizes[t];
        const Target* target = prize->target();
        const Game* game = target ? target->game() : nullptr;
        // A prize out of the program still takes up its number, as on its voucher.
        if (!game) {
            continue;
        }
        // Taken from the place in the full prize list, so gaps are kept: if the second of three
        // prizes has no game, the lots are L1 and L3.
        const auto number = qint64(t) + 1;
        const QString ref = QStringLiteral("L%1").arg(number);
        std::vector<LotAssistantRequest::Item> items = sentItems(*prize, refsById, order);
        // Copied here before the items are moved into request.lots; the other way round the map
        // would receive an empty list.
        prepared.sentItemsByRef.emplace(ref, items);
        prepared.prizeIDsByRef.emplace(ref, prize->id());
        request.lots.push_back({ref,
                                number,
                                game->label(),
                                label(target->kind()),
                                game->format() == GameFormat::fullCardOnly,
                                game == lastGame,
                                std::move(items)});
    }
    return prepared;
}
