#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"

#include <gtest/gtest.h>

#include "CoordinatorFixture.h"
#include "PlayHelpers.h"

namespace
{
class EveningFlowTest : public CoordinatorFixture
{
protected:
    EveningFlowTest()
        : CoordinatorFixture(EngineHarness::StoreKind::file)
    {}

    // Quits and starts again over the same store file and settings.
    void relaunch()
    {
        dropCoordinator();
        settings.settings().sync();
        h.restart();
        ui();
    }
};
} // namespace

TEST_F(EveningFlowTest, ARehearsalThePlayStepARestartAndTheRealStart)
{
    h.makeNight();
    // Admin mode: the Space key ends the welcome and draws rehearsal numbers.
    ui().drawNext();
    ui().drawNext();
    ui().drawNext();
    ASSERT_TRUE(ctl().rehearsalRunning());
    EXPECT_EQ(drawCount(), 2);

    // Showing the play step wipes the rehearsal and enters presenter mode for this run only.
    ui().autoEnterPresenterMode();
    EXPECT_FALSE(ctl().rehearsalRunning());
    EXPECT_TRUE(ctl().showsWelcome());
    EXPECT_TRUE(ui().presenterMode());
    EXPECT_EQ(drawCount(), 0);

    relaunch();
    EXPECT_FALSE(ui().presenterMode());
    EXPECT_FALSE(ctl().preparationLocked());
    EXPECT_FALSE(ctl().hasAnyDraw());
    EXPECT_TRUE(ctl().showsWelcome());

    // The presenter chooses presenter mode; the first Space asks for the real start.
    ui().requestPresenterMode();
    ui().drawNext();
    ASSERT_EQ(ui().activeSheet(), AdminSheet::realStart);
    ui().startRealLoto();
    ui().drawNext();
    EXPECT_TRUE(ctl().realLotoStarted());
    const qint64 number = ctl().lastDraw()->value();

    relaunch();
    EXPECT_TRUE(ui().presenterMode());
    EXPECT_TRUE(ctl().preparationLocked());
    ASSERT_NE(ctl().lastDraw(), nullptr);
    EXPECT_EQ(ctl().lastDraw()->value(), number);
    ui().autoLeavePresenterMode(); // chosen, and started: it stays
    EXPECT_TRUE(ui().presenterMode());
    const std::vector<QString> labels = journal();
    EXPECT_EQ(std::count(labels.begin(), labels.end(), QStringLiteral("Mode présentateur")), 2);
}
