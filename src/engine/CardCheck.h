#pragma once

#include "model/Vocabularies.h"

#include <QList>
#include <QString>

#include <map>
#include <optional>
#include <set>

class Claim;

// A claimed card checked against the numbers out of the bowl. Never stored: it is rebuilt from the records
// at every read, so an undone number or a closed draw goal shows at once.
struct CardCheck
{
    qint64 expected = 0;    // numbers a winning card shows: 5, 10 or 15
    QList<qint64> numbers;  // declared, in the order they were ticked
    std::set<qint64> drawn; // out of the bowl now
    TargetKind target = TargetKind::oneLine;
    std::map<qint64, int> tirageOf; // drawn number → index of the draw goal it counted for
    int tirageCount = 1;            // draw goals of the game

    // The check of a claim against these drawn numbers; none for an unlucky goal or a claim without one.
    static std::optional<CardCheck> of(const Claim& claim, const std::set<qint64>& drawn);

    // None until the card is complete; "Erreur" when a declared number is not out; else "Quine valide"…
    std::optional<QString> verdict() const;
    QList<qint64> numbersNotDrawn() const;
    bool isDrawn(qint64 number) const { return drawn.contains(number); }
    // The colour band of a number on the boards: 0 for none, else 1, 2 or 3 by the goal it came out in.
    int tirageBand(qint64 number) const;
    // " — carton contrôlé : 4 18 (contrôle incomplet 2/5)", appended to the journal lines of a decision;
    // empty while nothing is declared.
    QString summary() const;

    bool operator==(const CardCheck& other) const = default;
};

// Declared numbers as a claim keeps them in text: decimal, joined by single blanks.
QString numbersText(const QList<qint64>& numbers);
