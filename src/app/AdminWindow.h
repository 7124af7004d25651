#pragma once

#include <QMainWindow>

class AppDelegate;
class AppEnvironment;
class LotoCommands;
class QLabel;
class QWidget;

// The organiser's window: "Ludora", 1440 × 900 at first (its frame within the screen's available area) and never
// smaller than 1280 × 800 (or the screen).
// Its close button asks to quit (through the display manager), with the same questions as the menu's quit.
// Until the admin content is given, it shows the open loto's name and date, and the warnings of a degraded
// run and of a resume. The hall window opens only from here, never by itself.
class AdminWindow final : public QMainWindow
{
    Q_OBJECT

public:
    AdminWindow(AppEnvironment& environment, AppDelegate& delegate, QWidget& hallWindow, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(AdminWindow)

    // The minimum size, clamped to the available area of the window's screen.
    QSize clampedMinimumSize() const;

signals:
    void shown();
    // Once, when the first frame of the window has been painted and handed to the display: slow work queued
    // from here no longer keeps the organiser in front of an empty window.
    void firstFramePainted();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildMenus();
    QWidget* buildLaunchContent();
    void refreshLoto();
    void showHallWindow();
    // Keeps the whole frame, title bar included, inside the screen's available area.
    void fitFrameIntoScreen();

    AppEnvironment& m_environment;
    AppDelegate& m_delegate;
    QWidget& m_hallWindow;
    LotoCommands* m_commands = nullptr;
    QLabel* m_lotoTitle = nullptr;
    QLabel* m_lotoDate = nullptr;
    QWidget* m_resumeBanner = nullptr;
    bool m_frameFitted = false;
    bool m_painted = false;
};
