// The sum-up of an evening sent to telemetry when the loto is closed: counts and a duration only, so that
// nothing of the association, its partners or its players leaves this computer.

#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/IntermissionSpans.h"
#include "model/Sponsors.h"
#include "model/Target.h"

#include <QSet>

#include <algorithm>

namespace
{
// A played game holds at least one draw, undone ones included, whatever its status.
std::vector<const Game*> playedGames(const GameNight& night)
{
    std::vector<const Game*> played;
    std::copy_if(night.games().begin(), night.games().end(), std::back_inserter(played), [](const Game* g) {
        return !g->draws().empty();
    });
    return played;
}

// Whole minutes from the earliest start among the played games to the closing; intermissions are
// not taken off. 119 seconds give 1. Without a recorded start, or with a closing time before it,
// the result is 0.
qint64 minutesOfPlay(const std::vector<const Game*>& played, const QDateTime& closedAt)
{
    std::optional<QDateTime> earliest;
    for (const Game* game : played) {
        if (game->startedAt() && (!earliest || *game->startedAt() < *earliest)) {
            earliest = game->startedAt();
        }
    }
    return earliest ? std::max<qint64>(0, earliest->secsTo(closedAt) / 60) : 0;
}
} // namespace

TelemetryValues GameNightController::closingStatistics(const GameNight& night, const QDateTime& closedAt) const
{
    const std::vector<Sponsor> partners = partnerFiles().load(night.id());
    const std::vector<const Game*> played = playedGames(night);
    // A set, because several games share a part and it must count once. A game without a part
    // still counts under "jeux".
    QSet<QUuid> parts;
    qint64 numbers = 0;
    qint64 winners = 0;
    for (const Game* game : played) {
        if (game->part()) {
            parts.insert(game->part()->id());
        }
        // Undone numbers are left out here although they make a game count as played: a game whose
        // only number was undone adds 1 to "jeux" and 0 to "numeros".
        numbers += static_cast<qint64>(game->activeDraws().size());
        for (const Target* goal : game->targets()) {
            // Counts winning claims, not goals won: two validated claims on one goal add 2.
            winners += static_cast<qint64>(goal->validatedClaims().size());
        }
    }
    // Each call tests the same loaded list on its own, so a partner that passes both tests below
    // is counted in both. The cast gives the counts the integer type of the other values.
    const auto partnersOf = [&](auto counts) {
        return qint64(std::count_if(partners.begin(), partners.end(), counts));
    };
    return {
        {QStringLiteral("sponsors"), partnersOf([](const Sponsor& s) { return s.kind() == Sponsor::Kind::sponsor; })},
        {QStringLiteral("donateurs"), partnersOf([](const Sponsor& s) { return s.role == Sponsor::Role::donor; })},
        {QStringLiteral("logos_affiches"), qint64(sponsorsForDisplay(night).size())},
        {QStringLiteral("entractes"), qint64(intermissionSpans(night, closedAt).size())},
        {QStringLiteral("parties"), qint64(parts.size())},
        {QStringLiteral("jeux"), qint64(played.size())},
        {QStringLiteral("numeros"), numbers},
        {QStringLiteral("gagnants"), winners},
        {QStringLiteral("duree_min"), minutesOfPlay(played, closedAt)},
    };
}
