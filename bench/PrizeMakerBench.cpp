#include "engine/PrizeMaker.h"

#include <benchmark/benchmark.h>

namespace
{
// The draw goals of the complete program: 8 classic games, one unlucky game, 6 full-card-only games.
std::vector<PrizeRank> completeProgramRanks()
{
    std::vector<PrizeRank> ranks;
    for (int game = 0; game < 8; ++game) {
        ranks.insert(ranks.end(), {PrizeRank::oneLine, PrizeRank::twoLines, PrizeRank::fullCard});
    }
    ranks.push_back(PrizeRank::unlucky);
    ranks.insert(ranks.end(), 6, PrizeRank::fullCardOnly);
    return ranks;
}

// Prices from 0.50 to 25.25 in steps of 0.25, many of them shared, so that ties are broken by id.
std::vector<PrizeMaker::Input> products(int count, qint64 quantity)
{
    std::vector<PrizeMaker::Input> inputs;
    for (int i = 0; i < count; ++i) {
        inputs.push_back({.id = QUuid::createUuid(), .quantity = quantity, .unitPrice = 0.5 + (i * 37 % 100) * 0.25});
    }
    return inputs;
}
} // namespace

// 500 products shared out over the 31 prizes of the complete program; the time must not grow with the
// number of units of each product.
static void BM_PrizeMakerCompleteProgram(benchmark::State& state)
{
    const std::vector<PrizeMaker::Input> inputs = products(500, state.range(0));
    const std::vector<PrizeRank> ranks = completeProgramRanks();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PrizeMaker::make(inputs, ranks, 1.5));
    }
}
BENCHMARK(BM_PrizeMakerCompleteProgram)
    ->ArgName("units")
    ->Arg(1)
    ->Arg(20)
    ->Arg(1'000'000'000)
    ->Unit(benchmark::kMicrosecond);
