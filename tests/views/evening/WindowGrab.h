#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <vector>

// What the user sees of a window: the window and, over it where they stand, the sheets and boxes that are windows
// of their own (a sheet's own sheet over it).
inline QImage windowAsShown(QWidget& window)
{
    QImage image = window.grab().toImage();
    if (image.isNull()) {
        return image;
    }
    std::vector<std::pair<int, QWidget*>> above;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == &window || !top->isVisible()) {
            continue;
        }
        int depth = 0;
        for (QWidget* owner = top->parentWidget(); owner; owner = owner->window()->parentWidget()) {
            ++depth;
            if (owner->window() == &window) {
                above.emplace_back(depth, top);
                break;
            }
        }
    }
    std::stable_sort(above.begin(), above.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QPainter painter(&image);
    const QPoint origin = window.geometry().topLeft();
    for (const auto& [depth, top] : above) {
        const QImage sheet = top->grab().toImage();
        if (!sheet.isNull()) {
            painter.drawImage(top->geometry().topLeft() - origin, sheet);
        }
    }
    return image;
}

// The renders of a run on a real X server stand beside those of the offscreen platform.
inline QString platformArea(const QString& area)
{
    return QGuiApplication::platformName() == QStringLiteral("xcb") ? area + QStringLiteral("-xcb") : area;
}
