/*
 * Points the home and XDG variables into one temporary folder per process; setUp must run before
 * the application object, which reads QT_QPA_PLATFORM as it is built.
 */
#include "support/TestEnvironment.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>

namespace
{
QTemporaryDir* runFolder = nullptr;

void pointInto(const char* variable, const QString& path)
{
    QDir().mkpath(path);
    qputenv(variable, QFile::encodeName(path));
}
} // namespace

void TestEnvironment::setUp()
{
    if (runFolder) {
        return;
    }
    runFolder = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/ludora-tests-XXXXXX"));
    const QString base = runFolder->path();
    pointInto("HOME", base + QStringLiteral("/home"));
    pointInto("XDG_CONFIG_HOME", base + QStringLiteral("/config"));
    pointInto("XDG_DATA_HOME", base + QStringLiteral("/data"));
    pointInto("XDG_CACHE_HOME", base + QStringLiteral("/cache"));
    pointInto("XDG_STATE_HOME", base + QStringLiteral("/state"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Destroying the QTemporaryDir removes the folder at normal exit; after that root() returns an
    // empty string.
    std::atexit([] {
        delete runFolder;
        runFolder = nullptr;
    });
}

QString TestEnvironment::root()
{
    return runFolder ? runFolder->path() : QString();
}

TempFolder::TempFolder()
    : m_dir(QDir::tempPath() + QStringLiteral("/ludora-test-XXXXXX"))
{}

// m_folder is declared before m_settings, so the folder exists when this path is built and
// outlives the QSettings, which writes pending changes on destruction.
TestSettings::TestSettings()
    : m_settings(std::make_unique<QSettings>(m_folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat))
{}
