#pragma once

#include "app/Interface.h"
#include "app/MessageBoxPrompts.h"
#include "engine/GameNightController.h"
#include "engine/Scheduler.h"
#include "hall/ScreenManager.h"
#include "model/DataLocation.h"
#include "model/ObjectContext.h"
#include "model/RandomSource.h"
#include "model/UserDefaults.h"
#include "views/look/AdminThemed.h"

#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

class GameNight;

// The same sequence at every run: a loto placed automatically comes out the same, so that figures and
// instruction counts compare from one run to the next.
class RepeatableRandomSource final : public RandomSource
{
public:
    quint32 bounded(quint32 bound) override { return m_generator.bounded(bound); }

private:
    QRandomGenerator m_generator{20261227};
};

// What an admin screen needs in a benchmark: the engine over a store's context, the coordinator with its
// settings, timers, screens and boxes, and the admin looks, unanimated. Data and settings go to a folder of the
// benchmark's own, never into the user's.
struct AdminStand
{
    explicit AdminStand(ObjectContext& context);

    // "Grand loto" with the complete program (3 parts, 15 games, 31 draw goals), its prizes placed
    // automatically from 60 products of 1 to 4 units, given in turn by "Partenaire 1" to "Partenaire <donors>".
    GameNight* prepareCompleteLoto(int donors = 0);

    QTemporaryDir folder;
    DataLocation location;
    RepeatableRandomSource random;
    GameNightController engine;
    QSettings settings;
    UserDefaults defaults;
    TimerScheduler scheduler;
    ScreenManager screens;
    // Nothing is asked during the measures; the real boxes stand by.
    MessageBoxPrompts prompts;
    Interface ui;
    AdminThemed look;
};
