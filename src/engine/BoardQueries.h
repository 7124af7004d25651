#pragma once

#include <QHash>
#include <QString>

#include <vector>

class Game;
class GameNight;
class Prize;
class PrizeItem;
class Target;

// What the views of the prize board read from the program besides its checks: the program's traversals, the
// search matching and the counts of the accordion's header.

// Concatenations in the order given; the draw goals and prizes of `programPrizes` and
// `orderedTargetPrizes` by their order, those of the other three in store order (for counts and look-ups).
std::vector<Prize*> programPrizes(const std::vector<Game*>& games);
std::vector<Prize*> orderedTargetPrizes(const std::vector<Target*>& targets);
std::vector<Target*> gameTargets(const std::vector<Game*>& games);
std::vector<Prize*> targetPrizes(const std::vector<Target*>& targets);
std::vector<PrizeItem*> prizeItems(const std::vector<Prize*>& prizes);

// Case and accents ignored. An item matches by its product's label or origin; a prize by one of its
// products, else by its content lines (a prize typed by hand); a game by one of its prizes.
bool itemMatchesSearch(const PrizeItem& item, const QString& search);
bool prizeMatchesSearch(const Prize& prize, const QString& search);
bool gameMatchesSearch(const Game& game, const QString& search);

// The same matching for a search that lasts: its term is folded once and every text it meets is folded once
// and remembered, so that a letter typed on a full program only compares texts already folded.
class PrizeSearch final
{
public:
    // Empty: no search.
    void setTerm(const QString& term);
    const QString& term() const { return m_term; }
    bool active() const { return !m_term.isEmpty(); }

    bool matches(const PrizeItem& item) const;
    bool matches(const Prize& prize) const;
    bool matches(const Game& game) const;

private:
    bool contains(const QString& candidate) const;

    QString m_term;
    QString m_foldedTerm;
    mutable QHash<QString, QString> m_folded;
};

qint64 unitsInLots(const GameNight& night);
struct DrawCounts
{
    qint64 targets = 0;
    qint64 withPrize = 0;
};
DrawCounts drawCounts(const GameNight& night);

// One unit of a product as a line: "1 Savon", but a label that starts with a number ("2 kg de pommes",
// "½ jambon") or is blank stays as it is.
QString unitLineText(const QString& label);
