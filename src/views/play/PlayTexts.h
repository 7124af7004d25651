#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>

struct AdminTheme;
class Claim;
class Game;

// The words of the play step that do not depend on a widget, so that each can be checked on its own.

// "Partie 2 · jeu 1 (classique)"; "Aucune partie" without a game.
QString playTitle(const Game* game);
// The lower-case kind labels of the game's draw goals, in order; empty without a game.
QStringList targetLabels(const Game* game);
// The number in French words ("vingt-et-un", "quatre-vingts"); digits outside 0 to 99.
QString frenchNumberWords(qint64 number);
// "1er", then "2e", "12e".
QString rankText(qint64 rank);
// The winner as the trail names it: "Julie, table 4", "Julie", "table 4" or "gagnant".
QString claimWinnerLabel(const Claim& claim);
// The whole seconds the countdown shows for a time still to wait: rounded up, never below 0.
qint64 countdownSeconds(double remainingSeconds);

// How a drawn number is coloured by the draw goal it came out in.
struct TargetStyle
{
    QColor fill;
    QColor ink;
    int dots = 0;

    bool operator==(const TargetStyle& other) const = default;
};
TargetStyle targetStyle(std::optional<int> position, int labelCount, const AdminTheme& theme);

// What the number grid shows, computed by the page from the engine.
struct GridData
{
    std::set<qint64> drawn;
    std::optional<qint64> latest;
    std::map<qint64, int> targetOf;
    QStringList targetLabels;
};
// "42, sorti, pendant 2 lignes", "7, dans le bol", "12, dernier numéro sorti".
QString gridCellLabel(qint64 number, const GridData& data);
