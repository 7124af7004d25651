/*
 * Issues UTC instants in milliseconds, each later than the last.
 */
#include "model/Clock.h"

#include "model/Saturating.h"

#include <algorithm>

QDateTime Clock::now()
{
    const qint64 wall = wallTime().toMSecsSinceEpoch();
    // The minimum marks a clock that has issued nothing. After 1000, a wall time of 990 gives
    // 1001.
    const qint64 issued =
        m_lastIssuedMs == std::numeric_limits<qint64>::min() ? wall : std::max(wall, saturatingAdd(m_lastIssuedMs, 1));
    m_lastIssuedMs = issued;
    return QDateTime::fromMSecsSinceEpoch(issued, Qt::UTC);
}

void Clock::startAfter(qint64 epochMs)
{
    m_lastIssuedMs = std::max(m_lastIssuedMs, epochMs);
}

QDateTime SystemClock::wallTime() const
{
    return QDateTime::currentDateTimeUtc();
}
