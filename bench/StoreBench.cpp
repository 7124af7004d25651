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
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

// The store's costs on a large loto: 15 classic games, 31 prizes made of products, 1,000 journal entries.
// Files live under the build folder, on a real disk (a tmpfs would make every sync free).

namespace
{
constexpr int gameCount = 15;
constexpr int prizeCount = 31;
constexpr int journalCount = 1000;

// Queued calls of the store (the release of deleted records) need an application to run.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "ludora_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

QString benchFolder()
{
    static QTemporaryDir folder(QStringLiteral(LUDORA_BENCH_DIR "/store-XXXXXX"));
    return folder.path();
}

QString freshPath(const QString& name)
{
    const QString path = benchFolder() + u'/' + name;
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile::remove(path + suffix);
    }
    return path;
}

void appendLog(ObjectContext& context, GameNight* night, Game* game, const QString& label)
{
    night->setLogCounter(night->logCounter() + 1);
    night->appendLog(
        context.make<LogEntry>(LogEventKind::draw, label, night->logCounter(), game, context.clock().now()));
}

// A loto as an evening leaves it; `drawsPerGame` numbers drawn in every game, with one claim per draw goal.
Game* buildLargeLoto(ObjectContext& context, int drawsPerGame)
{
    GameNight* night = context.make<GameNight>(
        QStringLiteral("Grand loto"), QStringLiteral("Salle des fêtes"), context.clock().now(), false);
    context.insert(night);
    std::vector<Target*> targets;
    std::vector<Game*> games;
    for (int number = 1; number <= gameCount; ++number) {
        GamePart* part = context.make<GamePart>(number, number);
        night->appendPart(part);
        Game* game = context.make<Game>(number, GameFormat::classic, number);
        night->appendGame(game);
        part->appendGame(game);
        qint64 order = 1;
        for (TargetKind kind : targetKindsOf(GameFormat::classic)) {
            Target* target = context.make<Target>(kind, order++);
            game->appendTarget(target);
            targets.push_back(target);
        }
        for (int sequence = 0; sequence < drawsPerGame; ++sequence) {
            game->appendDraw(context.make<Draw>(sequence % 90 + 1, sequence));
        }
        games.push_back(game);
    }
    for (int i = 0; i < prizeCount; ++i) {
        InventoryProduct* product =
            context.make<InventoryProduct>(QStringLiteral("Produit %1").arg(i), 3, 4.5 + i, QStringLiteral("Donateur"));
        night->appendProduct(product);
        Prize* prize = context.make<Prize>(QString(), QString(), QString(), std::nullopt, 1);
        targets[static_cast<size_t>(i) % targets.size()]->appendPrize(prize);
        PrizeItem* item = context.make<PrizeItem>(2);
        item->setProduct(product);
        prize->appendItem(item);
    }
    if (drawsPerGame > 0) {
        for (Target* target : targets) {
            target->appendClaim(context.make<Claim>(target->game()->draws().back()));
        }
    }
    for (int i = 0; i < journalCount; ++i) {
        appendLog(context, night, games[static_cast<size_t>(i) % games.size()], QStringLiteral("Entrée %1").arg(i));
    }
    return games.front();
}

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

// The floor: one row committed on its own, with the store's pragmas.
class BareCommit
{
public:
    explicit BareCommit(const QString& path)
        : m_database(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
    {
        m_database.exec("PRAGMA journal_mode = WAL");
        m_database.exec("PRAGMA synchronous = FULL");
        m_database.exec("CREATE TABLE t (x INTEGER)");
        m_insert = std::make_unique<SQLite::Statement>(m_database, "INSERT INTO t VALUES (?)");
    }

    void commit()
    {
        SQLite::Transaction transaction(m_database);
        m_insert->reset();
        m_insert->bind(1, static_cast<int64_t>(++m_rows));
        m_insert->exec();
        transaction.commit();
    }

private:
    SQLite::Database m_database;
    std::unique_ptr<SQLite::Statement> m_insert;
    int64_t m_rows = 0;
};

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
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
    double drawSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        drawSeconds += secondsOf([&] { large.drawAndSave(); });
        state.PauseTiming();
        bareSeconds += secondsOf([&] { bare.commit(); });
        state.ResumeTiming();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["drawAndSave_us"] = drawSeconds / iterations * 1e6;
    state.counters["bareCommit_us"] = bareSeconds / iterations * 1e6;
    state.counters["ratio"] = drawSeconds / bareSeconds;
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

// Opening the store file and loading 50 complete lotos (60 numbers drawn in each game) into the context.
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
