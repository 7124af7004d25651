#include "hall/HallPaint.h"

#include <QPainter>

#include <algorithm>

void fillRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& color)
{
    if (rect.isEmpty() || color.alpha() == 0) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    painter.drawRoundedRect(rect, r, r);
    painter.restore();
}

void strokeRoundedInside(QPainter& painter, const QRectF& rect, double radius, const QColor& color, double width)
{
    if (rect.isEmpty() || !(width > 0) || color.alpha() == 0) {
        return;
    }
    const double half = std::min(width, std::min(rect.width(), rect.height()) / 2) / 2;
    const QRectF inner = rect.adjusted(half, half, -half, -half);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, half * 2);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double r = std::clamp(radius - half, 0.0, std::min(inner.width(), inner.height()) / 2);
    painter.drawRoundedRect(inner, r, r);
    painter.restore();
}

double capsuleRadius(const QRectF& rect)
{
    return std::min(rect.width(), rect.height()) / 2;
}

QRectF scaledAroundCentre(const QRectF& rect, double scale)
{
    const QPointF centre = rect.center();
    QRectF scaled(0, 0, rect.width() * scale, rect.height() * scale);
    scaled.moveCenter(centre);
    return scaled;
}
