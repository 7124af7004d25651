/*
 * Checks on which display the hall window ends up and when, as displays come and go. The manager
 * works in delayed steps on a manual scheduler, so the tests advance the time to just before and
 * just after a step and look at the window in between. Focus and full-screen changes also pass
 * through Qt's event queue, which is why processEvents follows many of those steps. The display
 * set-up is shared by the whole process, so the fixture restores it before and after each test.
 */
#include "hall/ScreenManager.h"

#include "support/OffscreenDisplays.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "ManualScheduler.h"

// Runs on the offscreen platform with the two displays of two-screens.json: the laptop "Portable" and the
// projector "Projecteur" on its right. Displays are plugged and unplugged through the offscreen platform's
// own configuration call.
namespace
{
// The numbers are the left edge, the width and the height: the projector starts at 1440, where the
// laptop ends.
const QJsonObject laptop = offscreenDisplay(QStringLiteral("Portable"), 0, 1440, 900);
const QJsonObject projector = offscreenDisplay(QStringLiteral("Projecteur"), 1440, 1920, 1080);

// Gives null when no connected display has this name, so ask for one that is plugged in.
QScreen* screenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) {
            return screen;
        }
    }
    return nullptr;
}

class ScreenManagerTest : public ::testing::Test
{
protected:
    // The manager already exists when the displays are set here. The hall window is shown but left
    // unregistered, so that each test can choose the displays and the preference first.
    ScreenManagerTest()
    {
        setOffscreenDisplays({laptop, projector});
        admin.setGeometry(100, 100, 1000, 700);
        admin.show();
        hall->setGeometry(200, 150, 800, 450);
        hall->show();
        manager.registerAdminWindow(&admin);
    }
    ~ScreenManagerTest() override
    {
        // The hall goes before the displays are restored, so that plugging the projector back in
        // has no window left to move.
        hall.reset();
        setOffscreenDisplays({laptop, projector});
    }

    QString hallScreen() const { return hall->screen() ? hall->screen()->name() : QString(); }

    ManualScheduler scheduler;
    // Declared after the scheduler it uses and before the two windows, so it outlives both of
    // them.
    ScreenManager manager{scheduler};
    QWidget admin;
    // Held by pointer so that a test can delete the window in the middle of a delayed step.
    std::unique_ptr<QWidget> hall = std::make_unique<QWidget>();
};

TEST_F(ScreenManagerTest, ListsTheDisplaysInTheSystemsOrder)
{
    ASSERT_EQ(manager.screens().size(), 2u);
    EXPECT_EQ(manager.screens()[0].name, QStringLiteral("Portable"));
    EXPECT_TRUE(manager.screens()[0].isPrimary);
    EXPECT_EQ(manager.screens()[1].name, QStringLiteral("Projecteur"));
    EXPECT_FALSE(manager.screens()[1].isPrimary);
    EXPECT_NE(manager.screens()[0].id, manager.screens()[1].id);

    // A refresh that finds the same displays must stay silent; the spy is created late so that it
    // counts this refresh alone.
    QSignalSpy changed(&manager, &ScreenManager::screensChanged);
    manager.refreshScreens();
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ScreenManagerTest, MovesTheHallToTheOtherDisplayAfterRegistrationAndGivesTheKeysBack)
{
    QSignalSpy nameChanged(&manager, &ScreenManager::currentPublicScreenNameChanged);
    manager.registerPublicWindow(hall.get());
    EXPECT_TRUE(manager.publicWindowOpen());
    EXPECT_EQ(manager.currentPublicScreenName(), QStringLiteral("Portable"));
    // The move comes 400 ms after the registration: at 399 the window is still on the laptop.
    scheduler.advance(399);
    EXPECT_EQ(hallScreen(), QStringLiteral("Portable"));

    scheduler.advance(1);
    EXPECT_EQ(hallScreen(), QStringLiteral("Projecteur"));
    // min(1280, 0.8 × 1920) × min(720, 0.8 × 1080), centred on the projector.
    EXPECT_EQ(hall->geometry(), QRect(1440 + 320, 180, 1280, 720));
    EXPECT_EQ(manager.currentPublicScreenName(), QStringLiteral("Projecteur"));
    // Once from no name to « Portable » at the registration, once to « Projecteur » after the
    // move.
    EXPECT_EQ(nameChanged.count(), 2);

    // The hall takes the focus by hand first; otherwise the admin window might have been active
    // all along and the last check would prove nothing.
    hall->activateWindow();
    QCoreApplication::processEvents();
    scheduler.advance(900);
    QCoreApplication::processEvents();
    EXPECT_TRUE(admin.isActiveWindow());
}

TEST_F(ScreenManagerTest, AloneOnTheAdminDisplayTheHallStillGetsItsFrame)
{
    setOffscreenDisplays({laptop});
    // Shown as a layout of views without a size hint leaves it: no size at all. A hall with a size of its
    // own keeps it (see the chosen display below).
    hall->setGeometry(200, 150, 0, 0);
    manager.registerPublicWindow(hall.get());
    scheduler.advance(400);
    EXPECT_EQ(hallScreen(), QStringLiteral("Portable"));
    // min(1280, 0.8 × 1440) × min(720, 0.8 × 900), centred on the laptop.
    EXPECT_EQ(hall->geometry(), QRect(144, 90, 1152, 720));
}

TEST_F(ScreenManagerTest, RegisteringTheSameWindowAgainOnlyRefreshes)
{
    manager.registerPublicWindow(hall.get());
    scheduler.advance(2000);
    // Puts the hall back on the laptop behind the manager's back. A second full registration would
    // send it to the projector again; a refresh just takes note of where it is.
    hall->windowHandle()->setScreen(screenNamed(QStringLiteral("Portable")));
    hall->setGeometry(200, 150, 800, 450);
    manager.registerPublicWindow(hall.get());
    scheduler.advance(2000);
    EXPECT_EQ(hallScreen(), QStringLiteral("Portable"));
    EXPECT_EQ(manager.currentPublicScreenName(), QStringLiteral("Portable"));
}

TEST_F(ScreenManagerTest, FollowsTheChosenDisplayAndFallsBackWhenItIsAbsent)
{
    manager.setPreference(QStringLiteral("Portable"));
    manager.registerPublicWindow(hall.get());
    scheduler.advance(2000);
    EXPECT_EQ(hallScreen(), QStringLiteral("Portable"));
    // The window was already on the chosen display, so its size and position are left untouched.
    EXPECT_EQ(hall->geometry(), QRect(200, 150, 800, 450));

    // This display is not plugged in, so the hall goes where it would go without a preference: to
    // the display the admin window is not on.
    manager.setPreference(QStringLiteral("Téléviseur"));
    manager.placePublicWindow();
    scheduler.advance(2000);
    EXPECT_EQ(hallScreen(), QStringLiteral("Projecteur"));
}

TEST_F(ScreenManagerTest, MovesAFullScreenHallOutOfFullScreenAndBack)
{
    manager.setPreference(QStringLiteral("Portable"));
    manager.registerPublicWindow(hall.get());
    scheduler.advance(2000);
    manager.togglePublicFullScreen();
    QCoreApplication::processEvents();
    EXPECT_TRUE(manager.fullScreen());

    // With no preference the projector becomes the target again, which forces a move while the
    // hall fills the laptop.
    manager.setPreference(std::nullopt);
    manager.placePublicWindow();
    // The steps in order: full screen is left at once, the move follows 900 ms later, and full
    // screen returns 250 ms after that. Moving earlier would catch the window while it is still
    // leaving full screen.
    scheduler.advance(0);
    EXPECT_FALSE(hall->isFullScreen());
    scheduler.advance(899);
    EXPECT_EQ(hallScreen(), QStringLiteral("Portable"));
    scheduler.advance(1);
    EXPECT_EQ(hallScreen(), QStringLiteral("Projecteur"));
    EXPECT_FALSE(hall->isFullScreen());
    scheduler.advance(250);
    QCoreApplication::processEvents();
    EXPECT_TRUE(hall->isFullScreen());
    EXPECT_TRUE(manager.fullScreen());
    EXPECT_EQ(hallScreen(), QStringLiteral("Projecteur"));
}

TEST_F(ScreenManagerTest, FullScreenTogglesAndTheAdminWindowGetsTheKeysBack)
{
    manager.registerPublicWindow(hall.get());
    scheduler.advance(2000);
    QSignalSpy fullScreenChanged(&manager, &ScreenManager::fullScreenChanged);
    manager.togglePublicFullScreen();
    QCoreApplication::processEvents();
    EXPECT_TRUE(manager.fullScreen());
    // The hall holds the focus in full screen as well, and the admin window must still get it back
    // within 900 ms.
    hall->activateWindow();
    scheduler.advance(900);
    QCoreApplication::processEvents();
    EXPECT_TRUE(admin.isActiveWindow());
    manager.togglePublicFullScreen();
    QCoreApplication::processEvents();
    EXPECT_FALSE(manager.fullScreen());
    EXPECT_EQ(fullScreenChanged.count(), 2);
}

TEST_F(ScreenManagerTest, UnpluggingTheHallsDisplayBringsItBackWithAMessage)
{
    manager.registerPublicWindow(hall.get());
    scheduler.advance(2000);
    ASSERT_EQ(hallScreen(), QStringLiteral("Projecteur"));

    // Leaving the projector out of the list unplugs it. The message names both the lost display
    // and the one now used, with no-break spaces inside the quotation marks.
    setOffscreenDisplays({laptop});
    scheduler.advance(2000);
    EXPECT_EQ(manager.warning(),
              QStringLiteral("L’écran «\u00A0Projecteur\u00A0» a été débranché. L’affichage public est revenu sur "
                             "«\u00A0Portable\u00A0». "
                             "La partie continue."));
    EXPECT_EQ(hallScreen(), QStringLiteral("Portable"));
    EXPECT_EQ(manager.currentPublicScreenName(), QStringLiteral("Portable"));
    EXPECT_EQ(manager.screens().size(), 1u);
}

TEST_F(ScreenManagerTest, PluggingADisplaySendsTheHallThereUnlessAnotherIsChosen)
{
    setOffscreenDisplays({laptop});
    manager.registerPublicWindow(hall.get());
    scheduler.advance(2000);
    ASSERT_EQ(hallScreen(), QStringLiteral("Portable"));

    setOffscreenDisplays({laptop, projector});
    scheduler.advance(2000);
    EXPECT_EQ(manager.warning(),
              QStringLiteral("Écran «\u00A0Projecteur\u00A0» détecté : l’affichage public y a été envoyé."));
    EXPECT_EQ(hallScreen(), QStringLiteral("Projecteur"));

    // The first message is cleared so that the check at the end shows that plugging in a third
    // display raised no new one.
    manager.clearWarning();
    manager.setPreference(QStringLiteral("Portable"));
    manager.placePublicWindow();
    scheduler.advance(2000);
    // Placed at 1440 + 1920 = 3360, to the right of the projector.
    setOffscreenDisplays({laptop, projector, offscreenDisplay(QStringLiteral("Téléviseur"), 3360, 1280, 720)});
    scheduler.advance(2000);
    EXPECT_EQ(manager.warning(), std::nullopt);
    EXPECT_EQ(hallScreen(), QStringLiteral("Portable"));
}

TEST_F(ScreenManagerTest, OfTwoDisplaysPluggedAtOnceTheHallGoesToTheOneTheMessageNames)
{
    setOffscreenDisplays({laptop});
    manager.registerPublicWindow(hall.get());
    scheduler.advance(2000);
    // The order of arrival is not fixed here, so the test compares the message with the display
    // the hall is really on instead of expecting one of the two names.
    setOffscreenDisplays({laptop,
                          offscreenDisplay(QStringLiteral("Téléviseur"), 1440, 1280, 720),
                          offscreenDisplay(QStringLiteral("Projecteur"), 2720, 1920, 1080)});
    scheduler.advance(2000);
    // The platform reports the displays one after the other; the first to arrive takes the hall.
    EXPECT_NE(hallScreen(), QStringLiteral("Portable"));
    EXPECT_EQ(manager.warning(),
              QStringLiteral("Écran «\u00A0") + hallScreen() +
                  QStringLiteral("\u00A0» détecté : l’affichage public y a été envoyé."));
}

TEST_F(ScreenManagerTest, ADisplayChangeWithTheHallClosedOnlyRefreshesTheList)
{
    manager.registerPublicWindow(hall.get());
    scheduler.advance(2000);
    // Closing hides the window without deleting it. The manager must take it as gone all the same:
    // unplugging its display then raises no message.
    hall->close();
    EXPECT_FALSE(manager.publicWindowOpen());
    EXPECT_EQ(manager.currentPublicScreenName(), std::nullopt);
    setOffscreenDisplays({laptop});
    scheduler.advance(2000);
    EXPECT_EQ(manager.warning(), std::nullopt);
    EXPECT_EQ(manager.screens().size(), 1u);
}

TEST_F(ScreenManagerTest, AWindowDeletedDuringADelayedStepIsLeftAlone)
{
    manager.registerPublicWindow(hall.get());
    // Deleted before the 400 ms have passed, so the pending move finds no window.
    hall.reset();
    scheduler.advance(2000);
    EXPECT_FALSE(manager.publicWindowOpen());

    auto fullScreenHall = std::make_unique<QWidget>();
    fullScreenHall->show();
    manager.registerPublicWindow(fullScreenHall.get());
    scheduler.advance(2000);
    manager.togglePublicFullScreen();
    // The hall is on the projector by now, so choosing the laptop gives the placement a real move
    // to make. The window is deleted after it was told to leave full screen and before the move
    // due at 900 ms; the last advance runs past the remaining steps.
    manager.setPreference(QStringLiteral("Portable"));
    manager.placePublicWindow();
    scheduler.advance(0);
    fullScreenHall.reset();
    QWidget* adminWindow = &admin;
    manager.registerAdminWindow(adminWindow);
    scheduler.advance(5000);
    EXPECT_FALSE(manager.publicWindowOpen());
}

TEST_F(ScreenManagerTest, ClosingTheAdminWindowAsksToQuit)
{
    QSignalSpy quit(&manager, &ScreenManager::quitRequested);
    admin.close();
    EXPECT_EQ(quit.count(), 1);
    // The close itself is refused: the window stays, and whoever receives the signal decides about
    // quitting.
    EXPECT_TRUE(admin.isVisible());
}
} // namespace
