/*
 * Checks which banner strips show, and in what order, as the password, the open loto, the step,
 * the mode and the last save change. Each test sets up that state, builds the view with banners(),
 * then reads the strips through shown(), which first lets queued refreshes run. Strips are
 * compared by the start of their message, so rewording those first two words breaks the
 * expectations.
 */
#include "views/frame/Banners.h"

#include "app/Interface.h"
#include "hall/ScreenManager.h"
#include "views/frame/BannerStrip.h"
#include "views/look/AdminButton.h"

#include <QLayout>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "PlayHelpers.h"

namespace
{
struct BannersFixture : ::testing::Test, FrameRig
{
    Banners& banners(bool degraded = false)
    {
        view = std::make_unique<Banners>(look, ctl(), navigator, ui(), screens, degraded);
        view->resize(1140, view->sizeHint().height());
        return *view;
    }

    // The first words of each strip shown, top to bottom.
    std::vector<QString> shown()
    {
        settle();
        std::vector<QString> words;
        for (BannerStrip* strip : view->shownStrips()) {
            // Splits on spaces only, so an apostrophe does not end a word: “L’app s’est” is
            // sections 0 and 1.
            words.push_back(strip->message().section(u' ', 0, 1));
        }
        return words;
    }

    // As a member of the derived fixture, it is destroyed before the FrameRig base that holds the
    // look and navigator it was built with.
    std::unique_ptr<Banners> view;
};

using Words = std::vector<QString>;
const QString noPassword = QStringLiteral("Aucun mot");
const QString restarted = QStringLiteral("L’app s’est");
const QString memoryOnly = QStringLiteral("La base");
const QString rehearsal = QStringLiteral("Mode test");
const QString started = QStringLiteral("Le loto");
const QString singleScreen = QStringLiteral("Aucun écran");
} // namespace

TEST_F(BannersFixture, WithoutALotoOnlyThePasswordStripCanShow)
{
    // The restart flag and the degraded view are both on, yet neither strip may show while no loto
    // is open.
    ui().setUnexpectedRestart(true);
    banners(true);
    EXPECT_EQ(shown(), Words{noPassword});

    // Its button opens the password sheet; the strip stays until a password exists.
    view->shownStrips().front()->action()->click();
    EXPECT_EQ(ui().activeSheet(), AdminSheet::createPassword);
    ui().setActiveSheet(std::nullopt);
    EXPECT_EQ(shown(), Words{noPassword});

    ui().setPresenterMode(true);
    EXPECT_EQ(shown(), Words{});
}

TEST_F(BannersFixture, AnOpenLotoShowsTheRestartAndMemoryStripsInOrderUntilAcknowledged)
{
    ASSERT_TRUE(ui().setAdminPassword(QStringLiteral("secret"), std::nullopt));
    adminNight();
    ui().setUnexpectedRestart(true);
    banners(true);
    EXPECT_EQ(shown(), (Words{restarted, memoryOnly}));

    view->shownStrips().front()->action()->click();
    EXPECT_FALSE(ui().unexpectedRestart());
    EXPECT_EQ(shown(), Words{memoryOnly});
}

TEST_F(BannersFixture, TheRehearsalStripShowsOnThePlayStepOnly)
{
    ASSERT_TRUE(ui().setAdminPassword(QStringLiteral("secret"), std::nullopt));
    adminNight();
    fillPrizes();
    banners();
    // Rehearsal mode is already on here, so it is the prepare step that keeps the strip away.
    ASSERT_TRUE(ctl().rehearsalMode());
    EXPECT_EQ(navigator.step(), GameNightStep::prepare);
    EXPECT_EQ(shown(), Words{});

    navigator.show(GameNightStep::play);
    ASSERT_EQ(navigator.step(), GameNightStep::play);
    // The offscreen platform has one display.
    EXPECT_EQ(shown(), (Words{rehearsal, singleScreen}));
    // Linux has no AirPlay to name.
    EXPECT_TRUE(view->shownStrips().back()->message().contains(QStringLiteral("Branchez le projecteur (HDMI) :")));
}

TEST_F(BannersFixture, AStartedLotoInAdminModeAsksForPresenterModeUnlessConsultingAnother)
{
    playing();
    ASSERT_TRUE(ui().setAdminPassword(QStringLiteral("secret"), std::nullopt));
    drawByHand(h, {7});
    ui().setPresenterMode(false);
    banners();
    ASSERT_EQ(navigator.step(), GameNightStep::play);
    EXPECT_EQ(shown(), (Words{started, singleScreen}));

    // A loto in consultation counts as the end step.
    navigator.setConsulted(ctl().night());
    // The open night itself serves as the consulted one: the “Le loto” strip goes, the display
    // strip stays.
    EXPECT_EQ(shown(), Words{singleScreen});
}

TEST_F(BannersFixture, AFailedSaveShowsFirstWithOrWithoutALotoUntilTheNextGoodSave)
{
    adminNight();
    banners();
    SQLite::Database other(h.storePath().toStdString(), SQLite::OPEN_READWRITE);
    // A second connection takes the write lock, so the save set off by setBowlRefills() fails.
    other.exec("BEGIN IMMEDIATE");
    testing::internal::CaptureStdout();
    ctl().setBowlRefills(true);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ctl().lastSaveError().has_value());
    const Words failed = shown();
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed.front(), QStringLiteral("L’enregistrement a"));
    EXPECT_TRUE(view->shownStrips().front()->message().contains(*ctl().lastSaveError()));

    // Frees the lock so that the explicit save can succeed and clear the error; the password strip
    // remains because this test sets no password.
    other.exec("ROLLBACK");
    ctl().save();
    EXPECT_EQ(shown(), Words{noPassword});
}
