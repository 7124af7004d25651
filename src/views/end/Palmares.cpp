/*
 * Turns the games, draw goals and claims of a loto into rows of ready text, in the order the
 * model's sorted accessors give. Each goal first gives one row per prize, naming the first
 * validated winner and noting the others, then one row per cancelled claim. Nothing is stored, so
 * each call reads the loto afresh.
 */
#include "views/end/Palmares.h"

#include "model/Claim.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "model/Text.h"

namespace
{
const QString separator = QStringLiteral(" · ");

QString lotText(const Prize& prize)
{
    const std::optional<qint64> number = prize.number();
    return number ? QStringLiteral("Lot ") + QString::number(*number) : QStringLiteral("Lot");
}

QString contentText(const Prize& prize)
{
    const QStringList lines = prize.contentLines();
    return lines.isEmpty() ? QStringLiteral("Lot à préciser") : lines.join(QStringLiteral(", "));
}

QString noWinnerText(const Target& target)
{
    return target.statusRaw() == QLatin1String("skipped") ? QStringLiteral("sans gagnant")
                                                          : QStringLiteral("non attribué");
}

std::optional<QString> exAequoNote(const std::vector<Claim*>& winners)
{
    if (winners.size() < 2) {
        return std::nullopt;
    }
    QStringList others;
    // Starts at the second winner, as the first stands in the row's winner column. For Marie and
    // Paul, the row names Marie and the note reads "ex æquo avec Paul".
    for (auto other = winners.begin() + 1; other != winners.end(); ++other) {
        others.append(palmaresWinnerLabel(**other));
    }
    return QStringLiteral("ex æquo avec ") + others.join(QStringLiteral(", "));
}

void appendTargetRows(const Game& game, const Target& target, std::vector<Palmares::Row>& rows)
{
    const QString place = game.compactLabel() + separator + label(target.kind()).toLower();
    const std::vector<Claim*> winners = target.validatedClaims();
    const QString winner = winners.empty() ? noWinnerText(target) : palmaresWinnerLabel(*winners.front());
    const std::optional<QString> note = exAequoNote(winners);
    // The winners share all the prizes of the goal: with two prizes and two winners, both rows
    // name the same winner and carry the same note. A goal without a prize gives no row here, even
    // when won.
    for (const Prize* prize : target.sortedPrizes()) {
        rows.push_back(
            {uuidText(prize->id()), lotText(*prize), place, contentText(*prize), winner, note, !winners.empty()});
    }
    // Looked for whether or not the goal has a prize or a validated winner, so a consolation row
    // can stand alone or follow prize rows.
    for (const Claim* claim : target.sortedClaims()) {
        if (claim->statusRaw() == QLatin1String("cancelled")) {
            rows.push_back({uuidText(claim->id()),
                            QStringLiteral("—"),
                            place,
                            QStringLiteral("Gain annulé"),
                            palmaresWinnerLabel(*claim),
                            QStringLiteral("Lot de consolation à remettre"),
                            true});
        }
    }
}
} // namespace

std::vector<Palmares::Row> palmaresRows(const GameNight& night)
{
    std::vector<Palmares::Row> rows;
    for (const Game* game : night.sortedGames()) {
        // Dropped from the program: nothing was or will be handed out for it.
        if (game->statusRaw() == QLatin1String("notPlayed")) {
            continue;
        }
        for (const Target* target : game->sortedTargets()) {
            appendTargetRows(*game, *target, rows);
        }
    }
    return rows;
}

QString palmaresWinnerLabel(const Claim& claim)
{
    QStringList parts;
    // A name made only of spaces and tabs counts as empty and leaves no stray separator.
    if (const QString name = trimSpacesAndTabs(claim.name()); !name.isEmpty()) {
        parts.append(name);
    }
    if (const QString table = trimSpacesAndTabs(claim.table()); !table.isEmpty()) {
        parts.append(QStringLiteral("table ") + table);
    }
    return parts.isEmpty() ? QStringLiteral("Gagnant anonyme") : parts.join(separator);
}
