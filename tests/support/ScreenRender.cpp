#include "support/ScreenRender.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace
{
constexpr const char* applicationWindowProperty = "ludoraApplicationWindow";

QString renderPath(const QString& area, const QString& state)
{
    const QString folder = QStringLiteral(LUDORA_SCREENS_DIR "/") + area;
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + state + QStringLiteral(".png");
}

// The application window the widget shows in: its own window, or the one its sheet stands over.
QWidget* applicationWindowOf(QWidget& widget)
{
    for (QWidget* window = widget.window(); window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (window->property(applicationWindowProperty).toBool()) {
            return window;
        }
    }
    return nullptr;
}

// How many windows stand between this top-level widget and `window` when it is a sheet or box over it; 0 when it
// is not over it.
int depthOver(const QWidget& top, const QWidget& window)
{
    int depth = 0;
    for (QWidget* owner = top.parentWidget(); owner; owner = owner->window()->parentWidget()) {
        ++depth;
        if (owner->window() == &window) {
            return depth;
        }
    }
    return 0;
}

// The visible top-level widgets that stand over `window` (its sheets, their boxes), the nearest first.
std::vector<QWidget*> windowsOver(const QWidget& window)
{
    std::vector<std::pair<int, QWidget*>> above;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != &window && top->isVisible()) {
            if (const int depth = depthOver(*top, window)) {
                above.emplace_back(depth, top);
            }
        }
    }
    std::stable_sort(above.begin(), above.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QWidget*> tops;
    for (const auto& [depth, top] : above) {
        tops.push_back(top);
    }
    return tops;
}

using WindowImage = QImage (*)(QWidget&);

QString saveRender(QWidget& widget, const QString& area, const QString& state, WindowImage image)
{
    const QString path = renderPath(area, state);
    QWidget* window = applicationWindowOf(widget);
    if (!window || showsStandIn(*window)) {
        QFile::remove(path);
        return {};
    }
    image(*window).save(path, "PNG");
    return path;
}
} // namespace

bool showsStandIn(const QWidget& widget)
{
    if (widget.property(standInProperty).toBool()) {
        return true;
    }
    const QList<QWidget*> children = widget.findChildren<QWidget*>();
    return std::any_of(children.begin(), children.end(), [&](const QWidget* child) {
        return child->property(standInProperty).toBool() && child->isVisibleTo(&widget);
    });
}

void markApplicationWindow(QWidget& window)
{
    window.setProperty(applicationWindowProperty, true);
}

QImage windowAsShown(QWidget& window)
{
    QImage image = window.grab().toImage();
    if (image.isNull()) {
        return image;
    }
    QPainter painter(&image);
    const QPoint origin = window.geometry().topLeft();
    for (QWidget* top : windowsOver(window)) {
        const QImage sheet = top->grab().toImage();
        if (!sheet.isNull()) {
            painter.drawImage(top->geometry().topLeft() - origin, sheet);
        }
    }
    return image;
}

QImage screenAsShown(QWidget& window)
{
    QScreen* screen = window.screen();
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || !screen) {
        return windowAsShown(window);
    }
    // The screen holds a window's last paint that reached the X server: paint each one now, so that a sheet just
    // shown or grown is not caught before its paint, showing the window under it through its frame.
    window.repaint();
    QRect shown = window.frameGeometry();
    for (QWidget* top : windowsOver(window)) {
        top->repaint();
        shown |= top->frameGeometry();
    }
    QGuiApplication::sync();
    const QRect display = screen->geometry();
    shown = shown.intersected(display).translated(-display.topLeft());
    return screen->grabWindow(0, shown.x(), shown.y(), shown.width(), shown.height()).toImage();
}

QString platformArea(const QString& area)
{
    return QGuiApplication::platformName() == QStringLiteral("xcb") ? area + QStringLiteral("-xcb") : area;
}

QString saveScreenRender(QWidget& widget, const QString& area, const QString& state)
{
    return saveRender(widget, area, state, windowAsShown);
}

QString saveScreenPixelsRender(QWidget& widget, const QString& area, const QString& state)
{
    return saveRender(widget, area, state, screenAsShown);
}
