#include "app/InstanceLock.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>
#include <memory>

namespace
{
constexpr int waitMs = 30000;

// The real `ludora` executable, offscreen, in a home of its own.
class LaunchTest : public ::testing::Test
{
protected:
    std::unique_ptr<QProcess> launch()
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("ludora.app.info=true"));
        environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=") + speechLeaks());
        process->setProcessEnvironment(environment);
        keepOffTheNetwork();
        process->start(QStringLiteral(LUDORA_EXECUTABLE), {});
        EXPECT_TRUE(process->waitForStarted(waitMs));
        return process;
    }

    // Reads the process's error output until it holds `text` or the process ends.
    static bool waitForOutput(QProcess& process, const QByteArray& text, QByteArray& seen)
    {
        const QDeadlineTimer deadline(waitMs);
        while (!seen.contains(text)) {
            if (deadline.hasExpired() || process.state() == QProcess::NotRunning) {
                return false;
            }
            process.waitForReadyRead(100);
            seen += process.readAllStandardError();
        }
        return true;
    }

    static void quitCleanly(QProcess& process)
    {
        process.terminate();
        ASSERT_TRUE(process.waitForFinished(waitMs));
        const std::string output = process.readAllStandardError().toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(process.exitCode(), 0) << output;
    }

    // A run ended while speech-dispatcher's client is still connecting loses two of the client's strings,
    // from a plug-in that is unloaded by then, so the sanitizer cannot name it.
    QString speechLeaks() const
    {
        const QString path = home.filePath(QStringLiteral("speech-leaks.supp"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("leak:__vasprintf_internal\n");
        }
        return path;
    }

    // A launched run sends its statistics and checks for updates: to a closed port on this computer, never to
    // the maker's service.
    void keepOffTheNetwork() const
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        if (!settings.contains(QStringLiteral("webServiceAddress"))) {
            settings.setValue(QStringLiteral("webServiceAddress"), QStringLiteral("http://127.0.0.1:9"));
        }
    }

    QString settingsFile() const { return home.filePath(QStringLiteral("config/Ludora/Ludora.conf")); }
    QString storeFile() const { return home.filePath(QStringLiteral("data/Falvane/Falvane.store")); }

    QByteArray storeHash() const
    {
        QFile file(storeFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

    TempFolder home;
};
} // namespace

TEST_F(LaunchTest, TheExecutableShowsItsAdminWindowAndEndsNormallyOnTermination)
{
    const std::unique_ptr<QProcess> ludora = launch();
    QByteArray seen;
    ASSERT_TRUE(waitForOutput(*ludora, "admin window shown", seen)) << seen.toStdString();
    EXPECT_EQ(QSettings(settingsFile(), QSettings::IniFormat).value(QStringLiteral("sessionOpen")).toString(),
              QStringLiteral("true"));
    quitCleanly(*ludora);
    EXPECT_EQ(QSettings(settingsFile(), QSettings::IniFormat).value(QStringLiteral("sessionOpen")).toString(),
              QStringLiteral("false"));
    EXPECT_TRUE(QFileInfo::exists(storeFile()));
}

TEST_F(LaunchTest, ASecondCopyOnTheSameDataSaysSoAndLeavesTheStoreAlone)
{
    const std::unique_ptr<QProcess> first = launch();
    QByteArray seen;
    ASSERT_TRUE(waitForOutput(*first, "admin window shown", seen)) << seen.toStdString();
    const QByteArray before = storeHash();

    const std::unique_ptr<QProcess> second = launch();
    QByteArray refused;
    EXPECT_TRUE(waitForOutput(*second, InstanceLock::alreadyRunningMessage().toUtf8(), refused))
        << refused.toStdString();
    EXPECT_FALSE(refused.contains("admin window shown"));
    second->kill();
    second->waitForFinished(waitMs);

    EXPECT_EQ(storeHash(), before);
    EXPECT_EQ(first->state(), QProcess::Running);
    quitCleanly(*first);
}

TEST_F(LaunchTest, TheVersionIsPrintedWithoutStarting)
{
    QProcess ludora;
    ludora.start(QStringLiteral(LUDORA_EXECUTABLE), {QStringLiteral("--version")});
    ASSERT_TRUE(ludora.waitForFinished(waitMs));
    EXPECT_EQ(ludora.exitCode(), 0);
    EXPECT_TRUE(ludora.readAllStandardOutput().startsWith("Ludora "));
}

TEST_F(LaunchTest, ALockLeftByAKilledRunDoesNotKeepTheNextOneOut)
{
    const std::unique_ptr<QProcess> killed = launch();
    QByteArray seen;
    ASSERT_TRUE(waitForOutput(*killed, "admin window shown", seen)) << seen.toStdString();
    killed->kill();
    ASSERT_TRUE(killed->waitForFinished(waitMs));

    const std::unique_ptr<QProcess> next = launch();
    QByteArray again;
    ASSERT_TRUE(waitForOutput(*next, "admin window shown", again)) << again.toStdString();
    quitCleanly(*next);
}
