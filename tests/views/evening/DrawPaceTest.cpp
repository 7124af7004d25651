#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "hall/GameViewState.h"
#include "hall/HallPreferences.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/UserDefaults.h"
#include "support/ScreenRender.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "LudoraStand.h"
#include "WindowRenders.h"

// Every number drawn reaches the hall: one per gesture, each shown before the next.
namespace
{
struct DrawPaceTest : ::testing::Test
{
    GameNightController& ctl() { return stand.run().environment().ctl(); }
    Interface& ui() { return stand.run().environment().interface(); }

    // The loto started for real, its welcome over, the draw button ready.
    void startPlaying()
    {
        stand.start();
        GameNight* night = playableLoto(ctl());
        night->setSoundEnabled(true);
        night->setVolume(1.0);
        ctl().save();
        stand.run().environment().navigator().show(GameNightStep::play);
        LudoraStand::settle();
        ui().startRealLoto();
        ui().drawNext();
        LudoraStand::waitFor([&] { return !ctl().showsWelcome(); }, QStringLiteral("the game shown"));
        ui().dismissNotice();
        stand.waitForDrawReady();
    }

    qint64 draws() { return static_cast<qint64>(ctl().currentGame()->sortedDraws().size()); }

    // The number the hall's game view shows as the last one.
    std::optional<qint64> hallLastNumber()
    {
        const GameViewState game =
            GameViewState::of(ctl(), HallPreferences::of(stand.run().environment().defaults()), nullptr);
        return game.last ? std::optional<qint64>(game.last->value) : std::nullopt;
    }

    LudoraStand stand;
};

} // namespace

// Two clicks 150 ms apart on « Tirer un numéro » draw one number; the button waits until the hall shows it
// (its hold after the voice over) and 1 s has passed, then draws the next.
TEST_F(DrawPaceTest, ADoubleClickDrawsOneNumberThatTheHallShowsBeforeTheNext)
{
    startPlaying();
    stand.run().environment().defaults().setValue(QStringLiteral("hallRevealsNumberAfterVoice"), true);
    auto& button = stand.find<QAbstractButton>(QStringLiteral("drawButton"));
    ASSERT_TRUE(button.isEnabled());

    QTest::mouseClick(&button, Qt::LeftButton);
    QElapsedTimer sinceDraw;
    sinceDraw.start();
    QTest::qWait(150);
    QTest::mouseClick(&button, Qt::LeftButton);
    LudoraStand::settle(300);
    ASSERT_EQ(draws(), 1) << "a double click draws one number";
    const qint64 first = ctl().lastDraw()->value();
    EXPECT_FALSE(button.isEnabled()) << "the button waits while the hall holds the number";
    saveScreenRender(stand.run().adminWindow(), QStringLiteral("play"), QStringLiteral("app-draw-waiting"));
    EXPECT_NE(hallLastNumber(), first);
    LudoraStand::press(Qt::Key_Space);
    EXPECT_EQ(draws(), 1) << "Space waits too";

    LudoraStand::waitFor([&] { return hallLastNumber() == first; }, QStringLiteral("the number in the hall"));
    LudoraStand::waitFor([&] { return button.isEnabled(); }, QStringLiteral("the button ready"));
    EXPECT_GE(sinceDraw.elapsed(), 1000);
    QTest::mouseClick(&button, Qt::LeftButton);
    LudoraStand::settle();
    EXPECT_EQ(draws(), 2);
}
