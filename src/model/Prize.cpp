/*
 * Keeps a prize and its items linked from both ends and derives its value, unit count and display
 * order from the items at each call, so no total can go stale. The context walks the links given
 * here to insert or unload records, and runs the delete rules when the prize is removed.
 */
#include "model/Prize.h"

#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/PrizeItem.h"
#include "model/Saturating.h"
#include "model/Target.h"
#include "model/Text.h"

Prize::Prize(ObjectContext& context)
    : Record(context)
{}

Prize::Prize(ObjectContext& context,
             const QString& title,
             const QString& details,
             const QString& donor,
             const std::optional<QString>& imageName,
             qint64 order)
    : Record(context)
    , m_title(title)
    , m_details(details)
    , m_donor(donor)
    , m_imageName(imageName)
    , m_order(order)
{}

void Prize::appendItem(PrizeItem* item)
{
    relink(item, &PrizeItem::m_prize, &Prize::m_items, this);
}

void Prize::removeItem(PrizeItem* item)
{
    // An item that belongs to another prize, or to none, is left as it is.
    if (item->m_prize == this) {
        relink(item, &PrizeItem::m_prize, &Prize::m_items, static_cast<Prize*>(nullptr));
    }
}

double Prize::value() const
{
    double total = 0;
    for (const PrizeItem* item : m_items) {
        total += item->lineValue();
    }
    return total;
}

std::vector<PrizeItem*> Prize::sortedItems() const
{
    std::vector<PrizeItem*> sorted = m_items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const PrizeItem* a, const PrizeItem* b) {
        const double va = a->lineValue();
        const double vb = b->lineValue();
        if (va != vb) {
            return va > vb;
        }
        // Reached only on equal values: two items worth 12 each, labelled "A" and "B", come out as
        // "B", "A".
        return compareCodePoints(a->productLabel(), b->productLabel()) > 0;
    });
    return sorted;
}

qint64 Prize::unitCount() const
{
    qint64 total = 0;
    for (const PrizeItem* item : m_items) {
        // A sum too large for qint64 stays at the limit instead of overflowing.
        total = saturatingAdd(total, item->quantity());
    }
    return total;
}

void Prize::forEachLinked(const std::function<void(Record*)>& visit) const
{
    std::for_each(m_items.begin(), m_items.end(), visit);
    // The walk also goes up to the target, so inserting a prize reaches the records linked above
    // it.
    visitLink(m_target, visit);
}

void Prize::applyDeleteRules()
{
    deleteAll(m_items);
    if (m_target) {
        m_target->removePrize(this);
    }
}
