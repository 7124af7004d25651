#pragma once

#include <QPointer>
#include <QWidget>

class Game;
class GameNightController;
class QPainter;
struct HallTheme;

// The hall before a game and between games: a title, a message line and, for a game, one column per draw
// goal with its prizes.
class UpcomingGameView final : public QWidget
{
    Q_OBJECT

public:
    struct Content
    {
        QString title;
        QString message;
        const Game* game = nullptr;
    };

    explicit UpcomingGameView(GameNightController& engine, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(UpcomingGameView)

    // The game must stay alive until the next content: the hall root sets it again after every save.
    void setContent(const Content& content);
    const Content& content() const { return m_content; }
    void setTheme(const HallTheme& theme);
    void render(QPainter& painter, const QSizeF& size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GameNightController& m_engine;
    Content m_content;
    const HallTheme* m_theme;
};
