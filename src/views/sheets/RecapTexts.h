#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class GameNight;

// The texts of a loto's recap, computed from its records at every read, so that two reads compare equal
// exactly when the recap would show the same thing.
struct TargetBlockTexts
{
    QString heading;           // "1 ligne — gagnée"
    QString lots;              // "Lot 3 : Jambon", one line per prize; "Lot à préciser"
    QStringList winners;       // "Gagnant : table 4 — 3 15 27"
    QStringList cancelledWins; // "Gain annulé — lot de consolation : Martine"
    QStringList rejections;    // "Rejet : Paul — carton incomplet"
    bool operator==(const TargetBlockTexts&) const = default;
};

struct GameCardTexts
{
    QString heading;                  // "Partie 1 · jeu 2 — terminée"
    QString times;                    // "Début 20:31, fin 20:52 · 37 numéros"
    QString numbers;                  // "12 · 7 · 45"
    std::optional<QString> cancelled; // "Annulés : 45, 8"
    std::vector<TargetBlockTexts> targets;
    bool operator==(const GameCardTexts&) const = default;
};

struct RecapTexts
{
    QString title;
    QString subtitle; // "Salle des fêtes · samedi 14 décembre 2024"
    std::vector<GameCardTexts> games;
    bool operator==(const RecapTexts&) const = default;
};

RecapTexts recapTexts(const GameNight& night);
