#include "model/Claim.h"
#include "model/Clock.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Store.h"
#include "model/Target.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "LargeLoto.h"

// The store's costs on a large loto: 15 classic games, 31 prizes made of products, 1,000 journal entries.

namespace
{
// A store file holding one large loto without draws yet, saved.
struct LargeLotoStore
{
    explicit LargeLotoStore(const QString& path)
    {
        ensureApplication();
        store = Store::openFile(path, clock);
        game = buildLargeLoto(store->context(), 0);
        store->save();
    }

    // What the engine does for one drawn number: a draw, its journal line, the journal counter, a save.
    void drawAndSave()
    {
        ObjectContext& context = store->context();
        const auto sequence = static_cast<qint64>(game->draws().size());
        game->appendDraw(context.make<Draw>(sequence % 90 + 1, sequence));
        appendLog(context, game->night(), game, QStringLiteral("Tirage du %1").arg(sequence % 90 + 1));
        store->save();
        QCoreApplication::processEvents();
    }

    SystemClock clock;
    std::unique_ptr<Store> store;
    Game* game = nullptr;
};
} // namespace

static void BM_BareCommit(benchmark::State& state)
{
    BareCommit bare(freshPath(QStringLiteral("bare.sqlite")));
    for (auto _ : state) {
        bare.commit();
    }
}
BENCHMARK(BM_BareCommit)->Unit(benchmark::kMicrosecond);

// Each drawn number saved, against a bare commit run in turn on the same disk; "ratio" is the goal's figure.
static void BM_DrawAndSave(benchmark::State& state)
{
    LargeLotoStore large(freshPath(QStringLiteral("draw.store")));
    BareCommit bare(freshPath(QStringLiteral("bare-beside.sqlite")));
    measureAgainstBareCommit(state, bare, [&] { large.drawAndSave(); });
}
BENCHMARK(BM_DrawAndSave)->Unit(benchmark::kMicrosecond);

// Bytes that one draw-and-save appends to the -wal file. The log is emptied every 100 saves from a second
// connection, so that SQLite's own checkpoints never rewind it in the middle of a measure.
static void BM_WalBytesPerDrawAndSave(benchmark::State& state)
{
    const QString path = freshPath(QStringLiteral("wal.store"));
    LargeLotoStore large(path);
    SQLite::Database checkpointer(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE);
    const QString wal = path + QStringLiteral("-wal");
    qint64 bytes = 0;
    qint64 saves = 0;
    for (auto _ : state) {
        if (saves % 100 == 0) {
            checkpointer.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        const qint64 before = QFileInfo(wal).size();
        large.drawAndSave();
        bytes += QFileInfo(wal).size() - before;
        ++saves;
    }
    state.counters["walBytesPerSave"] = static_cast<double>(bytes) / static_cast<double>(saves);
}
BENCHMARK(BM_WalBytesPerDrawAndSave)->Unit(benchmark::kMicrosecond);

// Opening the store file of 50 complete lotos (60 numbers drawn in each game): every loto is read, without its
// records, which come in when a loto asks for them (BM_OpenStoreAndItsOpenLoto has the open loto's).
static void BM_OpenAndLoad50Lotos(benchmark::State& state)
{
    ensureApplication();
    SystemClock clock;
    const QString path = freshPath(QStringLiteral("fifty.store"));
    {
        auto store = Store::openFile(path, clock);
        for (int loto = 0; loto < 50; ++loto) {
            buildLargeLoto(store->context(), 60);
            store->save();
        }
    }
    for (auto _ : state) {
        auto store = Store::openFile(path, clock);
        benchmark::DoNotOptimize(store.get());
    }
    auto store = Store::openFile(path, clock);
    const ObjectContext& c = store->context();
    state.counters["records"] = static_cast<double>(
        c.fetch<GameNight>().size() + c.fetch<GamePart>().size() + c.fetch<Game>().size() + c.fetch<Target>().size() +
        c.fetch<Prize>().size() + c.fetch<Draw>().size() + c.fetch<Claim>().size() + c.fetch<LogEntry>().size() +
        c.fetch<InventoryProduct>().size() + c.fetch<PrizeItem>().size());
}
BENCHMARK(BM_OpenAndLoad50Lotos)->Unit(benchmark::kMillisecond)->Iterations(5);
