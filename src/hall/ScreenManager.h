#pragma once

#include "hall/ScreenInfo.h"

#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class ScheduledTimer;
class Scheduler;

// Puts the hall window on the right display without the organiser dragging windows: the chosen display,
// else the one the admin window is not on; follows displays being plugged and unplugged and says so in
// `warning`; switches the hall to full screen and gives the keyboard back to the admin window. The windows
// are held weakly: a window deleted meanwhile is left alone. Main thread only; every field signals only
// when its value changes.
class ScreenManager final : public QObject
{
    Q_OBJECT

public:
    // The scheduler runs the delayed window steps and must outlive the manager.
    explicit ScreenManager(Scheduler& scheduler, QObject* parent = nullptr);
    ~ScreenManager() override;
    Q_DISABLE_COPY_MOVE(ScreenManager)

    bool publicWindowOpen() const { return m_publicWindowOpen; }
    bool fullScreen() const { return m_fullScreen; }
    const std::optional<QString>& currentPublicScreenName() const { return m_currentPublicScreenName; }
    const std::vector<ScreenInfo>& screens() const { return m_screens; }
    const std::optional<QString>& warning() const { return m_warning; }
    const std::optional<QString>& preference() const { return m_preference; }
    QWidget* publicWindow() const { return m_publicWindow; }

    // The display name chosen for the hall; none places it automatically.
    void setPreference(const std::optional<QString>& name);
    // The organiser dismissed the message.
    void clearWarning();

    // The hall window, each time the hall screen is shown in it; the same window again only refreshes.
    void registerPublicWindow(QWidget* window);
    // Closing the admin window asks the shell to quit (its quit confirmation still applies).
    void registerAdminWindow(QWidget* window);
    void placePublicWindow();
    // Shows a hidden hall window on the display it belongs on from its first frame, windowed in its frame there
    // or full screen, the organiser's keyboard left with the admin window.
    void openPublicWindow(QWidget& window, bool fullScreen);
    void togglePublicFullScreen();
    QScreen* targetScreen() const;
    void refreshScreens();
    void refreshPublicWindowState();

signals:
    void publicWindowOpenChanged(bool open);
    void fullScreenChanged(bool fullScreen);
    void currentPublicScreenNameChanged();
    void screensChanged();
    void warningChanged();
    void preferenceChanged();
    void quitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void screensDidChange();
    void screenRemoved(QScreen* screen);
    void movePublicWindow(QPointer<QScreen> target);
    void frameOn(QWidget& window, QScreen& target);
    // Black behind the hall, and shown without taking the keyboard.
    static void style(QWidget& window);
    // The hall's windowed frame, centred on the display.
    static QRect windowedFrame(const QScreen& target);
    void finishMove();
    void refocusAdminWindowLater();
    void publicWindowClosed();
    bool publicWindowSharesAdminScreen() const;
    QScreen* referenceScreen() const;
    quint32 numberOf(const QScreen* screen);
    QStringList screenNames() const;
    // Runs `step` after `delayMs` on the main thread; such steps are never cancelled.
    void after(qint64 delayMs, std::function<void()> step);

    void setPublicWindowOpen(bool open);
    void setFullScreen(bool fullScreen);
    void setCurrentPublicScreenName(const std::optional<QString>& name);
    void setWarning(const QString& text);

    Scheduler& m_scheduler;
    QPointer<QWidget> m_publicWindow;
    QPointer<QWidget> m_adminWindow;
    std::vector<QMetaObject::Connection> m_windowConnections;
    std::map<const QScreen*, quint32> m_numbers;
    quint32 m_nextNumber = 1;
    std::list<std::unique_ptr<ScheduledTimer>> m_steps;
    int m_runningSteps = 0;

    bool m_publicWindowOpen = false;
    bool m_fullScreen = false;
    std::optional<QString> m_currentPublicScreenName;
    std::vector<ScreenInfo> m_screens;
    std::optional<QString> m_warning;
    std::optional<QString> m_preference;
};
