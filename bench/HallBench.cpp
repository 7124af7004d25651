#include "engine/GameNightController.h"
#include "hall/GameViewLayout.h"
#include "hall/GameViewState.h"
#include "hall/HallTheme.h"
#include "model/Clock.h"
#include "model/DataLocation.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/RandomSource.h"
#include "model/Store.h"
#include "model/Target.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"

// What one paint of the hall's game view costs on a 4K display (the goal is under 8 ms, about half a frame),
// with every piece on: the numbers, the header, the prizes, the other draw goals and the grid.

namespace
{
// A loto of one classic game, 40 numbers drawn, a prize on each draw goal, the grid and the previous numbers
// shown.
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
        for (Target* target : night->sortedGames().front()->sortedTargets()) {
            engine.addPrize(target, QStringLiteral("1 Panier garni\n2 Bouteille de cidre"), false);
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
};

void BM_GameViewPaint4K(benchmark::State& state)
{
    ensureApplication();
    HallScene scene;
    QImage image(3840, 2160, QImage::Format_ARGB32_Premultiplied);
    const HallPreferences preferences{false, true, true}; // the other draw goals shown
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Kept across paints, as the hall's view keeps it.
    GameViewCache images;
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const GameViewState view = GameViewState::of(scene.engine, preferences, nullptr);
        paintGameView(painter, view, layoutGameView(view, image.size()), HallTheme::dark(), now, {}, &images);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
} // namespace

BENCHMARK(BM_GameViewPaint4K)->Unit(benchmark::kMillisecond);
