#include "engine/GameNightController.h"
#include "hall/AutoDrawStatus.h"
#include "hall/GameViewLayout.h"
#include "hall/GameViewState.h"
#include "hall/HallTheme.h"
#include "hall/LastNumberPanel.h"
#include "model/Clock.h"
#include "model/DataLocation.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/RandomSource.h"
#include "model/Store.h"
#include "model/Target.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"

// What the hall's game view costs on a projector, at 1920 × 1080 and 3840 × 2160, with every piece on: the last
// and previous numbers, the header, four prizes with their pictures, the other draw goals, the grid and the
// countdown. A full paint, a frame of a new number's entrance and a tick of the countdown, each as the view
// repaints it (only the part that changes), against one fill of the whole screen.

namespace
{
// The automatic draw on, its next number due in 12 s.
class DueDraw final : public AutoDrawStatus
{
public:
    bool autoDrawOn() const override { return true; }
    std::optional<QDateTime> nextAutoDrawAt() const override { return due; }

    QDateTime due = QDateTime::currentDateTimeUtc().addSecs(12);
};

// A loto of one classic game, 40 numbers drawn, four prizes with a picture on the goal in play, a prize on each
// other goal, the grid and the previous numbers shown.
struct HallScene
{
    HallScene()
        : store(Store::openMemory(clock))
        , location(folder.path())
        , engine(store->context(), location, random, nullptr)
    {
        GameNight* night =
            engine.createNight(QStringLiteral("Grand loto"), QStringLiteral("Salle des fêtes"), QDateTime(), true);
        night->setShowGridPublicly(true);
        night->setShowRecentNumbersPublicly(true);
        const std::vector<Target*> targets = night->sortedGames().front()->sortedTargets();
        QImage picture(600, 400, QImage::Format_RGB32);
        picture.fill(QColor(40, 120, 160));
        picture.save(location.prizeImagesFolder(night->id()) + QStringLiteral("/lot.png"), "PNG");
        for (int i = 0; i < 4; ++i) {
            engine.addPrize(targets[0], QStringLiteral("1 Panier garni\n2 Bouteille de cidre"), false);
            targets[0]->sortedPrizes().back()->setImageName(QStringLiteral("lot.png"));
        }
        for (std::size_t i = 1; i < targets.size(); ++i) {
            engine.addPrize(targets[i], QStringLiteral("1 Bon d’achat de 50 €"), false);
        }
        engine.endWelcome();
        for (qint64 n = 1; n <= 40; ++n) {
            engine.drawNumber((n * 37) % 90 + 1);
        }
    }

    SystemClock clock;
    std::unique_ptr<Store> store;
    QTemporaryDir folder;
    DataLocation location;
    SystemRandomSource random;
    GameNightController engine;
    DueDraw autoDraw;
};

// One paint of the view as its widget makes it: over the part `repainted` gives (the whole view without one),
// its pieces and their images kept from the paints before.
struct HallFrame
{
    explicit HallFrame(int height)
        : image(height * 16 / 9, height, QImage::Format_ARGB32_Premultiplied)
    {
        ensureApplication();
    }

    GameViewState state() const { return GameViewState::of(scene.engine, {true, true, true}, &scene.autoDraw); }

    void paint(const HallMotion& motion, const std::function<QRect(const GameViewLayout&)>& repainted = {})
    {
        const GameViewState view = state();
        const GameViewLayout layout = layoutGameView(view, image.size());
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        if (repainted) {
            painter.setClipRect(repainted(layout));
        }
        paintGameView(painter, view, layout, HallTheme::dark(), now, motion, &cache);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }

    HallScene scene;
    QImage image;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    GameViewCache cache;
};

void BM_ScreenFill(benchmark::State& state)
{
    ensureApplication();
    QImage image(static_cast<int>(state.range(0)) * 16 / 9,
                 static_cast<int>(state.range(0)),
                 QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), HallTheme::dark().background);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_GameViewPaint(benchmark::State& state)
{
    HallFrame frame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        frame.paint({});
    }
}

// Halfway through: the number at 0.78 of its size, half transparent, over its card.
void BM_GameViewEntranceFrame(benchmark::State& state)
{
    HallFrame frame(static_cast<int>(state.range(0)));
    frame.paint({});
    HallMotion halfway;
    halfway.numberArrival = 0.5;
    const auto card = [](const GameViewLayout& layout) {
        return layout.lastNumber.toAlignedRect().adjusted(-1, -1, 1, 1);
    };
    for (auto _ : state) {
        frame.paint(halfway, card);
    }
}

void BM_GameViewCountdownTick(benchmark::State& state)
{
    HallFrame frame(static_cast<int>(state.range(0)));
    frame.paint({});
    const auto line = [&frame](const GameViewLayout& layout) {
        const LastNumberPanelLayout card =
            layoutLastNumberPanel(frame.state().lastNumberPanel(layout.titled), layout.lastNumber.size(), frame.now);
        return card.countdownRect.translated(layout.lastNumber.topLeft()).toAlignedRect().adjusted(-1, -1, 1, 1);
    };
    for (auto _ : state) {
        frame.paint({}, line);
    }
}

// What a change of the prizes costs, once: the card is not laid out again at the paints in between.
void BM_PrizeCardLayout(benchmark::State& state)
{
    HallFrame frame(static_cast<int>(state.range(0)));
    const GameViewState view = frame.state();
    const GameViewLayout layout = layoutGameView(view, frame.image.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            layoutLargeTargetPrizes(*view.prizesPanel, layout.prizesUnit, layout.mainPanel->size()));
    }
}
} // namespace

BENCHMARK(BM_ScreenFill)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameViewPaint)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameViewEntranceFrame)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameViewCountdownTick)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrizeCardLayout)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond);
