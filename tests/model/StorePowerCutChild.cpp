// Appends a draw, with its journal line, to the first game of the store's loto and saves, again and again,
// printing "saved <sequence>" once each save has completed. The power-cut test kills it at random moments.

#include "model/Clock.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Store.h"
#include "model/StoreError.h"

#include <QCoreApplication>

#include <cstdio>

namespace
{
// Ends the child by itself should the test that started it be gone.
constexpr int maximumSaves = 5000;

Game* firstGame(Store& store)
{
    ObjectContext& context = store.context();
    const auto nights = context.fetch<GameNight>();
    if (!nights.empty()) {
        return nights.front()->games().front();
    }
    GameNight* night = context.make<GameNight>(QStringLiteral("Loto"), QString(), QDateTime(), false);
    context.insert(night);
    Game* game = context.make<Game>(1, GameFormat::fullCardOnly, 1);
    night->appendGame(game);
    store.save();
    return game;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s STORE\n", argv[0]);
        return 2;
    }
    try {
        SystemClock clock;
        auto store = Store::openFile(QString::fromLocal8Bit(argv[1]), clock);
        Game* game = firstGame(*store);
        GameNight* night = game->night();
        ObjectContext& context = store->context();
        for (int i = 0; i < maximumSaves; ++i) {
            const auto sequence = static_cast<qint64>(game->draws().size());
            game->appendDraw(context.make<Draw>(sequence % 90 + 1, sequence));
            night->setLogCounter(night->logCounter() + 1);
            night->appendLog(context.make<LogEntry>(LogEventKind::draw,
                                                    QStringLiteral("Tirage du %1").arg(sequence % 90 + 1),
                                                    night->logCounter(),
                                                    game,
                                                    clock.now()));
            store->save();
            std::printf("saved %lld\n", static_cast<long long>(sequence));
            std::fflush(stdout);
        }
    } catch (const StoreError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
