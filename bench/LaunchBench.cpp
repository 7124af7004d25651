#include "model/Clock.h"
#include "model/Store.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "LargeLoto.h"

// The real executable, offscreen, from its launch to its admin window on screen, over a store that holds
// 50 complete lotos. Each run ends through SIGTERM, outside the measure.

namespace
{
constexpr int waitMs = 60000;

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

bool waitForWindow(QProcess& process)
{
    const QDeadlineTimer deadline(waitMs);
    QByteArray seen;
    while (!seen.contains("admin window shown")) {
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning) {
            return false;
        }
        process.waitForReadyRead(5);
        seen += process.readAllStandardError();
    }
    return true;
}
} // namespace

static void BM_LaunchToAdminWindow50Lotos(benchmark::State& state)
{
    ensureApplication();
    QTemporaryDir home(QStringLiteral(LUDORA_BENCH_DIR "/home-XXXXXX"));
    const QString dataFolder = home.path() + QStringLiteral("/data/Falvane");
    QDir().mkpath(dataFolder);
    {
        SystemClock clock;
        auto store = Store::openFile(dataFolder + QStringLiteral("/Falvane.store"), clock);
        for (int loto = 0; loto < 50; ++loto) {
            buildLargeLoto(store->context(), 60);
            store->save();
        }
    }
    const QProcessEnvironment environment = launchEnvironment(home.path());
    for (auto _ : state) {
        QProcess ludora;
        ludora.setProcessEnvironment(environment);
        QElapsedTimer elapsed;
        elapsed.start();
        ludora.start(QStringLiteral(LUDORA_EXECUTABLE), {});
        if (!waitForWindow(ludora)) {
            state.SkipWithError("the admin window was not shown");
            break;
        }
        state.SetIterationTime(static_cast<double>(elapsed.nsecsElapsed()) / 1e9);
        ludora.terminate();
        ludora.waitForFinished(waitMs);
    }
}
BENCHMARK(BM_LaunchToAdminWindow50Lotos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
