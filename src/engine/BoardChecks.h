#pragma once

#include "model/Vocabularies.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <map>
#include <optional>
#include <vector>

class Game;
class GameNight;
class InventoryProduct;
class Prize;

// The advisory value rules of the prize board, computed afresh from the open loto at each redraw: inside a
// game a prize is worth at least every prize of an easier draw goal, a prize holds at least 2 units and no
// product twice, and the last game is a full-card-only game with the dearest prize of the loto. They block
// nothing; they say where the program breaks a rule. Values are compared within a thousandth of a euro.
struct BoardChecks
{
    // A rank of one game; a prize outside any game has none.
    struct GameRank
    {
        std::optional<QUuid> game;
        PrizeRank rank = PrizeRank::oneLine;

        bool operator==(const GameRank& other) const = default;
        bool operator<(const GameRank& other) const;
    };

    // `prizes` in program order, `games` sorted; all three empty without an open loto.
    BoardChecks(std::vector<Prize*> prizes,
                const std::vector<InventoryProduct*>& products,
                const std::vector<Game*>& games);
    // The checks of the open loto, or of an empty board without one.
    static BoardChecks of(const GameNight* night);

    // The unit price from which a product counts as expensive; infinite without a priced product.
    double expensiveThreshold;
    // For each (game, rank) that holds a prize: the best prize value of the strictly lower ranks of that game.
    std::map<GameRank, double> bestBelow;
    // Each rank whose value order is broken in some game, once, in rank order.
    std::vector<PrizeRank> brokenRanks;
    std::vector<Prize*> prizes;
    bool lastGameNotFullCardOnly = false;
    bool lastGameNotMostValuable = false;
};

std::optional<PrizeRank> prizeRank(const Prize& prize);
std::optional<BoardChecks::GameRank> gameRank(const Prize& prize);
bool hasTooFewProducts(const Prize& prize);
bool hasDuplicateProduct(const Prize& prize);
bool isBelowLowerRank(const Prize& prize, const std::map<BoardChecks::GameRank, double>& bestBelow);
// The warnings of one prize card; a prize without items has none.
QStringList lotIssues(const Prize& prize, const std::map<BoardChecks::GameRank, double>& bestBelow);
QStringList boardProblems(const BoardChecks& checks);
// The sentence under the program that sums the board up.
QString rulesLineText(const BoardChecks& checks);
