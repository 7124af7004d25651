#include "engine/PrizeMaker.h"

#include "engine/RepeatedSum.h"
#include "model/Saturating.h"
#include "model/Text.h"

#include <QString>

#include <algorithm>
#include <array>
#include <limits>

namespace
{
constexpr qint64 largestBundle = 6;
// Every bundle should reach this many units: the last units go to the bundles still short of it.
constexpr qint64 reserveUnits = 2;
constexpr double expensivePercentile = 0.75;
constexpr double lowestExpensiveThreshold = 10.0;

// The units of one product, all together in the order of distribution.
struct Run
{
    QUuid id;
    QString idText;
    qint64 quantity;
    double unitPrice;
};

// One future bundle while the units are shared out.
struct Draft
{
    double targetValue = 0;
    qint64 minimum = 1;
    std::map<QUuid, qint64> units{};
    qint64 count = 0;
    double value = 0;

    double gap() const { return targetValue - value; }
    bool belowMinimum() const { return count < minimum; }
    bool canTake(const QUuid& id) const { return count < largestBundle && !units.contains(id); }
    void take(const Run& run)
    {
        units[run.id] += 1;
        count += 1;
        value += run.unitPrice;
    }
};

// The products with units, the dearest first, equal prices by the text of their ids.
std::vector<Run> sortedRuns(const std::vector<PrizeMaker::Input>& inputs)
{
    std::vector<Run> runs;
    for (const PrizeMaker::Input& input : inputs) {
        if (input.quantity > 0) {
            runs.push_back({input.id, uuidText(input.id), input.quantity, input.unitPrice});
        }
    }
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        if (a.unitPrice != b.unitPrice) {
            return a.unitPrice > b.unitPrice;
        }
        return a.idText < b.idText;
    });
    return runs;
}

// The total value, unit after unit in distribution order, as the targets are defined on it.
double totalValue(const std::vector<Run>& runs)
{
    double total = 0;
    for (const Run& run : runs) {
        total = addRepeatedly(total, run.unitPrice, run.quantity);
    }
    return total;
}

std::vector<Draft> makeDrafts(const std::vector<PrizeRank>& sortedRanks, double bonus, double total)
{
    std::vector<double> weights;
    double weightSum = 0;
    for (PrizeRank rank : sortedRanks) {
        weights.push_back(weights.empty() ? PrizeMaker::weight(rank) * bonus : PrizeMaker::weight(rank));
        weightSum += weights.back();
    }
    std::vector<Draft> drafts;
    for (double weight : weights) {
        drafts.push_back({.targetValue = weight * total / weightSum, .minimum = 1});
    }
    if (bonus > 1) {
        drafts.front().minimum = 2;
    }
    return drafts;
}

qint64 unitsStillNeeded(const std::vector<Draft>& drafts)
{
    qint64 need = 0;
    for (const Draft& draft : drafts) {
        need += std::max<qint64>(0, reserveUnits - draft.count);
    }
    return need;
}

// Whether the challenger, a later draft, takes the unit rather than the best draft so far.
bool replaces(const Draft& challenger, const Draft& best)
{
    if (challenger.belowMinimum() != best.belowMinimum()) {
        return challenger.belowMinimum();
    }
    if (challenger.gap() != best.gap()) {
        return challenger.gap() > best.gap();
    }
    return challenger.count < best.count;
}

// The draft that takes the next unit of the run, `remaining` units being left with this one; none when
// every draft is full or already holds the product.
Draft* chooseDraft(std::vector<Draft>& drafts, const Run& run, qint64 remaining)
{
    std::vector<Draft*> eligible;
    for (Draft& draft : drafts) {
        if (draft.canTake(run.id)) {
            eligible.push_back(&draft);
        }
    }
    const auto lacksReserve = [](const Draft* draft) {
        return draft->count < reserveUnits;
    };
    if (unitsStillNeeded(drafts) >= remaining && std::any_of(eligible.begin(), eligible.end(), lacksReserve)) {
        std::erase_if(eligible, [&](const Draft* draft) { return !lacksReserve(draft); });
    }
    if (eligible.empty()) {
        return nullptr;
    }
    Draft* best = eligible.front();
    for (auto challenger = eligible.begin() + 1; challenger != eligible.end(); ++challenger) {
        if (replaces(**challenger, *best)) {
            best = *challenger;
        }
    }
    return best;
}

// Shares out the runs unit by unit. Once no draft can take a unit of a product, none can take the rest of
// its units either (nothing else changes meanwhile), so they are left over at once.
std::map<QUuid, qint64> shareOut(const std::vector<Run>& runs, std::vector<Draft>& drafts)
{
    std::vector<qint64> unitsAfter(runs.size(), 0);
    for (std::size_t i = runs.size(); i-- > 1;) {
        unitsAfter[i - 1] = saturatingAdd(unitsAfter[i], runs[i].quantity);
    }
    std::map<QUuid, qint64> leftovers;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        for (qint64 left = runs[i].quantity; left > 0; --left) {
            Draft* draft = chooseDraft(drafts, runs[i], saturatingAdd(left, unitsAfter[i]));
            if (!draft) {
                leftovers[runs[i].id] = saturatingAdd(leftovers[runs[i].id], left);
                break;
            }
            draft->take(runs[i]);
        }
    }
    return leftovers;
}
} // namespace

qint64 PrizeMaker::Result::placedUnits() const
{
    qint64 units = 0;
    for (const Bundle& bundle : bundles) {
        for (const auto& [id, count] : bundle.units) {
            units += count;
        }
    }
    return units;
}

qint64 PrizeMaker::Result::leftoverUnits() const
{
    qint64 units = 0;
    for (const auto& [id, count] : leftovers) {
        units = saturatingAdd(units, count);
    }
    return units;
}

double PrizeMaker::weight(PrizeRank rank)
{
    // By raw value, oneLine (1) to fullCardOnly (5).
    static constexpr std::array<double, 5> weights{1.0, 1.3, 1.6, 2.2, 3.0};
    return weights[static_cast<std::size_t>(rawValue(rank) - 1)];
}

double PrizeMaker::expensiveThreshold(std::vector<double> prices)
{
    std::erase_if(prices, [](double price) { return !(price > 0); });
    if (prices.empty()) {
        return std::numeric_limits<double>::infinity();
    }
    std::sort(prices.begin(), prices.end());
    const auto n = static_cast<qint64>(prices.size());
    const qint64 index = std::min(n - 1, static_cast<qint64>(expensivePercentile * static_cast<double>(n)));
    return std::max(prices[static_cast<std::size_t>(index)], lowestExpensiveThreshold);
}

PrizeMaker::Result PrizeMaker::make(const std::vector<Input>& inputs, std::vector<PrizeRank> ranks, double bonus)
{
    Result result;
    if (ranks.empty()) {
        for (const Input& input : inputs) {
            if (input.quantity > 0) {
                result.leftovers[input.id] = saturatingAdd(result.leftovers[input.id], input.quantity);
            }
        }
        return result;
    }
    std::sort(ranks.begin(), ranks.end(), std::greater<>());
    const std::vector<Run> runs = sortedRuns(inputs);
    std::vector<Draft> drafts = makeDrafts(ranks, bonus, totalValue(runs));
    result.leftovers = shareOut(runs, drafts);
    std::stable_sort(drafts.begin(), drafts.end(), [](const Draft& a, const Draft& b) { return a.value > b.value; });
    for (std::size_t k = 0; k < ranks.size(); ++k) {
        result.bundles.push_back({.rank = ranks[k], .units = std::move(drafts[k].units), .value = drafts[k].value});
    }
    return result;
}
