#include "app/KeyMonitor.h"

#include "app/Interface.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace
{
// A key that no widget takes travels up to the parents, and the window system hands it to the window before
// the widget: only its first widget receiver decides, so that one press is one action.
bool isFirstReceiver(QObject* watched)
{
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget) {
        return false;
    }
    const QWidget* focus = QApplication::focusWidget();
    return focus ? widget == focus : widget->isWindow();
}
} // namespace

KeyMonitor::KeyMonitor(Interface& coordinator, QObject* parent)
    : QObject(parent)
    , m_coordinator(&coordinator)
{
    qApp->installEventFilter(this);
}

KeyMonitor::~KeyMonitor()
{
    qApp->removeEventFilter(this);
}

bool KeyMonitor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_coordinator || !isFirstReceiver(watched)) {
        return false;
    }
    if (!m_coordinator->handleKeyDown(*static_cast<QKeyEvent*>(event))) {
        return false;
    }
    event->accept();
    return true;
}
