/*
 * Checks that SleepGuard asks the desktop's screen saver service to hold off while a night is
 * open, and gives back the cookie it got. A fake service records each D-Bus call as a line of
 * text, so the tests compare both the arguments and the order of calls. Calls and answers travel
 * asynchronously, so each test drives the guard first, waits in settle(), and only then reads the
 * record.
 */
#include "hall/SleepGuard.h"

#include "engine/GameNightController.h"
#include "model/GameNight.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

#include <gtest/gtest.h>

#include "EngineHarness.h"

// Runs under dbus-run-session: a desktop screen saver of its own answers on a second connection to the
// same session bus.
class FakeScreenSaver final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QStringList calls;
    quint32 nextCookie = 41;

public slots:
    quint32 Inhibit(const QString& application, const QString& reason)
    {
        calls << QStringLiteral("Inhibit %1 %2").arg(application, reason);
        // Incremented before it is returned, so the first cookie is 42, the number the tests
        // expect in UnInhibit.
        return ++nextCookie;
    }
    void UnInhibit(quint32 cookie) { calls << QStringLiteral("UnInhibit %1").arg(cookie); }
};

namespace
{
class SleepGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected()) {
            GTEST_SKIP() << "no session bus: run under dbus-run-session";
        }
        ASSERT_TRUE(desktop.isConnected());
        // ExportAllSlots makes Inhibit and UnInhibit callable from the bus, under the interface
        // name given in Q_CLASSINFO.
        ASSERT_TRUE(desktop.registerObject(
            QStringLiteral("/org/freedesktop/ScreenSaver"), &screenSaver, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(desktop.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    }
    void TearDown() override
    {
        desktop.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        desktop.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
    }

    // Lets the asynchronous calls and their answers go round the bus.
    void settle() { QTest::qWait(300); }

    FakeScreenSaver screenSaver;
    QDBusConnection desktop = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("desktop"));
    EngineHarness harness;
    SleepGuard guard;
};

TEST_F(SleepGuardTest, InhibitsOnceWhileALotoIsOpenAndReleasesItsCookieOnClosing)
{
    guard.refresh(harness.engine());
    settle();
    EXPECT_TRUE(screenSaver.calls.isEmpty());

    harness.makeNight();
    guard.refresh(harness.engine());
    // A second refresh with the night still open must not send a second Inhibit.
    guard.refresh(harness.engine());
    settle();
    EXPECT_EQ(screenSaver.calls, QStringList(QStringLiteral("Inhibit Ludora Soirée de loto en cours")));

    harness.engine().closeNight();
    guard.refresh(harness.engine());
    settle();
    EXPECT_EQ(screenSaver.calls.last(), QStringLiteral("UnInhibit 42"));
    EXPECT_EQ(screenSaver.calls.size(), 2);
}

TEST_F(SleepGuardTest, ReleasesACookieThatArrivesAfterTheLotoClosed)
{
    guard.setHeld(true);
    // No event loop runs between the two calls, so the cookie is still unknown here. The guard has
    // to remember the release and send it once the answer arrives.
    guard.setHeld(false);
    settle();
    EXPECT_EQ(screenSaver.calls,
              (QStringList{QStringLiteral("Inhibit Ludora Soirée de loto en cours"), QStringLiteral("UnInhibit 42")}));
}
} // namespace

#include "SleepGuardTest.moc"
