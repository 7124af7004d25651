#include "model/Clock.h"
#include "model/InventoryProduct.h"
#include "model/Store.h"
#include "views/prepare/ProductListModel.h"
#include "views/prepare/ProductsPanel.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include "AdminStand.h"
#include "BenchSupport.h"

// The products list saves a label at every keystroke; a keystroke must cost about one commit, however long
// the list.

namespace
{
constexpr int productCount = 200;

// The "Produits" tab on screen over a store file holding 200 products.
struct ProductsTab : AdminStand
{
    explicit ProductsTab(Store& store)
        : AdminStand(store.context())
    {
        engine.createNight(QStringLiteral("Grand loto"), QStringLiteral("Salle des fêtes"), QDateTime(), false);
        for (int i = 0; i < productCount; ++i) {
            InventoryProduct* product = engine.addProduct();
            engine.setProductLabel(product, QStringLiteral("Produit %1").arg(i + 1));
            engine.setProductQuantity(product, 1 + i % 4);
            engine.setProductUnitPrice(product, 2.0 + i % 13);
        }
        panel = std::make_unique<ProductsPanel>(PrepareServices{look, engine, ui, defaults});
        panel->resize(1100, 800);
        panel->show();
        QApplication::processEvents();
    }

    std::unique_ptr<ProductsPanel> panel;
};
} // namespace

// One more letter typed in the label of the middle product: its save and the list's refresh, against a bare
// commit run in turn on the same disk.
static void BM_ProductLabelKeystroke(benchmark::State& state)
{
    ensureApplication();
    SystemClock clock;
    const std::unique_ptr<Store> store = Store::openFile(freshPath(QStringLiteral("products.store")), clock);
    ProductsTab tab(*store);
    BareCommit bare(freshPath(QStringLiteral("bare-beside-products.sqlite")));
    ProductListModel& model = tab.panel->model();
    const QModelIndex label = model.index(productCount / 2, ProductListModel::labelColumn);
    QString typed = model.data(label, Qt::EditRole).toString();
    measureAgainstBareCommit(state, bare, [&] {
        typed += u'x';
        model.setData(label, typed);
        QApplication::processEvents();
    });
}
BENCHMARK(BM_ProductLabelKeystroke)->Unit(benchmark::kMicrosecond);
