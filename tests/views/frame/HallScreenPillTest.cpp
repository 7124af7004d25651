/*
 * Exercises the pill under the hall miniature, the miniature itself and the placement of popovers.
 * The fixture plays the coordinator: its callback counts the request, shows a plain widget as the
 * hall and registers it with the screen manager, which is how the pill learns that the hall is
 * open. Tests start a night first, then build the miniature and reach the pill through it. The
 * placement test needs no widgets and works on rectangles alone.
 */
#include "views/frame/HallScreenPill.h"

#include "app/Interface.h"
#include "hall/PublicView.h"
#include "hall/ScreenManager.h"
#include "views/frame/HallMiniature.h"
#include "views/look/Popover.h"

#include <QAbstractButton>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "PlayHelpers.h"

namespace
{
struct PillFixture : ::testing::Test, FrameRig
{
    // Builds a new miniature at each call and replaces the former one, so a pill taken from an
    // earlier call no longer exists. The height is asked of the widget for the fixed width of 268.
    HallMiniature& miniature()
    {
        view = std::make_unique<HallMiniature>(look, ctl(), defaults, screens, ui(), [this] {
            ++opened;
            // The hall is registered here and nowhere else in the fixture, so until this callback
            // runs the screen manager has no hall window.
            hall.show();
            screens.registerPublicWindow(&hall);
        });
        view->preview()->setAnimated(false);
        view->setFixedWidth(268);
        view->resize(268, view->heightForWidth(268));
        view->show();
        settle();
        return *view;
    }

    // Declared before the view so that it is still alive while the view and its callback are being
    // destroyed.
    QWidget hall;
    int opened = 0;
    std::unique_ptr<HallMiniature> view;
};
} // namespace

TEST_F(PillFixture, AClosedHallOffersToOpenIt)
{
    playing(1);
    miniature();
    HallScreenPill& pill = *view->pill();
    EXPECT_EQ(pill.pillText(), QStringLiteral("Écran de la salle fermé"));

    // Full screen asked while the hall is closed: a notice, nothing else.
    pill.toggleFullScreen();
    EXPECT_EQ(ui().information(), QStringLiteral("Ouvrez d’abord l’écran de la salle."));
    EXPECT_FALSE(screens.fullScreen());
    // The controls stay hidden too: they need an open hall, which is why the next test opens it
    // before asking for them.
    pill.showControls();
    EXPECT_FALSE(pill.controlsShown());

    // The button goes through the fixture's callback, so one click gives one opening and one
    // registration.
    pill.findChild<QAbstractButton*>(QStringLiteral("openHall"))->click();
    EXPECT_EQ(opened, 1);
    settle();
    ASSERT_TRUE(screens.publicWindowOpen());
    // The offscreen display has no name.
    EXPECT_EQ(screens.currentPublicScreenName().value_or(QString()), QString());
    EXPECT_EQ(pill.pillText(), QStringLiteral("Salle : ouverte · fenêtre"));
}

TEST_F(PillFixture, ThePanelListsTheAutomaticChoiceThenEveryDisplay)
{
    playing(1);
    miniature();
    view->pill()->showHallWindow();
    settle();
    HallScreenPill& pill = *view->pill();
    pill.showControls();
    EXPECT_TRUE(pill.controlsShown());

    const auto actions = pill.destinationMenu()->actions();
    // Two fixed entries, the automatic choice and a separator, precede the displays: with one
    // display the menu has three actions.
    ASSERT_EQ(actions.size(), 2 + static_cast<qsizetype>(screens.screens().size()));
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Automatique (premier écran externe)"));
    EXPECT_TRUE(actions[1]->isSeparator());
    const ScreenInfo& first = screens.screens().front();
    EXPECT_EQ(actions[2]->text(), first.name + (first.isPrimary ? QStringLiteral(" (principal)") : QString()));
    actions[2]->trigger();
    // The night stores the bare display name; the " (principal)" suffix belongs to the menu label.
    // Storing the label would give a name that matches no display.
    EXPECT_EQ(ctl().night()->publicScreenName(), first.name);
    actions[0]->trigger();
    // The automatic choice is kept as the absence of a name, not as a name of its own.
    EXPECT_FALSE(ctl().night()->publicScreenName().has_value());
}

TEST_F(PillFixture, TheMiniatureIsOneElementThatTakesNoClicks)
{
    playing(1);
    miniature();
    EXPECT_EQ(view->frame()->accessibleName(), QStringLiteral("Aperçu de l’écran de la salle"));
    EXPECT_TRUE(view->frame()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Integer division, as in the expected layout: a width of 266 gives 2394 / 16 = 149.
    EXPECT_EQ(view->frame()->height(), view->frame()->width() * 9 / 16);
    // A preview never takes the hall window's place.
    EXPECT_EQ(screens.publicWindow(), nullptr);
}

// The panel opens under its anchor when it fits, above it when it does not, never past the bounds' sides, its
// arrow on the anchor's middle as far as the rounded corners allow.
TEST(PopoverPlacement, StaysInsideItsBoundsOnTheAnchorsEdge)
{
    const QRect bounds(0, 0, 1440, 900);
    const QSize size(300, 200);
    struct Case
    {
        const char* what;
        QRect anchor;
        QRect geometry;
        bool above;
        // Measured from the panel's left edge, not from the window's.
        int arrowX;
    };
    const Case cases[] = {
        {"room below", QRect(400, 100, 200, 30), QRect(349, 130, 300, 200), false, 150},
        {"bottom of the window", QRect(0, 820, 268, 30), QRect(0, 620, 300, 200), true, 133},
        {"against the right edge", QRect(1380, 40, 50, 30), QRect(1140, 70, 300, 200), false, 264},
        {"no room either way", QRect(0, 150, 268, 600), QRect(0, 700, 300, 200), false, 133},
    };
    for (const Case& c : cases) {
        const PopoverPlacement placed = placePopover(c.anchor, size, bounds);
        EXPECT_EQ(placed.geometry, c.geometry) << c.what;
        EXPECT_EQ(placed.above, c.above) << c.what;
        EXPECT_EQ(placed.arrowX, c.arrowX) << c.what;
        EXPECT_TRUE(bounds.contains(placed.geometry)) << c.what;
    }
}
