#include "app/AdminSheet.h"
#include "app/Interface.h"
#include "app/MessageBoxPrompts.h"
#include "engine/GameNightController.h"
#include "engine/Scheduler.h"
#include "hall/ScreenManager.h"
#include "model/Clock.h"
#include "model/DataLocation.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/RandomSource.h"
#include "model/Store.h"
#include "model/UserDefaults.h"
#include "views/look/AdminThemed.h"
#include "views/sheets/ArchivesSheet.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <unistd.h>

#include "BenchSupport.h"
#include "LargeLoto.h"

// How the start and the memory of the real executable follow the association's history: stores of 0, 50 and
// 400 complete lotos (each 15 games of 60 draws, 31 prizes, 1,000 journal entries), measured in one run so that
// they read as ratios. Then the archives sheet opened over the 400 lotos.

namespace
{
constexpr int waitMs = 120000;
const std::vector<int> historySizes{0, 50, 400};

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

struct StartFigures
{
    double startMs = 0;
    double residentMb = 0;
    double idleCpuMs = 0;
};

// The median of five launches to the window, then one run left alone: its memory 3 s after the window, and the
// CPU it uses in the 5 s after that.
StartFigures measureStart(const QString& home)
{
    const QProcessEnvironment environment = launchEnvironment(home);
    std::vector<double> starts;
    for (int run = 0; run < 5; ++run) {
        QProcess ludora;
        starts.push_back(launchToWindow(ludora, environment));
        stop(ludora);
    }
    std::sort(starts.begin(), starts.end());
    StartFigures figures;
    figures.startMs = starts[starts.size() / 2];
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

// What the archives sheet needs: the engine over the store, the coordinator and the admin looks.
struct Archives
{
    explicit Archives(ObjectContext& context)
        : location(folder.path())
        , engine(context, location, random, nullptr)
        , settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
        , defaults(settings)
        , screens(scheduler)
        , ui(engine, screens, defaults, scheduler, prompts)
        , look(defaults)
    {
        look.setAnimated(false);
    }

    // The sheet built in its dialog, shown, laid out and painted; the milliseconds it took.
    double open()
    {
        QElapsedTimer elapsed;
        elapsed.start();
        ui.setActiveSheet(AdminSheet::archives);
        dialog = std::make_unique<QDialog>();
        look.applyTo(*dialog);
        auto* layout = new QVBoxLayout(dialog.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(ArchivesSheet::content(look, ui)(*dialog));
        dialog->show();
        dialog->grab();
        QCoreApplication::processEvents();
        return static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
    }

    void close()
    {
        dialog.reset();
        ui.setActiveSheet(std::nullopt);
        QCoreApplication::processEvents();
    }

    QTemporaryDir folder;
    DataLocation location;
    SystemRandomSource random;
    GameNightController engine;
    QSettings settings;
    UserDefaults defaults;
    TimerScheduler scheduler;
    ScreenManager screens;
    MessageBoxPrompts prompts;
    Interface ui;
    AdminThemed look;
    std::unique_ptr<QDialog> dialog;
};
} // namespace

static void BM_StartOverHistory(benchmark::State& state)
{
    ensureApplication();
    const auto& built = homes();
    for (auto _ : state) {
        std::map<int, StartFigures> figures;
        for (int size : historySizes) {
            figures[size] = measureStart(built.at(size)->path());
            if (figures[size].startMs == 0) {
                state.SkipWithError("the admin window was not shown");
                return;
            }
            const std::string name = std::to_string(size) + "lotos";
            state.counters["start_ms_" + name] = figures[size].startMs;
            state.counters["rss_mb_" + name] = figures[size].residentMb;
            state.counters["idle_cpu_ms_" + name] = figures[size].idleCpuMs;
        }
        state.counters["start_ratio_400_to_0"] = figures[400].startMs / figures[0].startMs;
        state.counters["rss_mb_400_minus_0"] = figures[400].residentMb - figures[0].residentMb;
        state.SetIterationTime(figures[400].startMs / 1000.0);
    }
}
BENCHMARK(BM_StartOverHistory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The archives sheet opened over 400 stored lotos: its list of every loto, and the recap of the one selected,
// either the newest (the open loto, in memory already) or the oldest (read in from the store for the recap,
// and let go when the sheet closes).
static void BM_ArchivesSheetOver400Lotos(benchmark::State& state)
{
    ensureApplication();
    const bool oldest = state.range(0) == 1;
    SystemClock clock;
    const QString path = freshPath(QStringLiteral("archives.store"));
    QFile::copy(homes().at(400)->path() + QStringLiteral("/data/Falvane/Falvane.store"), path);
    auto store = Store::openFile(path, clock);
    Archives archives(store->context());
    const auto nights = store->context().fetch<GameNight>(
        {}, [](const GameNight& a, const GameNight& b) { return a.date() < b.date(); });
    archives.ui.setArchivesSelection((oldest ? nights.front() : nights.back())->id());
    for (auto _ : state) {
        state.SetIterationTime(archives.open() / 1000.0);
        archives.close();
    }
    state.counters["lotos"] = static_cast<double>(nights.size());
    state.counters["records_in_memory_after"] = static_cast<double>(store->context().storedRecordCount());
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
