// The product list as a whole: the products read from a product list file, and clearing the list.

#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Text.h"

namespace
{
// "s" for every count but 1.
QString pluralOf(qint64 count)
{
    return count == 1 ? QString() : QStringLiteral("s");
}
} // namespace

qint64 GameNightController::importProducts(const std::vector<ProductTransfer::Item>& items)
{
    if (items.empty()) {
        return 0;
    }
    GameNight* night = requireEditableProducts();
    for (const ProductTransfer::Item& item : items) {
        // Each product takes its own instant from the clock, which never repeats one: the inventory, and
        // everything read in its order, follows the file.
        InventoryProduct* product = m_context.make<InventoryProduct>(
            trimBlanks(item.label), item.quantity, std::max(0.0, item.unitPrice), item.donor);
        night->appendProduct(product);
    }
    const auto count = static_cast<qint64>(items.size());
    appendLog(LogEventKind::program, QStringLiteral("%1 produit%2 importé%2 (JSON)").arg(count).arg(pluralOf(count)));
    // One save, one transaction: a thousand products are written at once, and a failed save writes none.
    save();
    return count;
}

qint64 GameNightController::clearProductList()
{
    if (!m_night) {
        throw LotoError(LotoError::noGameNight);
    }
    const std::vector<InventoryProduct*> products = m_night->products();
    for (InventoryProduct* product : products) {
        deleteProducts(product);
    }
    const auto count = static_cast<qint64>(products.size());
    if (count > 0) {
        appendLog(LogEventKind::program,
                  QStringLiteral("Liste des produits effacée (%1 produit%2)").arg(count).arg(pluralOf(count)));
        save();
    }
    return count;
}
