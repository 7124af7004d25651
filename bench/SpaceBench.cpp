#include "app/Interface.h"
#include "app/MessageBoxPrompts.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "engine/Scheduler.h"
#include "hall/HallWindow.h"
#include "hall/PublicView.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "views/ApplicationRun.h"
#include "views/look/AdminThemed.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <set>

#include "BenchSupport.h"

// A Space press in the real windows, as ApplicationRun builds them, until both have painted what it changed: the
// admin window at 1440 × 900 on its play step, the hall window at 1920 × 1080 or 3840 × 2160 showing every piece
// (the last and previous numbers, the game's label, four prizes with a picture, the other draw goals, the grid).
// Animations are off, so that the first frame after the press is the whole of what the press shows.

namespace
{
// Times the window updates: the end of the last one that painted, however they were spread over the loop passes.
class PaintPasses final : public QObject
{
public:
    PaintPasses() { QApplication::instance()->installEventFilter(this); }
    ~PaintPasses() override { QApplication::instance()->removeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(PaintPasses)

    void start()
    {
        m_clock.start();
        m_lastEndNs = 0;
        m_windows.clear();
    }
    qint64 lastEndNs() const { return m_lastEndNs; }
    std::size_t windowsPainted() const { return m_windows.size(); }
    // The time spent painting `window` since the benchmark began.
    double paintMs(QWidget* window) const { return m_paintNs.count(window) ? m_paintNs.at(window) / 1e6 : 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (m_inside || event->type() != QEvent::UpdateRequest || !window || !window->isWindow()) {
            return false;
        }
        // The update delivered from here, so that its end can be read.
        const qint64 begin = m_clock.nsecsElapsed();
        m_inside = true;
        QApplication::sendEvent(watched, event);
        m_inside = false;
        m_lastEndNs = m_clock.nsecsElapsed();
        m_paintNs[window] += m_lastEndNs - begin;
        m_windows.insert(window);
        return true;
    }

private:
    QElapsedTimer m_clock;
    qint64 m_lastEndNs = 0;
    std::set<QWidget*> m_windows;
    std::map<QWidget*, qint64> m_paintNs;
    bool m_inside = false;
};

struct Evening
{
    Evening()
    {
        settings.setValue(QStringLiteral("printablesFolderPath"), documents.path());
        settings.setValue(QStringLiteral("webServiceAddress"), QStringLiteral("http://127.0.0.1:9"));
        settings.setValue(QStringLiteral("hallShowsOtherTargets"), true);
        run = std::make_unique<ApplicationRun>(ApplicationRun::Setup{data.path(),
                                                                     QStringLiteral("Ludora"),
                                                                     [] {
                                                                     }},
                                               settings,
                                               scheduler,
                                               prompts);
        run->show();
        GameNightController& ctl = run->environment().ctl();
        GameNight* night = ctl.createNight(
            QStringLiteral("Grand loto"), QStringLiteral("Salle des fêtes"), QDateTime::currentDateTime(), true);
        night->setShowGridPublicly(true);
        night->setShowRecentNumbersPublicly(true);
        night->setShowPrizesPublicly(true);
        night->setShowGameLabelPublicly(true);
        night->setVoiceEnabled(false);
        night->setSoundEnabled(false);
        const QString pictures = run->environment().dataLocation().prizeImagesFolder(night->id());
        QImage picture(600, 400, QImage::Format_RGB32);
        picture.fill(QColor(40, 120, 160));
        picture.save(pictures + QStringLiteral("/lot.png"), "PNG");
        for (Game* game : night->sortedGames()) {
            for (Target* target : game->sortedTargets()) {
                const int prizes = target == night->sortedGames().front()->sortedTargets().front() ? 4 : 1;
                for (int i = 0; i < prizes; ++i) {
                    ctl.addPrize(target, QStringLiteral("1 Panier garni\n2 Bouteille de cidre"), false);
                    target->sortedPrizes().back()->setImageName(QStringLiteral("lot.png"));
                }
            }
        }
        ctl.save();
        run->environment().navigator().show(GameNightStep::play);
        run->adminWindow().resize(1440, 900);
        run->hallWindow().show();
        settle();
        // The play step enters presenter mode; in admin mode Space draws at once, without the real start's sheet.
        run->environment().interface().setPresenterMode(false);
        activate();
    }

    // Space draws only while the admin window is the active one, as on the organiser's screen.
    void activate()
    {
        run->adminWindow().activateWindow();
        QApplication::setActiveWindow(&run->adminWindow());
        settle();
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    QTemporaryDir data;
    QTemporaryDir documents;
    QTemporaryDir settingsFolder;
    QSettings settings{settingsFolder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    TimerScheduler scheduler;
    MessageBoxPrompts prompts;
    std::unique_ptr<ApplicationRun> run;
};

void pressSpace(QWidget& window)
{
    QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(receiver, &release);
}

// The run paces its draws: a press is refused until the hall shows the previous number and a second has passed.
// The presenter's next press comes after that wait, and so does the measured one.
void waitForDrawPace(GameNightController& ctl)
{
    QElapsedTimer waiting;
    waiting.start();
    while (ctl.drawWaiting() && waiting.elapsed() < 5000) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    Evening::settle();
}
} // namespace

static void BM_SpaceToBothWindowsPainted(benchmark::State& state)
{
    ensureApplication();
    Evening evening;
    const int height = static_cast<int>(state.range(0));
    evening.run->look().setAnimated(false);
    evening.run->hallWindow().publicView().setAnimated(false);
    evening.run->hallWindow().resize(height * 16 / 9, height);
    for (PublicView* view : evening.run->adminWindow().findChildren<PublicView*>()) {
        view->setAnimated(false);
    }
    evening.activate();
    GameNightController& ctl = evening.run->environment().ctl();
    // Numbers already out, so that the previous numbers show.
    for (int i = 0; i < 5; ++i) {
        waitForDrawPace(ctl);
        pressSpace(evening.run->adminWindow());
        Evening::settle();
    }
    PaintPasses passes;
    std::size_t windows = 0;
    double pressMs = 0;
    int drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (ctl.currentGame() && ctl.currentGame()->draws().size() >= 80) {
            ctl.undoLastDraw();
        }
        waitForDrawPace(ctl);
        const std::size_t before = ctl.currentGame()->draws().size();
        state.ResumeTiming();
        passes.start();
        QElapsedTimer pressing;
        pressing.start();
        pressSpace(evening.run->adminWindow());
        pressMs += static_cast<double>(pressing.nsecsElapsed()) / 1e6;
        drawn += ctl.currentGame()->draws().size() > before ? 1 : 0;
        Evening::settle();
        windows = std::max(windows, passes.windowsPainted());
        state.SetIterationTime(static_cast<double>(passes.lastEndNs()) / 1e9);
    }
    state.counters["windows_painted"] = static_cast<double>(windows);
    // Every press draws a number; fewer means the presses measured were refused.
    state.counters["numbers_drawn"] = drawn;
    // Where the time goes, per press: the key handled (the draw, its save and the views' refreshes), then each
    // window's paint.
    const double presses = static_cast<double>(state.iterations());
    state.counters["hall_width"] = evening.run->hallWindow().width();
    state.counters["press_ms"] = pressMs / presses;
    state.counters["admin_paint_ms"] = passes.paintMs(&evening.run->adminWindow()) / presses;
    state.counters["hall_paint_ms"] = passes.paintMs(&evening.run->hallWindow()) / presses;
}
BENCHMARK(BM_SpaceToBothWindowsPainted)
    ->ArgName("hall")
    ->Arg(1080)
    ->Arg(2160)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(60);
