/*
 * Builds the paths of the store and the loto folders from one root, creating folders as their
 * paths are asked for. The deeper getters call the shallower ones, so asking for a sponsors folder
 * also makes the loto folder above it.
 */
#include "model/DataLocation.h"

#include "model/Text.h"

#include <QDir>
#include <QStandardPaths>

namespace
{
QString created(const QString& path)
{
    // The result is dropped; mkpath() also succeeds when the folder already exists.
    QDir().mkpath(path);
    return path;
}
} // namespace

QString DataLocation::defaultAppSupportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Falvane");
}

DataLocation::DataLocation(const QString& appSupportFolder)
    : m_appSupportFolder(QDir::cleanPath(appSupportFolder))
{}

QString DataLocation::appSupportFolder() const
{
    return created(m_appSupportFolder);
}

QString DataLocation::storeFile() const
{
    return appSupportFolder() + QStringLiteral("/Falvane.store");
}

QString DataLocation::gameNightsFolder() const
{
    // Only composed, not created: lotoFolder() makes it as a parent.
    return m_appSupportFolder + QStringLiteral("/GameNights");
}

QString DataLocation::lotoFolder(const QUuid& nightId) const
{
    return created(gameNightsFolder() + u'/' + uuidText(nightId));
}

QString DataLocation::sponsorsFolder(const QUuid& nightId) const
{
    return created(lotoFolder(nightId) + QStringLiteral("/sponsors"));
}

QString DataLocation::prizeImagesFolder(const QUuid& nightId) const
{
    return created(lotoFolder(nightId) + QStringLiteral("/prizes"));
}
