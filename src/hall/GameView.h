#pragma once

#include "engine/CardCheck.h"
#include "hall/GameViewLayout.h"
#include "hall/GameViewState.h"

#include <QDateTime>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class AutoDrawStatus;
class GameNightController;
class QTimer;
class QVariantAnimation;
class UserDefaults;
struct HallTheme;

// The hall screen while a game is under way: the last number, the previous ones, the header, the prizes
// or the verification, the other goals and the grid. It keeps nothing of the evening (only where its
// entrances stand): every paint reads the engine, the loto's display settings, the hall preferences and the
// automatic draw, and any change of them repaints, including the end of the hall's hold on a new number,
// which saves nothing.
class GameView final : public QWidget
{
    Q_OBJECT

public:
    // `autoDraw` may be null: no countdown is shown then.
    GameView(GameNightController& engine, UserDefaults& defaults, AutoDrawStatus* autoDraw, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(GameView)

    void setTheme(const HallTheme& theme);
    // The new number's entrance; off, a number shows at once (tests, the admin window's miniature).
    void setAnimated(bool animated);
    // The wall clock of the countdown; tests give their own.
    void setTimeSource(std::function<QDateTime()> now);

    // Paints the view at any size, as the hall window, the admin miniature and the settings sample need.
    void render(QPainter& painter, const QSizeF& size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    // What the view shows differently in `next` from the last refresh: the pieces that changed, and only the
    // cells of the grid that did.
    QRegion changedArea(const GameViewState& next) const;
    GameViewState state() const;
    GameViewLayout layout() const;
    // What an entrance of the card check and the countdown's tick repaint.
    QRect mainPanelArea() const;
    QRect countdownArea() const;
    void queueLastNumber();
    void followLastNumber(const std::optional<QUuid>& drawId);
    void followVerdict(const std::optional<CardCheck>& check);
    void followCardCheck(const std::optional<CardCheck>& check);
    static double progress(const QVariantAnimation& animation);

    GameNightController& m_engine;
    UserDefaults& m_defaults;
    AutoDrawStatus* m_autoDraw;
    const HallTheme* m_theme;
    std::function<QDateTime()> m_now;
    QTimer* m_countdownTimer;
    QVariantAnimation* m_arrival;
    QVariantAnimation* m_verdictArrival;
    QVariantAnimation* m_verdictLeaving;
    QVariantAnimation* m_cardCheckChange;
    bool m_animated = true;
    std::optional<QUuid> m_lastDrawId;
    bool m_lastNumberQueued = false;
    bool m_verdictShown = false;
    std::optional<GameViewState> m_refreshed; // as the last refresh found the view
    std::optional<CardCheck> m_shownCheck;    // as the last refresh found it
    std::optional<CardCheck> m_fromCheck;     // as it stood before, while the grid moves to the new one
    std::optional<CardCheck> m_leavingCheck;  // the last one with a verdict, while its row leaves
    mutable GameViewCache m_cache;            // filled by paints, which change nothing else
};
