#include "app/DocumentsFolder.h"
#include "model/Clock.h"
#include "model/GameNight.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "AdminStand.h"
#include "BenchSupport.h"

// Step 3 has the prize vouchers, prize labels and host's sheet saved on the main thread as it comes on screen:
// on the complete program of 31 prizes, with partners' logos, when they are out of date (all three written)
// and when they are current (the common case: only the files are looked for).

namespace
{
QByteArray logoPng(int index)
{
    QImage image(600, 300, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv(index * 50 % 360, 160, 220));
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(40, 40, 220, 220));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct CompleteLoto : AdminStand
{
    explicit CompleteLoto(ObjectContext& context)
        : AdminStand(context)
    {
        // The documents go to a folder of the benchmark's own, never into the user's Documents folder.
        const QString documents = folder.filePath(QStringLiteral("Documents"));
        QDir().mkpath(documents);
        ui.setDocumentsFolder(documents);
        night = prepareCompleteLoto(partners);
        for (int i = 0; i < partners; ++i) {
            engine.addSponsor(QStringLiteral("Partenaire %1").arg(i + 1),
                              i % 2 == 0 ? Sponsor::Role::sponsor : Sponsor::Role::donor,
                              logoPng(i));
        }
    }

    static constexpr int partners = 6;
    GameNight* night = nullptr;
};
} // namespace

static void BM_EnsurePrintablesSavedWritesThem(benchmark::State& state)
{
    ensureApplication();
    SystemClock clock;
    ObjectContext context(clock);
    CompleteLoto loto(context);
    bool saved = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (const std::optional<LotoFolder> found = loto.ui.existingLotoFolder(*loto.night)) {
            QDir(found->folder).removeRecursively();
        }
        state.ResumeTiming();
        saved = loto.ui.ensurePrintablesSaved(*loto.night) && saved;
    }
    state.counters["saved"] = saved ? 1 : 0;
}
BENCHMARK(BM_EnsurePrintablesSavedWritesThem)->Unit(benchmark::kMillisecond);

static void BM_EnsurePrintablesSavedWhenCurrent(benchmark::State& state)
{
    ensureApplication();
    SystemClock clock;
    ObjectContext context(clock);
    CompleteLoto loto(context);
    bool saved = loto.ui.ensurePrintablesSaved(*loto.night);
    for (auto _ : state) {
        saved = loto.ui.ensurePrintablesSaved(*loto.night) && saved;
    }
    state.counters["saved"] = saved ? 1 : 0;
}
BENCHMARK(BM_EnsurePrintablesSavedWhenCurrent)->Unit(benchmark::kMicrosecond);
