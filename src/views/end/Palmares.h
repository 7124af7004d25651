#pragma once

#include <QString>

#include <optional>
#include <vector>

class Claim;
class GameNight;

// The prize hand-out list of the end step, as plain rows: one per prize of the program in the order of the
// printed labels, then one per cancelled win whose consolation prize is still to be handed out.
struct Palmares final
{
    struct Row
    {
        QString id;    // the prize's, or the cancelled claim's on a consolation row
        QString lot;   // "Lot 4", "Lot" without a number, "—" on a consolation row
        QString place; // "Partie 2 · jeu 1 · 2 lignes"
        QString content;
        QString winner; // the winner's label, "sans gagnant" or "non attribué"
        std::optional<QString> note;
        bool awarded = false;

        bool operator==(const Row&) const = default;
    };

    Palmares() = delete;
};

// Games in program order (the ones dropped from the program left out), their draw goals by order, each goal's
// prizes by order followed by its consolation rows. Reads only.
std::vector<Palmares::Row> palmaresRows(const GameNight& night);
// "Marie · table 12" from the name and table trimmed of spaces and tabs; "Gagnant anonyme" when both are
// empty. The card number is left out.
QString palmaresWinnerLabel(const Claim& claim);
