#pragma once

#include "model/Vocabularies.h"

#include <QString>

class Game;
class GameNight;

// The words of the program board that the accordion and its cards compose from the records.

// "Classique", "Carton plein seul", "Malchanceux": the short labels of the board.
QString shortFormatLabel(GameFormat format);
// "en cours", "terminée", "non jouée"; empty for a game still to come.
QString gameStatusText(GameStatus status);
// The description of a game's header, unfolded ("Classique · 1 ligne, 2 lignes, carton plein") or folded
// ("Classique · Lots 4, 5, 6", "Carton plein seul · Lot 7 : 1 Pâtes, 2 Café", "Malchanceux · aucun lot").
QString gameDetailLine(const Game& game, bool expanded);
// "3 lots · 9 produits · 45 €"; the lot count only for a classic game.
QString gameLotsLine(const Game& game);
// "3 lots sur 31", "0 lot sur 31".
QString searchCountText(qint64 matching, qint64 total);

// The summary above the program in its four pieces; the first and third turn to the accent once the loto has
// its traditional 3 parts and 31 draw goals that all hold a prize.
struct ProgramSummary
{
    QString parts;
    bool partsReached = false;
    QString games;
    QString lots;
    bool lotsReached = false;
    QString units;

    QString text() const { return parts + games + lots + units; }
};
ProgramSummary programSummary(const GameNight& night);
