/*
 * Turns the strings of a drag into controller calls. The two payload functions write a record's
 * kind and identifier, and parsing reads them back into a kind and a QUuid, never a pointer.
 * Applying a drop then looks the record up in the open night and hands it to the controller, whose
 * methods check editability, change the prizes and save.
 */
#include "engine/PrizeDrop.h"

#include "engine/BoardQueries.h"
#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/PrizeItem.h"
#include "model/Text.h"

namespace
{
std::optional<Payload::Kind> kindOf(const QString& word)
{
    if (word == QLatin1String("item")) {
        return Payload::Kind::item;
    }
    if (word == QLatin1String("unit")) {
        return Payload::Kind::unit;
    }
    if (word == QLatin1String("product")) {
        return Payload::Kind::product;
    }
    return std::nullopt;
}

// Searches the items of every prize in the night's games; null means that no such item is left,
// and the caller then skips the string.
PrizeItem* liveItem(const GameNight& night, const QUuid& id)
{
    for (PrizeItem* item : prizeItems(allPrizes(night.sortedGames()))) {
        if (item->id() == id) {
            return item;
        }
    }
    return nullptr;
}

InventoryProduct* liveProduct(const GameNight& night, const QUuid& id)
{
    for (InventoryProduct* product : night.products()) {
        if (product->id() == id) {
            return product;
        }
    }
    return nullptr;
}
} // namespace

QString unitPayload(const PrizeItem& item)
{
    return QStringLiteral("unit:") + uuidText(item.id());
}

QString productPayload(const InventoryProduct& product)
{
    return QStringLiteral("product:") + uuidText(product.id());
}

std::optional<Payload> parsePayload(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u':') {
        ++start;
    }
    // The search starts after the skipped colons. For "::unit:ID", start is 2 and colon is 6, so
    // the kind is the 4 characters from 2 and the identifier is what follows. A text of colons
    // alone finds none and is refused.
    const qsizetype colon = text.indexOf(u':', start);
    if (colon < 0 || colon + 1 >= text.size()) {
        return std::nullopt;
    }
    const std::optional<QUuid> id = parseUuid(text.mid(colon + 1));
    const std::optional<Payload::Kind> kind = kindOf(text.mid(start, colon - start));
    if (!id || !kind) {
        return std::nullopt;
    }
    return Payload{*kind, *id};
}

bool applyDrop(const QStringList& strings, Prize* destination, GameNightController& ctl)
{
    for (const QString& text : strings) {
        // Read again for each string, so no pointer to the night is kept across the controller
        // call of the previous one.
        const GameNight* night = ctl.night();
        if (night == nullptr) {
            return false;
        }
        const std::optional<Payload> payload = parsePayload(text);
        if (!payload) {
            return false;
        }
        switch (payload->kind) {
        case Payload::Kind::item:
            if (PrizeItem* item = liveItem(*night, payload->id)) {
                ctl.movePrizeItem(item, destination);
            }
            break;
        case Payload::Kind::unit:
            if (PrizeItem* item = liveItem(*night, payload->id)) {
                ctl.movePrizeItemUnit(item, destination);
            }
            break;
        case Payload::Kind::product:
            // A product dropped outside a prize is already where it belongs. Without this test
            // placeProductUnit would throw prizeLocked on the null prize and stop the strings that
            // follow.
            if (destination == nullptr) {
                break;
            }
            if (InventoryProduct* product = liveProduct(*night, payload->id)) {
                ctl.placeProductUnit(product, destination);
            }
            break;
        }
    }
    // An empty list comes straight here and succeeds as long as a night is open.
    return ctl.night() != nullptr;
}
