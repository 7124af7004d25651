#include "engine/GameNightController.h"
#include "model/Clock.h"
#include "model/DataLocation.h"
#include "model/RandomSource.h"
#include "model/Store.h"
#include "services/SpeechDictation.h"
#include "services/SpeechRecogniser.h"

#include <QCoreApplication>
#include <QObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>

#include "BenchSupport.h"
#include "LargeLoto.h"

// What dictating instructions costs in the lot assistant sheet: every partial result rewrites the text, and
// the sheet stores each rewrite in the open loto, one save apiece. Measured on a full loto in a store file,
// against bare commits run in turn on the same disk.

namespace
{
constexpr int partialResults = 50;

// Says what the benchmark tells it; the dictation listens from the first start.
class BenchRecogniser final : public SpeechRecogniser
{
public:
    void warmUp() override {}
    void start(quint64 attempt, const QStringList&) override { m_attempt = attempt; }
    void stop() override {}
    void cancel() override {}

    void listen() { emit started(m_attempt); }
    void hear(const QString& words) { emit resultReceived(m_attempt, words, false); }

private:
    quint64 m_attempt = 0;
};

// The large loto in a store file under the engine, and a dictation wired as the sheet wires it.
struct DictatingLoto
{
    explicit DictatingLoto(const QString& path)
        : store(Store::openFile(path, clock))
        , location(folder.path())
    {
        buildLargeLoto(store->context(), 0);
        store->save();
        engine = std::make_unique<GameNightController>(store->context(), location, random, nullptr);
        engine->setPreparationLocked(false);
        auto made = std::make_unique<BenchRecogniser>();
        recogniser = made.get();
        dictation = std::make_unique<SpeechDictation>(std::move(made));
        dictation->setLayout(SpeechDictation::Layout::sentences);
        QObject::connect(dictation.get(), &SpeechDictation::textChanged, engine.get(), [this] {
            engine->setLotInstructions(dictation->text());
        });
    }

    // One stretch of speech growing word by word, each partial result stored.
    void dictate(int round)
    {
        dictation->setText(QString());
        dictation->start();
        recogniser->listen();
        QString words = QStringLiteral("passe %1").arg(round);
        for (int i = 0; i < partialResults; ++i) {
            words += QStringLiteral(" mot");
            recogniser->hear(words);
        }
        dictation->stop();
        QCoreApplication::processEvents();
    }

    SystemClock clock;
    std::unique_ptr<Store> store;
    QTemporaryDir folder;
    DataLocation location;
    SystemRandomSource random;
    std::unique_ptr<GameNightController> engine;
    BenchRecogniser* recogniser = nullptr;
    std::unique_ptr<SpeechDictation> dictation;
};

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

// "result_us" is one partial result stored, "bareCommit_us" one bare commit, "ratio" the first over the second.
static void BM_DictatedInstructionsStored(benchmark::State& state)
{
    ensureApplication();
    DictatingLoto loto(freshPath(QStringLiteral("instructions.store")));
    BareCommit bare(freshPath(QStringLiteral("bare-beside-instructions.sqlite")));
    double dictated = 0;
    double commits = 0;
    int round = 0;
    for (auto _ : state) {
        dictated += secondsOf([&] { loto.dictate(++round); });
        state.PauseTiming();
        commits += secondsOf([&] {
            for (int i = 0; i < partialResults; ++i) {
                bare.commit();
            }
        });
        state.ResumeTiming();
    }
    const double results = static_cast<double>(state.iterations()) * partialResults;
    state.counters["result_us"] = dictated / results * 1e6;
    state.counters["bareCommit_us"] = commits / results * 1e6;
    state.counters["ratio"] = dictated / commits;
}
BENCHMARK(BM_DictatedInstructionsStored)->Unit(benchmark::kMillisecond);
