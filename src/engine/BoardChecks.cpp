/*
 * Measures the prize board against its value and content rules, then words the result in French.
 * The constructor does the computing: the last game first, then the expensive price, then the
 * value order by game and rank. A single prize card is judged by lotIssues with the bestBelow map,
 * while boardProblems and rulesLineText read the finished struct for the whole board. The struct
 * keeps bare prize pointers, so it must not be used once one of those prizes is deleted.
 */
#include "engine/BoardChecks.h"

#include "engine/PrizeMaker.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"

#include <algorithm>
#include <limits>
#include <set>

namespace
{
// Keeps rounding in sums of prices from raising a warning over equal amounts: a lower prize at
// 10.0005 against 10 passes, one at 10.01 does not.
constexpr double tolerance = 0.001;

QString rankLabel(PrizeRank rank)
{
    switch (rank) {
    case PrizeRank::oneLine:
        return QStringLiteral("1 ligne");
    case PrizeRank::twoLines:
        return QStringLiteral("2 lignes");
    case PrizeRank::unlucky:
        return QStringLiteral("malchanceux");
    case PrizeRank::fullCard:
        return QStringLiteral("carton plein");
    case PrizeRank::fullCardOnly:
        return QStringLiteral("carton plein seul");
    }
    return {};
}

std::vector<Prize*> prizesOf(const Game& game)
{
    std::vector<Prize*> prizes;
    for (const Target* target : game.targets()) {
        prizes.insert(prizes.end(), target->prizes().begin(), target->prizes().end());
    }
    return prizes;
}

// Starts from 0, so a game without prizes counts as worth nothing.
double bestValue(const std::vector<Prize*>& prizes)
{
    double best = 0;
    for (const Prize* prize : prizes) {
        best = std::max(best, prize->value());
    }
    return best;
}

// 1 gives "1 lot" and 2 gives "2 lots"; boardProblems leaves out a count of zero, which would read
// "0 lots".
QString countText(qint64 count, const QString& tail)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" lot") : QStringLiteral(" lots")) + tail;
}
} // namespace

// Ranks compare by their enum value. The constructor uses the same order to tell which ranks are
// lower, so reordering PrizeRank would change the value rule as well as the map.
bool BoardChecks::GameRank::operator<(const GameRank& other) const
{
    if (game != other.game) {
        return game < other.game; // no game before any game
    }
    return rank < other.rank;
}

BoardChecks::BoardChecks(std::vector<Prize*> programPrizes,
                         const std::vector<InventoryProduct*>& products,
                         const std::vector<Game*>& games)
    : prizes(std::move(programPrizes))
{
    if (!games.empty()) {
        // back() needs a list that is not empty, and it is the last game only because the caller
        // passes the games sorted.
        const Game& last = *games.back();
        lastGameNotFullCardOnly = last.format() != GameFormat::fullCardOnly;
        const std::vector<Prize*> lastPrizes = prizesOf(last);
        std::set<QUuid> lastIds;
        for (const Prize* prize : lastPrizes) {
            lastIds.insert(prize->id());
        }
        double otherBest = 0;
        for (const Prize* prize : prizes) {
            if (lastIds.count(prize->id()) == 0) {
                otherBest = std::max(otherBest, prize->value());
            }
        }
        const bool holdsProducts = std::any_of(
            lastPrizes.begin(), lastPrizes.end(), [](const Prize* prize) { return !prize->items().empty(); });
        // Raised only when the last game has the right format and at least one of its prizes holds
        // a product, so an unfilled last game is not blamed for its value. A tie passes: with 50
        // in the last game, 50 elsewhere is accepted and 80 is not.
        lastGameNotMostValuable =
            !lastGameNotFullCardOnly && holdsProducts && otherBest > bestValue(lastPrizes) + tolerance;
    }

    std::vector<double> prices;
    for (const InventoryProduct* product : products) {
        prices.push_back(product->unitPrice());
    }
    expensiveThreshold = PrizeMaker::expensiveThreshold(std::move(prices));

    std::map<GameRank, double> best;
    std::map<GameRank, double> cheapest;
    for (const Prize* prize : prizes) {
        const std::optional<GameRank> key = gameRank(*prize);
        // A prize outside any game has no rank to compare, so it stays out of the value order,
        // though it still counts in otherBest above.
        if (!key) {
            continue;
        }
        const double v = prize->value();
        // try_emplace leaves an existing entry alone, so 0 and infinity are start values for the
        // first prize of a key only.
        double& highest = best.try_emplace(*key, 0.0).first->second;
        highest = std::max(highest, v);
        double& lowest = cheapest.try_emplace(*key, std::numeric_limits<double>::infinity()).first->second;
        lowest = std::min(lowest, v);
    }
    std::set<PrizeRank> broken;
    // The cheapest prize of a rank is held against the best of all lower ranks of the same game.
    // If a lower rank holds prizes of 20 and 35 and a higher one 30 and 60, `below` is 35 and
    // `lowest` 30: the higher rank is broken, even though its best prize is dearer. The lowest
    // rank present gets 0 in bestBelow.
    for (const auto& [key, lowest] : cheapest) {
        double below = 0;
        for (const auto& [other, value] : best) {
            if (other.game == key.game && other.rank < key.rank) {
                below = std::max(below, value);
            }
        }
        bestBelow[key] = below;
        if (below > lowest + tolerance) {
            broken.insert(key.rank);
        }
    }
    for (const PrizeRank rank : allPrizeRanks()) {
        if (broken.count(rank) != 0) {
            brokenRanks.push_back(rank);
        }
    }
}

BoardChecks BoardChecks::of(const GameNight* night)
{
    if (night == nullptr) {
        return BoardChecks({}, {}, {});
    }
    const std::vector<Game*> games = night->sortedGames();
    return BoardChecks(allPrizes(games), night->products(), games);
}

std::optional<PrizeRank> prizeRank(const Prize& prize)
{
    const Target* target = prize.target();
    if (target == nullptr || target->game() == nullptr) {
        return std::nullopt;
    }
    // The game's format goes in beside the draw goal, because a full card played alone is a rank
    // of its own.
    return prizeRankOf(target->kind(), target->game()->format() == GameFormat::fullCardOnly);
}

std::optional<BoardChecks::GameRank> gameRank(const Prize& prize)
{
    const std::optional<PrizeRank> rank = prizeRank(prize);
    if (!rank) {
        return std::nullopt;
    }
    // Neither target() nor game() is null here, since prizeRank gives no rank without them.
    return BoardChecks::GameRank{prize.target()->game()->id(), *rank};
}

bool hasTooFewProducts(const Prize& prize)
{
    return !prize.items().empty() && prize.unitCount() < 2;
}

bool hasDuplicateProduct(const Prize& prize)
{
    return std::any_of(
        prize.items().begin(), prize.items().end(), [](const PrizeItem* item) { return item->quantity() > 1; });
}

bool isBelowLowerRank(const Prize& prize, const std::map<BoardChecks::GameRank, double>& bestBelow)
{
    const std::optional<BoardChecks::GameRank> key = gameRank(prize);
    if (!key) {
        return false;
    }
    const auto found = bestBelow.find(*key);
    // A key missing from the map, as for a prize moved to another rank after the checks were
    // computed, reads as 0 below it and so raises no warning for a value of 0 or more.
    const double below = found != bestBelow.end() ? found->second : 0;
    return below > prize.value() + tolerance;
}

QStringList lotIssues(const Prize& prize, const std::map<BoardChecks::GameRank, double>& bestBelow)
{
    QStringList issues;
    if (hasTooFewProducts(prize)) {
        issues.append(QStringLiteral("au moins 2 produits attendus"));
    }
    if (hasDuplicateProduct(prize)) {
        issues.append(QStringLiteral("produit en double"));
    }
    // The items test keeps a prize still to be filled from being flagged for its low value;
    // isBelowLowerRank itself does not look at the items.
    if (!prize.items().empty() && isBelowLowerRank(prize, bestBelow)) {
        issues.append(QStringLiteral("vaut moins qu’un lot moins bien classé du même jeu"));
    }
    return issues;
}

QStringList boardProblems(const BoardChecks& checks)
{
    QStringList problems;
    if (!checks.brokenRanks.empty()) {
        QStringList labels;
        for (const PrizeRank rank : checks.brokenRanks) {
            labels.append(rankLabel(rank));
        }
        problems.append(QStringLiteral("Ordre de valeur non respecté pour : ") + labels.join(QStringLiteral(", ")));
    }
    const auto tooFew = std::count_if(
        checks.prizes.begin(), checks.prizes.end(), [](const Prize* prize) { return hasTooFewProducts(*prize); });
    if (tooFew > 0) {
        problems.append(countText(tooFew, QStringLiteral(" de moins de 2 produits")));
    }
    const auto doubled = std::count_if(
        checks.prizes.begin(), checks.prizes.end(), [](const Prize* prize) { return hasDuplicateProduct(*prize); });
    if (doubled > 0) {
        problems.append(countText(doubled, QStringLiteral(" avec un produit en double")));
    }
    if (checks.lastGameNotFullCardOnly) {
        problems.append(QStringLiteral("Le dernier jeu doit être un carton plein seul"));
    }
    // Never listed together with the previous problem, as the constructor sets this flag only when
    // the other is false.
    if (checks.lastGameNotMostValuable) {
        problems.append(QStringLiteral("Le lot du dernier jeu doit être le plus cher du loto"));
    }
    return problems;
}

QString rulesLineText(const BoardChecks& checks)
{
    const QStringList problems = boardProblems(checks);
    if (problems.isEmpty()) {
        return QStringLiteral("Ordre de valeur respecté · au moins 2 produits par lot · aucun produit en double · "
                              "dernier jeu en carton plein seul, avec le lot le plus cher. Glissez un produit "
                              "d’un lot à l’autre pour ajuster.");
    }
    // The problems carry no final period, since the closing sentence brings it: "1 lot avec un
    // produit en double. Ce n’est pas bloquant…".
    return problems.join(QStringLiteral(" · ")) +
           QStringLiteral(". Ce n’est pas bloquant : glissez un produit d’un lot à l’autre pour ajuster.");
}
