#include "app/AdminSheet.h"
#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/Clock.h"
#include "model/Draw.h"
#include "model/GameNight.h"
#include "model/Store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <unistd.h>

#include "AdminStand.h"
#include "ApplicationStand.h"
#include "BenchSupport.h"
#include "LargeLoto.h"

// How the start and the memory of the real executable follow the association's history: stores of 0, 1, 50 and
// 400 complete lotos (each 15 games of 60 draws, 31 prizes, 1,000 journal entries; the last one is the open
// loto), measured in one run so that they read as ratios; the store of one loto tells the open loto's own share.
// Then the archives sheet opened over the 400 lotos, and play while past lotos are consulted.

namespace
{
constexpr int waitMs = 120000;
const std::vector<int> historySizes{0, 1, 50, 400};

// One home per size, each with a data folder holding its store; built once for the whole run.
const std::map<int, std::unique_ptr<QTemporaryDir>>& homes()
{
    static const auto built = [] {
        std::map<int, std::unique_ptr<QTemporaryDir>> made;
        SystemClock clock;
        const QString building = freshPath(QStringLiteral("history.store"));
        auto store = Store::openFile(building, clock);
        int lotos = 0;
        for (int size : historySizes) {
            for (; lotos < size; ++lotos) {
                buildLargeLoto(store->context(), 60);
                store->save();
                // A new opening now and then keeps the records built so far out of memory.
                if (lotos % 25 == 24) {
                    store.reset();
                    store = Store::openFile(building, clock);
                }
            }
            auto home = std::make_unique<QTemporaryDir>(QStringLiteral(LUDORA_BENCH_DIR "/home-XXXXXX"));
            const QString dataFolder = home->path() + QStringLiteral("/data/Falvane");
            QDir().mkpath(dataFolder);
            // A backup of the file as it stands: the WAL is checkpointed into it.
            store.reset();
            QFile::copy(building, dataFolder + QStringLiteral("/Falvane.store"));
            store = Store::openFile(building, clock);
            made.emplace(size, std::move(home));
        }
        return made;
    }();
    return built;
}

QProcessEnvironment launchEnvironment(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("ludora.app.info=true"));
    return environment;
}

// Milliseconds from the launch to the admin window shown; 0 when it never showed.
double launchToWindow(QProcess& process, const QProcessEnvironment& environment)
{
    process.setProcessEnvironment(environment);
    QElapsedTimer elapsed;
    elapsed.start();
    process.start(QStringLiteral(LUDORA_EXECUTABLE), {});
    const QDeadlineTimer deadline(waitMs);
    QByteArray seen;
    while (!seen.contains("admin window shown")) {
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning) {
            return 0;
        }
        process.waitForReadyRead(5);
        seen += process.readAllStandardError();
    }
    return static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
}

void stop(QProcess& process)
{
    process.terminate();
    process.waitForFinished(waitMs);
}

// The fields of /proc/<pid>/stat after its command: utime and stime are the 12th and 13th.
double cpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double residentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

// Launches to the window, taken in turns over every store so that a change of the machine's load touches them
// alike: the median of nine for each.
std::map<int, double> medianStarts(const std::map<int, QProcessEnvironment>& environments)
{
    std::map<int, std::vector<double>> starts;
    for (int run = 0; run < 9; ++run) {
        for (const auto& [size, environment] : environments) {
            QProcess ludora;
            starts[size].push_back(launchToWindow(ludora, environment));
            stop(ludora);
        }
    }
    std::map<int, double> medians;
    for (auto& [size, runs] : starts) {
        std::sort(runs.begin(), runs.end());
        medians[size] = runs.front() == 0 ? 0 : runs[runs.size() / 2];
    }
    return medians;
}

struct RestFigures
{
    double residentMb = 0;
    double idleCpuMs = 0;
};

// One run left alone: its memory 3 s after the window, and the CPU it uses in the 5 s after that.
RestFigures measureRest(const QProcessEnvironment& environment)
{
    RestFigures figures;
    QProcess ludora;
    if (launchToWindow(ludora, environment) > 0) {
        QThread::msleep(3000);
        figures.residentMb = residentMb(ludora.processId());
        const double before = cpuMs(ludora.processId());
        QThread::msleep(5000);
        figures.idleCpuMs = cpuMs(ludora.processId()) - before;
    }
    stop(ludora);
    return figures;
}

} // namespace

static void BM_StartOverHistory(benchmark::State& state)
{
    ensureApplication();
    std::map<int, QProcessEnvironment> environments;
    for (const auto& [size, home] : homes()) {
        environments.emplace(size, launchEnvironment(home->path()));
    }
    for (auto _ : state) {
        const std::map<int, double> starts = medianStarts(environments);
        std::map<int, RestFigures> rest;
        for (const auto& [size, environment] : environments) {
            if (starts.at(size) == 0) {
                state.SkipWithError("the admin window was not shown");
                return;
            }
            rest[size] = measureRest(environment);
            const std::string name = std::to_string(size) + "lotos";
            state.counters["start_ms_" + name] = starts.at(size);
            state.counters["rss_mb_" + name] = rest[size].residentMb;
            state.counters["idle_cpu_ms_" + name] = rest[size].idleCpuMs;
        }
        state.counters["start_ratio_400_to_0"] = starts.at(400) / starts.at(0);
        state.counters["start_ratio_400_to_1"] = starts.at(400) / starts.at(1);
        state.counters["rss_mb_400_minus_0"] = rest[400].residentMb - rest[0].residentMb;
        state.SetIterationTime(starts.at(400) / 1000.0);
    }
}
BENCHMARK(BM_StartOverHistory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The archives sheet opened over 400 stored lotos in the admin window `ApplicationRun` builds, until every pass
// that lays out or paints it has run: its list of every loto, and the recap of the one selected, either the
// newest (the open loto, in memory already) or the oldest (read in from the store for the recap, and let go
// when the sheet closes).
static void BM_ArchivesSheetOver400Lotos(benchmark::State& state)
{
    const bool oldest = state.range(0) == 1;
    ApplicationStand window(homes().at(400)->path() + QStringLiteral("/data/Falvane/Falvane.store"));
    ObjectContext& context = window.ctl().context();
    const auto nights =
        context.fetch<GameNight>({}, [](const GameNight& a, const GameNight& b) { return a.date() < b.date(); });
    window.ui().setArchivesSelection((oldest ? nights.front() : nights.back())->id());
    int paints = 0;
    for (auto _ : state) {
        QElapsedTimer elapsed;
        elapsed.start();
        window.ui().setActiveSheet(AdminSheet::archives);
        paints = ApplicationStand::settle();
        state.SetIterationTime(static_cast<double>(elapsed.nsecsElapsed()) / 1e9);
        window.ui().setActiveSheet(std::nullopt);
        ApplicationStand::settle();
    }
    state.counters["lotos"] = static_cast<double>(nights.size());
    state.counters["paints"] = paints;
    state.counters["records_in_memory_after"] = static_cast<double>(context.storedRecordCount());
}
BENCHMARK(BM_ArchivesSheetOver400Lotos)
    ->ArgName("oldest")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// The store's part of the start: the file opened, every loto read without its records, and the newest loto's
// records read in, as the engine reads the open loto's.
static void BM_OpenStoreAndItsOpenLoto(benchmark::State& state)
{
    ensureApplication();
    SystemClock clock;
    const QString path = freshPath(QStringLiteral("open.store"));
    QFile::copy(homes().at(static_cast<int>(state.range(0)))->path() + QStringLiteral("/data/Falvane/Falvane.store"),
                path);
    for (auto _ : state) {
        auto store = Store::openFile(path, clock);
        const auto nights = store->context().fetch<GameNight>(
            {}, [](const GameNight& a, const GameNight& b) { return a.createdAt() > b.createdAt(); });
        if (!nights.empty()) {
            benchmark::DoNotOptimize(nights.front()->games().size());
        }
    }
}
BENCHMARK(BM_OpenStoreAndItsOpenLoto)->ArgName("lotos")->Arg(0)->Arg(50)->Arg(400)->Unit(benchmark::kMillisecond);

// One number drawn and saved by the engine on a new loto of 15 games over the 400 stored lotos, against a bare
// commit run in turn, while between draws a past loto is consulted: read in, its recap's figures read, let go.
static void BM_EngineDrawAndSaveWhilePastLotosAreConsulted(benchmark::State& state)
{
    ensureApplication();
    SystemClock clock;
    const QString path = freshPath(QStringLiteral("history-play.store"));
    QFile::copy(homes().at(400)->path() + QStringLiteral("/data/Falvane/Falvane.store"), path);
    auto store = Store::openFile(path, clock);
    const std::vector<GameNight*> past = store->context().fetch<GameNight>();
    QTemporaryDir folder;
    DataLocation location(folder.path());
    SystemRandomSource random;
    GameNightController engine(store->context(), location, random, nullptr);
    engine.setPreparationLocked(true);
    engine.createNight(QStringLiteral("Grand loto"), QStringLiteral("Salle des fêtes"), QDateTime(), true);
    for (int number = 2; number <= 15; ++number) {
        engine.insertGame(number, GameFormat::classic, nullptr);
    }
    engine.endWelcome();
    BareCommit bare(freshPath(QStringLiteral("bare-beside-history.sqlite")));
    std::size_t consulted = 0;
    measureAgainstBareCommit(
        state,
        bare,
        [&] { engine.drawNumber(); },
        [&] {
            Draw* draw = engine.lastDraw();
            engine.undoLastDraw();
            store->context().remove(draw);
            engine.save();
            const GameNight* night = past[consulted++ % past.size()];
            benchmark::DoNotOptimize(night->sortedLog().size());
            QCoreApplication::processEvents();
        });
    state.counters["records_in_memory"] = static_cast<double>(store->context().storedRecordCount());
}
BENCHMARK(BM_EngineDrawAndSaveWhilePastLotosAreConsulted)->Unit(benchmark::kMicrosecond)->Iterations(200);
