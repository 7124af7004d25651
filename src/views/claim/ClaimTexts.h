#pragma once

#include "model/Vocabularies.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Claim;
class Game;
class Target;

// The words of the verification and win cards that do not depend on a widget, so that each rule can be
// checked on its own.

// The numbers a card must show before a win on the goal can be called: 5, 10, 15 or 1; 15 without a goal.
qint64 minimumDrawsFor(const Target* target);
// "Partie 2 · jeu 1 · 1 LIGNE"; "Partie · CARTON PLEIN" without a goal or a game.
QString claimCardTitle(const Target* target);
// "Lot 3, Lot 4" ("Lot" for a prize without number); `none` when the goal has no prize or there is no goal.
QString prizeNumbersText(const Target* target, const QString& none);
// One text per prize of the goal, in order: its content lines joined by ", ".
QStringList prizeContentTexts(const Target* target);
// "Annonce sur le 42, à 21:07 · la salle voit « VÉRIFICATION »"
QString claimCallLine(const Claim& claim);

// The line that says whether enough numbers are out for the kind of win claimed.
struct DrawRule
{
    QString text;
    bool good = false;

    bool operator==(const DrawRule& other) const = default;
};
DrawRule drawRule(TargetKind kind, qint64 drawn, qint64 minimum, bool enough);

// Whether "Valider le gain" may be pressed, and its help text.
struct ValidationRule
{
    bool canValidate = false;
    QString help;

    bool operator==(const ValidationRule& other) const = default;
};
// Without a card check `expected`, `declared` and `notOut` play no part.
ValidationRule validationRule(bool checkPresent, bool enough, qint64 declared, qint64 expected, qint64 notOut);

// "Encore 1 numéro à lire", "Encore 3 numéros à lire".
QString numbersToReadText(qint64 missing);
// The rejection reason the sheet writes by itself for declared numbers that are not out: empty for none,
// "numéro non sorti : 12", "numéros non sortis : 12, 80".
QString automaticReason(const QList<qint64>& notOut);

// The letter in the winner's badge: the first character of the name trimmed of spaces and tabs, in
// capitals; "#" for a nameless claim with a table; else "?".
QString winnerInitial(const Claim& claim);
// "Validé à 21:05 sur le 42 · 42 numéros tirés", with the count of numbers out now.
QString winDetailLine(const Claim& claim, qint64 numbersOut);
// The first later goal of the game that is neither closed nor skipped; none without a game.
const Target* nextPlayableTarget(const Target& target);

// What the "ENSUITE" panel says after its heading: a bold line, then an optional detail line and an
// optional bowl line.
struct NextSteps
{
    QString heading;
    QString detail; // 13 px, secondary ink; empty: not shown
    QString bowl;   // 12 px, muted ink; empty: not shown

    bool operator==(const NextSteps& other) const = default;
};
NextSteps nextSteps(const Target& target, qint64 numbersOut, bool bowlRefills, const Game* nextGame);
