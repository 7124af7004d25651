#include "support/ScreenRender.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace
{
QString renderPath(const QString& area, const QString& state)
{
    const QString folder = QStringLiteral(LUDORA_SCREENS_DIR "/") + area;
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + state + QStringLiteral(".png");
}
} // namespace

QString saveScreenRender(QWidget& widget, const QString& area, const QString& state)
{
    return saveScreenRender(widget.grab().toImage(), area, state);
}

QString saveScreenRender(const QImage& image, const QString& area, const QString& state)
{
    const QString path = renderPath(area, state);
    image.save(path, "PNG");
    return path;
}
