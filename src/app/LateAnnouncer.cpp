/*
 * Keeps the factory until build() runs it, then forwards calls to the announcer it made; until
 * then isSpeaking() answers false.
 */
#include "app/LateAnnouncer.h"

LateAnnouncer::LateAnnouncer(Factory factory)
    : m_factory(std::move(factory))
{}

void LateAnnouncer::build()
{
    if (m_announcer || !m_factory) {
        return;
    }
    m_announcer = m_factory();
}

void LateAnnouncer::announce(qint64 number, const GameNight& night)
{
    if (m_announcer) {
        m_announcer->announce(number, night);
    }
}

bool LateAnnouncer::isSpeaking() const
{
    return m_announcer && m_announcer->isSpeaking();
}
