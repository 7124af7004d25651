#include "app/GameNightStep.h"
#include "app/Interface.h"
#include "app/MessageBoxPrompts.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "engine/Scheduler.h"
#include "hall/ScreenManager.h"
#include "model/Clock.h"
#include "model/DataLocation.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/RandomSource.h"
#include "model/UserDefaults.h"
#include "views/frame/AdminTopBar.h"
#include "views/frame/StepsColumn.h"
#include "views/look/AdminThemed.h"

#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"

// The steps column and the top bar redraw after every save of the evening. One refresh of each on a full
// evening (3 parts, 15 games, 31 draw goals, prizes made from 60 products), on the play step so that the
// column also builds the program outline.

namespace
{
struct FullEvening
{
    explicit FullEvening(ObjectContext& context)
        : location(folder.path())
        , engine(context, location, random, nullptr)
        , settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
        , defaults(settings)
        , screens(scheduler)
        , ui(engine, screens, defaults, scheduler, prompts)
        , navigator(engine, defaults)
        , look(defaults)
    {
        engine.createNight(QStringLiteral("Grand loto"), QStringLiteral("Salle des fêtes"), QDateTime(), false);
        engine.addCompleteLoto();
        for (int i = 0; i < 60; ++i) {
            InventoryProduct* product = engine.addProduct();
            engine.setProductLabel(product, QStringLiteral("Produit %1").arg(i + 1));
            engine.setProductQuantity(product, 1 + i % 4);
            engine.setProductUnitPrice(product, 2.0 + i % 13);
        }
        engine.placeProductsAutomatically();
        navigator.show(GameNightStep::play);
        look.setAnimated(false);
    }

    QTemporaryDir folder;
    DataLocation location;
    SystemRandomSource random;
    GameNightController engine;
    QSettings settings;
    UserDefaults defaults;
    TimerScheduler scheduler;
    ScreenManager screens;
    // Nothing is asked during the measure; the real boxes stand by.
    MessageBoxPrompts prompts;
    Interface ui;
    StepNavigator navigator;
    AdminThemed look;
};
} // namespace

static void BM_ColumnAndTopBarRefresh(benchmark::State& state)
{
    ensureApplication();
    SystemClock clock;
    ObjectContext context(clock);
    FullEvening evening(context);
    StepsColumn column(evening.look, evening.engine, evening.navigator, evening.ui, nullptr);
    AdminTopBar bar(evening.look, evening.engine, evening.navigator, evening.ui, evening.defaults);
    column.resize(StepsColumn::columnWidth, 900);
    bar.resize(1440, AdminTopBar::barHeight);
    for (auto _ : state) {
        evening.engine.bumpRevision();
        column.refresh();
        bar.refresh();
    }
    state.counters["playStep"] = evening.navigator.step() == GameNightStep::play ? 1 : 0;
}
BENCHMARK(BM_ColumnAndTopBarRefresh)->Unit(benchmark::kMicrosecond);
