#pragma once

#include <QObject>

#include <functional>

// Runs a refresh once per pass of the event loop however many changes asked for it before. A view that
// re-reads the engine on every save owns one, connects its change signals to `schedule`, and so redraws
// once after a burst of saves.
class CoalescedRefresh final : public QObject
{
    Q_OBJECT

public:
    CoalescedRefresh(std::function<void()> refresh, QObject* parent);
    Q_DISABLE_COPY_MOVE(CoalescedRefresh)

    void schedule();
    // Runs a waiting refresh now, for a reader that needs the view up to date before the loop turns.
    void flush();

private:
    void run();

    std::function<void()> m_refresh;
    bool m_pending = false;
};
