/*
 * One flag joins many requests into a single queued run; after a flush, the queued call finds the
 * flag down and does nothing.
 */
#include "views/look/CoalescedRefresh.h"

#include <QMetaObject>

CoalescedRefresh::CoalescedRefresh(std::function<void()> refresh, QObject* parent)
    : QObject(parent)
    , m_refresh(std::move(refresh))
{}

void CoalescedRefresh::schedule()
{
    if (m_pending) {
        return;
    }
    m_pending = true;
    QMetaObject::invokeMethod(this, &CoalescedRefresh::run, Qt::QueuedConnection);
}

void CoalescedRefresh::flush()
{
    run();
}

void CoalescedRefresh::run()
{
    if (!m_pending) {
        return;
    }
    // Lowered before the refresh, so that a change made during it can schedule another.
    m_pending = false;
    m_refresh();
}
