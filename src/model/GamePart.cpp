/*
 * Keeps the games of one part and its place in a night. Games are linked here through relink,
 * while the link to the night is changed from GameNight's side.
 */
#include "model/GamePart.h"

#include "model/Clock.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/Sorting.h"

// As the store reads it back: the instant comes from the file, and reading takes none from the clock.
GamePart::GamePart(ObjectContext& context)
    : Record(context)
{}

GamePart::GamePart(ObjectContext& context, qint64 number, qint64 order)
    : Record(context)
    , m_number(number)
    , m_order(order)
    , m_createdAt(context.clock().now())
{}

void GamePart::appendGame(Game* game)
{
    relink(game, &Game::m_part, &GamePart::m_games, this);
}

void GamePart::removeGame(Game* game)
{
    // A game already moved to another part keeps that link.
    if (game->m_part == this) {
        relink(game, &Game::m_part, &GamePart::m_games, static_cast<GamePart*>(nullptr));
    }
}

std::vector<Game*> GamePart::sortedGames() const
{
    return sortedBy(m_games, &Game::order);
}

void GamePart::forEachLinked(const std::function<void(Record*)>& visit) const
{
    std::for_each(m_games.begin(), m_games.end(), visit);
    visitLink(m_night, visit);
}

void GamePart::applyDeleteRules()
{
    nullifyAll(m_games, &Game::m_part);
    // The night must still be set at this point: removePart() ignores a part whose m_night is not
    // that night.
    if (m_night) {
        m_night->removePart(this);
    }
}
