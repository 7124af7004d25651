#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class MessageBox;
class QDialog;
class QKeyEvent;
class QWidget;

// The one order in which a key press in the admin window or a sheet over it is answered: the topmost box
// (Return, Escape; every other key stops there), then the open sheet, then the window's shortcuts, then
// the field that has the focus. The window's shortcut monitor is asked first while a sheet is open too,
// told so, for the few keys that act on a sheet whatever has the focus.
class KeyPrecedence final : public QObject
{
    Q_OBJECT

public:
    struct Layers
    {
        std::function<MessageBox*()> topmostBox;
        std::function<QDialog*()> openSheet;
        // True when it took the key.
        std::function<bool(const QKeyEvent& key, bool sheetOpen)> windowShortcuts;
    };

    // Watches the application's key events for this window and its sheets.
    KeyPrecedence(QWidget& window, Layers layers, QObject* parent = nullptr);
    ~KeyPrecedence() override;
    Q_DISABLE_COPY_MOVE(KeyPrecedence)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool concernsWindow(QObject* receiver) const;

    QPointer<QWidget> m_window;
    Layers m_layers;
};
