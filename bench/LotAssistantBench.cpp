#include "engine/GameNightController.h"
#include "model/Clock.h"
#include "model/DataLocation.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/RandomSource.h"
#include "services/LotAssistantFingerprint.h"
#include "services/LotAssistantPasses.h"
#include "services/PreparedLotRequest.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"

// What the lot-assistant sheet asks at each refresh: whether the request it would send was passed. It builds
// the whole request and its fingerprint from the loto every time.

namespace
{
// The complete program (31 prizes) filled by automatic placement from 500 products, after one pass.
struct PreparedLoto
{
    explicit PreparedLoto(ObjectContext& context)
        : location(folder.path())
        , engine(context, location, random, nullptr)
    {
        engine.setPreparationLocked(false);
        GameNight* night =
            engine.createNight(QStringLiteral("Grand loto"), QStringLiteral("Salle"), QDateTime(), false);
        engine.addCompleteLoto();
        night->setLotInstructions(QStringLiteral("• Pas de vin dans les lots des enfants\n• Un lot par famille"));
        for (int i = 0; i < 500; ++i) {
            night->appendProduct(context.make<InventoryProduct>(
                QStringLiteral("Produit %1").arg(i), 1 + i % 4, 0.5 + (i * 37 % 100) * 0.25, QStringLiteral("Ferme")));
        }
        engine.placeProductsAutomatically();
        recordLotAssistantPass(engine, lotAssistantFingerprint(buildLotAssistantRequest(engine).request));
    }

    QTemporaryDir folder;
    DataLocation location;
    SystemRandomSource random;
    GameNightController engine;
};
} // namespace

static void BM_IsLotAssistantRequestPassed(benchmark::State& state)
{
    ensureApplication();
    SystemClock clock;
    ObjectContext context(clock);
    PreparedLoto loto(context);
    for (auto _ : state) {
        benchmark::DoNotOptimize(isLotAssistantRequestPassed(loto.engine));
    }
}
BENCHMARK(BM_IsLotAssistantRequestPassed)->Unit(benchmark::kMicrosecond);

// The request alone, without its fingerprint, to tell the two costs apart.
static void BM_BuildLotAssistantRequest(benchmark::State& state)
{
    ensureApplication();
    SystemClock clock;
    ObjectContext context(clock);
    PreparedLoto loto(context);
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildLotAssistantRequest(loto.engine));
    }
}
BENCHMARK(BM_BuildLotAssistantRequest)->Unit(benchmark::kMicrosecond);

static void BM_LotAssistantFingerprint(benchmark::State& state)
{
    ensureApplication();
    SystemClock clock;
    ObjectContext context(clock);
    PreparedLoto loto(context);
    const LotAssistantRequest request = buildLotAssistantRequest(loto.engine).request;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lotAssistantFingerprint(request));
    }
}
BENCHMARK(BM_LotAssistantFingerprint)->Unit(benchmark::kMicrosecond);
