/*
 * Flattens the tree of games, draw goals, prizes and items into plain lists, searches it and
 * counts what it holds. programPrizes and orderedTargetPrizes keep the program order, while
 * gameTargets, targetPrizes and prizeItems take the model's lists as they come, which is enough
 * for counting and searching. A PrizeSearch gets its term first, then answers for an item, a prize
 * or a game, the wider levels asking the narrower ones.
 */
#include "engine/BoardQueries.h"

#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"
#include "model/Text.h"

#include <algorithm>

std::vector<Prize*> programPrizes(const std::vector<Game*>& games)
{
    std::vector<Prize*> prizes;
    for (const Game* game : games) {
        const std::vector<Prize*> ofGame = orderedTargetPrizes(game->sortedTargets());
        prizes.insert(prizes.end(), ofGame.begin(), ofGame.end());
    }
    return prizes;
}

std::vector<Prize*> orderedTargetPrizes(const std::vector<Target*>& targets)
{
    std::vector<Prize*> prizes;
    for (const Target* target : targets) {
        const std::vector<Prize*> ofTarget = target->sortedPrizes();
        prizes.insert(prizes.end(), ofTarget.begin(), ofTarget.end());
    }
    return prizes;
}

std::vector<Target*> gameTargets(const std::vector<Game*>& games)
{
    std::vector<Target*> targets;
    for (const Game* game : games) {
        targets.insert(targets.end(), game->targets().begin(), game->targets().end());
    }
    return targets;
}

std::vector<Prize*> targetPrizes(const std::vector<Target*>& targets)
{
    std::vector<Prize*> prizes;
    for (const Target* target : targets) {
        prizes.insert(prizes.end(), target->prizes().begin(), target->prizes().end());
    }
    return prizes;
}

std::vector<PrizeItem*> prizeItems(const std::vector<Prize*>& prizes)
{
    std::vector<PrizeItem*> items;
    for (const Prize* prize : prizes) {
        items.insert(items.end(), prize->items().begin(), prize->items().end());
    }
    return items;
}

bool itemMatchesSearch(const PrizeItem& item, const QString& search)
{
    // A search made for one call starts with an empty memory; to test many prizes against one
    // term, keep a single PrizeSearch.
    PrizeSearch once;
    once.setTerm(search);
    return once.matches(item);
}

bool prizeMatchesSearch(const Prize& prize, const QString& search)
{
    PrizeSearch once;
    once.setTerm(search);
    return once.matches(prize);
}

bool gameMatchesSearch(const Game& game, const QString& search)
{
    PrizeSearch once;
    once.setTerm(search);
    return once.matches(game);
}

void PrizeSearch::setTerm(const QString& term)
{
    m_term = term;
    // The memory of folded labels need not be cleared here: it holds texts, not results, so it
    // stays valid from one term to the next.
    m_foldedTerm = searchFolded(term);
}

bool PrizeSearch::contains(const QString& candidate) const
{
    // The labels of a loto are a few hundred; past that many, the memory starts again.
    constexpr qsizetype remembered = 20000;
    auto found = m_folded.constFind(candidate);
    if (found == m_folded.constEnd()) {
        // Clearing must come before the insertion, because it invalidates iterators and `found` is
        // read below.
        if (m_folded.size() >= remembered) {
            m_folded.clear();
        }
        found = m_folded.insert(candidate, searchFolded(candidate));
    }
    // An empty folded term is contained in any text, so an empty search matches each item that
    // still has a product.
    return found->contains(m_foldedTerm);
}

bool PrizeSearch::matches(const PrizeItem& item) const
{
    const InventoryProduct* product = item.product();
    return product != nullptr && (contains(product->label()) || contains(product->donor()));
}

bool PrizeSearch::matches(const Prize& prize) const
{
    const auto& items = prize.items();
    if (std::any_of(items.begin(), items.end(), [this](const PrizeItem* item) { return matches(*item); })) {
        return true;
    }
    // The content lines are fetched only when no product matched.
    const QStringList lines = prize.contentLines();
    return std::any_of(lines.begin(), lines.end(), [this](const QString& line) { return contains(line); });
}

bool PrizeSearch::matches(const Game& game) const
{
    const std::vector<Prize*> prizes = targetPrizes(game.targets());
    return std::any_of(prizes.begin(), prizes.end(), [this](const Prize* prize) { return matches(*prize); });
}

qint64 unitsInLots(const GameNight& night)
{
    qint64 units = 0;
    for (const Prize* prize : allPrizes(night.sortedGames())) {
        units += prize->unitCount();
    }
    return units;
}

DrawCounts drawCounts(const GameNight& night)
{
    DrawCounts counts;
    for (const Target* target : gameTargets(night.games())) {
        ++counts.targets;
        // A goal counts once however many prizes it has: three goals with 2, 0 and 1 prizes add 3
        // to targets and 2 to withPrize.
        if (!target->prizes().empty()) {
            ++counts.withPrize;
        }
    }
    return counts;
}

QString unitLineText(const QString& label)
{
    // Trimming serves the test only; the label itself comes back with its blanks. "Jambon" becomes
    // "1 Jambon", while "6 verres" and "½ jambon" stay as they are, since isNumber accepts
    // fractions too. Going through UCS-4 keeps a first character stored as a surrogate pair in one
    // piece.
    const QList<uint> codePoints = trimWhitespace(label).toUcs4();
    if (codePoints.isEmpty() || QChar::isNumber(static_cast<char32_t>(codePoints.first()))) {
        return label;
    }
    return QStringLiteral("1 ") + label;
}
