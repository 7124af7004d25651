#pragma once

#include "model/Clock.h"

// A clock whose wall time stands still until the test moves it. Instants it issues still never repeat:
// two records made at the same wall time are 1 ms apart.
class FixedClock final : public Clock
{
public:
    explicit FixedClock(const QDateTime& start = QDateTime(QDate(2026, 3, 14), QTime(20, 0), Qt::UTC));

    void setWallTime(const QDateTime& time) { m_wallTime = time; }
    void advance(qint64 milliseconds) { m_wallTime = m_wallTime.addMSecs(milliseconds); }

protected:
    QDateTime wallTime() const override { return m_wallTime; }

private:
    QDateTime m_wallTime;
};
