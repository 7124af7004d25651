#include "engine/GameNightController.h"
#include "model/Clock.h"
#include "model/DataLocation.h"
#include "model/Draw.h"
#include "model/ObjectContext.h"
#include "model/RandomSource.h"
#include "model/Store.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <array>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

// Drawing through the engine: how evenly the production random source empties a full bowl, and what one
// drawn number costs once saved to a store file.

namespace
{
constexpr int gameCount = 15;

// The engine in presenter mode on a loto of 15 classic games, its welcome screen ended, ready to draw.
struct PlayingLoto
{
    explicit PlayingLoto(ObjectContext& context)
        : location(folder.path())
        , engine(context, location, random, nullptr)
    {
        engine.setPreparationLocked(true);
        engine.createNight(QStringLiteral("Grand loto"), QStringLiteral("Salle des fêtes"), QDateTime(), true);
        for (int number = 2; number <= gameCount; ++number) {
            engine.insertGame(number, GameFormat::classic, nullptr);
        }
        engine.endWelcome();
    }

    // Takes the number back and drops its record, so that the next draw meets a full bowl in a small game.
    void refillBowl(ObjectContext& context)
    {
        Draw* draw = engine.lastDraw();
        engine.undoLastDraw();
        context.remove(draw);
        engine.save();
    }

    QTemporaryDir folder;
    DataLocation location;
    SystemRandomSource random;
    GameNightController engine;
};
} // namespace

// 90,000 numbers, each from a full bowl. "chiSquare" is Pearson's statistic of the 90 counts against 1,000
// each: a fair draw gives about 89 (its degrees of freedom), above 123 only once in a hundred runs.
static void BM_DrawUniformity(benchmark::State& state)
{
    ensureApplication();
    SystemClock clock;
    ObjectContext context(clock);
    PlayingLoto loto(context);
    constexpr int draws = 90'000;
    std::array<int, 90> counts{};
    for (auto _ : state) {
        for (int i = 0; i < draws; ++i) {
            ++counts.at(static_cast<std::size_t>(loto.engine.drawNumber() - 1));
            loto.refillBowl(context);
            context.releaseDeleted();
        }
    }
    const double expected = static_cast<double>(draws) * static_cast<double>(state.iterations()) / 90.0;
    double chiSquare = 0;
    for (int count : counts) {
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    state.counters["chiSquare"] = chiSquare;
    state.counters["degreesOfFreedom"] = 89;
}
BENCHMARK(BM_DrawUniformity)->Unit(benchmark::kMillisecond)->Iterations(1);

// One number drawn and saved by the engine on a store file, against a bare commit run in turn on the same
// disk; the bowl is refilled between draws outside the measure.
static void BM_EngineDrawAndSave(benchmark::State& state)
{
    ensureApplication();
    SystemClock clock;
    const std::unique_ptr<Store> store = Store::openFile(freshPath(QStringLiteral("play.store")), clock);
    PlayingLoto loto(store->context());
    BareCommit bare(freshPath(QStringLiteral("bare-beside-play.sqlite")));
    measureAgainstBareCommit(
        state,
        bare,
        [&] { loto.engine.drawNumber(); },
        [&] {
            loto.refillBowl(store->context());
            QCoreApplication::processEvents();
        });
}
BENCHMARK(BM_EngineDrawAndSave)->Unit(benchmark::kMicrosecond);
