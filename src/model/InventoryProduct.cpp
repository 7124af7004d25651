/*
 * Works out how many units of a product are placed in prizes and how many are won, by walking its
 * prize items afresh on each call. Nothing is cached, so the figures follow the current items and
 * claims.
 */
#include "model/InventoryProduct.h"

#include "model/Claim.h"
#include "model/Clock.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Saturating.h"
#include "model/Target.h"

InventoryProduct::InventoryProduct(ObjectContext& context)
    : Record(context)
{}

InventoryProduct::InventoryProduct(
    ObjectContext& context, const QString& label, qint64 quantity, double unitPrice, const QString& donor)
    : Record(context)
    , m_label(label)
    , m_quantity(quantity)
    , m_unitPrice(unitPrice)
    , m_donor(donor)
    , m_createdAt(context.clock().now())
{}

qint64 InventoryProduct::placedQuantity() const
{
    qint64 total = 0;
    for (const PrizeItem* item : m_items) {
        // Added through saturatingAdd and not with +, since signed overflow is undefined in C++.
        total = saturatingAdd(total, item->quantity());
    }
    return total;
}

qint64 InventoryProduct::wonQuantity() const
{
    qint64 total = 0;
    for (const PrizeItem* item : m_items) {
        const Target* target = item->prize() ? item->prize()->target() : nullptr;
        // An item without a prize, or whose prize has no target, counts as placed but not as won.
        if (!target) {
            continue;
        }
        const auto& claims = target->claims();
        // One validated claim is enough, and more add nothing: an item of 3 units with two
        // validated claims adds 3, not 6.
        if (std::any_of(
                claims.begin(), claims.end(), [](const Claim* c) { return c->status() == ClaimStatus::validated; })) {
            total = saturatingAdd(total, item->quantity());
        }
    }
    return total;
}

void InventoryProduct::forEachLinked(const std::function<void(Record*)>& visit) const
{
    std::for_each(m_items.begin(), m_items.end(), visit);
    visitLink(m_night, visit);
}

void InventoryProduct::applyDeleteRules()
{
    deleteAll(m_items);
    if (m_night) {
        m_night->removeProduct(this);
    }
}
