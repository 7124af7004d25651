#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "hall/HallWindow.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/UserDefaults.h"
#include "views/frame/AdminView.h"
#include "views/frame/BannerStrip.h"
#include "views/frame/Banners.h"
#include "views/look/AdminButton.h"

#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "LudoraStand.h"
#include "WindowRenders.h"
#include "support/ScreenRender.h"

namespace
{
const QString firstNumberNotice =
    QStringLiteral("Mode présentateur : le premier numéro démarre le vrai loto. Pour un test fictif, passez en mode "
                   "admin avant le premier numéro.");

struct ApplicationWindowTest : ::testing::Test
{
    ApplicationRun& run() { return stand.run(); }
    GameNightController& ctl() { return run().environment().ctl(); }
    Interface& ui() { return run().environment().interface(); }
    StepNavigator& navigator() { return run().environment().navigator(); }

    void show(GameNightStep step)
    {
        navigator().show(step);
        LudoraStand::settle();
        ASSERT_EQ(navigator().step(), step);
    }

    bool journalHas(const QString& label)
    {
        for (const LogEntry* entry : ctl().night()->sortedLog()) {
            if (entry->label() == label) {
                return true;
            }
        }
        return false;
    }

    // The welcome screen of the play step, then the real-start sheet's way to a test in admin mode.
    void rehearse(int numbers)
    {
        show(GameNightStep::play);
        LudoraStand::press(Qt::Key_Space);
        ASSERT_EQ(ui().activeSheet(), AdminSheet::realStart);
        stand.click(QStringLiteral("rehearseButton"));
        stand.activate();
        for (int i = 0; i < numbers; ++i) {
            stand.waitForDrawReady();
            LudoraStand::press(Qt::Key_Space);
        }
        ASSERT_TRUE(ctl().rehearsalRunning());
    }

    LudoraStand stand;
};
} // namespace

// The play step reached in admin mode plays for real: presenter mode comes on by itself with its notice, the
// first Space asks for the real start, and going back to the preparation before it gives admin mode back.
TEST_F(ApplicationWindowTest, ThePlayStepEntersPresenterModeAndItsFirstSpaceAsksForTheRealStart)
{
    stand.start();
    playableLoto(ctl());
    LudoraStand::settle();
    ASSERT_FALSE(ui().presenterMode());

    show(GameNightStep::play);
    EXPECT_TRUE(ui().presenterMode());
    EXPECT_EQ(ui().information(), firstNumberNotice);
    EXPECT_TRUE(stand.find<QWidget>(QStringLiteral("noticeToast")).isVisible());
    EXPECT_TRUE(journalHas(QStringLiteral("Mode présentateur")));
    EXPECT_FALSE(run().environment().defaults().boolValue(QStringLiteral("presenterMode")));
    // The render shows the window once the notice has come in and the step's layout has followed.
    LudoraStand::settle(500);
    saveScreenRender(run().adminWindow(), QStringLiteral("frame"), QStringLiteral("app-play-presenter-notice"));

    LudoraStand::press(Qt::Key_Space);
    ASSERT_EQ(ui().activeSheet(), AdminSheet::realStart);
    EXPECT_TRUE(ctl().showsWelcome());
    EXPECT_FALSE(ctl().rehearsalRunning());
    saveScreenRender(run().adminWindow(), QStringLiteral("sheets"), QStringLiteral("app-real-start"));
    LudoraStand::press(Qt::Key_Space);
    EXPECT_FALSE(ui().activeSheet());
    stand.activate();

    show(GameNightStep::prepare);
    EXPECT_FALSE(ui().presenterMode());
    EXPECT_EQ(ui().information(), QStringLiteral("Mode admin : la préparation peut être modifiée."));
    EXPECT_TRUE(journalHas(QStringLiteral("Mode admin")));
}

// Each strip is its wrapped message plus its padding, never cut, and the play controls stay whole under the
// three strips of a rehearsal.
TEST_F(ApplicationWindowTest, BannerStripsAreAsTallAsTheirMessage)
{
    stand.start();
    playableLoto(ctl());
    rehearse(2);
    for (const QSize size : {QSize(1440, 900), QSize(1920, 1080)}) {
        run().adminWindow().resize(size);
        LudoraStand::settle();
        auto& banners = *run().adminWindow().findChild<Banners*>();
        const std::vector<BannerStrip*> strips = banners.shownStrips();
        ASSERT_EQ(strips.size(), 3u) << "no password, the rehearsal, a single screen";
        int total = 0;
        for (BannerStrip* strip : strips) {
            auto* message = strip->findChild<QLabel*>();
            const int padding = strip == strips[1] ? 2 * 12 : 2 * 8;
            const int wrapped = message->heightForWidth(message->width());
            // The symbol, or the small button, stands beside a one-line message.
            int tallest = wrapped;
            for (const QWidget* part : strip->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (part != message) {
                    tallest = std::max(tallest, part->sizeHint().height());
                }
            }
            EXPECT_LE(tallest, std::max(wrapped, 22)) << message->text().toStdString();
            EXPECT_EQ(message->height(), wrapped) << message->text().toStdString();
            EXPECT_EQ(strip->height(), tallest + padding + 1) << message->text().toStdString();
            total += strip->height();
        }
        EXPECT_EQ(banners.height(), total);
        auto& controls = stand.find<QScrollArea>(QStringLiteral("playControlsScroll"));
        const bool cut = controls.widget()->minimumSizeHint().height() > controls.viewport()->height();
        EXPECT_EQ(controls.verticalScrollBar()->isVisible(), cut) << "the play controls at " << size.width();
        saveScreenRender(
            run().adminWindow(), QStringLiteral("frame"), QStringLiteral("app-banners-rehearsal-%1").arg(size.width()));
    }
}

// A strip dismissed by a click keeps its room while the click may go on: the second press of a double click
// lands where the first did, never on a play control moved up under the pointer; the room goes right after.
TEST_F(ApplicationWindowTest, ADismissedStripKeepsItsRoomUntilTheClickIsOver)
{
    stand.start();
    playableLoto(ctl());
    show(GameNightStep::play);
    ui().setUnexpectedRestart(true);
    LudoraStand::settle();
    auto& notice = stand.find<QWidget>(QStringLiteral("resumeNotice"));
    auto& controls = stand.find<QWidget>(QStringLiteral("playControls"));
    const auto place = [&] { return controls.mapTo(&run().adminWindow(), QPoint()); };
    const QPoint before = place();

    stand.clickText(QStringLiteral("bannerAction"), QStringLiteral("OK"));
    EXPECT_FALSE(notice.isVisible());
    EXPECT_EQ(place(), before) << "the controls moved under the click";
    LudoraStand::waitFor([&] { return place().y() < before.y(); }, QStringLiteral("the controls up"));
}

// The presenter clicked the hall window on the projector: the menu's keys still answer.
TEST_F(ApplicationWindowTest, MenuShortcutsAnswerWithTheHallWindowInFront)
{
    stand.start();
    playableLoto(ctl());
    show(GameNightStep::night);
    HallWindow& hall = run().hallWindow();
    hall.show();
    const auto hallInFront = [&hall] {
        hall.activateWindow();
        QApplication::setActiveWindow(&hall);
        return QTest::qWaitForWindowActive(&hall, LudoraStand::patience);
    };
    struct Case
    {
        QKeyCombination keys;
        std::function<bool()> answered;
        std::function<void()> undo;
    };
    UserDefaults& defaults = run().environment().defaults();
    const std::vector<Case> cases = {
        {Qt::CTRL | Qt::Key_L,
         [&] { return navigator().step() == GameNightStep::prepare; },
         [&] {
             navigator().show(GameNightStep::night);
         }},
        {Qt::CTRL | Qt::Key_J,
         [&] { return ui().activeSheet() == AdminSheet::log; },
         [&] {
             ui().setActiveSheet(std::nullopt);
         }},
        {Qt::CTRL | Qt::Key_Comma,
         [&] { return ui().activeSheet() == AdminSheet::settings; },
         [&] {
             ui().setActiveSheet(std::nullopt);
         }},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_S,
         [&] { return !defaults.boolValue(QStringLiteral("stepsColumnVisible")); },
         [&] {
             defaults.setValue(QStringLiteral("stepsColumnVisible"), true);
         }},
        {Qt::CTRL | Qt::Key_Q,
         [&] { return stand.quitAccepted || stand.prompts.hasOpenQuestion(); },
         [] {
         }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(hallInFront());
        QTest::keyClick(&hall, c.keys.key(), c.keys.keyboardModifiers());
        LudoraStand::settle();
        EXPECT_TRUE(c.answered()) << QKeySequence(c.keys).toString().toStdString();
        c.undo();
        LudoraStand::settle();
    }
}
