/*
 * Creates draws and ties them to their game's lifetime rules. A new draw takes its instant from
 * the context's clock, so two draws made in one millisecond still differ in time.
 */
#include "model/Draw.h"

#include "model/Clock.h"
#include "model/Game.h"
#include "model/ObjectContext.h"

Draw::Draw(ObjectContext& context)
    : Record(context)
{}

Draw::Draw(ObjectContext& context, qint64 value, qint64 sequence)
    : Record(context)
    , m_value(value)
    , m_timestamp(context.clock().now())
    , m_sequence(sequence)
{}

void Draw::forEachLinked(const std::function<void(Record*)>& visit) const
{
    visitLink(m_game, visit);
}

void Draw::applyDeleteRules()
{
    if (m_game) {
        m_game->removeDraw(this);
    }
}
