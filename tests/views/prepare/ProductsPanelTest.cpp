/*
 * Drives the products panel with mouse clicks, key events, searches and drops, then checks the
 * outcome in the widgets, in the night's own products and, for some tests, in the store file read
 * again. The fixture tests first create the night, usually add products straight to it, then open
 * the panel and call settle() after an action so that queued updates reach the widgets.
 * Confirmations and error messages are read from the interface state, while file panels and
 * questions are answered or inspected through the rig's prompts. The last test puts the same panel
 * in the whole admin window and walks it through its main states.
 */
#include "views/prepare/ProductsPanel.h"

#include "app/Interface.h"
#include "documents/DocumentFormats.h"
#include "engine/PrizeDrop.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Sponsor.h"
#include "model/Target.h"
#include "model/Text.h"
#include "support/ProgramBuilder.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminThemed.h"
#include "views/prepare/PrepareHeader.h"
#include "views/prepare/PrepareTabButton.h"
#include "views/prepare/ProductListModel.h"
#include "views/prepare/SearchField.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include "CoordinatorFixture.h"
#include "PlayHelpers.h"
#include "PrepareStand.h"

namespace
{
// Amounts are shown with this no-break space before the euro sign, so an expected text written
// with a plain space would not match.
const QString nbsp(QChar(0x00A0));

// The panel alone over the real engine on a store file and the coordinator, its boxes and panels answered
// by the test.
class ProductsPanelTest : public ::testing::Test, public CoordinatorRig
{
protected:
    // The store is a file because reopenedProducts() has to find the saved products again after a
    // restart. The rig is a base class, so its defaults exist before look is built from them.
    ProductsPanelTest()
        : CoordinatorRig(EngineHarness::StoreKind::file)
        , look(defaults)
    {
        // Without animations, a check made right after settle() does not depend on how far a
        // transition has got.
        look.setAnimated(false);
    }

    // The coordinator first: it sets the engine's mode, which decides whether partners may change.
    GameNight* makeNight()
    {
        ui();
        return h.makeNight();
    }

    // One key press per character, accented letters included.
    static void type(QWidget& field, const QString& text)
    {
        // A line edit inserts the text carried by the event, not its key code, so Qt::Key_unknown
        // is enough and no key has to exist for a letter such as â.
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Call it after makeNight(). The fixture owns the panel, so the returned reference holds until
    // reopenedProducts() resets it or the test ends.
    ProductsPanel& open()
    {
        panel = std::make_unique<ProductsPanel>(PrepareServices{look, ctl(), ui(), defaults});
        look.applyTo(*panel);
        panel->resize(1000, 640);
        panel->show();
        settle();
        return *panel;
    }

    // A positive ms lets real time pass for timers, with events still handled meanwhile. The three
    // rounds that follow give work queued by one round a chance to run in the next.
    static void settle(int ms = 0)
    {
        if (ms > 0) {
            QTest::qWait(ms);
        }
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
    }

    // Goes around the panel, straight to the night, so it serves both to prepare data before
    // open() and to check that an open panel follows a change made elsewhere. The price is per
    // unit: quantity 2 at 1.5 is worth 3.
    InventoryProduct* product(const QString& label, qint64 quantity, double price, const QString& donor = {})
    {
        auto* made = h.context().make<InventoryProduct>(label, quantity, price, donor);
        ctl().night()->appendProduct(made);
        ctl().save();
        return made;
    }

    // The products of the loto as the store file gives them back after a restart.
    std::vector<InventoryProduct*> reopenedProducts()
    {
        // The order matters: the panel was built on the coordinator and the interface, so it goes
        // before them, and both are gone before the store is opened again.
        panel.reset();
        dropCoordinator();
        h.restart();
        return ctl().night()->sortedProducts();
    }

    // Returns null when no editor opened, so callers assert on it. The search in the viewport is a
    // fallback that takes the first line edit found, whatever cell it belongs to.
    QLineEdit* openEditor(int row, int column)
    {
        QTableView& list = panel->list();
        const QModelIndex index = panel->model().index(row, column);
        // The current cell's editor opens by itself.
        list.setCurrentIndex(index);
        settle();
        return qobject_cast<QLineEdit*>(list.indexWidget(index)) ? qobject_cast<QLineEdit*>(list.indexWidget(index))
                                                                 : list.viewport()->findChild<QLineEdit*>();
    }

    // The rectangle is in viewport coordinates, so clicks at its centre must be sent to
    // list().viewport() and not to the list, whose headers would shift them.
    QRect cellRect(int row, int column) const { return panel->list().visualRect(panel->model().index(row, column)); }

    // The panel must be open and hold an AdminButton with this object name, since the result of
    // the search is dereferenced directly.
    AdminButton& button(const QString& name) const { return *panel->findChild<AdminButton*>(name); }

    // Declared before the panel, so it is destroyed after it: the panel refers to this look for
    // its whole life.
    AdminThemed look;
    std::unique_ptr<ProductsPanel> panel;
};
} // namespace

TEST_F(ProductsPanelTest, ALabelAndAPriceTypedInTheRowAreSavedWithoutLosingTheField)
{
    makeNight();
    // Counted before any edit, to prove at the end that products leave the journal as it was.
    const size_t journalLines = journal().size();
    open();
    // The list says on the console when it refuses an edit ("edit: editing failed").
    static QStringList warnings;
    // The list is static because a Qt message handler is a plain function pointer, so the lambda
    // cannot capture a local. Being static it outlives the test, hence the clearing.
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            // Only warnings starting with "edit" are kept. Other messages are dropped while this
            // handler is installed, as it does not pass them on.
            if (type == QtWarningMsg && text.startsWith(QStringLiteral("edit"))) {
                warnings << text;
            }
        });
    QTest::mouseClick(&button(QStringLiteral("addProductButton")), Qt::LeftButton);
    settle(150);
    ASSERT_EQ(ctl().night()->products().size(), 1u);
    // Nobody clicks in the new row: the focus must have moved to its label field by itself.
    auto* label = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->objectName(), QStringLiteral("productLabelField"));

    type(*label, QStringLiteral("Pâtes"));
    settle();
    // Each keystroke saved, the same field still open with its cursor at the end.
    EXPECT_EQ(ctl().night()->products()[0]->label(), QStringLiteral("Pâtes"));
    // Comparing the pointers proves that saving after a letter did not rebuild the row and replace
    // the editor, which would have cut the typing short.
    EXPECT_EQ(QApplication::focusWidget(), label);
    EXPECT_EQ(label->cursorPosition(), 5);

    QLineEdit* price = openEditor(0, ProductListModel::priceColumn);
    ASSERT_NE(price, nullptr);
    // Selecting everything makes the typed text replace the value already in the field instead of
    // being added to it.
    price->selectAll();
    QTest::keyClicks(price, QStringLiteral("2.5"));
    QLineEdit* quantity = openEditor(0, ProductListModel::quantityColumn);
    ASSERT_NE(quantity, nullptr);
    quantity->selectAll();
    QTest::keyClicks(quantity, QStringLiteral("0"));
    // A second row, added while the quantity's editor is open.
    QTest::mouseClick(&button(QStringLiteral("addProductButton")), Qt::LeftButton);
    settle(150);
    ASSERT_EQ(ctl().night()->products().size(), 2u);
    auto* second = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->objectName(), QStringLiteral("productLabelField"));
    // Put back before the store is reopened, so the collected warnings concern the editing alone.
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, QStringList());

    // No Enter was pressed in any field, so finding the values in the file shows that typing is
    // enough to save them. The quantity 0 is kept as a real value.
    const std::vector<InventoryProduct*> stored = reopenedProducts();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]->label(), QStringLiteral("Pâtes"));
    EXPECT_DOUBLE_EQ(stored[0]->unitPrice(), 2.5);
    EXPECT_EQ(stored[0]->quantity(), 0);
    EXPECT_EQ(journal().size(), journalLines) << "no journal line for product edits";
}

TEST_F(ProductsPanelTest, TextThatIsNoPriceKeepsTheStoredOne)
{
    makeNight();
    InventoryProduct* pasta = product(QStringLiteral("Pâtes"), 2, 1.5);
    open();
    for (const QString& typed : {QStringLiteral("inf"), QStringLiteral("nan"), QStringLiteral("abc")}) {
        // setData() answers true even though the price stays at 1.5: such text is ignored quietly,
        // and the check after the loop confirms that no error message appears.
        EXPECT_TRUE(panel->model().setData(panel->model().index(0, ProductListModel::priceColumn), typed));
        EXPECT_DOUBLE_EQ(pasta->unitPrice(), 1.5) << typed.toStdString();
    }
    EXPECT_FALSE(ui().errorMessage());
}

TEST_F(ProductsPanelTest, ARehearsalDrawTurnsThePanelReadOnlyAndALateEditIsRefused)
{
    makeNight();
    InventoryProduct* pasta = product(QStringLiteral("Pâtes"), 3, 2);
    open();
    // Opened while the loto can still be prepared, so the lock arrives with an editor on screen.
    QLineEdit* label = openEditor(0, ProductListModel::labelColumn);
    ASSERT_NE(label, nullptr);

    ui().drawNext(); // admin mode: the welcome screen ends
    ui().drawNext(); // a rehearsal number
    ASSERT_FALSE(ctl().productsEditable());
    settle();
    EXPECT_FALSE(panel->editable());
    EXPECT_TRUE(button(QStringLiteral("addProductButton")).isHidden());
    EXPECT_TRUE(button(QStringLiteral("importProductsButton")).isHidden());
    EXPECT_TRUE(button(QStringLiteral("dictateProductsButton")).isHidden());
    EXPECT_TRUE(button(QStringLiteral("clearProductsButton")).isHidden());
    // Exporting only reads the products, so its button stays while those that change the list are
    // hidden.
    EXPECT_FALSE(button(QStringLiteral("exportProductsButton")).isHidden());
    EXPECT_TRUE(panel->list().isColumnHidden(ProductListModel::removeColumn));
    EXPECT_FALSE(panel->model().flags(panel->model().index(0, 0)).testFlag(Qt::ItemIsEditable));
    // The display text is formatted with a decimal comma and two digits, so a price of 2 reads
    // 2,00 followed by the euro sign.
    EXPECT_EQ(panel->model().index(0, ProductListModel::priceColumn).data().toString(),
              QStringLiteral("2,00") + nbsp + u'€');

    // A value a field still held when the loto locked is refused and the stored one stays.
    panel->model().setData(panel->model().index(0, ProductListModel::labelColumn), QStringLiteral("Riz"));
    EXPECT_EQ(pasta->label(), QStringLiteral("Pâtes"));
    EXPECT_EQ(ui().errorMessage(),
              QStringLiteral("Le loto a commencé : la préparation des lots (produits, répartition) est verrouillée."));
    EXPECT_EQ(panel->model().index(0, ProductListModel::labelColumn).data().toString(), QStringLiteral("Pâtes"));

    // Drops are refused and never light the border.
    QMimeData payload;
    // The payload is a genuine one, of the kind the panel accepts while editable, so the refusal
    // can only come from the lock.
    payload.setText(productPayload(*pasta));
    EXPECT_FALSE(panel->drop(payload));
    EXPECT_FALSE(panel->isTargeted());
}

TEST_F(ProductsPanelTest, TheSearchFindsLabelsOrOriginsWhateverTheCaseAndAccents)
{
    makeNight();
    ctl().addSponsor(QStringLiteral("Épicerie Martin"), Sponsor::Role::donor, std::nullopt);
    product(QStringLiteral("Pâtes"), 2, 1.5);
    product(QStringLiteral("Café"), 0, 10, QStringLiteral("Épicerie Martin"));
    product(QStringLiteral("Savon"), 1, 2);
    open();
    // Units are 2 + 0 + 1 = 3 and the value is 2 × 1.5 + 0 × 10 + 1 × 2 = 5. A product with
    // quantity 0 still counts as a product.
    EXPECT_EQ(panel->countsLine().text(), QStringLiteral("3 produits · 3 unités · 5") + nbsp + u'€');
    EXPECT_TRUE(panel->showsOrigins());

    struct Case
    {
        QString search;
        int shown;
        QString count;
    };
    // "pates" finds Pâtes with its accent ignored. "EPICERIE", once trimmed, finds Café through
    // its origin. Spaces alone trim to nothing and so match all three rows, yet the count is still
    // written.
    for (const Case& c : std::vector<Case>{{QStringLiteral("pates"), 1, QStringLiteral("1 sur 3")},
                                           {QStringLiteral("  EPICERIE\t"), 1, QStringLiteral("1 sur 3")},
                                           {QStringLiteral("   "), 3, QStringLiteral("3 sur 3")},
                                           {QStringLiteral("riz"), 0, QStringLiteral("0 sur 3")}}) {
        panel->search().setText(c.search);
        settle();
        EXPECT_EQ(panel->model().rowCount(), c.shown) << c.search.toStdString();
        EXPECT_EQ(panel->search().count().text(), c.count) << c.search.toStdString();
    }
    // The loop ended on "riz", which matches nothing, so the empty text is showing and quotes that
    // search.
    EXPECT_FALSE(panel->emptyText().isHidden());
    EXPECT_EQ(panel->emptyText().text(), QStringLiteral("Aucun produit ne correspond à «\u00A0riz\u00A0»."));

    // Adding empties the search first and shows the new row.
    QTest::keyClick(panel.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    settle(150);
    EXPECT_TRUE(panel->search().text().isEmpty());
    // The rows go from 0 under "riz" to 4: the three earlier products and the new one.
    EXPECT_EQ(panel->model().rowCount(), 4);
    EXPECT_EQ(button(QStringLiteral("addProductButton")).toolTip(),
              QStringLiteral("Ajouter un produit (Ctrl+Shift+N)"));
}

TEST_F(ProductsPanelTest, WithoutPartnersOrNamedOriginsThereIsNoOriginColumn)
{
    makeNight();
    product(QStringLiteral("Pâtes"), 2, 1.5);
    open();
    EXPECT_FALSE(panel->showsOrigins());
    EXPECT_TRUE(panel->list().isColumnHidden(ProductListModel::originColumn));
    // A product naming an origin brings the column back.
    product(QStringLiteral("Café"), 1, 4, QStringLiteral("  Dupont "));
    // The panel is already open here, so the column must come back from the change in the night,
    // without reopening.
    settle();
    EXPECT_TRUE(panel->showsOrigins());
    // The stored origin has spaces around it; the cell shows it trimmed.
    EXPECT_EQ(panel->model().index(1, ProductListModel::originColumn).data().toString(), QStringLiteral("Dupont"));
}

TEST_F(ProductsPanelTest, TheOriginMenuOffersDonorsAndSuppliersButNeverSponsors)
{
    makeNight();
    ctl().addSponsor(QStringLiteral("Dupont"), Sponsor::Role::donor, std::nullopt);
    // Differs from the previous donor only by its trailing space, so both appear under the same
    // name in the menu.
    ctl().addSponsor(QStringLiteral("Dupont "), Sponsor::Role::donor, std::nullopt);
    ctl().addSponsor(QStringLiteral("Boulangerie"), Sponsor::Role::supplier, std::nullopt);
    ctl().addSponsor(QStringLiteral("Banque"), Sponsor::Role::sponsor, std::nullopt);
    // The origin names a partner whose role is sponsor, which the menu does not offer as a choice.
    InventoryProduct* coffee = product(QStringLiteral("Café"), 1, 4, QStringLiteral("Banque"));
    open();
    QTest::mouseClick(
        panel->list().viewport(), Qt::LeftButton, {}, cellRect(0, ProductListModel::originColumn).center());
    settle();
    auto* menu = panel->findChild<QMenu*>(QStringLiteral("originMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* action : menu->actions()) {
        // A section title is a separator that carries text, so it is listed by that text; a bare
        // separator is written as a dash.
        items << (action->isSeparator() && action->text().isEmpty() ? QStringLiteral("—") : action->text());
    }
    EXPECT_EQ(items,
              (QStringList{QStringLiteral("Aucune"),
                           QStringLiteral("Don de"),
                           QStringLiteral("Dupont"),
                           QStringLiteral("Dupont"),
                           QStringLiteral("Acheté chez"),
                           QStringLiteral("Boulangerie"),
                           QStringLiteral("—"),
                           QStringLiteral("Banque")}));
    // Positions include the titles: 0 is "Aucune", 1 is "Don de", 2 and 3 are the two "Dupont".
    // The last entry is the present origin, checked so that it can be seen but disabled so that it
    // cannot be chosen again.
    const QList<QAction*> actions = menu->actions();
    EXPECT_TRUE(actions.back()->isChecked());
    EXPECT_FALSE(actions.back()->isEnabled());
    // Both partners with one trimmed name are usable.
    actions[3]->trigger();
    EXPECT_EQ(coffee->donor(), QStringLiteral("Dupont"));
    menu->close();
    settle();
    // The kind is not read from the product: it is worked out by looking up the trimmed name among
    // the known origins, where Dupont is a donor.
    EXPECT_EQ(originKindWord(originKind(trimSpacesAndTabs(coffee->donor()), panel->model().origins())),
              QStringLiteral("don"));
}

TEST_F(ProductsPanelTest, APlacedProductIsDeletedOnlyOnceConfirmed)
{
    GameNight* night = makeNight();
    InventoryProduct* pasta = product(QStringLiteral("Pâtes"), 3, 1.5);
    product(QStringLiteral("Savon"), 1, 2);
    auto* prize = h.context().make<Prize>(QString(), QString(), QString(), std::nullopt, 1);
    targetOfOrder(night->sortedGames()[0], 1)->appendPrize(prize);
    // All 3 units are placed, which gives the number quoted in the confirmation message.
    placeUnits(h.context(), prize, pasta, 3);
    ctl().save();
    open();

    QTest::mouseClick(
        panel->list().viewport(), Qt::LeftButton, {}, cellRect(0, ProductListModel::removeColumn).center());
    settle();
    ASSERT_TRUE(ui().confirmation());
    EXPECT_EQ(ui().confirmation()->title, QStringLiteral("Supprimer «\u00A0Pâtes\u00A0» ?"));
    EXPECT_EQ(ui().confirmation()->message,
              QStringLiteral("3 unités de ce produit sont placées dans des lots : elles en seront retirées."));
    EXPECT_TRUE(ui().confirmation()->destructive);
    // Asking must change nothing: both products are still there until the action runs.
    EXPECT_EQ(night->products().size(), 2u);
    // Runs what confirming would run. The question is then cleared by hand, so the later check
    // that none is open concerns the second click alone.
    ui().confirmation()->action();
    settle();
    EXPECT_EQ(night->products().size(), 1u);
    // Deleting the product also took its placed units out of the prize, leaving no item that
    // points to a removed product.
    EXPECT_TRUE(prize->items().empty());

    // Without a placed unit the product goes at once.
    ui().setConfirmation(std::nullopt);
    // With Pâtes gone, Savon has moved up to row 0, so the same cell now deletes it.
    QTest::mouseClick(
        panel->list().viewport(), Qt::LeftButton, {}, cellRect(0, ProductListModel::removeColumn).center());
    settle();
    EXPECT_FALSE(ui().confirmation());
    EXPECT_TRUE(night->products().empty());
    EXPECT_EQ(reopenedProducts().size(), 0u);
}

TEST_F(ProductsPanelTest, ADroppedUnitGoesBackToTheProductsToPlace)
{
    GameNight* night = makeNight();
    InventoryProduct* pasta = product(QStringLiteral("Pâtes"), 3, 1.5);
    auto* prize = h.context().make<Prize>(QString(), QString(), QString(), std::nullopt, 1);
    targetOfOrder(night->sortedGames()[0], 1)->appendPrize(prize);
    PrizeItem* item = placeUnits(h.context(), prize, pasta, 2);
    ctl().save();
    open();

    QMimeData unit;
    unit.setText(unitPayload(*item));
    // The payload stands for one unit, not the whole item: 2 placed units become 1.
    EXPECT_TRUE(panel->drop(unit));
    EXPECT_EQ(pasta->placedQuantity(), 1);
    QMimeData productData;
    productData.setText(productPayload(*pasta));
    // A product dropped on its own list is accepted but has nothing to give back, so the placed
    // quantity stays at 1.
    EXPECT_TRUE(panel->drop(productData));
    EXPECT_EQ(pasta->placedQuantity(), 1);
    QMimeData foreign;
    foreign.setText(QStringLiteral("Pâtes"));
    // A product's label as plain text is not a payload, even when such a product exists.
    EXPECT_FALSE(panel->drop(foreign));
}

TEST_F(ProductsPanelTest, ExportImportAndClearingGoThroughTheirPanelsAndSayWhatTheyDid)
{
    makeNight();
    product(QStringLiteral("Pâtes"), 2, 1.5, QStringLiteral("Dupont"));
    product(QStringLiteral("Café"), 1, 4);
    open();
    TempFolder folder;
    const QString file = folder.filePath(QStringLiteral("produits.json"));

    QTest::mouseClick(&button(QStringLiteral("exportProductsButton")), Qt::LeftButton);
    ASSERT_TRUE(prompts.hasOpenPanel());
    prompts.pick(file);
    ASSERT_TRUE(QFile::exists(file));

    QTest::mouseClick(&button(QStringLiteral("importProductsButton")), Qt::LeftButton);
    ASSERT_TRUE(prompts.hasOpenPanel());
    prompts.pick(file);
    settle();
    // Importing adds to the list without merging equal products: the 2 existing ones plus the 2
    // from the file make 4.
    EXPECT_EQ(ctl().night()->products().size(), 4u);
    // Index 2 is the first imported product, after the two originals, and its origin survived the
    // trip through the file.
    EXPECT_EQ(ctl().night()->sortedProducts()[2]->donor(), QStringLiteral("Dupont"));
    // Everything is there twice: units are 2 × (2 + 1) = 6 and the value is 2 × (2 × 1.5 + 1 × 4)
    // = 14.
    EXPECT_EQ(panel->countsLine().text(), QStringLiteral("4 produits · 6 unités · 14") + nbsp + u'€');

    QTest::mouseClick(&button(QStringLiteral("clearProductsButton")), Qt::LeftButton);
    ASSERT_TRUE(prompts.hasOpenQuestion());
    // The message takes its number from the present list. The question is left unanswered, so the
    // clearing itself is not tested here.
    EXPECT_EQ(prompts.asked.back().message, QStringLiteral("Effacer les 4 produits de la liste ?"));

    QTest::mouseClick(&button(QStringLiteral("dictateProductsButton")), Qt::LeftButton);
    EXPECT_EQ(ui().activeSheet(), AdminSheet::productDictation);
}

// The tab in the admin window, for the renders.
TEST(ProductsPanelRender, TheTabInTheWindow)
{
    PrepareStand s;
    // Set before open() so that the window is built with the real panel in this tab.
    s.tabs.products = [&s] {
        return new ProductsPanel(s.services);
    };
    s.open();
    QTest::mouseClick(&s.page().header().tab(PrepareSection::products), Qt::LeftButton);
    s.settle();

    // The night and its products arrive once the tab is already showing, so the panel has to fill
    // itself from the changes.
    GameNight* night = s.h.makeNight();
    s.h.engine().addSponsor(QStringLiteral("Boulangerie Dupont"), Sponsor::Role::supplier, std::nullopt);
    s.h.engine().addSponsor(QStringLiteral("Épicerie Martin"), Sponsor::Role::donor, std::nullopt);
    const std::vector<std::tuple<QString, qint64, double, QString>> rows{
        {QStringLiteral("Paquet de pâtes"), 12, 1.2, QStringLiteral("Épicerie Martin")},
        {QStringLiteral("Bouteille de vin rouge"), 6, 7.5, QStringLiteral("Boulangerie Dupont")},
        {QStringLiteral("Panier garni"), 1, 45, QString()},
        {QStringLiteral("Boîte de chocolats"), 4, 8.9, QStringLiteral("Épicerie Martin")}};
    for (const auto& [label, quantity, price, donor] : rows) {
        night->appendProduct(s.h.context().make<InventoryProduct>(label, quantity, price, donor));
    }
    s.h.engine().save();
    s.settle();
    auto* panel = s.view->findChild<ProductsPanel*>();
    ASSERT_NE(panel, nullptr);

    // No label or origin holds this whole text, although one label contains "pâtes", so the tab
    // passes through its state without results before the search is emptied.
    panel->search().setText(QStringLiteral("pâtes au beurre"));
    s.settle();
    panel->search().setText(QString());

    auto* prize = s.h.context().make<Prize>(QString(), QString(), QString(), std::nullopt, 1);
    targetOfOrder(night->sortedGames()[0], 1)->appendPrize(prize);
    // One placed unit of the first product is what makes the click on its remove cell ask for
    // confirmation instead of deleting at once.
    placeUnits(s.h.context(), prize, night->sortedProducts()[0], 1);
    s.h.engine().save();
    s.settle();
    QTest::mouseClick(panel->list().viewport(),
                      Qt::LeftButton,
                      {},
                      panel->list().visualRect(panel->model().index(0, ProductListModel::removeColumn)).center());
    s.settle();
    // Drops the question without running its action, so the product stays in the list for the
    // read-only state that follows.
    s.interface.setConfirmation(std::nullopt);

    s.interface.drawNext(); // the welcome screen ends
    s.interface.drawNext(); // a rehearsal number
    s.settle();
}
