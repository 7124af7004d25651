/*
 * Compares the kind of build that last started with the present one, and wipes local data when a
 * release build follows a development one. The mark is rewritten last, after any wipe.
 */
#include "model/DataOrigin.h"

#include "model/DataLocation.h"

#include <QDir>
#include <QFile>
#include <QSettings>

void wipeLocalData(const DataLocation& location)
{
    // Asking for the path creates the application-support folder if needed; only the files and
    // folders inside are removed.
    const QString store = location.storeFile();
    QFile::remove(store);
    QFile::remove(store + QStringLiteral("-shm"));
    QFile::remove(store + QStringLiteral("-wal"));
    QDir(location.gameNightsFolder()).removeRecursively();
}

bool checkDataOrigin(bool developmentBuild,
                     const DataLocation& location,
                     QSettings& defaults,
                     const std::optional<QString>& bundleIdentifier)
{
    const QString key = QStringLiteral("dataOrigin");
    const QString development = QStringLiteral("development");
    const QString current = developmentBuild ? development : QStringLiteral("release");
    const QVariant stored = defaults.value(key);
    if (!stored.isValid()) {
        // A first start removes nothing.
        defaults.setValue(key, current);
        return false;
    }
    bool removed = false;
    // The other direction removes nothing: a development build after a release one only changes
    // the mark.
    if (!developmentBuild && stored.toString() == development) {
        wipeLocalData(location);
        if (bundleIdentifier) {
            defaults.clear();
        }
        // allKeys() returns a list of its own, so removing entries while walking it is fine.
        const QStringList keys = defaults.allKeys();
        for (const QString& name : keys) {
            if (name.startsWith(QLatin1String("displayedStep."))) {
                defaults.remove(name);
            }
        }
        removed = true;
    }
    // Compared with the value read at the start: after a wipe it is still "development", so
    // "release" is written even though clear() emptied the settings.
    if (stored.toString() != current) {
        defaults.setValue(key, current);
    }
    return removed;
}
