#include "views/frame/KeyPrecedence.h"

#include "views/frame/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

KeyPrecedence::KeyPrecedence(QWidget& window, Layers layers, QObject* parent)
    : QObject(parent)
    , m_window(&window)
    , m_layers(std::move(layers))
{
    qApp->installEventFilter(this);
}

KeyPrecedence::~KeyPrecedence()
{
    qApp->removeEventFilter(this);
}

bool KeyPrecedence::concernsWindow(QObject* receiver) const
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || !m_window) {
        return false;
    }
    // The window itself, or a sheet hanging on it.
    for (QWidget* w = widget->window(); w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (w == m_window) {
            return true;
        }
    }
    return false;
}

bool KeyPrecedence::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !concernsWindow(watched)) {
        return false;
    }
    // A key that nobody takes travels up to the parents; it is answered once, where it first arrives.
    const QWidget* first = QApplication::focusWidget();
    if (first ? watched != first : !static_cast<QWidget*>(watched)->isWindow()) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (MessageBox* box = m_layers.topmostBox ? m_layers.topmostBox() : nullptr) {
        if (type == QEvent::KeyPress) {
            box->answerKey(*key);
        }
        // No shortcut and no field behind the box gets the key.
        event->accept();
        return true;
    }
    if (type != QEvent::KeyPress) {
        return false;
    }
    const bool sheetOpen = m_layers.openSheet && m_layers.openSheet();
    if (m_layers.windowShortcuts && m_layers.windowShortcuts(*key, sheetOpen)) {
        return true;
    }
    return false;
}
