#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/BoardQueries.h"
#include "engine/GameNightController.h"
#include "engine/PrizeDrop.h"
#include "model/Clock.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Store.h"
#include "views/prepare/BoardDrag.h"
#include "views/prepare/PrepareStepView.h"
#include "views/prepare/ProgramAccordion.h"
#include "views/prepare/SearchField.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>
#include <chrono>

#include "AdminStand.h"
#include "ApplicationStand.h"
#include "BenchSupport.h"

// Step 2 on a full loto: 10 partners, 300 received products, the complete 31-prize program placed
// automatically, over a store file on disk, in the admin window `ApplicationRun` builds (1440 × 900). Each
// measure ends once the event loop has run every pass that lays out or paints what changed, and runs in turn
// with a bare commit on the same disk.

namespace
{
constexpr int partnerCount = 10;
constexpr int productCount = 300;

void prepareFullLoto(GameNightController& engine)
{
    engine.createNight(QStringLiteral("Grand loto"), QStringLiteral("Salle des fêtes"), QDateTime(), false);
    QStringList partners;
    for (int i = 0; i < partnerCount; ++i) {
        partners << QStringLiteral("Commerce %1 du centre").arg(i + 1);
        engine.addSponsor(partners.back(), i % 3 == 0 ? Sponsor::Role::supplier : Sponsor::Role::donor, std::nullopt);
    }
    engine.addCompleteLoto();
    for (int i = 0; i < productCount; ++i) {
        InventoryProduct* product = engine.addProduct();
        engine.setProductLabel(product, QStringLiteral("Produit reçu numéro %1").arg(i + 1));
        engine.setProductQuantity(product, 1 + i % 3);
        // No two prices alike: the placement breaks ties by the products' random ids, and each run would
        // measure another program.
        engine.setProductUnitPrice(product, 2.0 + i % 17 + i / 1000.0);
        engine.setProductDonor(product, partners[i % partnerCount]);
    }
    engine.placeProductsAutomatically();
}

// A store holding that loto, made once for the run; each window opens a copy of it.
const QString& fullLotoStore()
{
    static const QString path = [] {
        const QString file = freshPath(QStringLiteral("full-loto.store"));
        SystemClock clock;
        const std::unique_ptr<Store> store = Store::openFile(file, clock);
        AdminStand stand(store->context());
        prepareFullLoto(stand.engine);
        return file;
    }();
    return path;
}

// The admin window on that loto, on step 2 as the navigator opens it: on "Partenaires".
struct FullLotoWindow : ApplicationStand
{
    FullLotoWindow()
        : ApplicationStand(fullLotoStore())
    {
        visit();
    }

    // A new visit of step 2, made anew as at every showing of the step.
    void visit()
    {
        navigator().show(GameNightStep::night);
        settle();
        navigator().show(GameNightStep::prepare);
        settle();
    }

    PrepareStepView& step() const
    {
        for (PrepareStepView* view : run().adminWindow().findChildren<PrepareStepView*>()) {
            if (view->isVisible()) {
                return *view;
            }
        }
        throw std::runtime_error("step 2 is not shown");
    }

    ProgramAccordion& program() const { return *step().findChild<ProgramAccordion*>(); }

    void showLots()
    {
        step().setSection(PrepareSection::lots);
        settle();
    }

    // Waits out the pause in typing after which the cards a search left dozing below the view are shown.
    void awaitWholeProgram()
    {
        QElapsedTimer waited;
        waited.start();
        ProgramAccordion& shown = program();
        while (shown.hasDozingCards() && waited.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        settle();
    }
};

void countWindow(benchmark::State& state, const FullLotoWindow& window, int paints)
{
    state.counters["paints"] = paints;
    state.counters["editable"] = window.ctl().productsEditable() ? 1 : 0;
}
} // namespace

// "Lots et parties" chosen on a step just shown, as at every visit of step 2: against a bare commit.
static void BM_LotsTabOpens(benchmark::State& state)
{
    FullLotoWindow window;
    // The first showing builds the board; the measure is of the visits after it.
    window.showLots();
    window.visit();
    BareCommit bare(freshPath(QStringLiteral("bare-beside-lots-tab.sqlite")));
    int paints = 0;
    measureAgainstBareCommit(
        state,
        bare,
        [&] {
            window.step().setSection(PrepareSection::lots);
            paints = FullLotoWindow::settle();
        },
        [&] { window.visit(); });
    countWindow(state, window, paints);
}
BENCHMARK(BM_LotsTabOpens)->Unit(benchmark::kMillisecond);

// "Lots et parties" chosen for the first time since the launch, step 2 shown and at rest: the board shown,
// laid out and painted.
static void BM_LotsTabFirstShowing(benchmark::State& state)
{
    int paints = 0;
    double choosing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<FullLotoWindow>();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        window->step().setSection(PrepareSection::lots);
        choosing += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        paints = FullLotoWindow::settle();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["paints"] = paints;
    // The part spent in the choice itself, before the event loop lays out and paints.
    state.counters["chosen_ms"] = choosing / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LotsTabFirstShowing)->Unit(benchmark::kMillisecond)->Iterations(5);

// One unit dropped from a prize onto another: its save, the program and "À placer" redrawn and painted.
static void BM_LotsDroppedUnit(benchmark::State& state)
{
    FullLotoWindow window;
    window.showLots();
    BareCommit bare(freshPath(QStringLiteral("bare-beside-lots-drop.sqlite")));
    const std::vector<Prize*> prizes = programPrizes(window.ctl().night()->sortedGames());
    Prize* first = prizes.front();
    Prize* last = prizes.back();
    bool forth = true;
    int paints = 0;
    measureAgainstBareCommit(state, bare, [&] {
        Prize* from = forth ? last : first;
        dropOnBoard(window.ui(), {unitPayload(*from->sortedItems().front())}, forth ? first : last);
        forth = !forth;
        paints = FullLotoWindow::settle();
    });
    countWindow(state, window, paints);
}
BENCHMARK(BM_LotsDroppedUnit)->Unit(benchmark::kMillisecond);

// One letter typed in "Rechercher un produit dans les lots" (0), or taken back (1): the program narrowed or
// widened, and painted. From "numéro 1" (most prizes hold a match) to "numéro 14" (4 prizes) or "numéro 13"
// (9 prizes). Between two measures the organiser pauses, so the cards left dozing below the view are shown.
static void BM_LotsTypedLetter(benchmark::State& state)
{
    const bool erasing = state.range(0) == 1;
    const auto digit = static_cast<int>(state.range(1));
    FullLotoWindow window;
    window.showLots();
    BareCommit bare(freshPath(QStringLiteral("bare-beside-lots-search.sqlite")));
    QLineEdit& field = window.program().search().edit();
    field.setFocus();
    field.setText(QStringLiteral("numéro 1"));
    FullLotoWindow::settle();
    const auto press = [&](bool typing) {
        QKeyEvent key(QEvent::KeyPress,
                      typing ? Qt::Key(Qt::Key_0 + digit) : Qt::Key_Backspace,
                      Qt::NoModifier,
                      typing ? QString::number(digit) : QString());
        QApplication::sendEvent(&field, &key);
        return FullLotoWindow::settle();
    };
    if (erasing) {
        press(true);
    }
    window.awaitWholeProgram();
    int paints = 0;
    measureAgainstBareCommit(
        state,
        bare,
        [&] { paints = press(!erasing); },
        [&] {
            window.awaitWholeProgram();
            press(erasing);
            window.awaitWholeProgram();
        });
    countWindow(state, window, paints);
}
BENCHMARK(BM_LotsTypedLetter)
    ->ArgNames({"erased", "digit"})
    ->ArgsProduct({{0, 1}, {4, 3}})
    ->Unit(benchmark::kMillisecond);
