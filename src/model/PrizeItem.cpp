/*
 * Keeps an item's two links, to its prize and to its product, and works out its value and texts
 * from the product at each call, so a changed label or price shows without any update here.
 */
#include "model/PrizeItem.h"

#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"

PrizeItem::PrizeItem(ObjectContext& context)
    : Record(context)
{}

PrizeItem::PrizeItem(ObjectContext& context, qint64 quantity)
    : Record(context)
    , m_quantity(quantity)
{}

void PrizeItem::setProduct(InventoryProduct* product)
{
    relink(this, &PrizeItem::m_product, &InventoryProduct::m_items, product);
}

double PrizeItem::lineValue() const
{
    return m_product ? static_cast<double>(m_quantity) * m_product->unitPrice() : 0.0;
}

QString PrizeItem::productLabel() const
{
    return m_product ? m_product->label() : QString();
}

QString PrizeItem::contentLine() const
{
    return QString::number(m_quantity) + u' ' + (m_product ? m_product->label() : QStringLiteral("produit supprimé"));
}

void PrizeItem::forEachLinked(const std::function<void(Record*)>& visit) const
{
    visitLink(m_prize, visit);
    visitLink(m_product, visit);
}

void PrizeItem::applyDeleteRules()
{
    if (m_prize) {
        m_prize->removeItem(this);
    }
    // Erases the item from the product's list, so that list keeps no pointer to a deleted record.
    setProduct(nullptr);
}
