#include "model/Clock.h"

#include <algorithm>

QDateTime Clock::now()
{
    const qint64 wall = wallTime().toMSecsSinceEpoch();
    const qint64 issued =
        m_lastIssuedMs == std::numeric_limits<qint64>::min() ? wall : std::max(wall, m_lastIssuedMs + 1);
    m_lastIssuedMs = issued;
    return QDateTime::fromMSecsSinceEpoch(issued, Qt::UTC);
}

QDateTime SystemClock::wallTime() const
{
    return QDateTime::currentDateTimeUtc();
}
