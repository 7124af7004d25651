/*
 * Fetches the nights from the context on each call and relays its change signal; the context is
 * held by reference and must outlive the list.
 */
#include "model/LiveNightList.h"

#include "model/GameNight.h"
#include "model/ObjectContext.h"

LiveNightList::LiveNightList(ObjectContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    connect(&m_context, &ObjectContext::gameNightsChanged, this, &LiveNightList::changed);
}

std::vector<GameNight*> LiveNightList::nights() const
{
    return m_context.fetch<GameNight>({}, [](const GameNight& a, const GameNight& b) { return a.date() > b.date(); });
}
