#include "support/ScreenRender.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace
{
QString renderPath(const QString& area, const QString& state)
{
    const QString folder = QStringLiteral(LUDORA_SCREENS_DIR "/") + area;
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + state + QStringLiteral(".png");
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

QString saveScreenRender(QWidget& widget, const QString& area, const QString& state)
{
    if (showsStandIn(widget)) {
        QFile::remove(renderPath(area, state));
        return {};
    }
    return saveScreenRender(widget.grab().toImage(), area, state);
}

QString saveScreenRender(const QImage& image, const QString& area, const QString& state)
{
    const QString path = renderPath(area, state);
    image.save(path, "PNG");
    return path;
}
