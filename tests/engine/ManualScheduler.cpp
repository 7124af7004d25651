/*
 * Runs timers on a clock that moves when advance() is called. Each timer enters itself in the
 * scheduler's list for its lifetime and holds one task with a due time.
 */
#include "ManualScheduler.h"

#include <algorithm>
#include <optional>

class ManualScheduler::Timer final : public ScheduledTimer
{
public:
    explicit Timer(ManualScheduler& scheduler)
        : m_scheduler(scheduler)
    {
        m_scheduler.m_timers.push_back(this);
    }
    ~Timer() override { std::erase(m_scheduler.m_timers, this); }

    void start(qint64 delayMs, std::function<void()> task) override
    {
        // A negative delay counts as zero, so the task is due at the present instant.
        m_dueMs = m_scheduler.m_nowMs + std::max<qint64>(delayMs, 0);
        m_task = std::move(task);
    }
    void stop() override
    {
        m_dueMs.reset();
        m_task = nullptr;
    }
    bool isActive() const override { return m_dueMs.has_value(); }

    const std::optional<qint64>& dueMs() const { return m_dueMs; }
    void fire()
    {
        // Cleared before the task runs, so the task can start this same timer again.
        m_dueMs.reset();
        const std::function<void()> task = std::exchange(m_task, nullptr);
        task();
    }

private:
    ManualScheduler& m_scheduler;
    std::optional<qint64> m_dueMs;
    std::function<void()> m_task;
};

std::unique_ptr<ScheduledTimer> ManualScheduler::makeTimer()
{
    return std::make_unique<Timer>(*this);
}

void ManualScheduler::advance(qint64 ms)
{
    const qint64 endMs = m_nowMs + ms;
    for (;;) {
        Timer* next = nullptr;
        for (Timer* timer : m_timers) {
            // Timers due together run in the order they were made. The list is searched afresh
            // after each task, which may change it.
            if (timer->dueMs() && *timer->dueMs() <= endMs && (!next || *timer->dueMs() < *next->dueMs())) {
                next = timer;
            }
        }
        if (!next) {
            break;
        }
        m_nowMs = *next->dueMs();
        next->fire();
    }
    m_nowMs = endMs;
}
