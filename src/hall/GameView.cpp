#include "hall/GameView.h"

#include "engine/GameNightController.h"
#include "hall/AutoDrawStatus.h"
#include "hall/CardCheckDisplay.h"
#include "hall/GameViewLayout.h"
#include "hall/GameViewState.h"
#include "hall/HallContentArea.h"
#include "hall/HallTheme.h"
#include "model/Draw.h"
#include "model/GameNight.h"
#include "model/UserDefaults.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QVariantAnimation>

namespace
{
constexpr int countdownTickMs = 500;
constexpr int arrivalMs = 350;
constexpr int verdictMs = 250;
constexpr int cardCheckChangeMs = 250;

// An entrance from 0 to 1 that repaints, at each step, the part of the view that `area` gives.
QVariantAnimation* makeEntrance(GameView* view, int durationMs, QEasingCurve::Type curve, std::function<QRect()> area)
{
    auto* animation = new QVariantAnimation(view);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(durationMs);
    animation->setEasingCurve(curve);
    QObject::connect(
        animation, &QVariantAnimation::valueChanged, view, [view, area = std::move(area)] { view->update(area()); });
    return animation;
}

// A piece's rectangle in whole pixels, with a pixel's room for its antialiased edge.
QRect repaintArea(const QRectF& rect)
{
    return rect.toAlignedRect().adjusted(-1, -1, 1, 1);
}
} // namespace

GameView::GameView(GameNightController& engine, UserDefaults& defaults, AutoDrawStatus* autoDraw, QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_defaults(defaults)
    , m_autoDraw(autoDraw)
    , m_theme(&HallTheme::dark())
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
    , m_countdownTimer(new QTimer(this))
    // Overshooting a little before it settles, as a spring would.
    , m_arrival(
          makeEntrance(this, arrivalMs, QEasingCurve::OutBack, [this] { return repaintArea(layout().lastNumber); }))
    , m_verdictArrival(makeEntrance(this, verdictMs, QEasingCurve::OutCubic, [this] { return mainPanelArea(); }))
    , m_verdictLeaving(makeEntrance(this, verdictMs, QEasingCurve::OutCubic, [this] { return mainPanelArea(); }))
    , m_cardCheckChange(
          makeEntrance(this, cardCheckChangeMs, QEasingCurve::OutCubic, [this] { return mainPanelArea(); }))
{
    setObjectName(QStringLiteral("gameView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_countdownTimer->setInterval(countdownTickMs);
    connect(m_countdownTimer, &QTimer::timeout, this, [this] { update(countdownArea()); });

    // A revealed number, a win shown or cleared and another loto change no revision: each needs its own repaint.
    connect(&engine, &GameNightController::revisionChanged, this, &GameView::refresh);
    connect(&engine, &GameNightController::hallHiddenDrawIDChanged, this, &GameView::refresh);
    connect(&engine, &GameNightController::winAnnouncementChanged, this, &GameView::refresh);
    connect(&engine, &GameNightController::nightChanged, this, &GameView::refresh);
    connect(&defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (HallPreferences::isHallKey(key)) {
            refresh();
        }
    });
    if (autoDraw) {
        connect(autoDraw, &AutoDrawStatus::autoDrawChanged, this, &GameView::refresh);
    }
    refresh();
}

void GameView::setTheme(const HallTheme& theme)
{
    // Given again at every change of the engine: only another theme repaints.
    if (m_theme == &theme) {
        return;
    }
    m_theme = &theme;
    update();
}

void GameView::setAnimated(bool animated)
{
    m_animated = animated;
    if (!animated) {
        m_arrival->stop();
        m_verdictArrival->stop();
        m_verdictLeaving->stop();
        m_cardCheckChange->stop();
    }
    update();
}

void GameView::setTimeSource(std::function<QDateTime()> now)
{
    m_now = std::move(now);
    update();
}

void GameView::refresh()
{
    const GameViewState state = GameViewState::of(m_engine, HallPreferences::of(m_defaults), m_autoDraw);
    queueLastNumber();
    followVerdict(state.cardCheck);
    followCardCheck(state.cardCheck);
    // The countdown line re-renders every 0.5 s while it shows, and only then.
    if (state.nextDrawAt && !m_countdownTimer->isActive()) {
        m_countdownTimer->start();
    } else if (!state.nextDrawAt) {
        m_countdownTimer->stop();
    }
    setAccessibleName(state.cardCheck ? cardCheckAccessibleText(*state.cardCheck) : QString());
    update(changedArea(state));
    m_refreshed = state;
}

QRegion GameView::changedArea(const GameViewState& next) const
{
    if (!m_refreshed) {
        return rect();
    }
    const GameViewState& was = *m_refreshed;
    const QSizeF content = HallContentArea::of(*this);
    const GameViewLayout where = layoutGameView(next, content);
    // Pieces shown, hidden or moved: the whole view.
    if (where != layoutGameView(was, content) || was.nightOpen != next.nightOpen || was.label != next.label ||
        was.mainPanel != next.mainPanel) {
        return rect();
    }
    QRegion changed;
    if (was.last != next.last || was.verifying != next.verifying || was.nextDrawAt != next.nextDrawAt) {
        changed += repaintArea(where.lastNumber);
    }
    if (where.previous && was.previous != next.previous) {
        changed += repaintArea(*where.previous);
    }
    if (where.header && (was.banner != next.banner || was.hallLabel != next.hallLabel)) {
        changed += repaintArea(*where.header);
    }
    if (where.mainPanel && (was.verification != next.verification || was.cardCheck != next.cardCheck ||
                            was.prizesPanel != next.prizesPanel)) {
        changed += repaintArea(*where.mainPanel);
    }
    if (where.otherTargets && was.otherTargets != next.otherTargets) {
        changed += repaintArea(*where.otherTargets);
    }
    if (where.grid) {
        const auto latest = [](const GameViewState& state) {
            return state.last ? std::optional(state.last->value) : std::nullopt;
        };
        const std::vector<QRectF> cells =
            changedPublicGridCells(layoutPublicGrid(was.drawn, latest(was), where.grid->size()),
                                   layoutPublicGrid(next.drawn, latest(next), where.grid->size()));
        for (const QRectF& cell : cells) {
            changed += repaintArea(cell.translated(where.grid->topLeft()));
        }
    }
    return changed;
}

void GameView::queueLastNumber()
{
    // One operation of the engine may move the hall's last number twice (a draw saved, then held back until
    // it is said): only where it stands once the operation is over makes an entrance, so that the number
    // already shown never enters again.
    if (m_lastNumberQueued) {
        return;
    }
    m_lastNumberQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_lastNumberQueued = false;
            const Draw* last = m_engine.hallLastDraw();
            followLastNumber(last ? std::optional(last->id()) : std::nullopt);
        },
        Qt::QueuedConnection);
}

void GameView::followLastNumber(const std::optional<QUuid>& drawId)
{
    if (drawId == m_lastDrawId) {
        return;
    }
    m_lastDrawId = drawId;
    if (m_animated && drawId) {
        m_arrival->stop();
        m_arrival->start();
    }
}

void GameView::followVerdict(const std::optional<CardCheck>& check)
{
    const bool shown = check && check->verdict();
    if (shown == m_verdictShown) {
        return;
    }
    m_verdictShown = shown;
    if (!m_animated) {
        return;
    }
    m_verdictArrival->stop();
    m_verdictLeaving->stop();
    if (shown) {
        m_verdictArrival->start();
    } else if (m_shownCheck) {
        // The row leaves as it came: the check that had it paints it, shrinking and fading out.
        m_leavingCheck = m_shownCheck;
        m_verdictLeaving->start();
    }
}

void GameView::followCardCheck(const std::optional<CardCheck>& check)
{
    // Each newly declared (or withdrawn) number moves the grid to its new layout.
    if (m_animated && check && m_shownCheck && check->numbers != m_shownCheck->numbers) {
        m_fromCheck = m_shownCheck;
        m_cardCheckChange->stop();
        m_cardCheckChange->start();
    }
    m_shownCheck = check;
}

GameViewState GameView::state() const
{
    return GameViewState::of(m_engine, HallPreferences::of(m_defaults), m_autoDraw);
}

GameViewLayout GameView::layout() const
{
    return layoutGameView(state(), HallContentArea::of(*this));
}

QRect GameView::mainPanelArea() const
{
    const GameViewLayout shown = layout();
    return shown.mainPanel ? repaintArea(*shown.mainPanel) : rect();
}

QRect GameView::countdownArea() const
{
    const GameViewState shown = state();
    const GameViewLayout where = layoutGameView(shown, HallContentArea::of(*this));
    const LastNumberPanelLayout card =
        layoutLastNumberPanel(shown.lastNumberPanel(where.titled), where.lastNumber.size(), m_now());
    // The line's own band: once the countdown is gone, the band it left.
    return card.countdown ? repaintArea(card.countdownRect.translated(where.lastNumber.topLeft()))
                          : repaintArea(where.lastNumber);
}

double GameView::progress(const QVariantAnimation& animation)
{
    return animation.state() == QAbstractAnimation::Running ? animation.currentValue().toDouble() : 1;
}

void GameView::render(QPainter& painter, const QSizeF& size) const
{
    const GameViewState state = GameViewState::of(m_engine, HallPreferences::of(m_defaults), m_autoDraw);
    const bool moving = m_fromCheck && m_cardCheckChange->state() == QAbstractAnimation::Running;
    // A new number whose entrance is still to start shows nothing yet, rather than all of it for one frame.
    const bool arriving = m_animated && state.last && state.last->id != m_lastDrawId;
    const bool leaving = m_leavingCheck && m_verdictLeaving->state() == QAbstractAnimation::Running;
    const HallMotion motion{arriving ? 0 : progress(*m_arrival),
                            progress(*m_verdictArrival),
                            moving ? &*m_fromCheck : nullptr,
                            progress(*m_cardCheckChange),
                            leaving ? &*m_leavingCheck : nullptr,
                            leaving ? 1 - progress(*m_verdictLeaving) : 0};
    paintGameView(painter, state, layoutGameView(state, size), *m_theme, m_now(), motion, &m_cache);
}

void GameView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Set as the painter's own clip, so that the pieces wholly outside what is repainted are left out.
    painter.setClipRegion(event->region());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QSizeF content = HallContentArea::of(*this);
    // The content area may end inside the view's last pixels: an opaque view fills what it leaves beyond.
    for (const QRect& band : QRegion(rect()) - QRectF(QPointF(0, 0), content).toAlignedRect()) {
        painter.fillRect(band, m_theme->background);
    }
    render(painter, content);
}
