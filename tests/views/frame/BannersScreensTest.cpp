/*
 * Checks that the banner strips follow the displays while an admin window and a hall window are
 * registered with the screen manager. The fixture starts with the laptop display alone and puts
 * both displays back on teardown. The test plugs in the projector, compares the one strip left
 * with the manager's warning, then clicks that warning away.
 */
#include "hall/ScreenManager.h"
#include "support/OffscreenDisplays.h"
#include "views/frame/BannerStrip.h"
#include "views/frame/Banners.h"
#include "views/look/AdminButton.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "PlayHelpers.h"

// On the offscreen platform with the displays of two-screens.json, plugged and unplugged through the
// platform's own configuration call.
namespace
{
const QJsonObject laptop = offscreenDisplay(QStringLiteral("Portable"), 0, 1440, 900);
const QJsonObject projector = offscreenDisplay(QStringLiteral("Projecteur"), 1440, 1920, 1080);

struct ScreensFixture : ::testing::Test, FrameRig
{
    ScreensFixture()
    {
        setOffscreenDisplays({laptop});
        admin.setGeometry(100, 100, 1000, 700);
        admin.show();
        screens.registerAdminWindow(&admin);
    }
    ~ScreensFixture() override
    {
        // Drops the strips before the displays change, so no live view reacts to it; the objects
        // they were built from still exist at this point.
        view.reset();
        setOffscreenDisplays({laptop, projector});
    }

    std::vector<QString> shown()
    {
        settle();
        std::vector<QString> words;
        for (BannerStrip* strip : view->shownStrips()) {
            words.push_back(strip->message().section(u' ', 0, 1));
        }
        return words;
    }

    QWidget admin;
    QWidget hall;
    std::unique_ptr<Banners> view;
};

using Words = std::vector<QString>;
} // namespace

TEST_F(ScreensFixture, PluggingAProjectorRemovesTheSingleScreenStripAndSaysWhereTheHallWent)
{
    playing(1);
    // With a password set, the password strip stays away and the single-screen strip is the only
    // one expected.
    ASSERT_TRUE(ui().setAdminPassword(QStringLiteral("secret"), std::nullopt));
    drawByHand(h, {7});
    hall.setGeometry(200, 150, 800, 450);
    hall.show();
    screens.registerPublicWindow(&hall);
    view = std::make_unique<Banners>(look, ctl(), navigator, ui(), screens, false);
    ASSERT_EQ(navigator.step(), GameNightStep::play);
    EXPECT_EQ(shown(), Words{QStringLiteral("Aucun écran")});

    setOffscreenDisplays({laptop, projector});
    const Words after = shown();
    ASSERT_EQ(after.size(), 1u);
    BannerStrip* message = view->shownStrips().front();
    EXPECT_EQ(message->message(), *screens.warning());
    EXPECT_EQ(message->findChild<QLabel*>()->textFormat(), Qt::PlainText);
    view->resize(1440, view->layout()->totalHeightForWidth(1440));

    message->action()->click();
    // The click has to clear the warning in the manager itself, not merely hide the strip.
    EXPECT_FALSE(screens.warning().has_value());
    EXPECT_EQ(shown(), Words{});
}
