#pragma once

#include "model/Vocabularies.h"

#include <QDateTime>
#include <QString>

#include <optional>

class Game;
class Prize;
class Target;

// The words of the intermission banner and of the cards that tell where play stands, apart from any
// widget so that each can be checked on its own.

// Whole seconds from `start` to `now`, truncated; 0 when `now` comes first.
qint64 elapsedSeconds(const QDateTime& start, const QDateTime& now);
// "07:42", "125:03": the minutes are not capped.
QString intermissionClockText(qint64 seconds);
// "Entracte depuis 1 minutes 1 secondes", the words plural whatever the count.
QString intermissionClockAccessibleName(qint64 seconds);
// "Cumul des entractes : 02:05:03 (1er entracte)".
QString intermissionTotalText(qint64 count, qint64 seconds);

// A line that begins with a symbol.
struct SymbolText
{
    QString symbol;
    QString text;

    bool operator==(const SymbolText& other) const = default;
};
// How long the sponsors' logos must still be shown; the value none or below 1 reads as reached.
SymbolText sponsorMinimumNote(std::optional<qint64> secondsNeeded);

// "Lot 5", or "Lot" for a prize without a number.
QString prizeNumberText(const Prize& prize);
// The prize's lines joined by " · ".
QString prizeContentsText(const Prize& prize);
// "Minimum de 15 numéros pour « carton plein » : encore 11 avant une annonce", or the reached form.
QString minimumNoteText(TargetKind kind, qint64 stillNeeded);

// "PARTIE 2 · JEU 3 TERMINÉE".
QString gameOverTitle(const Game& game);
// The validated winners joined by " ; ", or "sans gagnant".
QString winnersText(const Target& target);
