#pragma once

#include "model/Vocabularies.h"

class Game;
class GameNight;
class GamePart;
class InventoryProduct;
class ObjectContext;
class Prize;
class PrizeItem;
class Target;

// Small steps for building a program in tests, linked as the engine links it.

// A game with the draw goals of its format (orders 1, 2, 3), added to the loto and the part when given.
Game* addGame(ObjectContext& context, GameNight* night, GamePart* part, qint64 number, GameFormat format, qint64 order);
Target* targetOfOrder(const Game* game, qint64 order);
PrizeItem* placeUnits(ObjectContext& context, Prize* prize, InventoryProduct* product, qint64 quantity);
