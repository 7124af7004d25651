#pragma once

#include "engine/Scheduler.h"

#include <vector>

// Time that moves only when the test says so: advance() runs every task that falls due, in order of due
// time, each at its own instant. Must outlive the timers it made.
class ManualScheduler final : public Scheduler
{
public:
    qint64 monotonicMs() const override { return m_nowMs; }
    std::unique_ptr<ScheduledTimer> makeTimer() override;

    void advance(qint64 ms);

private:
    class Timer;
    std::vector<Timer*> m_timers;
    qint64 m_nowMs = 0;
};
