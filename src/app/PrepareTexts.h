#pragma once

#include <QString>

#include <vector>

class Game;
class GameNight;
class Prize;

// The words of the preparation step that depend on more than one record.

// Why the preparation is read-only, first reason that applies: an imported loto, presenter mode, no real
// number drawn yet (or a rehearsal), else the time of the first number.
QString readOnlyLabel(const GameNight& night, bool presenterMode);

// "3 jeux · 4 lots · 9 produits · 42 €": a part card's header line; a count below 2 takes the singular.
QString partSummary(const std::vector<Game*>& games, const std::vector<Prize*>& prizes);
