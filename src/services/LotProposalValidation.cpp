/*
 * Judges a proposal in two steps: checkLots() looks at each proposed lot by itself, then
 * checkStock() adds up what all the lots would hold once the proposal is in place. Both append to
 * one list and neither stops at the first problem, so the caller gets them all together.
 */
#include "services/LotProposalValidation.h"

#include "model/Saturating.h"
#include "model/Text.h"

#include <set>

namespace
{
using Items = std::vector<LotAssistantRequest::Item>;

void checkLots(const std::vector<LotAssistantProposal::Lot>& proposedLots,
               const std::map<QString, QUuid>& productIDsByRef,
               const std::map<QString, QUuid>& prizeIDsByRef,
               QStringList& issues)
{
    std::set<QString> met;
    for (const LotAssistantProposal::Lot& lot : proposedLots) {
        // An unknown lot gives one issue and its items are not looked at.
        if (!prizeIDsByRef.count(lot.lot)) {
            issues.append(QStringLiteral("Lot inconnu : %1.").arg(lot.lot));
            continue;
        }
        // A repeated lot still has its items checked. Proposed three times, it is reported twice.
        if (!met.insert(lot.lot).second) {
            issues.append(QStringLiteral("Lot %1 proposé deux fois.").arg(lot.lot));
        }
        for (const LotAssistantRequest::Item& item : lot.items) {
            if (!productIDsByRef.count(item.product)) {
                issues.append(QStringLiteral("Produit inconnu dans %1 : %2.").arg(lot.lot, item.product));
            }
            // Independent of the product test: an unknown product with quantity 0 gives two
            // issues.
            if (item.quantity <= 0) {
                issues.append(QStringLiteral("Quantité invalide dans %1 : %2.").arg(lot.lot, item.product));
            }
        }
    }
}

void checkStock(const std::map<QString, Items>& lotsAfter,
                const std::map<QString, qint64>& availableByRef,
                QStringList& issues)
{
    std::map<QString, qint64> totals;
    for (const auto& [lot, items] : lotsAfter) {
        for (const LotAssistantRequest::Item& item : items) {
            // Held at the top of the range rather than wrapping round: quantities near 2^63 must not add up
            // to a small total that fits the stock.
            if (item.quantity > 0) {
                // Zero and negative quantities stay out of the sum, so a -3 cannot hide 3 units
                // placed elsewhere.
                totals[item.product] = saturatingAdd(totals[item.product], item.quantity);
            }
        }
    }
    std::vector<QString> refs;
    for (const auto& [ref, total] : totals) {
        refs.push_back(ref);
    }
    // The map orders its keys by UTF-16 code unit, which can differ from code point order outside
    // the basic plane, hence the second sort.
    std::stable_sort(
        refs.begin(), refs.end(), [](const QString& a, const QString& b) { return compareCodePoints(a, b) < 0; });
    for (const QString& ref : refs) {
        const auto available = availableByRef.find(ref);
        // A reference without a stock figure is passed over here. Using up the stock exactly is
        // allowed: 5 placed for 5 passes, 6 for 5 does not.
        if (available != availableByRef.end() && totals.at(ref) > available->second) {
            issues.append(QStringLiteral("%1 : %2 placés pour %3 disponibles.")
                              .arg(ref, QString::number(totals.at(ref)), QString::number(available->second)));
        }
    }
}
} // namespace

QStringList validateLotAssistantProposal(const std::vector<LotAssistantProposal::Lot>& proposedLots,
                                         const std::map<QString, QUuid>& productIDsByRef,
                                         const std::map<QString, QUuid>& prizeIDsByRef,
                                         const std::map<QString, qint64>& availableByRef,
                                         const std::map<QString, Items>& sentItemsByRef)
{
    QStringList issues;
    checkLots(proposedLots, productIDsByRef, prizeIDsByRef, issues);
    // Lots the proposal leaves out keep the items they were sent with and still use stock. With 5
    // of P1 available, 3 in an untouched L1 and 3 proposed for L2 make 6, which is refused.
    std::map<QString, Items> lotsAfter = sentItemsByRef;
    for (const LotAssistantProposal::Lot& lot : proposedLots) {
        if (prizeIDsByRef.count(lot.lot)) {
            // The proposed items replace the lot's old ones, they are not added to them. For a
            // repeated lot the last version counts.
            lotsAfter[lot.lot] = lot.items;
        }
    }
    checkStock(lotsAfter, availableByRef, issues);
    return issues;
}
