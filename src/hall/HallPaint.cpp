#include "hall/HallPaint.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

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
    const QRectF line = rect.adjusted(half, half, -half, -half);
    const double r = std::clamp(radius - half, 0.0, std::min(line.width(), line.height()) / 2);
    // The ring between the two edges of a line of that width along `line`, with round joins: the shape a pen
    // would give, filled at a fraction of what stroking costs (the hall's grid has ninety of them).
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRoundedRect(rect, r + half, r + half);
    const QRectF hole = line.adjusted(half, half, -half, -half);
    if (!hole.isEmpty()) {
        const double holeRadius = std::max(0.0, r - half);
        ring.addRoundedRect(hole, holeRadius, holeRadius);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(ring);
    painter.restore();
}

QColor opaqueOver(const QColor& colour, double opacity, const QColor& under)
{
    const double a = std::clamp(opacity * colour.alphaF(), 0.0, 1.0);
    const auto mix = [a](double top, double bottom) {
        return static_cast<float>(bottom + a * (top - bottom));
    };
    return QColor::fromRgbF(
        mix(colour.redF(), under.redF()), mix(colour.greenF(), under.greenF()), mix(colour.blueF(), under.blueF()));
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

std::optional<PixelPlace> pixelPlace(const QPainter& painter, const QPointF& point)
{
    const QPaintDevice* device = painter.device();
    // combinedTransform() leaves out the widget's offset in its window, unlike deviceTransform(): a painter
    // whose transform is reset still adds that offset, so counting it here would place the image twice over.
    const QTransform transform = painter.combinedTransform();
    if (!device || device->devicePixelRatioF() != 1 || transform.type() > QTransform::TxTranslate) {
        return std::nullopt;
    }
    const QPointF at = transform.map(point);
    const QPoint pixel(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    return PixelPlace{pixel, at - QPointF(pixel)};
}

void drawPixels(QPainter& painter, const QPoint& pixel, const QImage& image)
{
    painter.save();
    painter.resetTransform();
    painter.drawImage(pixel, image);
    painter.restore();
}
