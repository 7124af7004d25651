#include "app/NightPhase.h"
#include "app/StepNavigator.h"
#include "model/Clock.h"

#include <benchmark/benchmark.h>
#include <chrono>

#include "AdminStand.h"
#include "BenchSupport.h"

// The step the admin window shows is read on every redraw of every view that shows it. Within one revision
// of the engine the loto's phase is walked once; the reads after it must cost far less than a walk.

namespace
{
constexpr int readsPerRevision = 1'000;

// The complete program (3 parts, 15 games, 31 draw goals) with its prizes made from 60 products, and a step
// chosen by hand so that every read decodes a stored choice.
struct PreparedLoto : AdminStand
{
    explicit PreparedLoto(ObjectContext& context)
        : AdminStand(context)
        , navigator(engine, defaults)
    {
        prepareCompleteLoto();
        navigator.show(GameNightStep::night);
    }

    StepNavigator navigator;
};

template <class Work> double microsecondsOf(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

// Per iteration: a new revision, then 1,000 reads of the step ("steps_us"), against one fresh walk of the
// same loto's phase ("freshWalk_us"); "ratio" is the first over the second. "readyToPlay" 1 says the walk
// went through the whole program rather than stopping at an empty draw goal.
static void BM_StepReadsInOneRevision(benchmark::State& state)
{
    ensureApplication();
    SystemClock clock;
    ObjectContext context(clock);
    PreparedLoto loto(context);
    double stepsTotal = 0;
    double walkTotal = 0;
    for (auto _ : state) {
        loto.engine.bumpRevision();
        stepsTotal += microsecondsOf([&] {
            for (int i = 0; i < readsPerRevision; ++i) {
                benchmark::DoNotOptimize(loto.navigator.step());
            }
        });
        walkTotal += microsecondsOf([&] { benchmark::DoNotOptimize(computeNightPhase(loto.engine.night())); });
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["steps_us"] = stepsTotal / iterations;
    state.counters["freshWalk_us"] = walkTotal / iterations;
    state.counters["ratio"] = stepsTotal / walkTotal;
    state.counters["readyToPlay"] = computeNightPhase(loto.engine.night()).readyToPlay ? 1 : 0;
}
BENCHMARK(BM_StepReadsInOneRevision)->Unit(benchmark::kMicrosecond);
