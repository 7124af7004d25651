#include "app/GameNightStep.h"
#include "app/StepNavigator.h"
#include "model/Clock.h"
#include "views/frame/AdminTopBar.h"
#include "views/frame/StepsColumn.h"

#include <benchmark/benchmark.h>

#include "AdminStand.h"
#include "BenchSupport.h"

// The steps column and the top bar redraw after every save of the evening. One refresh of each on a full
// evening (3 parts, 15 games, 31 draw goals, prizes made from 60 products), on the play step so that the
// column also builds the program outline.

namespace
{
struct FullEvening : AdminStand
{
    explicit FullEvening(ObjectContext& context)
        : AdminStand(context)
        , navigator(engine, defaults)
    {
        prepareCompleteLoto();
        navigator.show(GameNightStep::play);
    }

    StepNavigator navigator;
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
