#include "engine/GameNightController.h"
#include "model/Clock.h"
#include "model/DataLocation.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/ProductTransfer.h"
#include "model/RandomSource.h"
#include "model/Store.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>

#include "BenchSupport.h"

// Importing a product list file of 1,000 products into a loto being prepared, on a store file, against a bare
// commit run in turn on the same disk: the import is one transaction, so it costs a few commits, not 1,000.

namespace
{
constexpr int productCount = 1000;

std::vector<ProductTransfer::Item> productList()
{
    std::vector<ProductTransfer::Item> items;
    for (int i = 0; i < productCount; ++i) {
        items.push_back({.label = QStringLiteral("Produit %1").arg(i),
                         .quantity = 1 + i % 5,
                         .unitPrice = 2.5 + i % 40,
                         .donor = QStringLiteral("Donateur %1").arg(i % 30)});
    }
    return items;
}

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

static void BM_ImportProducts(benchmark::State& state)
{
    ensureApplication();
    SystemClock clock;
    const std::unique_ptr<Store> store = Store::openFile(freshPath(QStringLiteral("import.store")), clock);
    QTemporaryDir folder;
    const DataLocation location(folder.path());
    SystemRandomSource random;
    GameNightController engine(store->context(), location, random, nullptr);
    engine.setPreparationLocked(false);
    engine.createNight(QStringLiteral("Grand loto"), QStringLiteral("Salle des fêtes"), QDateTime(), true);
    BareCommit bare(freshPath(QStringLiteral("bare-beside-import.sqlite")));
    const std::vector<ProductTransfer::Item> items = productList();

    double importSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        importSeconds += secondsOf([&] { engine.importProducts(items); });
        state.PauseTiming();
        // The list goes again, in one save, so that every import meets the same loto.
        const std::vector<InventoryProduct*> products = engine.night()->products();
        for (InventoryProduct* product : products) {
            store->context().remove(product);
        }
        engine.save();
        QCoreApplication::processEvents();
        bareSeconds += secondsOf([&] { bare.commit(); });
        state.ResumeTiming();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["import_ms"] = importSeconds / iterations * 1e3;
    state.counters["bareCommit_us"] = bareSeconds / iterations * 1e6;
    state.counters["ratio"] = importSeconds / bareSeconds;
}
BENCHMARK(BM_ImportProducts)->Unit(benchmark::kMillisecond)->Iterations(20);
