#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>

// A view painted in its window against the same view painted on its own at the origin, as a test of that view
// paints it: a view whose drawing depends on where it lies in its window shows apart.

// The children of `parent` that fill `area` (views laid one over another), each painted on its own at the
// origin, in their stacking order, over `background`.
inline QImage childrenPaintedAlone(const QWidget& parent, const QRect& area, const QColor& background)
{
    QPixmap alone(area.size());
    alone.fill(background);
    for (QObject* child : parent.children()) {
        auto* view = qobject_cast<QWidget*>(child);
        if (view && view->isVisible() && view->geometry() == area) {
            view->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
        }
    }
    return alone.toImage().convertToFormat(QImage::Format_RGB32);
}

// How many pixels of `window`'s own grab, where `parent`'s views lie inside `area`, differ from those views
// painted alone; every pixel of the area when the window does not hold it whole. The outlines of large glyphs
// are filled a shade apart at another place in the window: a pixel counts when a channel differs by more than
// `tolerance`, far less than a text or a shape out of place gives.
inline int pixelsOutOfPlace(
    QWidget& window, const QWidget& parent, const QRect& area, const QColor& background, int tolerance = 24)
{
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inWindow = area.translated(parent.mapTo(&window, QPoint(0, 0)));
    const QImage alone = childrenPaintedAlone(parent, area, background);
    if (!shown.rect().contains(inWindow)) {
        return area.width() * area.height();
    }
    const QImage part = shown.copy(inWindow);
    int count = 0;
    for (int y = 0; y < part.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(part.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(alone.constScanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            const bool apart = std::abs(qRed(left[x]) - qRed(right[x])) > tolerance ||
                               std::abs(qGreen(left[x]) - qGreen(right[x])) > tolerance ||
                               std::abs(qBlue(left[x]) - qBlue(right[x])) > tolerance;
            count += apart ? 1 : 0;
        }
    }
    return count;
}
