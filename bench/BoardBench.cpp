#include "engine/BoardQueries.h"
#include "engine/PrizeDrop.h"
#include "model/Clock.h"
#include "model/GameNight.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "views/prepare/ProgramAccordion.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include "AdminStand.h"
#include "BenchSupport.h"

// The program board redraws after every drop while the prizes are composed. One drop moves a unit between
// two prizes of the complete program (3 parts, 15 games, 31 draw goals, prizes made from 60 products); the
// measure is the board's redraw that follows, every part and game unfolded.

namespace
{
struct ComposedProgram : AdminStand
{
    explicit ComposedProgram(ObjectContext& context)
        : AdminStand(context)
    {
        engine.setPreparationLocked(false);
        prepareCompleteLoto();
    }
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
