// What creating a loto and loading it need of the program: editability, new parts and renumbering.

#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/ObjectContext.h"

namespace
{
// A status text other than the three later ones counts as upcoming.
bool hasNoPlay(const Game* game)
{
    // Both conditions count: a recorded draw locks the game even if its status still reads as
    // upcoming.
    return game->draws().empty() && game->status() == GameStatus::upcoming;
}
} // namespace

// A night without games is editable, since all_of holds on an empty list.
bool GameNightController::programEditable() const
{
    if (!m_night) {
        return false;
    }
    const auto& games = m_night->games();
    return std::all_of(games.begin(), games.end(), hasNoPlay);
}

// Stricter than programEditable: a locked preparation, a closed night or an imported one also
// refuses, even when nothing has been played.
bool GameNightController::productsEditable() const
{
    if (m_preparationLocked || !m_night || m_night->status() == GameNightStatus::closed || m_night->imported()) {
        return false;
    }
    const auto& games = m_night->games();
    return std::all_of(games.begin(), games.end(), hasNoPlay);
}

// Numbers the part after the highest order, not the count: orders 1, 2, 5 give 6. Without a night
// the part gets 1 and is attached to nothing.
GamePart* GameNightController::makePartFor(GameNight* night)
{
    qint64 highest = 0;
    if (night) {
        for (const GamePart* part : night->parts()) {
            highest = std::max(highest, part->order());
        }
    }
    GamePart* part = m_context.make<GamePart>(highest + 1, highest + 1);
    if (night) {
        night->appendPart(part);
    }
    return part;
}

GamePart* GameNightController::newPart()
{
    return makePartFor(m_night);
}

void GameNightController::assignPartsToGames(GameNight* night)
{
    for (Game* game : night->sortedGames()) {
        if (!game->part()) {
            // Each game without a part gets one of its own. The highest order is read again each
            // time, so after 3 two such games get 4 and 5.
            makePartFor(night)->appendGame(game);
        }
    }
}

void GameNightController::renumberProgram()
{
    if (!m_night) {
        return;
    }
    const auto& games = m_night->games();
    if (!std::all_of(games.begin(), games.end(), hasNoPlay)) {
        return;
    }
    // Must come before the loops, which reach games only through their parts and would leave a
    // game without one unnumbered.
    assignPartsToGames(m_night);
    qint64 partIndex = 0;
    qint64 gameIndex = 0;
    for (GamePart* part : m_night->sortedParts()) {
        ++partIndex;
        part->setNumber(partIndex);
        part->setOrder(partIndex);
        for (Game* game : part->sortedGames()) {
            // Runs on across parts: with 2 games then 3, the second part holds games 3 to 5.
            ++gameIndex;
            game->setNumber(gameIndex);
            game->setOrder(gameIndex);
        }
    }
    // Read after the new orders are set; the first game becomes the current one, or none when the
    // program is empty. Saving is left to the caller.
    const std::vector<Game*> program = m_night->sortedGames();
    m_night->setCurrentGameID(program.empty() ? std::nullopt : std::optional<QUuid>(program.front()->id()));
}
