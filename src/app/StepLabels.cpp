/*
 * Turns a loto's records into the French texts and counts shown about it, keeping no state between
 * calls. Dates are converted to local time before their day or hour is read, and a noun after a
 * plain count gets its number from one shared helper. Small texts feed larger ones: the closed
 * summary joins the start, the end and a count of games, and the list line joins the date, the
 * program size and the status. Functions returning an optional give none when there is nothing to
 * say, which leaves the fallback to their caller.
 */
#include "app/StepLabels.h"

#include "model/Draw.h"
#include "model/FrenchDates.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/Target.h"

#include <QStringList>

#include <algorithm>

namespace
{
// The same mark is also written out inside the "jeu" literal of positionInParts, so a change here
// must be made there too.
const QString separator = QStringLiteral(" · ");

// The conversion to local time can change the day: 23:30 UTC on 14 December reads as the 15th in
// Paris. An invalid date gives an empty text.
QString frenchDate(const QDateTime& date, const QString& pattern)
{
    return date.isValid() ? frenchLocale().toString(date.toLocalTime(), pattern) : QString();
}

// "sam. 14 déc.": the abbreviated weekday, the day and the abbreviated month.
QString shortDate(const QDateTime& date)
{
    return frenchDate(date, QStringLiteral("ddd d MMM"));
}

// 0 and 1 take the singular.
QString counted(qint64 count, const QString& singular, const QString& plural)
{
    return QString::number(count) + u' ' + (count < 2 ? singular : plural);
}

bool wasPlayed(const Game* game)
{
    return game->status() == GameStatus::finished || game->status() == GameStatus::inProgress;
}

// Matches on the identifier, not on the pointer. The result counts from zero, so callers add 1
// before showing it, and -1 means the record is not in the list.
template <class T> qint64 indexById(const std::vector<T*>& records, const QUuid& id)
{
    const auto found = std::find_if(records.begin(), records.end(), [&id](const T* r) { return r->id() == id; });
    return found == records.end() ? -1 : found - records.begin();
}

// Gives none when the game has no part or its part is not among the loto's sorted ones;
// gamePositionLabel then numbers the game among all the games instead.
std::optional<QString> positionInParts(const Game& game, const GameNight& night)
{
    const GamePart* part = game.part();
    if (!part) {
        return std::nullopt;
    }
    const qint64 index = indexById(night.sortedParts(), part->id());
    if (index < 0) {
        return std::nullopt;
    }
    // The rank comes from the sorted list and the total from parts(): index 2 among 4 parts reads
    // "Partie 3 sur 4".
    QString text = QStringLiteral("Partie %1 sur %2").arg(index + 1).arg(night.parts().size());
    if (part->games().size() >= 2) {
        text += QStringLiteral(" · jeu %1 sur %2").arg(game.numberInPart()).arg(part->games().size());
    }
    return text;
}
} // namespace

std::optional<QDateTime> lotoStartDate(const GameNight& night)
{
    if (night.rehearsalLogStart()) {
        return std::nullopt;
    }
    std::optional<QDateTime> earliest;
    for (const Game* game : night.games()) {
        for (const Draw* draw : game->draws()) {
            // Compares every draw, so the result depends neither on the order of the games nor on
            // that of their draws.
            if (!earliest || draw->timestamp() < *earliest) {
                earliest = draw->timestamp();
            }
        }
    }
    return earliest;
}

std::optional<QDateTime> lotoEndDate(const GameNight& night)
{
    std::optional<QDateTime> latest;
    for (const LogEntry* entry : night.log()) {
        // A journal can hold several closing lines; with one at 22:50 and another at 23:10, the
        // end is 23:10.
        if (entry->kind() == LogEventKind::gameNightEnded && (!latest || entry->timestamp() > *latest)) {
            latest = entry->timestamp();
        }
    }
    return latest;
}

QString frenchTwoDigitTime(const QDateTime& date)
{
    return frenchTime(date);
}

QString shortDateTime(const QDateTime& date)
{
    return shortDate(date) + separator + frenchTwoDigitTime(date);
}

QString relativeDateTime(const QDateTime& date, const QDateTime& now)
{
    // Both moments become local calendar days before they are compared, so nearness in hours does
    // not matter: at 23:50, a date 25 minutes later is already "demain 00:15". Yesterday takes the
    // long form.
    const QDate day = date.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    if (day == today) {
        return frenchTwoDigitTime(date);
    }
    if (day == today.addDays(1)) {
        return QStringLiteral("demain ") + frenchTwoDigitTime(date);
    }
    return shortDate(date) + u' ' + frenchTwoDigitTime(date);
}

QString closedLotoSummary(const GameNight& night)
{
    // Start and end are looked up independently, so either can be a dash alone: a rehearsal with a
    // closing line reads "— → 23:10".
    const auto timeOrDash = [](const std::optional<QDateTime>& date) {
        return date ? frenchTwoDigitTime(*date) : QStringLiteral("—");
    };
    const auto& games = night.games();
    const qint64 played = std::count_if(games.begin(), games.end(), wasPlayed);
    return timeOrDash(lotoStartDate(night)) + QStringLiteral(" → ") + timeOrDash(lotoEndDate(night)) + separator +
           counted(played, QStringLiteral("jeu"), QStringLiteral("jeux"));
}

qint64 prizeCount(const GameNight& night)
{
    qint64 count = 0;
    for (const Game* game : night.games()) {
        for (const Target* target : game->targets()) {
            count += static_cast<qint64>(target->prizes().size());
        }
    }
    return count;
}

QString emptyLotsText(qint64 count)
{
    return counted(count, QStringLiteral("lot vide"), QStringLiteral("lots vides"));
}

qint64 programPartCount(const GameNight& night)
{
    // From the counts: a list of lotos reads none of their records in.
    const qint64 filled = night.filledPartCount();
    // With no filled part and 7 games, the result is 7, and lotoListDetail words it as "7
    // parties".
    return filled >= 1 ? filled : night.gameCount();
}

std::optional<QString> gamePositionLabel(const Game* game, const GameNight& night)
{
    if (!game) {
        return std::nullopt;
    }
    if (std::optional<QString> inParts = positionInParts(*game, night)) {
        return inParts;
    }
    const std::vector<Game*> games = night.sortedGames();
    const qint64 index = indexById(games, game->id());
    if (index < 0) {
        return std::nullopt;
    }
    return QStringLiteral("Partie %1 sur %2").arg(index + 1).arg(games.size());
}

std::optional<QString> takenOverProductsNotice(const GameNight* previous)
{
    if (!previous || previous->imported()) {
        return std::nullopt;
    }
    const auto& products = previous->products();
    const qint64 leftovers = std::count_if(products.begin(), products.end(), [](const InventoryProduct* p) {
        // Counts products, not units: 5 units with 3 won leave 2, which add one product to the
        // notice.
        return p->quantity() - p->wonQuantity() > 0;
    });
    if (leftovers == 0) {
        return std::nullopt;
    }
    const QString day = frenchDate(previous->date(), QStringLiteral("d MMMM"));
    // The adjective and the verb agree with the count as well as the noun, so counted() is not
    // enough and each number has its own sentence.
    if (leftovers == 1) {
        return QStringLiteral("1 produit non gagné du loto du %1 sera repris.").arg(day);
    }
    return QStringLiteral("%1 produits non gagnés du loto du %2 seront repris.").arg(leftovers).arg(day);
}

QString lotoListDetail(const GameNight& night)
{
    // Any status other than closed reads "en cours", a loto still being prepared included.
    QStringList pieces{
        shortDate(night.date()),
        frenchTwoDigitTime(night.date()),
        counted(programPartCount(night), QStringLiteral("partie"), QStringLiteral("parties")),
        night.status() == GameNightStatus::closed ? QStringLiteral("clôturée") : QStringLiteral("en cours"),
    };
    if (night.imported()) {
        pieces.append(QStringLiteral("importée"));
    }
    return pieces.join(separator);
}

QString stepAccessibilityLabel(GameNightStep step, StepProgress progress, bool locked, bool available)
{
    // The raw value doubles as the spoken position, so it has to run from 1 to 4. The lock and the
    // availability are independent, and both can follow the progress.
    QStringList pieces{QStringLiteral("Étape %1 sur 4").arg(stepRawValue(step)), stepTitle(step)};
    switch (progress) {
    case StepProgress::upcoming:
        pieces.append(QStringLiteral("à venir"));
        break;
    case StepProgress::inProgress:
        pieces.append(QStringLiteral("en cours"));
        break;
    case StepProgress::done:
        pieces.append(QStringLiteral("terminée"));
        break;
    }
    if (locked) {
        pieces.append(QStringLiteral("verrouillée"));
    }
    if (!available) {
        pieces.append(QStringLiteral("pas encore disponible"));
    }
    return pieces.join(QStringLiteral(", "));
}
