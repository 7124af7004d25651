#include "engine/BoardQueries.h"
#include "engine/PrizeDrop.h"
#include "model/Clock.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Store.h"
#include "views/partners/PartnersPanel.h"
#include "views/prepare/PrepareStepView.h"
#include "views/prepare/ProductsPanel.h"
#include "views/prepare/ProgramAccordion.h"
#include "views/prepare/ProgramKeeper.h"
#include "views/prepare/SearchField.h"
#include "views/prepare/UnassignedPool.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include "AdminStand.h"
#include "BenchSupport.h"

// Step 2 on a full loto: 10 partners, 300 received products, the complete 31-prize program placed
// automatically, over a store file on disk. Each measure ends once the event loop has laid out and painted
// what changed, and runs in turn with a bare commit on the same disk.

namespace
{
constexpr int partnerCount = 10;
constexpr int productCount = 300;

// The step with its tabs made as the application makes them, in a window the size the admin window gives it.
struct FullLotoStep : AdminStand
{
    explicit FullLotoStep(Store& store)
        : AdminStand(store.context())
        , services{look, engine, ui, defaults}
    {
        engine.setPreparationLocked(false);
        engine.createNight(QStringLiteral("Grand loto"), QStringLiteral("Salle des fêtes"), QDateTime(), false);
        QStringList partners;
        for (int i = 0; i < partnerCount; ++i) {
            partners << QStringLiteral("Commerce %1 du centre").arg(i + 1);
            engine.addSponsor(
                partners.back(), i % 3 == 0 ? Sponsor::Role::supplier : Sponsor::Role::donor, std::nullopt);
        }
        engine.addCompleteLoto();
        for (int i = 0; i < productCount; ++i) {
            InventoryProduct* product = engine.addProduct();
            engine.setProductLabel(product, QStringLiteral("Produit reçu numéro %1").arg(i + 1));
            engine.setProductQuantity(product, 1 + i % 3);
            engine.setProductUnitPrice(product, 2.0 + i % 17);
            engine.setProductDonor(product, partners[i % partnerCount]);
        }
        engine.placeProductsAutomatically();

        tabs.partners = [this] {
            return new PartnersPanel(services);
        };
        tabs.products = [this] {
            return new ProductsPanel(services);
        };
        tabs.toPlace = [this] {
            return new UnassignedPool(look, ui);
        };
        ProgramKeeper::keepIn(tabs, std::make_shared<ProgramKeeper>(services));
        look.applyTo(window);
        window.resize(1140, 820);
        window.show();
        visit();
    }

    ~FullLotoStep() { delete step; }

    // A new visit of the step, which opens on "Partenaires" as the admin window makes it.
    void visit()
    {
        delete step;
        step = new PrepareStepView(services, tabs, &window);
        step->resize(window.size());
        step->show();
        settled();
    }

    // Until the changes are laid out and painted: what the layout moves is painted in a second pass.
    static void settled()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }

    PrepareServices services;
    PrepareTabParts tabs;
    QWidget window;
    PrepareStepView* step = nullptr;
};

std::unique_ptr<Store> freshStore(const char* name)
{
    static SystemClock clock;
    return Store::openFile(freshPath(QString::fromLatin1(name)), clock);
}
} // namespace

// "Lots et parties" chosen on a step just shown, as at every visit of step 2: against a bare commit.
static void BM_LotsTabOpens(benchmark::State& state)
{
    ensureApplication();
    const std::unique_ptr<Store> store = freshStore("lots-tab.store");
    FullLotoStep s(*store);
    // The first showing builds the board; the measure is of the visits after it.
    s.step->setSection(PrepareSection::lots);
    s.settled();
    s.visit();
    BareCommit bare(freshPath(QStringLiteral("bare-beside-lots-tab.sqlite")));
    measureAgainstBareCommit(
        state,
        bare,
        [&] {
            s.step->setSection(PrepareSection::lots);
            s.settled();
        },
        [&] { s.visit(); });
}
BENCHMARK(BM_LotsTabOpens)->Unit(benchmark::kMillisecond);

// "Lots et parties" chosen for the first time since the launch: the board is built, laid out and painted.
static void BM_LotsTabFirstShowing(benchmark::State& state)
{
    ensureApplication();
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<Store> store = freshStore("lots-first.store");
        auto s = std::make_unique<FullLotoStep>(*store);
        state.ResumeTiming();
        s->step->setSection(PrepareSection::lots);
        s->settled();
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LotsTabFirstShowing)->Unit(benchmark::kMillisecond)->Iterations(5);

// One unit dropped from a prize onto another: its save, the program and "À placer" redrawn and painted.
static void BM_LotsDroppedUnit(benchmark::State& state)
{
    ensureApplication();
    const std::unique_ptr<Store> store = freshStore("lots-drop.store");
    FullLotoStep s(*store);
    s.step->setSection(PrepareSection::lots);
    s.settled();
    BareCommit bare(freshPath(QStringLiteral("bare-beside-lots-drop.sqlite")));
    const std::vector<Prize*> prizes = programPrizes(s.engine.night()->sortedGames());
    Prize* first = prizes.front();
    Prize* last = prizes.back();
    bool forth = true;
    measureAgainstBareCommit(state, bare, [&] {
        Prize* from = forth ? last : first;
        applyDrop({unitPayload(*from->sortedItems().front())}, forth ? first : last, s.engine);
        forth = !forth;
        s.settled();
    });
}
BENCHMARK(BM_LotsDroppedUnit)->Unit(benchmark::kMillisecond);

// One letter typed in "Rechercher un produit dans les lots", then taken back: the program narrowed (or
// widened) and painted.
static void BM_LotsTypedLetter(benchmark::State& state)
{
    ensureApplication();
    const std::unique_ptr<Store> store = freshStore("lots-search.store");
    FullLotoStep s(*store);
    s.step->setSection(PrepareSection::lots);
    s.settled();
    BareCommit bare(freshPath(QStringLiteral("bare-beside-lots-search.sqlite")));
    QLineEdit& field = s.step->findChild<ProgramAccordion*>()->search().edit();
    field.setFocus();
    field.setText(QStringLiteral("numéro 1"));
    s.settled();
    bool typing = true;
    measureAgainstBareCommit(state, bare, [&] {
        QKeyEvent press(QEvent::KeyPress,
                        typing ? Qt::Key_2 : Qt::Key_Backspace,
                        Qt::NoModifier,
                        typing ? QStringLiteral("2") : QString());
        QApplication::sendEvent(&field, &press);
        typing = !typing;
        s.settled();
    });
}
BENCHMARK(BM_LotsTypedLetter)->Unit(benchmark::kMillisecond);
