#include "views/look/BusyAction.h"

#include <QPointer>
#include <QTimer>

namespace
{
constexpr int drawBusyLookFirstMs = 60;
constexpr int keepBusyLookMs = 400;
} // namespace

void BusyFlag::setUp(bool up)
{
    if (m_up != up) {
        m_up = up;
        emit changed(up);
    }
}

void busyAction(BusyFlag& flag, std::function<void()> action)
{
    if (flag.isUp()) {
        return;
    }
    flag.setUp(true);
    // No context object: the timers must fire even when the flag's owner is gone, so the action runs.
    QTimer::singleShot(drawBusyLookFirstMs, [guarded = QPointer<BusyFlag>(&flag), action = std::move(action)] {
        action();
        QTimer::singleShot(keepBusyLookMs, [guarded] {
            if (guarded) {
                guarded->setUp(false);
            }
        });
    });
}
