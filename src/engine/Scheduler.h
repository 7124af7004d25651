#pragma once

#include <QElapsedTimer>

#include <functional>
#include <memory>

// A single-shot timer on the main thread. Starting it again replaces what it was to run; stopping it or
// destroying it drops the task, which then never runs.
class ScheduledTimer
{
public:
    ScheduledTimer() = default;
    virtual ~ScheduledTimer() = default;
    Q_DISABLE_COPY_MOVE(ScheduledTimer)

    virtual void start(qint64 delayMs, std::function<void()> task) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Where the controller's delayed tasks (the hall's hold of a number, the win announcement) get their timers
// and their monotonic time, so that tests can move time by hand.
class Scheduler
{
public:
    Scheduler() = default;
    virtual ~Scheduler() = default;
    Q_DISABLE_COPY_MOVE(Scheduler)

    // Milliseconds on a clock that never jumps with the wall time.
    virtual qint64 monotonicMs() const = 0;
    virtual std::unique_ptr<ScheduledTimer> makeTimer() = 0;
};

// Qt's precise timers and the steady clock of QElapsedTimer.
class TimerScheduler final : public Scheduler
{
public:
    TimerScheduler();
    qint64 monotonicMs() const override { return m_clock.elapsed(); }
    std::unique_ptr<ScheduledTimer> makeTimer() override;

private:
    QElapsedTimer m_clock;
};
