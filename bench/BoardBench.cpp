#include "app/Interface.h"
#include "app/MessageBoxPrompts.h"
#include "engine/BoardQueries.h"
#include "engine/GameNightController.h"
#include "engine/PrizeDrop.h"
#include "engine/Scheduler.h"
#include "hall/ScreenManager.h"
#include "model/Clock.h"
#include "model/DataLocation.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/RandomSource.h"
#include "model/UserDefaults.h"
#include "views/look/AdminThemed.h"
#include "views/prepare/ProgramAccordion.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"

// The program board redraws after every drop while the prizes are composed. One drop moves a unit between
// two prizes of the complete program (3 parts, 15 games, 31 draw goals, prizes made from 60 products); the
// measure is the board's redraw that follows, every part and game unfolded.

namespace
{
struct ComposedProgram
{
    explicit ComposedProgram(ObjectContext& context)
        : location(folder.path())
        , engine(context, location, random, nullptr)
        , settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
        , defaults(settings)
        , screens(scheduler)
        , ui(engine, screens, defaults, scheduler, prompts)
        , look(defaults)
    {
        engine.setPreparationLocked(false);
        engine.createNight(QStringLiteral("Grand loto"), QStringLiteral("Salle des fêtes"), QDateTime(), false);
        engine.addCompleteLoto();
        for (int i = 0; i < 60; ++i) {
            InventoryProduct* product = engine.addProduct();
            engine.setProductLabel(product, QStringLiteral("Produit %1").arg(i + 1));
            engine.setProductQuantity(product, 1 + i % 4);
            engine.setProductUnitPrice(product, 2.0 + i % 13);
        }
        engine.placeProductsAutomatically();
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
    AdminThemed look;
};
} // namespace

static void BM_BoardRefreshAfterADrop(benchmark::State& state)
{
    ensureApplication();
    SystemClock clock;
    ObjectContext context(clock);
    ComposedProgram program(context);
    ProgramAccordion board({program.look, program.engine, program.ui, program.defaults});
    board.resize(1100, 860);
    board.show();
    QApplication::processEvents();
    const std::vector<Prize*> prizes = programPrizes(program.engine.night()->sortedGames());
    Prize* first = prizes.front();
    Prize* last = prizes.back();
    bool forth = true;
    for (auto _ : state) {
        state.PauseTiming();
        Prize* from = forth ? last : first;
        const QString unit = unitPayload(*from->sortedItems().front());
        applyDrop({unit}, forth ? first : last, program.engine);
        forth = !forth;
        state.ResumeTiming();
        board.refresh();
    }
    state.counters["prizeCards"] = static_cast<double>(prizes.size());
    state.counters["editable"] = program.engine.productsEditable() ? 1 : 0;
}
BENCHMARK(BM_BoardRefreshAfterADrop)->Unit(benchmark::kMillisecond);
