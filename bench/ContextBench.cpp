/*
 * Times the whole life of a program in an object context: a night is inserted, its games and their
 * targets are attached one by one, then the night is removed and the deleted records are released
 * before the next iteration.
 */
#include "model/Clock.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/Target.h"

#include <benchmark/benchmark.h>

// Building a full program in memory and deleting it again: the cost of attaching and of the delete rules.
static void BM_BuildAndDeleteProgram(benchmark::State& state)
{
    SystemClock clock;
    ObjectContext context(clock);
    for (auto _ : state) {
        GameNight* night = context.make<GameNight>(QStringLiteral("Loto"), QString(), QDateTime(), false);
        context.insert(night);
        for (qint64 number = 1; number <= state.range(0); ++number) {
            Game* game = context.make<Game>(number, GameFormat::classic, number);
            night->appendGame(game);
            qint64 order = 1;
            for (TargetKind kind : targetKindsOf(GameFormat::classic)) {
                game->appendTarget(context.make<Target>(kind, order++));
            }
        }
        context.remove(night);
        context.markSaved();
        context.releaseDeleted();
    }
}
// 15 and 150 games: ten times the size shows whether the cost grows in proportion.
BENCHMARK(BM_BuildAndDeleteProgram)->Arg(15)->Arg(150);
