#include "hall/GameView.h"

#include "hall/AutoDrawStatus.h"
#include "hall/CardCheckDisplay.h"
#include "hall/GameViewLayout.h"
#include "hall/GameViewState.h"
#include "hall/HallTheme.h"
#include "model/GameNight.h"
#include "model/UserDefaults.h"

#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

namespace
{
constexpr int countdownTickMs = 500;
constexpr int arrivalMs = 350;
constexpr int verdictMs = 250;
constexpr int cardCheckChangeMs = 250;

// An entrance from 0 to 1 that repaints the view at each step.
QVariantAnimation* makeEntrance(QWidget* view, int durationMs, QEasingCurve::Type curve)
{
    auto* animation = new QVariantAnimation(view);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(durationMs);
    animation->setEasingCurve(curve);
    QObject::connect(animation, &QVariantAnimation::valueChanged, view, qOverload<>(&QWidget::update));
    return animation;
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
    , m_arrival(makeEntrance(this, arrivalMs, QEasingCurve::OutBack))
    , m_verdictArrival(makeEntrance(this, verdictMs, QEasingCurve::OutCubic))
    , m_cardCheckChange(makeEntrance(this, cardCheckChangeMs, QEasingCurve::OutCubic))
{
    setObjectName(QStringLiteral("gameView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_countdownTimer->setInterval(countdownTickMs);
    connect(m_countdownTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));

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
    m_theme = &theme;
    update();
}

void GameView::setAnimated(bool animated)
{
    m_animated = animated;
    if (!animated) {
        m_arrival->stop();
        m_verdictArrival->stop();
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
    followLastNumber(state.last ? std::optional(state.last->id) : std::nullopt);
    followVerdict(state.cardCheck && state.cardCheck->verdict());
    followCardCheck(state.cardCheck);
    // The countdown line re-renders every 0.5 s while it shows, and only then.
    if (state.nextDrawAt && !m_countdownTimer->isActive()) {
        m_countdownTimer->start();
    } else if (!state.nextDrawAt) {
        m_countdownTimer->stop();
    }
    setAccessibleName(state.cardCheck ? cardCheckAccessibleText(*state.cardCheck) : QString());
    update();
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

void GameView::followVerdict(bool shown)
{
    if (shown == m_verdictShown) {
        return;
    }
    m_verdictShown = shown;
    if (m_animated && shown) {
        m_verdictArrival->stop();
        m_verdictArrival->start();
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

double GameView::progress(const QVariantAnimation& animation)
{
    return animation.state() == QAbstractAnimation::Running ? animation.currentValue().toDouble() : 1;
}

void GameView::render(QPainter& painter, const QSizeF& size) const
{
    const GameViewState state = GameViewState::of(m_engine, HallPreferences::of(m_defaults), m_autoDraw);
    const bool moving = m_fromCheck && m_cardCheckChange->state() == QAbstractAnimation::Running;
    const HallMotion motion{progress(*m_arrival),
                            progress(*m_verdictArrival),
                            moving ? &*m_fromCheck : nullptr,
                            progress(*m_cardCheckChange)};
    paintGameView(painter, state, layoutGameView(state, size), *m_theme, m_now(), motion, &m_cache);
}

void GameView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    render(painter, size());
}
