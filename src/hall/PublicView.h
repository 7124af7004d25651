#pragma once

#include "hall/UpcomingGameView.h"
#include "hall/WaitingView.h"

#include <QRectF>
#include <QWidget>

class AutoDrawStatus;
class GameNightController;
class GameView;
class IntermissionView;
class ScreenManager;
class UserDefaults;
class WinOverlay;
struct HallTheme;

// The public hall screen: the loto's colour set, a content area of 0.92 of the window, the view of where
// the evening stands and, after a validated win, the win card over it. It keeps no state: it reads the
// engine again after every change. The hall window hands its window to the screen manager; a preview (the
// admin window's miniature, the settings sample) never does.
class PublicView final : public QWidget
{
    Q_OBJECT

public:
    enum class Screen
    {
        waiting,
        upcoming,
        intermission,
        game
    };
    // What the hall shows, as a pure reading of the engine.
    struct Content
    {
        Screen screen = Screen::waiting;
        WaitingView::Content waiting;
        UpcomingGameView::Content upcoming;
    };

    // `autoDraw` and `screens` may be null (previews, tests).
    PublicView(GameNightController& engine,
               UserDefaults& defaults,
               AutoDrawStatus* autoDraw,
               ScreenManager* screens,
               bool isPreview,
               QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PublicView)

    // Animations and the clock, for tests and renders that must not move.
    void setAnimated(bool animated);
    void setTimeSource(std::function<QDateTime()> now);
    Screen shownScreen() const { return m_content.screen; }

    static const HallTheme& theme(const GameNightController& engine);
    static bool isBetweenGames(const GameNightController& engine);
    static Content content(const GameNightController& engine);
    static QString accessibilityText(const GameNightController& engine);
    // The area of the state views inside a window of `size`: 0.92 of it, centred.
    static QRectF contentArea(const QSizeF& size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    GameNightController& m_engine;
    ScreenManager* m_screens;
    bool m_isPreview;
    WaitingView* m_waiting;
    UpcomingGameView* m_upcoming;
    IntermissionView* m_intermission;
    GameView* m_game;
    WinOverlay* m_win;
    Content m_content;
    const HallTheme* m_theme = nullptr; // as the last refresh set it
};
