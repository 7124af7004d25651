/*
 * Serves prize pictures from memory after the first successful load, and drops the entry when the
 * file is deleted. Both entry points refuse a name that is not bare before a path is built from
 * it.
 */
#include "model/PrizeImages.h"

#include "model/DataLocation.h"
#include "model/FileName.h"

#include <QFile>
#include <QHash>

#include <utility>

namespace
{
using CacheKey = std::pair<QUuid, QString>;

QHash<CacheKey, QImage>& cache()
{
    static QHash<CacheKey, QImage> images;
    return images;
}

QString imagePath(const DataLocation& location, const QString& name, const QUuid& nightId)
{
    return location.prizeImagesFolder(nightId) + u'/' + name;
}
} // namespace

std::optional<QImage>
prizeImage(const DataLocation& location, const std::optional<QString>& name, const std::optional<QUuid>& nightId)
{
    if (!name || !nightId || !isBareFileName(*name)) {
        return std::nullopt;
    }
    const CacheKey key{*nightId, *name};
    const auto cached = cache().constFind(key);
    if (cached != cache().constEnd()) {
        // A hit never looks at the disk, so a file replaced under the same name shows only once
        // deletePrizeImage has dropped the entry.
        return *cached;
    }
    QImage image;
    if (!image.load(imagePath(location, *name, *nightId))) {
        return std::nullopt;
    }
    cache().insert(key, image);
    return image;
}

void deletePrizeImage(const DataLocation& location, const QString& name, const QUuid& nightId)
{
    if (!isBareFileName(name)) {
        return;
    }
    QFile::remove(imagePath(location, name, nightId));
    // Done even if no file was removed; otherwise prizeImage would go on returning the old
    // picture.
    cache().remove(CacheKey{nightId, name});
}
