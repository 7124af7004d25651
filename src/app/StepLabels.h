#pragma once

#include "app/GameNightStep.h"

#include <QDateTime>
#include <QString>

#include <optional>

class Game;
class GameNight;

// The few facts about a loto that the steps column, the step views, the previous-lotos list and the
// documents show, in the same French words everywhere. Plain functions of the records: French whatever the
// process language, dates in the computer's time zone.

// When the loto really started: its earliest drawn number (undone ones included); none during a rehearsal.
std::optional<QDateTime> lotoStartDate(const GameNight& night);
// The latest closing line of its journal.
std::optional<QDateTime> lotoEndDate(const GameNight& night);

// "09:05"
QString frenchTwoDigitTime(const QDateTime& date);
// "sam. 14 déc. · 20:30"
QString shortDateTime(const QDateTime& date);
// The time alone on the day of `now`, "demain 00:15" on the next day, else "lun. 16 déc. 20:30".
QString relativeDateTime(const QDateTime& date, const QDateTime& now);

// "20:30 → 23:10 · 2 jeux": start, end ("—" when unknown) and the games finished or in progress.
QString closedLotoSummary(const GameNight& night);

qint64 prizeCount(const GameNight& night);
// "1 lot vide", "2 lots vides"
QString emptyLotsText(qint64 count);
// The parts that hold a game; without any, the games.
qint64 programPartCount(const GameNight& night);

// "Partie 3 sur 4 · jeu 2 sur 3", "Partie 3 sur 4" alone in its part, "Partie 5 sur 7" without a part.
std::optional<QString> gamePositionLabel(const Game* game, const GameNight& night);

// What a new loto takes over from `previous`: "1 produit non gagné du loto du 14 décembre sera repris.";
// none without leftovers, and none from an imported loto.
std::optional<QString> takenOverProductsNotice(const GameNight* previous);

// "sam. 14 déc. · 20:30 · 3 parties · clôturée · importée"
QString lotoListDetail(const GameNight& night);

// What a screen reader says for a row of the steps column: "Étape 2 sur 4, Préparer, en cours".
QString stepAccessibilityLabel(GameNightStep step, StepProgress progress, bool locked, bool available);
