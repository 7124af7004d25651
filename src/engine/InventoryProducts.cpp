// The products received for the prizes: the rule that gates every preparation edit, adding and editing
// products, dictated products and suppliers, and deleting a product with its units in prizes.

#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Saturating.h"
#include "model/Target.h"
#include "model/Text.h"

#include <cmath>
#include <unordered_set>

namespace
{
// "1 produit", "3 produits": 0 and 1 take the singular.
QString counted(qint64 count, const QString& singular)
{
    // The suffix is a plain "s", so only words with a regular plural fit here: 2 and "unité" give
    // "2 unités".
    return QString::number(count) + u' ' + singular + (count >= 2 ? QStringLiteral("s") : QString());
}

// Returns the word without the count, for a participle that follows a counted noun: 1 gives
// "ajouté", 3 gives "ajoutés".
QString agreed(qint64 count, const QString& singular)
{
    return count >= 2 ? singular + u's' : singular;
}

// Partners are told apart by their trimmed name, whatever its letter case.
QString partnerKey(const QString& name)
{
    // The key serves comparison only: "Fromagerie " and "fromagerie" both become "fromagerie",
    // while the partner itself is added under the name as dictated, trimmed.
    return trimSpacesAndTabs(name).toLower();
}

// Only a closed target locks an item. An item without a prize, or whose prize has no target,
// counts as free.
bool isInLockedPrize(const PrizeItem* item)
{
    const Target* target = item->prize() ? item->prize()->target() : nullptr;
    return target && isClosed(target->status());
}
} // namespace

// The answer without an exception, which requireEditableProducts turns into an error. Every
// condition must hold, and programEditable has the last word.
bool GameNightController::productsEditable() const
{
    // The null test on m_night has to stay ahead of the status and import tests, which dereference
    // it.
    if (m_preparationLocked || !m_night || m_night->status() == GameNightStatus::closed || m_night->imported()) {
        return false;
    }
    return programEditable();
}

// Accepts null and answers false for it, so callers can pass a pointer unchecked. A deleted
// product is refused even when it still points to the open night.
bool GameNightController::belongsToOpenNight(const InventoryProduct* product) const
{
    return product && m_night && !product->isDeleted() && product->night() == m_night;
}

// The general night check runs first, so an error it raises takes precedence over
// lotoAlreadyStarted, which covers whichever condition of productsEditable failed.
GameNight* GameNightController::requireEditableProducts()
{
    GameNight* night = requireEditableNight();
    if (!productsEditable()) {
        throw LotoError(LotoError::lotoAlreadyStarted);
    }
    return night;
}

// Hands the product back so that a setter can check it and compare its current value in one
// expression. A null, deleted or foreign product raises the same lotoAlreadyStarted as a locked
// preparation.
InventoryProduct* GameNightController::requireEditableProduct(InventoryProduct* product)
{
    requireEditableProducts();
    if (!belongsToOpenNight(product)) {
        throw LotoError(LotoError::lotoAlreadyStarted);
    }
    return product;
}

// A product counts once it has at least one unit and a label that is not blank. The order of
// sortedProducts is kept, and without an open night the list is empty.
std::vector<InventoryProduct*> GameNightController::usableProducts() const
{
    std::vector<InventoryProduct*> usable;
    if (!m_night) {
        return usable;
    }
    for (InventoryProduct* product : m_night->sortedProducts()) {
        if (product->quantity() >= 1 && !trimBlanks(product->label()).isEmpty()) {
            usable.push_back(product);
        }
    }
    return usable;
}

// The new product has one unit, no price and an empty label, so usableProducts leaves it out until
// a label is given.
InventoryProduct* GameNightController::addProduct()
{
    GameNight* night = requireEditableProducts();
    InventoryProduct* product = m_context.make<InventoryProduct>(QString(), 1, 0.0, QString());
    night->appendProduct(product);
    save();
    return product;
}

// The edit check runs even when the label is unchanged, so a locked night throws in both cases;
// the save happens only on a real change. The other product setters follow the same pattern.
void GameNightController::setProductLabel(InventoryProduct* product, const QString& label)
{
    if (requireEditableProduct(product)->label() != label) {
        product->setLabel(label);
        save();
    }
}

// No range is imposed here: a quantity below 1 is passed on, and usableProducts then leaves the
// product out.
void GameNightController::setProductQuantity(InventoryProduct* product, qint64 quantity)
{
    if (requireEditableProduct(product)->quantity() != quantity) {
        product->setQuantity(quantity);
        save();
    }
}

// NaN compares unequal to every price, so the inequality alone would let it through; the finite
// test stops it, and infinities too, without raising an error.
void GameNightController::setProductUnitPrice(InventoryProduct* product, double unitPrice)
{
    // A value that is not a finite number keeps the previous price: no sum or file could use it.
    if (requireEditableProduct(product)->unitPrice() != unitPrice && std::isfinite(unitPrice)) {
        product->setUnitPrice(unitPrice);
        save();
    }
}

void GameNightController::setProductDonor(InventoryProduct* product, const QString& donor)
{
    if (requireEditableProduct(product)->donor() != donor) {
        product->setDonor(donor);
        save();
    }
}

// The edit check runs once, before the first product is made, and one save at the end covers the
// whole batch. The result follows the dictation order.
std::vector<InventoryProduct*> GameNightController::addDictatedProducts(const std::vector<DictatedProduct>& products)
{
    GameNight* night = requireEditableProducts();
    std::vector<InventoryProduct*> added;
    qint64 units = 0;
    for (const DictatedProduct& dictated : products) {
        // Each product takes its own instant from the clock, which never repeats one: the inventory order
        // (by creation) is the order of the dictation.
        InventoryProduct* product =
            m_context.make<InventoryProduct>(dictated.label, dictated.quantity, dictated.unitPrice, dictated.origin);
        night->appendProduct(product);
        added.push_back(product);
        // The total is only for the journal line; saturating addition keeps huge dictated
        // quantities from overflowing it.
        units = saturatingAdd(units, dictated.quantity);
    }
    // An empty dictation still has to pass the edit check above, but leaves no journal line and no
    // save.
    if (added.empty()) {
        return added;
    }
    // Two products of 3 and 1 units are journaled as "Saisie vocale : 2 produits ajoutés (4
    // unités)".
    const auto count = static_cast<qint64>(added.size());
    appendLog(LogEventKind::program,
              QStringLiteral("Saisie vocale : %1 %2 (%3)")
                  .arg(counted(count, QStringLiteral("produit")),
                       agreed(count, QStringLiteral("ajouté")),
                       counted(units, QStringLiteral("unité"))));
    save();
    return added;
}

// Only an open night is required here, not editable products; any further condition is left to
// addSponsor. Returns how many partners were really added.
qint64 GameNightController::addDictatedSuppliers(const QStringList& names)
{
    if (!m_night) {
        throw LotoError(LotoError::noGameNight);
    }
    // Every existing partner goes in, whatever its role, so a dictated supplier whose name is
    // already used by a partner of another role is skipped.
    std::unordered_set<QString> known;
    for (const Sponsor& partner : sponsors()) {
        known.insert(partnerKey(partner.name));
    }
    qint64 added = 0;
    try {
        for (const QString& name : names) {
            const QString trimmed = trimSpacesAndTabs(name);
            // The empty test comes first so that an empty key is never recorded. insert reports
            // false for a key already present, which catches both existing partners and a name
            // dictated twice in the same call.
            if (trimmed.isEmpty() || !known.insert(partnerKey(trimmed)).second) {
                continue;
            }
            addSponsor(trimmed, Sponsor::Role::supplier, std::nullopt);
            // Counted only after addSponsor returns, so a name whose addition throws is not
            // included in the journaled number.
            ++added;
        }
    } catch (...) {
        // The partners added before the failure stay added: the journal must still name them.
        journalDictatedSuppliers(added);
        throw;
    }
    journalDictatedSuppliers(added);
    return added;
}

// Shared by the normal and the failing path of addDictatedSuppliers. With zero additions it writes
// and saves nothing, for example when every name was already known.
void GameNightController::journalDictatedSuppliers(qint64 added)
{
    if (added == 0) {
        return;
    }
    appendLog(LogEventKind::program,
              QStringLiteral("Saisie vocale : %1 %2")
                  .arg(counted(added, QStringLiteral("fournisseur")), agreed(added, QStringLiteral("ajouté"))));
    save();
}

void GameNightController::deleteProducts(InventoryProduct* product)
{
    requireEditableProduct(product);
    // This is a reference to the product's own list, so it must not be used after the product is
    // removed below.
    const auto& items = product->items();
    // One unit in a closed prize is enough to refuse the whole deletion, and the test precedes the
    // removal so that a refusal changes nothing.
    if (std::any_of(items.begin(), items.end(), isInLockedPrize)) {
        throw LotoError(LotoError::prizeLocked);
    }
    // The delete rules take its prize items along, so its units leave every prize.
    m_context.remove(product);
    save();
}

// Games and draws are counted over the whole program, but units come from usableProducts only: a
// product of 10 units with a blank label adds nothing.
GameNightController::PlacementCounts GameNightController::placementCounts() const
{
    PlacementCounts counts;
    if (!m_night) {
        return counts;
    }
    counts.games = static_cast<qint64>(m_night->games().size());
    for (const Game* game : m_night->games()) {
        counts.draws += static_cast<qint64>(game->targets().size());
    }
    for (const InventoryProduct* product : usableProducts()) {
        counts.units = saturatingAdd(counts.units, product->quantity());
    }
    return counts;
}
