#pragma once

#include <QWidget>

#include <functional>

class AdminThemed;
class Interface;
class Popover;
class QLabel;
class QMenu;
class AdminButton;
class QPushButton;
class ScreenManager;

// States where the hall screen is shown (which display, window or full screen) and opens a small panel to
// show it, switch full screen and choose its display. When the hall window is closed it says so in the alert
// colour and offers to open it.
class HallScreenPill final : public QWidget
{
    Q_OBJECT

public:
    // `openHallWindow` opens the hall window, or brings it forward when it is open.
    HallScreenPill(AdminThemed& look,
                   ScreenManager& screens,
                   Interface& ui,
                   std::function<void()> openHallWindow,
                   QWidget* parent = nullptr);
    ~HallScreenPill() override;
    Q_DISABLE_COPY_MOVE(HallScreenPill)

    // "Salle : Projecteur · fenêtre", or "Écran de la salle fermé".
    QString pillText() const;
    QWidget* controls() const;
    bool controlsShown() const;
    void showControls();
    // The panel's actions, as its buttons run them.
    void showHallWindow();
    void toggleFullScreen();
    // The destination menu's items: the automatic choice, a separator, then one per display.
    QMenu* destinationMenu() const { return m_destinations; }
    void refresh();

private:
    void buildPanel();
    void fillDestinations();

    AdminThemed& m_look;
    ScreenManager& m_screens;
    Interface& m_ui;
    std::function<void()> m_openHallWindow;
    QPushButton* m_pill;
    QWidget* m_closedRow;
    QLabel* m_closedText;
    Popover* m_panel;
    AdminButton* m_fullScreen = nullptr;
    QMenu* m_destinations = nullptr;
};
