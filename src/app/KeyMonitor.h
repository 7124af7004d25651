#pragma once

#include <QObject>
#include <QPointer>

class Interface;

// The application's key filter for the coordinator's keys (Space, Ctrl+R, Ctrl+Shift+F) in every window,
// the hall window included. Each key press is decided once, where it first arrives (the focused widget, else
// the window); what the coordinator takes reaches no widget, so a focused button never gets that Space.
class KeyMonitor final : public QObject
{
    Q_OBJECT

public:
    // Installs itself on the application; removed when destroyed.
    explicit KeyMonitor(Interface& coordinator, QObject* parent = nullptr);
    ~KeyMonitor() override;
    Q_DISABLE_COPY_MOVE(KeyMonitor)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<Interface> m_coordinator;
};
