#pragma once

#include "engine/WinAnnouncement.h"
#include "hall/FitText.h"

#include <QRectF>
#include <QWidget>

class GameNightController;
class QPainter;
struct HallTheme;

// The card over the whole hall after a validated win: "GAGNÉ !", the kind won, the winner and the prizes.
struct WinViewLayout
{
    QRectF card;
    double cornerRadius = 0;
    FittedText title;
    FittedText kind;
    FittedText winner;
    FittedText prizes;
    QRectF titleRect;
    QRectF kindRect;
    QRectF winnerRect;
    QRectF prizesRect;
};

// The card fills `size`; its four lines are centred, 28u apart, inside 60u of padding.
WinViewLayout layoutWinView(const WinAnnouncement& announcement, const QSizeF& size);
void paintWinView(QPainter& painter, const WinViewLayout& layout, const HallTheme& theme);

// The card of the engine's win announcement, repainted whenever it changes; it paints nothing while there
// is none. Showing it over the hall and its entrance belong to the hall's root.
class WinView final : public QWidget
{
    Q_OBJECT

public:
    explicit WinView(GameNightController& engine, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WinView)

    void setTheme(const HallTheme& theme);
    void render(QPainter& painter, const QSizeF& size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GameNightController& m_engine;
    const HallTheme* m_theme;
};
