#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM (the session's end, a service manager, `kill`) into a signal on the main thread, so that the
// run ends through the normal quit instead of dying with "sessionOpen" still set. One per process.
class TerminationSignal final : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;
    Q_DISABLE_COPY_MOVE(TerminationSignal)

signals:
    void received();

private:
    QSocketNotifier* m_notifier = nullptr;
};
