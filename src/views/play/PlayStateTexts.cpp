/*
 * Turns times, counts and model objects into the French sentences of the play step. Each function
 * works from its arguments alone and keeps nothing between calls, so the caller supplies the
 * current time and refreshes the text. Clock texts take whole seconds, which elapsedSeconds() can
 * provide.
 */
#include "views/play/PlayStateTexts.h"

#include "engine/GameNightController.h"
#include "model/Claim.h"
#include "model/Game.h"
#include "model/Prize.h"
#include "model/Quoted.h"
#include "model/Target.h"
#include "views/play/PlayTexts.h"

#include <QStringList>

#include <algorithm>

qint64 elapsedSeconds(const QDateTime& start, const QDateTime& now)
{
    return std::max<qint64>(0, start.msecsTo(now) / 1000);
}

QString intermissionClockText(qint64 seconds)
{
    // The width of 2 is a minimum, not a limit: 462 s gives 07:42 and 7503 s gives 125:03.
    return QString::asprintf("%02lld:%02lld", seconds / 60, seconds % 60);
}

QString intermissionClockAccessibleName(qint64 seconds)
{
    return QStringLiteral("Entracte depuis %1 minutes %2 secondes").arg(seconds / 60).arg(seconds % 60);
}

QString intermissionTotalText(qint64 count, qint64 seconds)
{
    // The remainder is taken before the division: for 7503 s, 7503 / 3600 = 2 hours, 7503 % 3600 =
    // 303, 303 / 60 = 5 minutes and 3 seconds are left. The count is written as a rank, so 3 reads
    // "3e entracte".
    return QStringLiteral("Cumul des entractes : ") +
           QString::asprintf("%02lld:%02lld:%02lld", seconds / 3600, seconds % 3600 / 60, seconds % 60) +
           QStringLiteral(" (") + rankText(count) + QStringLiteral(" entracte)");
}

SymbolText sponsorMinimumNote(std::optional<qint64> secondsNeeded)
{
    // Zero and negative values stop here, so the clock below receives at least 1.
    if (!secondsNeeded || *secondsNeeded < 1) {
        return {QStringLiteral("checkmark.circle.fill"),
                QStringLiteral("Affichage minimum atteint pour chaque logo de sponsor")};
    }
    return {QStringLiteral("hourglass"),
            QStringLiteral("Affichage minimum des logos de sponsors : encore ") +
                QString::asprintf("%02lld:%02lld", *secondsNeeded / 60, *secondsNeeded % 60)};
}

QString prizeNumberText(const Prize& prize)
{
    const std::optional<qint64> number = prize.number();
    // Tests whether a number exists, not its value: a prize numbered 0 would read "Lot 0".
    return number ? QStringLiteral("Lot ") + QString::number(*number) : QStringLiteral("Lot");
}

QString prizeContentsText(const Prize& prize)
{
    return prize.contentLines().join(QStringLiteral(" · "));
}

QString minimumNoteText(TargetKind kind, qint64 stillNeeded)
{
    const qint64 minimum = GameNightController::minimumDraws(kind);
    QString text = QStringLiteral("Minimum de %1 numéro").arg(minimum);
    if (minimum >= 2) {
        text += u's';
    }
    // The minimum comes from the rules for this kind, but stillNeeded comes from the caller and is
    // not checked against it. Zero or less selects the reached form.
    if (stillNeeded > 0) {
        return text + QStringLiteral(" pour ") + quoted(label(kind).toLower()) + QStringLiteral(" : encore ") +
               QString::number(stillNeeded) + QStringLiteral(" avant une annonce");
    }
    return text + QStringLiteral(" atteint : un gain peut être validé");
}

QString gameOverTitle(const Game& game)
{
    return game.label().toUpper() + u' ' + label(game.status()).toUpper();
}

QString winnersText(const Target& target)
{
    QStringList winners;
    // The order is the one validatedClaims() returns; nothing is sorted or merged here, so a label
    // that occurs twice is written twice.
    for (const Claim* claim : target.validatedClaims()) {
        winners.append(claim->winnerLabel());
    }
    return winners.isEmpty() ? QStringLiteral("sans gagnant") : winners.join(QStringLiteral(" ; "));
}
