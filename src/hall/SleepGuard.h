#pragma once

#include <QObject>

#include <optional>

class GameNightController;

// Keeps the display awake while a loto is open and not closed, through the desktop's screen-saver
// inhibition on the session bus. Without a session bus it silently does nothing.
class SleepGuard final : public QObject
{
    Q_OBJECT

public:
    explicit SleepGuard(QObject* parent = nullptr);
    ~SleepGuard() override;
    Q_DISABLE_COPY_MOVE(SleepGuard)

    // After start-up and after every change of the engine.
    void refresh(const GameNightController& engine);
    void setHeld(bool held);
    bool isHeld() const { return m_wanted; }

private:
    void inhibit();
    void release(quint32 cookie);

    bool m_wanted = false;
    bool m_requestPending = false;
    std::optional<quint32> m_cookie;
};
