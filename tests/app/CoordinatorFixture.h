#pragma once

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "hall/ScreenManager.h"
#include "model/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <memory>

#include "EngineHarness.h"
#include "ScriptedPrompts.h"

class GameNight;

// A coordinator over the engine harness (time moved by hand) and a display manager without a hall window, with
// settings of its own, built on first use so
// that a test can write user defaults first. The engine runs rehearsals in admin mode, as in the application.
class CoordinatorRig
{
public:
    explicit CoordinatorRig(EngineHarness::StoreKind kind = EngineHarness::StoreKind::memory,
                            Announcer* announcer = nullptr);
    virtual ~CoordinatorRig();

    Interface& ui();
    GameNightController& ctl() { return h.engine(); }
    void dropCoordinator();
    // A loto of `games` games played for real in presenter mode, its welcome screen over, no number drawn.
    // Called before the coordinator is first used, since it reads the mode once.
    GameNight* playing(int games = 1);
    qint64 drawCount();
    // The labels of the open loto's journal.
    std::vector<QString> journal();

    EngineHarness h;
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    ScreenManager screens{h.scheduler()};
    ScriptedPrompts prompts;

private:
    std::unique_ptr<Interface> m_interface;
};

class CoordinatorFixture : public ::testing::Test, public CoordinatorRig
{
protected:
    using CoordinatorRig::CoordinatorRig;
};
