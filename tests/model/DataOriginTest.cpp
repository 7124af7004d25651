/*
 * Runs the data origin check once per table row against a throwaway folder and settings file, then
 * compares what is left on both sides. Each row sets the origin recorded earlier, the kind of
 * build now starting and whether data exists. The check must record the current origin, and must
 * remove the store, the game night folders and the per-night settings only where the row says so.
 * The telemetry queue survives in every row.
 */
#include "model/DataOrigin.h"

#include "model/DataLocation.h"
#include "model/Text.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace
{
struct OriginCase
{
    const char* name;
    bool developmentBuild;
    // None means the key is absent from the settings, as on a first start.
    std::optional<QString> stored;
    std::optional<QString> bundleIdentifier;
    bool withData;
    bool removes;
    // Differs from removes in one row: without a bundle identifier the data and the displayedStep
    // keys go, but the unrelated keys stay.
    bool clearsOtherKeys;
};

const std::optional<QString> bundle = QStringLiteral("fr.falvane.ludora");
const std::optional<QString> none;
const QString development = QStringLiteral("development");
const QString release = QStringLiteral("release");

// Only a release that finds exactly "development" removes anything. The capitalised "Development"
// matches neither known origin, so the data stays and the origin is overwritten with "release".
const OriginCase originCases[] = {
    {"first start of a release", false, none, bundle, true, false, false},
    {"release after release", false, release, bundle, true, false, false},
    {"release after development", false, development, bundle, true, true, true},
    {"release after development, no bundle identifier", false, development, none, true, true, false},
    {"release after development, nothing on disk", false, development, bundle, false, true, true},
    {"development after release", true, release, bundle, true, false, false},
    {"development after development", true, development, bundle, true, false, false},
    {"release after an unknown origin", false, QStringLiteral("Development"), bundle, true, false, false},
};

// Creates the parent folders first, since opening a file for writing does not; the section call
// drops the last path component.
void touch(const QString& path)
{
    QDir().mkpath(path.section(u'/', 0, -2));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(DataOrigin, ReleaseWipesOnlyWhatADevelopmentBuildLeft)
{
    for (const OriginCase& c : originCases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        const DataLocation location(root.filePath(QStringLiteral("Falvane")));
        const QString store = location.storeFile();
        const QString first = uuidText(QUuid::createUuid());
        const QString second = uuidText(QUuid::createUuid());
        const QString telemetry = location.appSupportFolder() + QStringLiteral("/telemetry-queue.json");
        // Created outside the withData branch, so its survival is checked in every row.
        touch(telemetry);
        if (c.withData) {
            for (const QString& file :
                 {store,
                  store + QStringLiteral("-shm"),
                  store + QStringLiteral("-wal"),
                  location.gameNightsFolder() + u'/' + first + QStringLiteral("/sponsors/a.png"),
                  location.gameNightsFolder() + u'/' + second + QStringLiteral("/prizes/b.png")}) {
                touch(file);
            }
        }
        TestSettings test;
        QSettings& defaults = test.settings();
        if (c.stored) {
            defaults.setValue(QStringLiteral("dataOrigin"), *c.stored);
        }
        defaults.setValue(QStringLiteral("sendAnonymousStats"), false);
        defaults.setValue(QStringLiteral("displayedStep.") + first, 2);
        defaults.setValue(QStringLiteral("displayedStep.") + second, 1);
        // Writes pending values to disk, so that the bytes read next are a true baseline for the
        // unchanged-file check.
        defaults.sync();
        const QByteArray settingsBefore = fileBytes(test.fileName());

        EXPECT_EQ(checkDataOrigin(c.developmentBuild, location, defaults, c.bundleIdentifier), c.removes);
        defaults.sync();

        const QString current = c.developmentBuild ? development : release;
        EXPECT_EQ(defaults.value(QStringLiteral("dataOrigin")).toString(), current);
        // An empty optional equals no string, so a first start skips this check. When the origin
        // is already right, the file must stay identical byte for byte.
        if (c.stored == current) {
            EXPECT_EQ(fileBytes(test.fileName()), settingsBefore) << "nothing is written";
        }
        const bool dataKept = c.withData && !c.removes;
        EXPECT_EQ(QFile::exists(store), dataKept);
        EXPECT_EQ(QFile::exists(store + QStringLiteral("-shm")), dataKept);
        EXPECT_EQ(QFile::exists(store + QStringLiteral("-wal")), dataKept);
        EXPECT_EQ(QFile::exists(location.gameNightsFolder()), dataKept);
        EXPECT_TRUE(QFile::exists(telemetry));
        EXPECT_EQ(defaults.contains(QStringLiteral("sendAnonymousStats")), !c.clearsOtherKeys);
        // These keys go with every removal, even when sendAnonymousStats is kept.
        EXPECT_EQ(defaults.contains(QStringLiteral("displayedStep.") + first), !c.removes);
        EXPECT_EQ(defaults.contains(QStringLiteral("displayedStep.") + second), !c.removes);
    }
}
