#pragma once

#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Target.h"
#include "views/look/AdminThemed.h"

#include <QCoreApplication>

#include "CoordinatorFixture.h"

// The frame's views over the real engine on a temporary store file, the coordinator, the step navigator and
// the admin look, all on the same temporary settings; the coordinator is made on first use, so that a test
// can choose the mode first. Animations are off so that every state draws at once.
struct FrameRig : CoordinatorRig
{
    FrameRig()
        : CoordinatorRig(EngineHarness::StoreKind::file)
    {
        look.setAnimated(false);
    }

    // A loto in preparation under the coordinator in admin mode.
    GameNight* adminNight(int games = 1)
    {
        ui();
        return h.makeNight(games);
    }

    // Every draw goal of the open loto gets a hand-written prize, so that the program is complete.
    void fillPrizes()
    {
        for (Game* game : ctl().night()->sortedGames()) {
            for (Target* target : game->sortedTargets()) {
                ctl().addPrize(target, QStringLiteral("Jambon"), false);
            }
        }
    }

    // Lets the views' refreshes, queued once per pass of the event loop, run.
    static void settle() { QCoreApplication::processEvents(); }

    AdminThemed look{defaults};
    StepNavigator navigator{ctl(), defaults};
};
