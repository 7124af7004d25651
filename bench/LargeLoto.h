#pragma once

#include <QString>

class Game;
class GameNight;
class ObjectContext;

// The large loto the store, play and launch benchmarks share: 15 classic games, 31 prizes made of products,
// 1,000 journal entries.

// A journal entry with the next sequence number, as the engine appends one.
void appendLog(ObjectContext& context, GameNight* night, Game* game, const QString& label);

// A loto as an evening leaves it; `drawsPerGame` numbers drawn in every game, with one claim per draw goal.
// Returns its first game.
Game* buildLargeLoto(ObjectContext& context, int drawsPerGame);
