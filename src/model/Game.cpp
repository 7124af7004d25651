/*
 * Keeps a game's lists of draw goals and draws, and answers questions about them in order. The
 * lists themselves are unsorted as far as readers are concerned: the sorted getters build a new
 * vector at each call. Each link has two ends, the child's pointer and the game's list, and both
 * are handed to relink() together.
 */
#include "model/Game.h"

#include "model/Clock.h"
#include "model/Draw.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/ObjectContext.h"
#include "model/Sorting.h"
#include "model/Target.h"

Game::Game(ObjectContext& context)
    : Record(context)
{}

Game::Game(ObjectContext& context, qint64 number, GameFormat format, qint64 order)
    : Record(context)
    , m_number(number)
    , m_statusRaw(rawText(GameStatus::upcoming))
    , m_formatRaw(rawText(format))
    , m_order(order)
    , m_createdAt(context.clock().now())
{}

void Game::appendTarget(Target* target)
{
    relink(target, &Target::m_game, &Game::m_targets, this);
}

void Game::removeTarget(Target* target)
{
    // A target that belongs to another game is left alone; without this test it would be detached
    // from that game.
    if (target->m_game == this) {
        relink(target, &Target::m_game, &Game::m_targets, static_cast<Game*>(nullptr));
    }
}

void Game::appendDraw(Draw* draw)
{
    relink(draw, &Draw::m_game, &Game::m_draws, this);
}

void Game::removeDraw(Draw* draw)
{
    if (draw->m_game == this) {
        relink(draw, &Draw::m_game, &Game::m_draws, static_cast<Game*>(nullptr));
    }
}

std::vector<Target*> Game::sortedTargets() const
{
    return sortedBy(m_targets, &Target::order);
}

std::vector<Draw*> Game::sortedDraws() const
{
    return sortedBy(m_draws, &Draw::sequence);
}

std::vector<Draw*> Game::activeDraws() const
{
    // Sorted first, then filtered, so the remaining draws keep their sequence order, with gaps
    // where draws were undone.
    return filtered(sortedDraws(), [](const Draw& draw) { return !draw.cancelled(); });
}

Target* Game::activeTarget() const
{
    // Computed from the statuses at each call: with orders 0 closed, 1 open and 2 open, it gives
    // 1, and closing that one makes it 2.
    for (Target* target : sortedTargets()) {
        if (!isClosed(target->status())) {
            return target;
        }
    }
    return nullptr;
}

void sortGamesByOrder(std::vector<Game*>& games)
{
    sortBy(games, &Game::order);
}

void Game::forEachLinked(const std::function<void(Record*)>& visit) const
{
    // Children first, then the night and the part, which may each be null.
    std::for_each(m_targets.begin(), m_targets.end(), visit);
    std::for_each(m_draws.begin(), m_draws.end(), visit);
    visitLink(m_night, visit);
    visitLink(m_part, visit);
}

void Game::applyDeleteRules()
{
    // Draw goals and draws are deleted with the game, whereas the part and the night only drop it
    // from their lists.
    deleteAll(m_targets);
    deleteAll(m_draws);
    if (m_part) {
        m_part->removeGame(this);
    }
    if (m_night) {
        m_night->removeGame(this);
    }
}
