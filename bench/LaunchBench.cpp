#include "model/Clock.h"
#include "model/Store.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

#include "BenchSupport.h"
#include "LargeLoto.h"

// The real executable from its launch to its admin window, over a store that holds 50 complete lotos: offscreen
// until the window is shown, and on a real X server (run under tests/support/on-xvfb.sh) until its first frame
// with content is on the screen, and then how long its event loop went without answering during the next 5 s.
// Each run ends through SIGTERM, outside the measure.

namespace
{
constexpr int waitMs = 60000;

// A home whose data folder holds a store of 50 complete lotos.
std::unique_ptr<QTemporaryDir> homeWith50Lotos()
{
    auto home = std::make_unique<QTemporaryDir>(QStringLiteral(LUDORA_BENCH_DIR "/home-XXXXXX"));
    const QString dataFolder = home->path() + QStringLiteral("/data/Falvane");
    QDir().mkpath(dataFolder);
    SystemClock clock;
    auto store = Store::openFile(dataFolder + QStringLiteral("/Falvane.store"), clock);
    for (int loto = 0; loto < 50; ++loto) {
        buildLargeLoto(store->context(), 60);
        store->save();
    }
    return home;
}

QProcessEnvironment launchEnvironment(const QString& home, const QString& platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("ludora.app.info=true;ludora.app.loop.info=true"));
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

// The bare root window and a window not painted yet show a few colours at most; the admin window's texts,
// symbols and controls many.
bool screenShowsContent(QScreen& screen)
{
    const QImage shot = screen.grabWindow(0).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 2) {
        for (int x = 0; x < shot.width(); x += 2) {
            colours.insert(shot.pixel(x, y));
            if (colours.size() >= 24) {
                return true;
            }
        }
    }
    return false;
}

bool waitForFirstFrame(QProcess& process, QScreen& screen, QByteArray& seen)
{
    const QDeadlineTimer deadline(waitMs);
    while (!screenShowsContent(screen)) {
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning) {
            return false;
        }
        // Each look costs the X server a full screen image: look every 10 ms, not in a loop.
        process.waitForReadyRead(10);
        seen += process.readAllStandardError();
    }
    return true;
}

// The milliseconds the run's own log gives after `line` ("admin window shown after "), read until it has said it.
double loggedMs(QProcess& process, QByteArray& seen, const QByteArray& line)
{
    const QDeadlineTimer deadline(waitMs);
    while (!seen.contains(line) && !deadline.hasExpired() && process.state() == QProcess::Running) {
        process.waitForReadyRead(5);
        seen += process.readAllStandardError();
    }
    const qsizetype at = seen.indexOf(line);
    return at < 0 ? 0 : seen.mid(at + line.size()).split(' ').first().toDouble();
}

// Until the last window of the previous run has left the screen.
void waitForBareScreen(QScreen& screen)
{
    const QDeadlineTimer deadline(waitMs);
    while (screenShowsContent(screen) && !deadline.hasExpired()) {
        QThread::msleep(10);
    }
}
} // namespace

static void BM_LaunchToAdminWindow50Lotos(benchmark::State& state)
{
    ensureApplication();
    const auto home = homeWith50Lotos();
    const QProcessEnvironment environment = launchEnvironment(home->path(), QStringLiteral("offscreen"));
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

static void BM_LaunchToFirstFrameOnX50Lotos(benchmark::State& state)
{
    ensureApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || !screen) {
        state.SkipWithError("needs an X server: run the benchmarks under tests/support/on-xvfb.sh");
        return;
    }
    const auto home = homeWith50Lotos();
    const QProcessEnvironment environment = launchEnvironment(home->path(), QStringLiteral("xcb"));
    double shownMs = 0;
    double paintedMs = 0;
    double longestGapMs = 0;
    for (auto _ : state) {
        waitForBareScreen(*screen);
        QProcess ludora;
        ludora.setProcessEnvironment(environment);
        QElapsedTimer elapsed;
        elapsed.start();
        ludora.start(QStringLiteral(LUDORA_EXECUTABLE), {});
        QByteArray seen;
        if (!waitForFirstFrame(ludora, *screen, seen)) {
            state.SkipWithError("the admin window never showed its content");
            break;
        }
        state.SetIterationTime(static_cast<double>(elapsed.nsecsElapsed()) / 1e9);
        shownMs += loggedMs(ludora, seen, "admin window shown after ");
        paintedMs += loggedMs(ludora, seen, "admin window painted after ");
        // The run times its own event loop for 5 s after its first frame, while the speech engine starts.
        longestGapMs = std::max(longestGapMs, loggedMs(ludora, seen, "event loop longest gap after first frame "));
        ludora.terminate();
        ludora.waitForFinished(waitMs);
    }
    // What the run itself saw: its window shown, and its first frame painted.
    state.counters["shown_ms"] = benchmark::Counter(shownMs / static_cast<double>(state.iterations()));
    state.counters["painted_ms"] = benchmark::Counter(paintedMs / static_cast<double>(state.iterations()));
    // The longest the window went without answering, over all runs (goal: under 100 ms).
    state.counters["longest_gap_ms"] = benchmark::Counter(longestGapMs);
}
BENCHMARK(BM_LaunchToFirstFrameOnX50Lotos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
