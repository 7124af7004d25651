/*
 * Follows the engine's win announcement and animates one number, the presence, between 0 and 1;
 * painting derives both the opacity and the scale of the card from it. The announcement is copied
 * when it appears, so the card can still be drawn while it leaves. The copy is dropped and the
 * widget hidden once the presence is back to 0.
 */
#include "hall/WinOverlay.h"

#include "engine/GameNightController.h"
#include "hall/HallContentArea.h"
#include "hall/HallTheme.h"
#include "hall/WinView.h"

#include <QPainter>
#include <QVariantAnimation>

namespace
{
constexpr int transitionMs = 250;
constexpr double smallestScale = 0.96;
} // namespace

WinOverlay::WinOverlay(GameNightController& engine, QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_theme(&HallTheme::dark())
    , m_transition(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("winOverlay"));
    // Clicks go through to the widgets underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_transition->setDuration(transitionMs);
    m_transition->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_transition, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_presence = value.toDouble();
        update();
    });
    connect(m_transition, &QVariantAnimation::finished, this, [this] {
        // An entrance finishes here too, at 1, and must leave the card up.
        if (m_presence <= 0) {
            m_shown.reset();
            hide();
        }
    });
    connect(&engine, &GameNightController::winAnnouncementChanged, this, &WinOverlay::follow);
    // Picks up an announcement made before this overlay existed.
    follow();
}

void WinOverlay::setTheme(const HallTheme& theme)
{
    // Given again at every change of the engine: only another theme repaints.
    if (m_theme == &theme) {
        return;
    }
    m_theme = &theme;
    update();
}

void WinOverlay::setAnimated(bool animated)
{
    m_animated = animated;
}

void WinOverlay::follow()
{
    const std::optional<WinAnnouncement>& announcement = m_engine.winAnnouncement();
    const double target = announcement ? 1.0 : 0.0;
    if (announcement) {
        m_shown = announcement;
        show();
        raise();
    }
    m_transition->stop();
    // A card inside a hall that is not on screen jumps to its final state, as there is nothing to
    // animate.
    if (!m_animated || !isVisible()) {
        m_presence = target;
        if (!announcement) {
            m_shown.reset();
            hide();
        }
        update();
        return;
    }
    // Starts from the current presence, so an announcement that ends halfway through the entrance
    // fades from there without a jump.
    m_transition->setStartValue(m_presence);
    m_transition->setEndValue(target);
    m_transition->start();
}

void WinOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    render(painter, HallContentArea::of(*this));
}

void WinOverlay::render(QPainter& painter, const QSizeF& size) const
{
    if (!m_shown || m_presence <= 0) {
        return;
    }
    // Half present, the card is at 0.96 + 0.04 × 0.5 = 0.98 of its size.
    const double scale = smallestScale + (1 - smallestScale) * m_presence;
    painter.save();
    painter.setOpacity(m_presence);
    // Moves the origin to the centre and back, so that the card grows from its middle and not from
    // its top left corner.
    painter.translate(size.width() / 2, size.height() / 2);
    painter.scale(scale, scale);
    painter.translate(-size.width() / 2, -size.height() / 2);
    paintWinView(painter, layoutWinView(*m_shown, size), *m_theme);
    painter.restore();
}
