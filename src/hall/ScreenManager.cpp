#include "hall/ScreenManager.h"

#include "engine/Scheduler.h"
#include "model/Quoted.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace
{
constexpr qint64 placeAfterRegistrationMs = 400;
constexpr qint64 leaveFullScreenMs = 900;
constexpr qint64 reenterFullScreenMs = 250;
// Long enough for a full-screen switch to finish, so that the Space bar draws in the admin window again.
constexpr qint64 refocusAdminMs = 900;
constexpr int maximumWidth = 1280;
constexpr int maximumHeight = 720;
constexpr double maximumShare = 0.8;
} // namespace

ScreenManager::ScreenManager(Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_scheduler(scheduler)
{
    refreshScreens();
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this] { screensDidChange(); });
    // Another display made the main one changes which display the list marks as such.
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { screensDidChange(); });
    // Handled at once: right after this signal Qt moves the windows of the display away, and the name of the
    // display the hall was on would be lost.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenManager::screenRemoved);
}

ScreenManager::~ScreenManager() = default;

void ScreenManager::setPreference(const std::optional<QString>& name)
{
    if (m_preference != name) {
        m_preference = name;
        emit preferenceChanged();
    }
}

void ScreenManager::clearWarning()
{
    if (m_warning) {
        m_warning.reset();
        emit warningChanged();
    }
}

void ScreenManager::registerPublicWindow(QWidget* window)
{
    if (!window) {
        return;
    }
    if (window == m_publicWindow) {
        refreshPublicWindowState();
        return;
    }
    if (m_publicWindow) {
        m_publicWindow->removeEventFilter(this);
    }
    for (const QMetaObject::Connection& connection : m_windowConnections) {
        disconnect(connection);
    }
    m_windowConnections.clear();
    m_publicWindow = window;

    style(*window);
    // The native window must exist to follow the display it is on.
    window->winId();
    window->installEventFilter(this);
    m_windowConnections.push_back(
        connect(window->windowHandle(), &QWindow::screenChanged, this, &ScreenManager::refreshPublicWindowState));
    m_windowConnections.push_back(connect(window, &QObject::destroyed, this, &ScreenManager::publicWindowClosed));

    setPublicWindowOpen(true);
    refreshScreens();
    QScreen* screen = window->screen();
    setCurrentPublicScreenName(screen ? std::optional(ScreenInfo::nameOf(*screen)) : std::nullopt);
    after(placeAfterRegistrationMs, [this] { placePublicWindow(); });
}

void ScreenManager::registerAdminWindow(QWidget* window)
{
    if (!window || window == m_adminWindow) {
        return;
    }
    if (m_adminWindow) {
        m_adminWindow->removeEventFilter(this);
    }
    m_adminWindow = window;
    window->installEventFilter(this);
}

bool ScreenManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_adminWindow && event->type() == QEvent::Close) {
        // The shell decides: its quit confirmation may keep the window open.
        event->ignore();
        emit quitRequested();
        return true;
    }
    if (watched == m_publicWindow) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
        case QEvent::WindowActivate:
            refreshPublicWindowState();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ScreenManager::refreshPublicWindowState()
{
    if (!m_publicWindow) {
        return;
    }
    const bool open = m_publicWindow->isVisible() || m_publicWindow->isMinimized();
    setPublicWindowOpen(open);
    setFullScreen(open && m_publicWindow->isFullScreen());
    QScreen* screen = open ? m_publicWindow->screen() : nullptr;
    setCurrentPublicScreenName(screen ? std::optional(ScreenInfo::nameOf(*screen)) : std::nullopt);
    refreshScreens();
}

void ScreenManager::publicWindowClosed()
{
    setPublicWindowOpen(false);
    setFullScreen(false);
    setCurrentPublicScreenName(std::nullopt);
}

quint32 ScreenManager::numberOf(const QScreen* screen)
{
    if (!screen) {
        return 0;
    }
    const auto [it, added] = m_numbers.try_emplace(screen, m_nextNumber);
    if (added) {
        ++m_nextNumber;
    }
    return it->second;
}

void ScreenManager::refreshScreens()
{
    const QList<QScreen*> connected = QGuiApplication::screens();
    std::vector<ScreenInfo> screens;
    for (QScreen* screen : connected) {
        screens.push_back({numberOf(screen), ScreenInfo::nameOf(*screen), screen == connected.first()});
    }
    if (screens != m_screens) {
        m_screens = std::move(screens);
        emit screensChanged();
    }
}

QStringList ScreenManager::screenNames() const
{
    QStringList names;
    for (const ScreenInfo& screen : m_screens) {
        names << screen.name;
    }
    return names;
}

QScreen* ScreenManager::referenceScreen() const
{
    QScreen* adminScreen = m_adminWindow ? m_adminWindow->screen() : nullptr;
    if (adminScreen && QGuiApplication::screens().contains(adminScreen)) {
        return adminScreen;
    }
    return QGuiApplication::primaryScreen();
}

QScreen* ScreenManager::targetScreen() const
{
    const QList<QScreen*> connected = QGuiApplication::screens();
    if (m_preference) {
        for (QScreen* screen : connected) {
            if (ScreenInfo::nameOf(*screen) == *m_preference) {
                return screen;
            }
        }
    }
    QScreen* reference = referenceScreen();
    if (!reference) {
        return connected.isEmpty() ? nullptr : connected.first();
    }
    for (QScreen* screen : connected) {
        if (screen != reference) {
            return screen;
        }
    }
    return reference;
}

bool ScreenManager::publicWindowSharesAdminScreen() const
{
    if (!m_publicWindowOpen || !m_publicWindow) {
        return false;
    }
    QScreen* screen = m_publicWindow->screen();
    return screen && screen == referenceScreen();
}

void ScreenManager::placePublicWindow()
{
    if (!m_publicWindowOpen || !m_publicWindow) {
        return;
    }
    QScreen* target = targetScreen();
    if (!target) {
        return;
    }
    // A hall already on its display keeps the place it was given; one shown without any size (a layout of
    // views has no size hint) gets its frame there.
    if (m_publicWindow->screen() == target && !m_publicWindow->size().isEmpty()) {
        refreshPublicWindowState();
        return;
    }
    // Moved at once: displays arrive one change at a time, and a hall still waiting to move would take the
    // next display's arrival as its own.
    movePublicWindow(target);
}

void ScreenManager::movePublicWindow(QPointer<QScreen> target)
{
    QPointer<QWidget> window = m_publicWindow;
    if (!window || !target) {
        return;
    }
    const bool wasFullScreen = window->isFullScreen();
    auto frame = [this, window, target, wasFullScreen] {
        if (!window || !target) {
            return;
        }
        frameOn(*window, *target);
        if (!wasFullScreen) {
            finishMove();
            return;
        }
        after(reenterFullScreenMs, [this, window] {
            if (window && !window->isFullScreen()) {
                window->showFullScreen();
            }
            finishMove();
        });
    };
    if (wasFullScreen) {
        window->showNormal();
        after(leaveFullScreenMs, frame);
    } else {
        frame();
    }
}

QRect ScreenManager::windowedFrame(const QScreen& target)
{
    const QRect area = target.availableGeometry();
    QRect frame(0,
                0,
                std::min(maximumWidth, qRound(maximumShare * area.width())),
                std::min(maximumHeight, qRound(maximumShare * area.height())));
    frame.moveCenter(area.center());
    return frame;
}

void ScreenManager::frameOn(QWidget& window, QScreen& target)
{
    window.windowHandle()->setScreen(&target);
    window.setGeometry(windowedFrame(target));
    window.show();
    window.raise();
}

void ScreenManager::style(QWidget& window)
{
    // Set before the native window is made, which carries it to the window system.
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::black);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

void ScreenManager::openPublicWindow(QWidget& window, bool fullScreen)
{
    if (window.isVisible()) {
        return;
    }
    style(window);
    // Framed before it shows: placed after, it would first flash on the organiser's display.
    if (QScreen* target = targetScreen()) {
        window.setScreen(target);
        window.setGeometry(windowedFrame(*target));
    }
    // Not showFullScreen(): it also activates the window, which a window manager does once the window maps,
    // after the admin window took the keyboard back.
    if (fullScreen) {
        window.setWindowState(window.windowState() | Qt::WindowFullScreen);
    }
    window.show();
    // Some platforms activate every window they show: the keyboard goes back to the admin window at once.
    if (m_adminWindow) {
        m_adminWindow->activateWindow();
    }
}

void ScreenManager::finishMove()
{
    refreshPublicWindowState();
    refocusAdminWindowLater();
}

void ScreenManager::togglePublicFullScreen()
{
    if (!m_publicWindowOpen || !m_publicWindow) {
        return;
    }
    if (m_publicWindow->isFullScreen()) {
        m_publicWindow->showNormal();
    } else {
        m_publicWindow->showFullScreen();
    }
    refocusAdminWindowLater();
}

void ScreenManager::refocusAdminWindowLater()
{
    after(refocusAdminMs, [this] {
        if (m_adminWindow) {
            m_adminWindow->raise();
            m_adminWindow->activateWindow();
        }
    });
}

void ScreenManager::screenRemoved(QScreen* screen)
{
    screensDidChange();
    m_numbers.erase(screen);
}

void ScreenManager::screensDidChange()
{
    const QStringList oldNames = screenNames();
    refreshScreens();
    const QStringList newNames = screenNames();
    if (!m_publicWindowOpen || !m_publicWindow) {
        return;
    }
    if (m_currentPublicScreenName && !newNames.contains(*m_currentPublicScreenName)) {
        QScreen* target = targetScreen();
        const QString targetName = target ? ScreenInfo::nameOf(*target) : QStringLiteral("l’écran principal");
        setWarning(QStringLiteral("L’écran ") + quoted(*m_currentPublicScreenName) +
                   QStringLiteral(" a été débranché. L’affichage public est revenu sur ") + quoted(targetName) +
                   QStringLiteral(". La partie continue."));
        placePublicWindow();
        refreshPublicWindowState();
        return;
    }
    const auto added =
        std::find_if(newNames.begin(), newNames.end(), [&](const QString& name) { return !oldNames.contains(name); });
    if (added != newNames.end() && publicWindowSharesAdminScreen() && (!m_preference || *m_preference == *added)) {
        setWarning(QStringLiteral("Écran ") + quoted(*added) +
                   QStringLiteral(" détecté : l’affichage public y a été envoyé."));
        placePublicWindow();
    }
    refreshPublicWindowState();
}

void ScreenManager::after(qint64 delayMs, std::function<void()> step)
{
    // A finished step's timer is dropped here, but never while a step runs: it may be that step's own timer.
    if (m_runningSteps == 0) {
        m_steps.remove_if([](const std::unique_ptr<ScheduledTimer>& timer) { return !timer->isActive(); });
    }
    std::unique_ptr<ScheduledTimer>& timer = m_steps.emplace_back(m_scheduler.makeTimer());
    timer->start(delayMs, [this, step = std::move(step)] {
        ++m_runningSteps;
        step();
        --m_runningSteps;
    });
}

void ScreenManager::setPublicWindowOpen(bool open)
{
    if (m_publicWindowOpen != open) {
        m_publicWindowOpen = open;
        emit publicWindowOpenChanged(open);
    }
}

void ScreenManager::setFullScreen(bool fullScreen)
{
    if (m_fullScreen != fullScreen) {
        m_fullScreen = fullScreen;
        emit fullScreenChanged(fullScreen);
    }
}

void ScreenManager::setCurrentPublicScreenName(const std::optional<QString>& name)
{
    if (m_currentPublicScreenName != name) {
        m_currentPublicScreenName = name;
        emit currentPublicScreenNameChanged();
    }
}

void ScreenManager::setWarning(const QString& text)
{
    if (m_warning != text) {
        m_warning = text;
        emit warningChanged();
    }
}
