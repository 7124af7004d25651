/*
 * Starts the built executable as a separate process and judges it from outside: its error output,
 * its exit status, its settings file and its store. Each test has a temporary home, shared by its
 * launches, so a second run finds the data and the lock of the first. launch() prepares the
 * environment and settings, waitForOutput() follows the log until an expected line appears, and
 * quitCleanly() ends the run. Weston supplies a private compositor for the Wayland start.
 */
#include "app/InstanceLock.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>
#include <memory>

namespace
{
// The limit for one wait, 30 s. It is reached only on failure, since the waits end as soon as
// their condition holds.
constexpr int waitMs = 30000;

// The real `ludora` executable, offscreen, in a home of its own.
class LaunchTest : public ::testing::Test
{
protected:
    // Returns a process that has been started but may not be ready: callers wait for a log line
    // before they rely on its window or files. Destroying the QProcess kills a run that is still
    // going.
    std::unique_ptr<QProcess> launch(const QProcessEnvironment& display = offscreen())
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        // Turns on the information messages of this log category, for the tests that wait for
        // lines about the admin window.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("ludora.app.info=true"));
        environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=") + speechLeaks());
        // Inserted last so that the chosen display replaces values inherited from the session,
        // such as QT_QPA_PLATFORM.
        environment.insert(display);
        process->setProcessEnvironment(environment);
        // Has to come before start(), so that the program finds the local address at its first
        // read of the settings.
        keepOffTheNetwork();
        process->start(QStringLiteral(LUDORA_EXECUTABLE), {});
        EXPECT_TRUE(process->waitForStarted(waitMs));
        return process;
    }

    static QProcessEnvironment offscreen()
    {
        QProcessEnvironment display;
        display.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return display;
    }

    // Reads the process's error output until it holds `text` or the process ends.
    static bool waitForOutput(QProcess& process, const QByteArray& text, QByteArray& seen)
    {
        // One deadline for the whole loop: output that keeps coming without the expected text does
        // not prolong the wait.
        const QDeadlineTimer deadline(waitMs);
        while (!seen.contains(text)) {
            if (deadline.hasExpired() || process.state() == QProcess::NotRunning) {
                return false;
            }
            // Waits in slices of 100 ms, so that the end of the process or the deadline is soon
            // noticed even when nothing is written.
            process.waitForReadyRead(100);
            // Appended rather than replaced, because the text may arrive in two pieces. The caller
            // also prints it when the wait fails.
            seen += process.readAllStandardError();
        }
        return true;
    }

    static void quitCleanly(QProcess& process)
    {
        // On Unix this sends SIGTERM. The program has to turn it into a normal exit with code 0;
        // dying from the signal would give CrashExit.
        process.terminate();
        ASSERT_TRUE(process.waitForFinished(waitMs));
        // Reading empties the buffer, so the output is kept once for both messages below.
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
        // An address already stored is kept, so a test can set its own before launching, and a
        // second launch on the same home changes nothing.
        if (!settings.contains(QStringLiteral("webServiceAddress"))) {
            settings.setValue(QStringLiteral("webServiceAddress"), QStringLiteral("http://127.0.0.1:9"));
        }
    }

    // Follows from the XDG_CONFIG_HOME given in launch(); the two have to change together. The
    // store's path depends on XDG_DATA_HOME in the same way.
    QString settingsFile() const { return home.filePath(QStringLiteral("config/Ludora/Ludora.conf")); }
    QString storeFile() const { return home.filePath(QStringLiteral("data/Falvane/Falvane.store")); }

    // Compares the store by content. If the file cannot be opened, the expectation records a
    // failure and the hash returned is that of empty data.
    QByteArray storeHash() const
    {
        QFile file(storeFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

    TempFolder home;
};

// A Wayland compositor of the test's own, as a GNOME or Plasma session gives one: weston with no output device,
// on a private runtime folder.
class Weston
{
public:
    Weston()
    {
        // Puts error output in the same channel, so that log() holds both.
        m_weston.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_weston.setProcessEnvironment(environment);
        m_weston.start(QStringLiteral("weston"),
                       {QStringLiteral("--backend=headless-backend.so"),
                        QStringLiteral("--socket=") + socketName,
                        QStringLiteral("--width=1440"),
                        QStringLiteral("--height=900")});
        const QDeadlineTimer deadline(waitMs);
        // The socket file appearing is the sign that clients can connect. The loop also stops when
        // weston has ended or could not be started, so the caller must check ready().
        while (!QFileInfo::exists(m_runtime.filePath(socketName)) && !deadline.hasExpired() &&
               m_weston.state() != QProcess::NotRunning) {
            m_weston.waitForReadyRead(50);
        }
    }

    ~Weston()
    {
        // Asks weston to end, and kills it only if it is still running after the limit.
        m_weston.terminate();
        if (!m_weston.waitForFinished(waitMs)) {
            m_weston.kill();
            m_weston.waitForFinished(waitMs);
        }
    }

    bool ready() const { return QFileInfo::exists(m_runtime.filePath(socketName)); }
    // Takes what has been buffered: a second call returns only what was written since.
    QString log() { return QString::fromLocal8Bit(m_weston.readAll()); }

    // What asks a Qt application for Wayland, as a user's session settings would.
    QProcessEnvironment client() const
    {
        QProcessEnvironment display;
        // A Wayland client looks for the display's socket name inside its runtime folder, so both
        // values must match those given to weston.
        display.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        display.insert(QStringLiteral("WAYLAND_DISPLAY"), socketName);
        display.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        // The Wayland client library and Qt's plug-in for it leave allocations at exit that are none of ours.
        display.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        return display;
    }

private:
    static inline const QString socketName = QStringLiteral("wayland-ludora");
    // Declared before the process, so that the folder with the socket outlives it.
    TempFolder m_runtime;
    QProcess m_weston;
};
} // namespace

TEST_F(LaunchTest, TheExecutableStartsOnWaylandWhenTheSessionAsksForIt)
{
    // Declared before the application's process, so that the compositor is still there until that
    // process is gone.
    Weston weston;
    ASSERT_TRUE(weston.ready()) << "weston did not start: " << weston.log().toStdString();
    const std::unique_ptr<QProcess> ludora = launch(weston.client());
    QByteArray seen;
    // Waits for the window to be painted, a later proof than shown: the display has to work as far
    // as drawing.
    ASSERT_TRUE(waitForOutput(*ludora, "admin window painted", seen)) << seen.toStdString();
    quitCleanly(*ludora);
}

TEST_F(LaunchTest, TheExecutableShowsItsAdminWindowAndEndsNormallyOnTermination)
{
    const std::unique_ptr<QProcess> ludora = launch();
    QByteArray seen;
    ASSERT_TRUE(waitForOutput(*ludora, "admin window shown", seen)) << seen.toStdString();
    // The flag is true in the file while the program runs, and a normal end sets it back to false.
    // Each check opens the settings anew to read the current value.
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
    // Taken once the first copy is up, as the reference for what the second one must not alter.
    const QByteArray before = storeHash();

    // The same home as the first launch, hence the same store and the same lock.
    const std::unique_ptr<QProcess> second = launch();
    QByteArray refused;
    EXPECT_TRUE(waitForOutput(*second, InstanceLock::alreadyRunningMessage().toUtf8(), refused))
        << refused.toStdString();
    EXPECT_FALSE(refused.contains("admin window shown"));
    // Ended by force, because only its message and its lack of an admin window matter here; its
    // exit code is not checked.
    second->kill();
    second->waitForFinished(waitMs);

    EXPECT_EQ(storeHash(), before);
    // The first copy must survive the refusal of the second, and still end normally afterwards.
    EXPECT_EQ(first->state(), QProcess::Running);
    quitCleanly(*first);
}

TEST_F(LaunchTest, TheVersionIsPrintedWithoutStarting)
{
    QProcess ludora;
    // Started without launch(), so it has the test's own environment and no prepared home: the
    // option must answer and exit by itself.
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
    // On Unix this is SIGKILL, which leaves the program no chance to clean up, so its lock is not
    // released by an orderly shutdown.
    killed->kill();
    ASSERT_TRUE(killed->waitForFinished(waitMs));

    const std::unique_ptr<QProcess> next = launch();
    QByteArray again;
    // Reaching the admin window on the same home shows that the lock of a dead process is not
    // taken for that of a running copy.
    ASSERT_TRUE(waitForOutput(*next, "admin window shown", again)) << again.toStdString();
    quitCleanly(*next);
}
