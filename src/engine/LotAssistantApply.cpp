// Writing an accepted proposal of the lot assistant into the prizes, and putting the prizes back as they
// were. Every touched prize is checked before any changes, so a locked prize leaves nothing half-rewritten.

#include "engine/GameNightController.h"
#include "engine/ProductRefOrder.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Saturating.h"
#include "model/Target.h"
#include "model/Text.h"

#include <map>
#include <set>

namespace
{
// Gives the word alone; the callers put the number in separately.
QString plural(qint64 count, const QString& word)
{
    return count >= 2 ? word + u's' : word;
}

// The loto's prizes in program order, found by id; the place in that order is the lot's number.
struct PrizeIndex
{
    // The index is a snapshot taken at construction. Each position stored in the map points into
    // the prizes vector, so the two must stay in step.
    explicit PrizeIndex(const GameNight& night)
        : prizes(allPrizes(night.sortedGames()))
    {
        for (std::size_t i = 0; i < prizes.size(); ++i) {
            positions.emplace(prizes[i]->id(), i);
        }
    }

    // Returns null for an id that is not among the loto's prizes; callers skip such entries.
    Prize* find(const QUuid& id) const
    {
        const auto found = positions.find(id);
        return found == positions.end() ? nullptr : prizes[found->second];
    }
    // Throws std::out_of_range for an unknown id, so call it only once find has succeeded.
    // Position 0 is lot 1.
    qint64 number(const QUuid& id) const { return qint64(positions.at(id)) + 1; }

    std::vector<Prize*> prizes;
    std::map<QUuid, std::size_t> positions;
};

// Built once per call so that each reference resolves by a map lookup instead of a walk through
// the inventory.
std::map<QUuid, InventoryProduct*> productsById(const GameNight& night)
{
    std::map<QUuid, InventoryProduct*> products;
    for (InventoryProduct* product : night.products()) {
        products.emplace(product->id(), product);
    }
    return products;
}

// Resolves a reference in two steps, reference to id and then id to product. It holds references
// to both maps, which must outlive it.
struct ProductRefs
{
    const std::map<QString, QUuid>& idsByRef;
    const std::map<QUuid, InventoryProduct*>& products;

    // Null when the reference is unknown, or when its id no longer matches a product of the night.
    InventoryProduct* product(const QString& ref) const
    {
        const auto id = idsByRef.find(ref);
        if (id == idsByRef.end()) {
            return nullptr;
        }
        const auto found = products.find(id->second);
        return found == products.end() ? nullptr : found->second;
    }
    QString label(const QString& ref) const
    {
        const InventoryProduct* found = product(ref);
        return found ? trimSpacesAndTabs(found->label()) : ref;
    }
};

// Several items of the same product are added together: items of 2 and 3 units give one total of
// 5. Items without a product are left out.
std::map<QUuid, qint64> totalsByProduct(const Prize& prize)
{
    std::map<QUuid, qint64> totals;
    for (const PrizeItem* item : prize.items()) {
        if (item->product()) {
            totals[item->product()->id()] = saturatingAdd(totals[item->product()->id()], item->quantity());
        }
    }
    return totals;
}

// Compares the two totals of each reference. Sent P1: 3 and P2: 1, proposed P1: 1 and P3: 2, gives
// kept P1 × 1, removed P1 × 2 and P2 × 1, added P3 × 2. One product can thus appear both as kept
// and as removed or added.
void describeLines(LotChange& change, const LotRewrite& rewrite, const ProductRefs& refs)
{
    // The union of both sides is needed: a reference found only in sent is a removal, one found
    // only in proposed is an addition.
    std::set<QString> allRefs;
    for (const auto& [ref, total] : rewrite.sent) {
        allRefs.insert(ref);
    }
    for (const auto& [ref, total] : rewrite.proposed) {
        allRefs.insert(ref);
    }
    for (const QString& ref : allRefs) {
        // A reference missing from one side counts as zero there.
        const qint64 sent = rewrite.sent.count(ref) ? rewrite.sent.at(ref) : 0;
        const qint64 proposed = rewrite.proposed.count(ref) ? rewrite.proposed.at(ref) : 0;
        const QString label = refs.label(ref);
        if (std::min(sent, proposed) > 0) {
            change.kept.push_back({label, std::min(sent, proposed)});
        }
        if (proposed < sent) {
            change.removed.push_back({label, saturatingSubtract(sent, proposed)});
        } else if (proposed > sent) {
            change.added.push_back({label, saturatingSubtract(proposed, sent)});
        }
    }
    // The set above was walked by reference, but the lines show labels, so each list is sorted
    // again on the text it displays.
    const ProductRefOrder order;
    for (std::vector<LotChange::Line>* lines : {&change.removed, &change.added, &change.kept}) {
        order.sort(*lines, &LotChange::Line::product);
    }
}

// Without a target both texts stay empty; with a target but no game only the position does.
void describePrize(LotChange& change, const Prize& prize)
{
    const Target* target = prize.target();
    if (!target) {
        return;
    }
    change.tirage = label(target->kind());
    if (target->game()) {
        change.position = target->game()->label();
    }
}
} // namespace

// Adds one condition to the product rule: no claim may be open while lots are rewritten or
// restored.
GameNight* GameNightController::requireLotsEditable()
{
    GameNight* night = requireEditableProducts();
    if (openClaim()) {
        throw LotoError(LotoError::verificationInProgress);
    }
    return night;
}

void GameNightController::clearPrizeItems(Prize* prize)
{
    // The list is copied because removing an item may change the prize's own list during the loop.
    const std::vector<PrizeItem*> items = prize->items();
    for (PrizeItem* item : items) {
        m_context.remove(item);
    }
}

// Works in two passes: the first checks every prize concerned, the second rewrites them, with a
// single journal line and save at the end. A rewrite whose prize is not found is skipped in both
// passes.
std::vector<LotChange> GameNightController::applyLotRewrites(const std::vector<LotRewrite>& rewrites,
                                                             const std::map<QString, QUuid>& productIDsByRef)
{
    GameNight* night = requireLotsEditable();
    const PrizeIndex index(*night);
    const auto products = productsById(*night);
    const ProductRefs refs{productIDsByRef, products};
    for (const LotRewrite& rewrite : rewrites) {
        if (const Prize* prize = index.find(rewrite.prizeID)) {
            ensurePrizeEditable(prize);
        }
    }

    const ProductRefOrder order;
    std::vector<LotChange> changes;
    for (const LotRewrite& rewrite : rewrites) {
        Prize* prize = index.find(rewrite.prizeID);
        // A lot proposed exactly as it was sent keeps its items untouched and appears neither in
        // the result nor in the journal.
        if (!prize || rewrite.sent == rewrite.proposed) {
            continue;
        }
        LotChange change;
        change.prizeID = prize->id();
        // Must be read before the items are cleared. It records what the prize really holds now,
        // not what the rewrite says was sent, and restoreLotsBeforeAssistant depends on it.
        change.previousItems = totalsByProduct(*prize);
        clearPrizeItems(prize);
        std::vector<std::pair<QString, qint64>> proposed(rewrite.proposed.begin(), rewrite.proposed.end());
        // The map yields references in text order, where "P10" comes before "P2"; ProductRefOrder
        // decides the order in which the items are appended.
        order.sort(proposed, &std::pair<QString, qint64>::first);
        for (const auto& [ref, total] : proposed) {
            // A reference that resolves to no product creates no item.
            if (InventoryProduct* product = refs.product(ref)) {
                PrizeItem* item = m_context.make<PrizeItem>(total);
                prize->appendItem(item);
                item->setProduct(product);
            }
        }
        describeLines(change, rewrite, refs);
        change.number = index.number(prize->id());
        describePrize(change, *prize);
        changes.push_back(std::move(change));
    }
    // Rewrites arrive in the caller's order; the journal and the returned list follow the program
    // order instead.
    std::stable_sort(
        changes.begin(), changes.end(), [](const LotChange& a, const LotChange& b) { return a.number < b.number; });

    // The journal line is written even when no lot changed, and then starts its count at "0 lot
    // modifié". Otherwise each lot adds its number and its summary.
    const auto count = qint64(changes.size());
    QString line = QStringLiteral("Lots finalisés par l’IA : %1 %2 %3")
                       .arg(QString::number(count),
                            plural(count, QStringLiteral("lot")),
                            plural(count, QStringLiteral("modifié")));
    for (const LotChange& change : changes) {
        line += QStringLiteral(" ; lot %1 : %2").arg(QString::number(change.number), change.summary());
    }
    appendLog(LogEventKind::program, line);
    save();
    return changes;
}

// Expects the changes returned by applyLotRewrites. All prizes are checked before the first is
// cleared, and whatever a prize holds at that moment is replaced by its recorded contents.
void GameNightController::restoreLotsBeforeAssistant(const std::vector<LotChange>& changes)
{
    GameNight* night = requireLotsEditable();
    const PrizeIndex index(*night);
    for (const LotChange& change : changes) {
        if (const Prize* prize = index.find(change.prizeID)) {
            ensurePrizeEditable(prize);
        }
    }
    for (const LotChange& change : changes) {
        Prize* prize = index.find(change.prizeID);
        if (!prize) {
            continue;
        }
        clearPrizeItems(prize);
        // Back in the order the products were received, the order the inventory shows.
        for (InventoryProduct* product : night->sortedProducts()) {
            // The record holds totals, so a product once split into items of 2 and 3 units comes
            // back as one item of 5. Walking the night's current products means that one removed
            // since is not put back.
            const auto previous = change.previousItems.find(product->id());
            if (previous != change.previousItems.end()) {
                PrizeItem* item = m_context.make<PrizeItem>(previous->second);
                prize->appendItem(item);
                item->setProduct(product);
            }
        }
    }
    const auto count = qint64(changes.size());
    appendLog(LogEventKind::program,
              QStringLiteral("Lots rétablis comme avant l’IA : %1 %2")
                  .arg(QString::number(count), plural(count, QStringLiteral("lot"))));
    save();
}

// The count grows by one per pass, while the fingerprints replace those of the previous pass.
// Without an open night nothing happens.
void GameNightController::countLotAssistantPass(const QStringList& fingerprints)
{
    if (!m_night) {
        return;
    }
    m_night->setLotAssistantPassCount(m_night->lotAssistantPassCount() + 1);
    m_night->setLotAssistantPassed(fingerprints);
    save();
}
