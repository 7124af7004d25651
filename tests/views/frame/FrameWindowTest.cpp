/*
 * Checks the assembled admin window by painting. The fixture starts from placeholder parts, swaps
 * in the real top bar, steps column and banners, and shows the window once the test has prepared a
 * night. The test then moves from preparation to play and compares the miniature inside the window
 * with the hall view painted alone, pixel by pixel. The night and its prizes are set up before the
 * window is built, and the step changes while it is on screen.
 */
#include "app/Interface.h"
#include "hall/HallTheme.h"
#include "hall/PublicView.h"
#include "support/PaintedAlone.h"
#include "views/frame/AdminTopBar.h"
#include "views/frame/AdminView.h"
#include "views/frame/Banners.h"
#include "views/frame/HallMiniature.h"
#include "views/frame/NavigatorSteps.h"
#include "views/frame/SheetRegistry.h"
#include "views/frame/StepsColumn.h"
#include "views/stand/FrameParts.h"

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "PlayHelpers.h"

// The whole admin window with the frame's own top bar, steps column and banners around the placeholder
// step views, at 1440 × 900.
namespace
{
struct WindowFixture : ::testing::Test, FrameRig
{
    // The part lambdas capture the fixture, which must therefore outlive the view. Parts not
    // replaced here keep their placeholders.
    void build()
    {
        AdminViewParts parts = placeholderParts(look);
        parts.topBar = [this] {
            return new AdminTopBar(look, ctl(), navigator, ui(), defaults);
        };
        parts.stepsColumn = [this] {
            return new StepsColumn(look, ctl(), navigator, ui(), [this] {
                auto* miniature = new HallMiniature(look, ctl(), defaults, screens, ui(), [] {});
                // Animation is off so that the two paintings compared later show the same still
                // picture.
                miniature->preview()->setAnimated(false);
                return miniature;
            });
        };
        parts.banners = [this](bool degraded) {
            return new Banners(look, ctl(), navigator, ui(), screens, degraded);
        };
        view = std::make_unique<AdminView>(
            AdminViewServices{look, ui(), ctl(), screens, defaults, registry, navigatorSteps(navigator)},
            std::move(parts),
            false);
        followNavigator(*view, navigator);
        look.applyTo(*view);
        view->resize(1440, 900);
        view->show();
        settle();
        settle();
    }

    // Declared before the view, which is handed it, so the view is destroyed first.
    SheetRegistry registry;
    std::unique_ptr<AdminView> view;
};
} // namespace

TEST_F(WindowFixture, PreparationAndPlayAtFullSize)
{
    adminNight(2);
    fillPrizes();
    build();
    EXPECT_NE(view->stepsColumn(), nullptr);

    ui().setPresenterMode(true);
    ctl().endWelcome();
    drawByHand(h, {7});
    navigator.show(GameNightStep::play);
    settle();
    settle();

    // The miniature shows the hall's views in place, as they paint on their own.
    PublicView* hall = view->findChild<HallMiniature*>()->preview();
    // The content area has fractional edges; toAlignedRect rounds them outwards to whole pixels,
    // so partly covered border pixels are compared too.
    const QRect area = PublicView::contentArea(QSizeF(hall->size())).toAlignedRect();
    EXPECT_EQ(pixelsOutOfPlace(*view, *hall, area, PublicView::theme(ctl()).background), 0);
}
