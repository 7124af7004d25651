#pragma once

#include <QDateTime>

#include <limits>

// The source of the instants that records are stamped with. now() never goes backwards: it gives the
// later of the wall time and the last instant it issued plus 1 ms, so ordering by creation or timestamp
// is strict even when the system clock is stepped back or two records are made in one millisecond.
class Clock
{
public:
    Clock() = default;
    virtual ~Clock() = default;
    Q_DISABLE_COPY_MOVE(Clock)

    QDateTime now();
    // Instants issued from now on come after `epochMs` (UTC milliseconds): a store opened with instants later
    // than the wall time (the computer's clock set back since they were stamped) keeps its order across runs.
    void startAfter(qint64 epochMs);

protected:
    // The raw wall time, in UTC.
    virtual QDateTime wallTime() const = 0;

private:
    qint64 m_lastIssuedMs = std::numeric_limits<qint64>::min();
};

class SystemClock final : public Clock
{
protected:
    QDateTime wallTime() const override;
};
