#include "app/DocumentsFolder.h"
#include "model/Clock.h"
#include "model/GameNight.h"
#include "model/LiveNightList.h"
#include "model/ObjectContext.h"
#include "model/UserDefaults.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"

// Step 1 lists the previous lotos on every redraw: the store's lotos sorted by date, and for each one a look
// on disk for its documents folder (two names in two places) until four are found. Two hundred stored lotos
// whose folders are all gone is the worst case: every loto is looked up.
static void BM_PreviousLotosOverTwoHundredLotos(benchmark::State& state)
{
    ensureApplication();
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    UserDefaults defaults(settings);
    QDir().mkpath(folder.filePath(QStringLiteral("root")));
    DocumentsFolder documents(defaults);
    documents.choose(folder.filePath(QStringLiteral("root")));
    SystemClock clock;
    ObjectContext context(clock);
    const QDateTime start(QDate(2024, 1, 6), QTime(20, 0));
    for (int i = 0; i < 200; ++i) {
        context.insert(context.make<GameNight>(
            QStringLiteral("Loto %1").arg(i + 1), QStringLiteral("Salle"), start.addDays(7 * i), false));
    }
    const LiveNightList nights(context);
    for (auto _ : state) {
        size_t found = 0;
        for (GameNight* night : nights.nights()) {
            if (found < 4 && documents.existingLotoFolder(*night)) {
                ++found;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PreviousLotosOverTwoHundredLotos)->Unit(benchmark::kMillisecond);
