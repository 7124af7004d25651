/*
 * Drives a real admin window over a full application environment and checks what the operator
 * sees: titles, warning labels, menu actions and the effect of closing. The fixture builds the
 * environment, the quit delegate, the hall window and then the admin window, each from the ones
 * before it. A test changes the engine or the interface state and reads labels back by object
 * name. Ending the run is replaced by a counter, so a test can ask to quit and go on.
 */
#include "app/AdminWindow.h"

#include "app/AppDelegate.h"
#include "app/AppEnvironment.h"
#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "hall/HallWindow.h"
#include "model/GameNight.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

#include "ManualScheduler.h"
#include "ScriptedPrompts.h"

namespace
{
class AdminWindowTest : public ::testing::Test
{
protected:
    // Call it once per test and before text(). A second call would replace env while the delegate,
    // the hall window and the admin window built from the old one still exist.
    AdminWindow& window(bool testRun = true)
    {
        // A run that is not a test run sends statistics: to a closed port here, never to the maker's service.
        settings.settings().setValue(QStringLiteral("webServiceAddress"), QStringLiteral("http://127.0.0.1:9"));
        env = std::make_unique<AppEnvironment>(
            AppEnvironment::Options{folder.filePath(QStringLiteral("Falvane")), testRun, std::nullopt},
            settings.settings(),
            scheduler,
            prompts);
        delegate = std::make_unique<AppDelegate>(prompts, env->defaults(), [this] { ++terminations; });
        // The last target, which saves the end documents, is left empty: these tests count quit
        // requests and write no documents.
        delegate->setTargets({&env->ctl(), &env->interface(), &env->navigator(), {}});
        hall = std::make_unique<HallWindow>(env->ctl(), env->defaults(), nullptr, env->screens());
        m_window = std::make_unique<AdminWindow>(*env, *delegate, *hall);
        return *m_window;
    }

    // Gives an empty string both for a label that does not exist and for one that is hidden.
    // isVisibleTo() asks whether the label would show if the window did, so this works in tests
    // that never call show().
    QString text(const QString& objectName) const
    {
        const auto* label = m_window->findChild<QLabel*>(objectName);
        return label && label->isVisibleTo(m_window.get()) ? label->text() : QString();
    }

    TempFolder folder;
    TestSettings settings;
    ManualScheduler scheduler;
    ScriptedPrompts prompts;
    int terminations = 0;
    // The order of these four matters: members are destroyed from last to first, so the window
    // goes before the hall window, the delegate and the environment it was given.
    std::unique_ptr<AppEnvironment> env;
    std::unique_ptr<AppDelegate> delegate;
    std::unique_ptr<HallWindow> hall;
    std::unique_ptr<AdminWindow> m_window;
};
} // namespace

TEST_F(AdminWindowTest, NeverSmallerThanTheMinimumOrTheScreen)
{
    AdminWindow& admin = window();
    const QSize available = admin.screen()->availableGeometry().size();
    // boundedTo() takes the smaller value for each side: a free area of 1920x1040 gives 1280x800,
    // and one of 1366x728 gives 1280x728.
    EXPECT_EQ(admin.minimumSize(), QSize(1280, 800).boundedTo(available));
    EXPECT_EQ(admin.windowTitle(), QStringLiteral("Ludora"));
    EXPECT_LE(admin.width(), std::max(1440, available.width()));
}

// The slow end of start-up waits for this signal: it must come, once, and only after the window was painted.
TEST_F(AdminWindowTest, ItTellsOnceThatItsFirstFrameIsPainted)
{
    AdminWindow& admin = window();
    QSignalSpy shown(&admin, &AdminWindow::shown);
    QSignalSpy painted(&admin, &AdminWindow::firstFramePainted);
    // show() must send shown before it returns, while the first frame waits for the event loop;
    // this is why painted is still 0 two lines below.
    admin.show();
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(painted.count(), 0);
    ASSERT_TRUE(painted.wait(10000));
    // Forces a second paint, then lets the event loop run for 50 ms so that a repeated signal
    // would arrive and be counted.
    admin.repaint();
    QTest::qWait(50);
    EXPECT_EQ(painted.count(), 1);
}

TEST_F(AdminWindowTest, AtLaunchItShowsTheOpenLoto)
{
    AdminWindow& admin = window();
    EXPECT_EQ(text(QStringLiteral("lotoTitleLabel")), QStringLiteral("Aucun loto ouvert"));
    env->ctl().createNight(QStringLiteral("Loto de la Saint-Nicolas"),
                           QStringLiteral("Salle des fêtes"),
                           QDateTime(QDate(2026, 12, 5), QTime(20, 0)),
                           true);
    // The window already exists here, so the labels have to follow the engine's change and be up
    // to date when save() returns.
    env->ctl().save();
    EXPECT_EQ(text(QStringLiteral("lotoTitleLabel")), QStringLiteral("Loto de la Saint-Nicolas"));
    EXPECT_EQ(text(QStringLiteral("lotoDateLabel")), QStringLiteral("samedi 5 décembre 2026"));
    EXPECT_EQ(text(QStringLiteral("degradedStorageLabel")), QString());
    admin.resize(1440, 900);
}

TEST_F(AdminWindowTest, ADegradedRunSaysSoAndWhereTheStoreFileIs)
{
    const QString data = folder.filePath(QStringLiteral("Falvane"));
    QDir().mkpath(data);
    // The unusable file must be in place before window() is called, since the environment opens
    // its store while it is being built.
    QFile garbage(data + QStringLiteral("/Falvane.store"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a store at all, but long enough to be read as one and refused");
    garbage.close();
    // The fallback to memory prints a line on standard output; capturing it keeps it out of the
    // test's report. The run must not be a test run, because that one leaves the store file alone.
    testing::internal::CaptureStdout();
    AdminWindow& admin = window(false);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(text(QStringLiteral("degradedStorageLabel")),
              QStringLiteral("La base locale n’a pas pu être ouverte : cette session n’est PAS enregistrée. Exportez "
                             "régulièrement."));
    EXPECT_EQ(text(QStringLiteral("degradedStoragePathLabel")), data + QStringLiteral("/Falvane.store"));
    admin.resize(1440, 900);
}

TEST_F(AdminWindowTest, TheResumeMessageShowsUntilClosed)
{
    AdminWindow& admin = window();
    // Set after the window was built, so the label has to react to the change and not just read
    // the flag once.
    env->interface().setUnexpectedRestart(true);
    EXPECT_TRUE(text(QStringLiteral("resumeLabel")).startsWith(QStringLiteral("L’app s’est fermée")));
    admin.resize(1440, 900);
    admin.findChild<QAbstractButton*>(QStringLiteral("resumeCloseButton"))->click();
    EXPECT_FALSE(env->interface().unexpectedRestart());
    EXPECT_EQ(text(QStringLiteral("resumeLabel")), QString());
}

TEST_F(AdminWindowTest, TheCloseButtonAndTheMenuAskToQuit)
{
    AdminWindow& admin = window();
    admin.show();
    EXPECT_FALSE(admin.close()); // refused: the quit rules decide
    // No loto is open, so the delegate asks nothing and calls the terminate callback at once. Here
    // that callback just counts, which leaves the window up for the menu action to be tried next.
    EXPECT_EQ(terminations, 1);
    admin.findChild<QAction*>(QStringLiteral("quitAction"))->trigger();
    EXPECT_EQ(terminations, 2);
    EXPECT_TRUE(admin.isVisible());
    EXPECT_EQ(admin.findChild<QAction*>(QStringLiteral("quitAction"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

TEST_F(AdminWindowTest, TheHallWindowOpensOnlyWhenAskedAndClosingItQuitsNothing)
{
    AdminWindow& admin = window();
    admin.show();
    EXPECT_FALSE(hall->isVisible());
    admin.findChild<QAction*>(QStringLiteral("showHallWindowAction"))->trigger();
    EXPECT_TRUE(hall->isVisible());
    EXPECT_TRUE(env->screens().publicWindowOpen());
    // Unlike the admin window, the hall window accepts the close. It must also report itself
    // closed to the screen manager without reaching the delegate, so terminations stays 0.
    EXPECT_TRUE(hall->close());
    EXPECT_FALSE(env->screens().publicWindowOpen());
    EXPECT_TRUE(admin.isVisible());
    EXPECT_EQ(terminations, 0);
}
