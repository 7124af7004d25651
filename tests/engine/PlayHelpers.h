#pragma once

#include "engine/LotoError.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class Claim;
class EngineHarness;
class GameNight;
class LogEntry;
class Target;

// Steps of an evening shared by the play tests.

// A loto of `games` classic games with its welcome screen ended, ready for its first number.
GameNight* startNight(EngineHarness& h, int games = 1);
// A loto whose only game is an unlucky one, its welcome screen ended.
GameNight* startUnluckyNight(EngineHarness& h);
// Draws these numbers by hand through the engine, one second apart.
void drawByHand(EngineHarness& h, std::initializer_list<qint64> values);
// Draws first, first + 1 … by hand, one second apart.
void drawRun(EngineHarness& h, qint64 first, qint64 count);
// Closes a draw goal on the records one second later, as the play step's closing would.
void closeGoal(EngineHarness& h, Target* goal);
// Opens a claim on the goal in play for this player and validates it.
Claim* validateWinner(EngineHarness& h, const QString& name);
// The labels of the journal entries after the first `skip`, in order.
std::vector<QString> journalLabels(const GameNight* night, std::size_t skip = 0);
// The LotoError that `operation` throws, or none when it goes through.
std::optional<LotoError> refusalOf(const std::function<void()>& operation);
