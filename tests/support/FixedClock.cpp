/*
 * Sets the wall time that wallTime() returns until a setter changes it.
 */
#include "support/FixedClock.h"

FixedClock::FixedClock(const QDateTime& start)
    : m_wallTime(start)
{}
