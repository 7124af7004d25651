#include "engine/Scheduler.h"

#include <QTimer>

namespace
{
class QtTimer final : public ScheduledTimer
{
public:
    QtTimer()
    {
        m_timer.setSingleShot(true);
        // A coarse timer may fire up to 5 % early, which would show a held number before its 3 s.
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { fire(); });
    }

    void start(qint64 delayMs, std::function<void()> task) override
    {
        m_task = std::move(task);
        m_timer.start(std::chrono::milliseconds(std::max<qint64>(delayMs, 0)));
    }

    void stop() override
    {
        m_timer.stop();
        m_task = nullptr;
    }

    bool isActive() const override { return m_timer.isActive(); }

private:
    void fire()
    {
        // Moved out first: the task may start this timer again with its next step.
        const std::function<void()> task = std::exchange(m_task, nullptr);
        if (task) {
            task();
        }
    }

    QTimer m_timer;
    std::function<void()> m_task;
};
} // namespace

TimerScheduler::TimerScheduler()
{
    m_clock.start();
}

std::unique_ptr<ScheduledTimer> TimerScheduler::makeTimer()
{
    return std::make_unique<QtTimer>();
}
