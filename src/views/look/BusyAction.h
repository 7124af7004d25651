#pragma once

#include <QObject>

#include <functional>

// The busy flag of a button or of a group of buttons that must not run together. Its owner (a view) keeps
// it as a child; a busy action still under way when the owner goes holds it weakly and leaves it alone.
class BusyFlag final : public QObject
{
    Q_OBJECT

public:
    explicit BusyFlag(QObject* parent = nullptr)
        : QObject(parent)
    {}
    Q_DISABLE_COPY_MOVE(BusyFlag)

    bool isUp() const { return m_up; }
    // Only busyAction raises and lowers it.
    void setUp(bool up);

signals:
    void changed(bool up);

private:
    bool m_up = false;
};

// Runs work that holds the main thread for a moment behind a busy flag: a press while the flag is up is
// dropped; otherwise the flag goes up before this returns, the action runs once the event loop has turned
// (60 ms, so the busy look is drawn first), and the flag comes down 0.4 s after the action. The action
// must not rely on the calling view still being there: when the view goes meanwhile, the action still runs
// (it does the model work it captured) and nobody touches the flag. A failure is the action's own to show.
void busyAction(BusyFlag& flag, std::function<void()> action);
