/*
 * Serves logo images from one table shared by the process, filled on demand.
 */
#include "model/LogoImageCache.h"

#include <QHash>

namespace
{
QHash<QString, QImage>& images()
{
    static QHash<QString, QImage> table;
    return table;
}
} // namespace

std::optional<QImage> LogoImageCache::image(const QString& path)
{
    const auto cached = images().constFind(path);
    if (cached != images().constEnd()) {
        return *cached;
    }
    const QImage loaded(path);
    // A failed read is not stored, so the next call for the same path tries the file again.
    if (loaded.isNull()) {
        return std::nullopt;
    }
    images().insert(path, loaded);
    return loaded;
}

void LogoImageCache::remove(const QString& path)
{
    images().remove(path);
}
