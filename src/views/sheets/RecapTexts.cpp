/*
 * Turns the records of a night into plain strings, from the outside in: recapTexts() calls
 * gameTexts() for each game, which calls targetTexts() for each of its targets. Nothing is cached
 * and the result holds no pointer to the records, so it can be kept and compared with a later one.
 * Since the lists are compared in order, a change of order counts as a difference too.
 */
#include "views/sheets/RecapTexts.h"

#include "model/Claim.h"
#include "model/Draw.h"
#include "model/FrenchDates.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "views/play/PlayStateTexts.h"
#include "views/sheets/SheetParts.h"

namespace
{
const QString dash = QStringLiteral(" — ");

// A game still running gives, for example, "Début 20:31, fin —".
QString timeOrDash(const std::optional<QDateTime>& at)
{
    return at ? frenchTime(*at) : QStringLiteral("—");
}

// One line per prize, in sorted order. The text is not empty even without prizes, as a fixed
// wording then stands in.
QString lotsText(const Target& target)
{
    const std::vector<Prize*> prizes = target.sortedPrizes();
    if (prizes.empty()) {
        return QStringLiteral("Lot à préciser");
    }
    QStringList lines;
    for (const Prize* prize : prizes) {
        lines.append(prize->summaryLine());
    }
    return lines.join(u'\n');
}

QString declaredNumbers(const Claim& claim)
{
    QStringList numbers;
    for (const qint64 number : claim.declaredNumbers()) {
        numbers.append(QString::number(number));
    }
    return numbers.join(u' ');
}

// Claims are sorted into three lists. A claim found in none of them leaves no trace in the recap.
TargetBlockTexts targetTexts(const Target& target)
{
    TargetBlockTexts texts;
    texts.heading = label(target.kind()) + dash + label(target.status());
    texts.lots = lotsText(target);
    for (const Claim* claim : target.validatedClaims()) {
        texts.winners.append(QStringLiteral("Gagnant : ") + claim->winnerLabel() + dash + declaredNumbers(*claim));
    }
    for (const Claim* claim : target.sortedClaims()) {
        // Cancelled wins are picked out by status from all the claims, in their sorted order.
        if (claim->status() == ClaimStatus::cancelled) {
            texts.cancelledWins.append(QStringLiteral("Gain annulé — lot de consolation : ") + claim->winnerLabel());
        }
    }
    for (const Claim* claim : target.rejectedClaims()) {
        QString line = QStringLiteral("Rejet : ") + claim->winnerLabel();
        // The reason is optional: without one the line ends at the winner, with no dangling dash.
        if (!claim->rejectionReason().isEmpty()) {
            line += dash + claim->rejectionReason();
        }
        texts.rejections.append(line);
    }
    return texts;
}

GameCardTexts gameTexts(const Game& game)
{
    GameCardTexts texts;
    texts.heading = game.label() + dash + label(game.status());
    // Read once, so that the count in the times line and the list of numbers agree.
    const std::vector<Draw*> active = game.activeDraws();
    texts.times = QStringLiteral("Début ") + timeOrDash(game.startedAt()) + QStringLiteral(", fin ") +
                  timeOrDash(game.finishedAt()) + QStringLiteral(" · ") + QString::number(active.size()) +
                  QStringLiteral(" numéros");
    QStringList numbers;
    for (const Draw* draw : active) {
        numbers.append(QString::number(draw->value()));
    }
    texts.numbers = numbers.join(QStringLiteral(" · "));
    QStringList cancelled;
    for (const Draw* draw : game.sortedDraws()) {
        if (draw->cancelled()) {
            cancelled.append(QString::number(draw->value()));
        }
    }
    // Left unset rather than empty when no draw was cancelled, so a reader can tell that there is
    // no such line to show.
    if (!cancelled.isEmpty()) {
        texts.cancelled = QStringLiteral("Annulés : ") + cancelled.join(QStringLiteral(", "));
    }
    for (const Target* target : game.sortedTargets()) {
        texts.targets.push_back(targetTexts(*target));
    }
    return texts;
}
} // namespace

RecapTexts recapTexts(const GameNight& night)
{
    RecapTexts texts;
    texts.title = night.title();
    QStringList under;
    for (const QString& part : {night.venue(), frenchLongDate(night.date())}) {
        // Skipping empty parts avoids a stray separator: without a venue the subtitle is the date
        // alone.
        if (!part.isEmpty()) {
            under.append(part);
        }
    }
    texts.subtitle = under.join(QStringLiteral(" · "));
    for (const Game* game : night.sortedGames()) {
        texts.games.push_back(gameTexts(*game));
    }
    return texts;
}
