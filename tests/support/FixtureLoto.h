#pragma once

#include <vector>

class Claim;
class Draw;
class Game;
class GameNight;
class GamePart;
class InventoryProduct;
class LogEntry;
class ObjectContext;
class Prize;
class PrizeItem;
class Target;

// A small loto with one of every record, inserted into the context and linked as the engine would link
// it: two parts, a classic game (with draws, a validated and a rejected claim) and a full-card game, two
// prizes made of two products, and three journal entries. Nothing is saved.
struct FixtureLoto
{
    GameNight* night = nullptr;
    GamePart* part1 = nullptr;
    GamePart* part2 = nullptr;
    Game* classic = nullptr;
    Game* fullCard = nullptr;
    Target* oneLine = nullptr;      // of the classic game, with a validated claim
    Target* twoLines = nullptr;     // of the classic game, with a rejected claim
    Target* fullCardOnly = nullptr; // the only draw goal of the second game
    Prize* oneLinePrize = nullptr;
    Prize* twoLinesPrize = nullptr;
    InventoryProduct* cider = nullptr;  // 3 units in the one-line prize
    InventoryProduct* basket = nullptr; // 2 units in the two-lines prize
    PrizeItem* ciderItem = nullptr;
    PrizeItem* basketItem = nullptr;
    std::vector<Draw*> draws;
    Claim* validated = nullptr;
    Claim* rejected = nullptr;
    std::vector<LogEntry*> log;
};

FixtureLoto makeFixtureLoto(ObjectContext& context);
