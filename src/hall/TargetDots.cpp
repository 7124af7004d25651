/*
 * Draws a centred row of equal dots, as a free function for a given painter and as a widget that
 * calls it. targetDotsWidth() serves the centring, the size hint and the test for nothing to draw,
 * so the three agree.
 */
#include "hall/TargetDots.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double spacingRatio = 0.8;
} // namespace

double targetDotsWidth(int count, double size)
{
    // Written as !(size > 0) so that a NaN size counts as no dot too.
    if (count <= 0 || !(size > 0)) {
        return 0;
    }
    // Three dots of size 10 take 3 × 10 + 2 × 8 = 46.
    return count * size + (count - 1) * spacingRatio * size;
}

void paintTargetDots(QPainter& painter, const QPointF& centre, int count, const QColor& color, double size)
{
    const double width = targetDotsWidth(count, size);
    if (width <= 0) {
        return;
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.setRenderHint(QPainter::Antialiasing);
    double x = centre.x() - width / 2;
    for (int i = 0; i < count; ++i) {
        painter.drawEllipse(QRectF(x, centre.y() - size / 2, size, size));
        x += size * (1 + spacingRatio);
    }
    painter.restore();
}

TargetDots::TargetDots(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void TargetDots::setCount(int count)
{
    if (count != m_count) {
        m_count = count;
        // The row's width depends on the count, so the layout has to ask for sizeHint() again; a
        // new colour only needs the repaint.
        updateGeometry();
        update();
    }
}

void TargetDots::setColor(const QColor& color)
{
    if (color != m_color) {
        m_color = color;
        update();
    }
}

void TargetDots::setDotSize(double size)
{
    if (size != m_size) {
        m_size = size;
        updateGeometry();
        update();
    }
}

QSize TargetDots::sizeHint() const
{
    return {static_cast<int>(std::ceil(targetDotsWidth(m_count, m_size))), static_cast<int>(std::ceil(m_size))};
}

void TargetDots::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintTargetDots(painter, QRectF(rect()).center(), m_count, m_color, m_size);
}
