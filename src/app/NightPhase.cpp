/*
 * Derives the phase of a loto and its readiness to play from the records alone, keeping no state,
 * and converts phases to and from their stored words. computeNightPhase combines two independent
 * walks: one looks for draws, the other for gaps in the program.
 */
#include "app/NightPhase.h"

#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/Prize.h"
#include "model/Target.h"

#include <algorithm>
#include <array>
#include <utility>

namespace
{
// Both conversions read this table, so a new phase needs its row here or its word comes out empty.
constexpr std::array<std::pair<LotoPhase, const char*>, 4> phaseWords{{
    {LotoPhase::none, "none"},
    {LotoPhase::preparation, "preparation"},
    {LotoPhase::playing, "playing"},
    {LotoPhase::closed, "closed"},
}};

// The order of the tests matters: a closed loto stays closed even with a rehearsal log, and a
// rehearsal hides its own draws.
LotoPhase phaseOf(const GameNight& night)
{
    if (night.status() == GameNightStatus::closed) {
        return LotoPhase::closed;
    }
    // Whatever a rehearsal drew, it is still preparation: its numbers go when it ends.
    if (night.rehearsalLogStart()) {
        return LotoPhase::preparation;
    }
    const auto& games = night.games();
    const bool anyDraw = std::any_of(games.begin(), games.end(), [](const Game* g) { return !g->draws().empty(); });
    return anyDraw ? LotoPhase::playing : LotoPhase::preparation;
}

// Either linked items or free content lines are enough.
bool prizeHasContent(const Prize* prize)
{
    return !prize->items().empty() || !prize->contentLines().isEmpty();
}

bool targetIsFilled(const Target* target)
{
    const auto& prizes = target->prizes();
    // The emptiness test is needed because all_of is true for an empty list, which would make a
    // target without prizes count as filled.
    return !prizes.empty() && std::all_of(prizes.begin(), prizes.end(), prizeHasContent);
}

bool isReadyToPlay(const GameNight& night)
{
    const auto& games = night.games();
    const auto& parts = night.parts();
    // At least one game is required, and a single part without games is enough to refuse.
    if (games.empty() ||
        std::any_of(parts.begin(), parts.end(), [](const GamePart* p) { return p->games().empty(); })) {
        return false;
    }
    return std::all_of(games.begin(), games.end(), [](const Game* game) {
        const auto& targets = game->targets();
        return std::all_of(targets.begin(), targets.end(), targetIsFilled);
    });
}
} // namespace

QString lotoPhaseWord(LotoPhase phase)
{
    for (const auto& [value, word] : phaseWords) {
        if (value == phase) {
            return QString::fromLatin1(word);
        }
    }
    return {};
}

std::optional<LotoPhase> lotoPhaseFromWord(const QString& word)
{
    for (const auto& [value, text] : phaseWords) {
        if (word == QLatin1String(text)) {
            return value;
        }
    }
    return std::nullopt;
}

NightPhase computeNightPhase(const GameNight* night)
{
    if (!night) {
        return {LotoPhase::none, false, true};
    }
    return {phaseOf(*night), night->imported(), isReadyToPlay(*night)};
}
