#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The private folder every test run works in: HOME and the XDG folders point into it, so nothing a test
// does reaches the real home folder or the user's settings. Made by the shared test main.
class TestEnvironment
{
public:
    static void setUp();
    static QString root();
};

// A fresh folder per test, removed at the end of the test.
class TempFolder
{
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Settings in an INI file of their own, removed with the test.
class TestSettings
{
public:
    TestSettings();
    QSettings& settings() { return *m_settings; }
    QString fileName() const { return m_settings->fileName(); }

private:
    TempFolder m_folder;
    std::unique_ptr<QSettings> m_settings;
};
