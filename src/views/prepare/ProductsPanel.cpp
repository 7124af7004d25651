/*
 * Builds the received-products panel and keeps its widgets in step with the controller. A change
 * in the controller or in the search text runs syncRows at once, which filters the products,
 * decides which columns show and hands the result to the model, the delegate and the headers. It
 * also schedules refresh, which runs syncRows again and then updates the counts, buttons and empty
 * text from it. User actions go the other way, through the interface or the model. Actions that
 * may run later, such as menus, confirmations and the focus timer, keep a product's id and look
 * the product up again, since rows and records can change in between.
 */
#include "views/prepare/ProductsPanel.h"

#include "app/AdminSheet.h"
#include "app/ConfirmationRequest.h"
#include "app/Interface.h"
#include "app/ProductTexts.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/Sponsor.h"
#include "model/Text.h"
#include "views/look/AIButtonLabel.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/CoalescedRefresh.h"
#include "views/look/RowOrColumn.h"
#include "views/prepare/BoardDrag.h"
#include "views/prepare/ProductListModel.h"
#include "views/prepare/ProductRowDelegate.h"
#include "views/prepare/SearchField.h"

#include <QDragEnterEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
constexpr qreal cornerRadius = 16;
// The label of a new product takes the focus once its row is on screen.
constexpr int focusDelayMs = 100;

// Shared by the shortcut and the tooltip of the add button, so the keys shown are always the ones
// that work.
QKeySequence addShortcutKeys()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
}

// The column names over the rows, each over its own cell of the rows.
class ProductHeaders final : public QWidget
{
public:
    // The height is the font's height plus 17, and paintEvent takes the same 17 off again for the
    // cells: with a font 14 pixels high, the widget is 31 high, the cells get 14 and the separator
    // lies on row 30. Both places must change together.
    ProductHeaders(AdminThemed& look, const ProductColumns& columns, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_look(look)
        , m_columns(columns)
    {
        setObjectName(QStringLiteral("productHeaders"));
        setFixedHeight(QFontMetrics(headerFont()).height() + 17);
    }

    // syncRows passes the same columns here and to the delegate; giving them to only one would
    // part the names from the values below them.
    void setColumns(const ProductColumns& columns)
    {
        m_columns = columns;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const AdminTheme& theme = m_look.theme();
        painter.setFont(headerFont());
        painter.setPen(theme.inkMuted);
        const auto cells = m_columns.cells(width(), 8, height() - 17);
        const auto left = Qt::AlignLeft | Qt::AlignVCenter;
        const auto right = Qt::AlignRight | Qt::AlignVCenter;
        painter.drawText(cells[0], left, QStringLiteral("LIBELLÉ"));
        painter.drawText(cells[1], right, QStringLiteral("QTÉ"));
        painter.drawText(cells[2], right, QStringLiteral("PRIX"));
        if (m_columns.showsOrigins) {
            painter.drawText(cells[3], left, QStringLiteral("PROVENANCE"));
        }
        painter.fillRect(QRect(0, height() - 1, width(), 1), theme.border);
    }

private:
    static QFont headerFont()
    {
        QFont font = adminFont(11, AdminWeight::bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
        return font;
    }

    AdminThemed& m_look;
    ProductColumns m_columns;
};

// The colour is given as a member of the theme rather than as a value, so each theme change reads
// it afresh from the current theme. The label is the connection's context, so the connection ends
// with it. The label has no parent yet: the caller must put it in a layout or hand it to a widget.
QLabel* plainLabel(AdminThemed& look, int size, AdminWeight weight, QColor AdminTheme::*colour)
{
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setFont(adminFont(size, weight));
    setForeground(*label, look.theme().*colour);
    QObject::connect(&look, &AdminThemed::themeChanged, label, [label, &look, colour] {
        setForeground(*label, look.theme().*colour);
    });
    return label;
}

// An empty symbol leaves the button without one, as for the clearing button.
AdminButton* secondaryButton(AdminThemed& look, const QString& title, const QString& symbol, const QString& help)
{
    auto* button = new AdminButton(look, AdminButtonKind::secondary, title);
    if (!symbol.isEmpty()) {
        button->setSymbol(symbol);
    }
    button->setFont(adminFont(13, AdminWeight::semibold));
    button->setToolTip(help);
    return button;
}

// The names of the partners an origin may name, trimmed of spaces and tabs.
ProductOrigins originsOf(const GameNightController& ctl)
{
    ProductOrigins origins{ctl.donorNames(), ctl.supplierNames(), {}};
    // Donors and suppliers are taken from the controller as they come; only the partners with the
    // sponsor role are gathered and trimmed here.
    for (const Sponsor& partner : ctl.sponsors()) {
        if (partner.role == Sponsor::Role::sponsor) {
            origins.sponsors.append(trimSpacesAndTabs(partner.name));
        }
    }
    return origins;
}

// A product matches when its label or its donor contains the term. The term is trimmed first, so "
// vin " looks for "vin".
bool matchesSearch(const InventoryProduct& product, const QString& search)
{
    const QString term = trimSpacesAndTabs(search);
    return containsForSearch(product.label(), term) || containsForSearch(product.donor(), term);
}
} // namespace

ProductsPanel::ProductsPanel(const PrepareServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_editable(services.ctl.productsEditable())
    , m_refresh(new CoalescedRefresh([this] { refresh(); }, this))
{
    setObjectName(QStringLiteral("productsPanel"));
    setAcceptDrops(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 8);
    column->setSpacing(0);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(20, 18, 20, 12);
    header->setSpacing(2);
    QLabel* title = plainLabel(services.look, 16, AdminWeight::bold, &AdminTheme::ink);
    title->setText(QStringLiteral("Produits reçus"));
    header->addWidget(title);
    m_counts = plainLabel(services.look, 13, AdminWeight::regular, &AdminTheme::inkMuted);
    m_counts->setObjectName(QStringLiteral("productCounts"));
    header->addWidget(m_counts);
    column->addLayout(header);
    column->addWidget(makeToolbar());

    m_search = new SearchField(services.look, QStringLiteral("Rechercher un produit ou une provenance"));
    auto* searchRow = new QVBoxLayout;
    searchRow->setContentsMargins(20, 0, 20, 10);
    searchRow->addWidget(m_search);
    column->addLayout(searchRow);
    // The rows are filtered on each change of the text, while the count beside the search and the
    // empty text wait for the scheduled refresh.
    connect(m_search, &SearchField::textChanged, this, [this] {
        syncRows();
        m_refresh->schedule();
    });

    m_headers = new ProductHeaders(services.look, m_columns);
    column->addWidget(m_headers);
    column->addWidget(makeList(), 1);

    m_addShortcut = new QShortcut(addShortcutKeys(), this);
    connect(m_addShortcut, &QShortcut::activated, this, &ProductsPanel::addProduct);

    // The rows follow each change at once (they hold the live records); the rest once per pass.
    GameNightController& ctl = services.ctl;
    connect(&ctl, &GameNightController::revisionChanged, this, [this] {
        syncRows();
        m_refresh->schedule();
    });
    connect(&ctl, &GameNightController::nightChanged, this, [this] {
        syncRows();
        m_refresh->schedule();
    });
    connect(&ctl, &GameNightController::preparationLockedChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(&services.interface, &Interface::presenterModeChanged, m_refresh, &CoalescedRefresh::schedule);
    // The panel's frame and the rows are painted by hand from the theme, so they need a repaint;
    // the labels made by plainLabel recolour themselves.
    connect(&services.look, &AdminThemed::themeChanged, this, [this] {
        update();
        m_list->viewport()->update();
    });
    // This must come after the search, headers, list, model and delegate are made, because
    // syncRows and refresh use them without checking for null.
    syncRows();
    refresh();
}

QWidget* ProductsPanel::makeToolbar()
{
    AdminThemed& look = m_services.look;
    auto* toolbar = new QWidget;
    auto* layout = new QVBoxLayout(toolbar);
    layout->setContentsMargins(20, 0, 20, 14);
    layout->setSpacing(10);

    m_add = new AdminButton(look, AdminButtonKind::primary, QStringLiteral("Ajouter un produit"));
    m_add->setObjectName(QStringLiteral("addProductButton"));
    m_add->setSymbol(QStringLiteral("plus"));
    m_add->setFont(adminFont(14, AdminWeight::semibold));
    m_add->setToolTip(QStringLiteral("Ajouter un produit (") + addShortcutKeys().toString(QKeySequence::NativeText) +
                      u')');
    connect(m_add, &AdminButton::clicked, this, &ProductsPanel::addProduct);
    layout->addWidget(m_add, 0, Qt::AlignLeft);

    m_dictate = new AdminButton(look, AdminButtonKind::ai, QStringLiteral("Dicter les produits"));
    m_dictate->setObjectName(QStringLiteral("dictateProductsButton"));
    m_dictate->setFont(adminFont(13, AdminWeight::semibold));
    m_dictate->setLabelWidget(
        new AIButtonLabel(look, QStringLiteral("Dicter les produits"), QStringLiteral("mic.fill"), false));
    m_dictate->setToolTip(QStringLiteral(
        "Dites les produits reçus : l’IA remplit le libellé et la quantité, vous validez avant l’ajout"));
    connect(m_dictate, &AdminButton::clicked, this, [this] {
        m_services.interface.setActiveSheet(AdminSheet::productDictation);
    });
    m_import = secondaryButton(look,
                               QStringLiteral("Importer"),
                               QStringLiteral("square.and.arrow.down"),
                               QStringLiteral("Ajouter des produits depuis une liste JSON exportée auparavant"));
    m_import->setObjectName(QStringLiteral("importProductsButton"));
    connect(m_import, &AdminButton::clicked, this, [this] { m_services.interface.importProducts(); });
    m_export = secondaryButton(
        look,
        QStringLiteral("Exporter"),
        QStringLiteral("square.and.arrow.up"),
        QStringLiteral("Enregistrer la liste des produits reçus (libellé, quantité, prix, provenance)"));
    m_export->setObjectName(QStringLiteral("exportProductsButton"));
    // The night is asked for at the click rather than captured when the button is made, because
    // another one may be open by then, or none, in which case nothing happens.
    connect(m_export, &AdminButton::clicked, this, [this] {
        if (GameNight* night = m_services.ctl.night()) {
            m_services.interface.exportProducts(*night);
        }
    });
    m_clear =
        secondaryButton(look,
                        QStringLiteral("Tout effacer…"),
                        QString(),
                        QStringLiteral("Effacer tous les produits de la liste (l’export JSON est proposé avant)"));
    m_clear->setObjectName(QStringLiteral("clearProductsButton"));
    QLabel* clearText = plainLabel(look, 13, AdminWeight::semibold, &AdminTheme::alert);
    clearText->setText(QStringLiteral("Tout effacer…"));
    // A label inside a button would take the button's text colour: this one keeps the warning colour.
    clearText->setForegroundRole(QPalette::WindowText);
    m_clear->setLabelWidget(clearText);
    connect(m_clear, &AdminButton::clicked, this, [this] {
        if (GameNight* night = m_services.ctl.night()) {
            m_services.interface.confirmClearProducts(*night);
        }
    });

    // With room, "Tout effacer…" stands apart at the right end; narrower, the buttons stack.
    auto* secondary = new QWidget;
    auto* buttons = new RowOrColumn({12, 8, true}, secondary);
    for (AdminButton* button : {m_dictate, m_import, m_export, m_clear}) {
        buttons->addWidget(button);
    }
    layout->addWidget(secondary);
    return toolbar;
}

QWidget* ProductsPanel::makeList()
{
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    // The model, the delegate and the view must all exist before the viewport's event filter is
    // installed below, since a resize caught there runs syncRows, which uses the three.
    m_model = new ProductListModel(m_services.ctl, m_services.interface, this);
    m_delegate = new ProductRowDelegate(m_services.look, this);
    m_list = new QTableView;
    m_list->setObjectName(QStringLiteral("productList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setShowGrid(false);
    m_list->horizontalHeader()->hide();
    m_list->verticalHeader()->hide();
    // Fixed sections give every row the height in ProductColumns, whatever size the delegate
    // suggests.
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(ProductColumns::rowHeight);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With CurrentChanged among the triggers, a cell opens its editor as soon as it becomes
    // current; focusLabel relies on this.
    m_list->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The viewport paints no background, so the rounded surface drawn by the panel's paintEvent
    // shows behind the rows.
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setStyleSheet(QStringLiteral("QTableView { background: transparent; }"));
    connect(m_list, &QTableView::customContextMenuRequested, this, &ProductsPanel::showContextMenu);
    connect(m_delegate, &ProductRowDelegate::originClicked, this, [this](const QModelIndex& index, const QRect& cell) {
        showOriginMenu(index.row(), cell);
    });
    connect(m_delegate, &ProductRowDelegate::removeClicked, this, [this](const QModelIndex& index) {
        requestDelete(m_model->product(index.row()));
    });
    m_list->viewport()->installEventFilter(this);
    grid->addWidget(m_list, 0, 0);

    m_empty = plainLabel(m_services.look, 13, AdminWeight::regular, &AdminTheme::inkMuted);
    m_empty->setObjectName(QStringLiteral("productsEmptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setContentsMargins(24, 24, 24, 24);
    // The text shares the grid cell with the list and lies over it, so mouse events have to pass
    // through to the list.
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    grid->addWidget(m_empty, 0, 0);
    return area;
}

// Brings the rows, columns and edit state in line with the controller. It can run several times
// for one change, so it works everything out anew and keeps nothing from the previous run. The
// model receives pointers to the live products, which is why a change in the night must come
// through here before the rows are used again.
void ProductsPanel::syncRows()
{
    GameNightController& ctl = m_services.ctl;
    // The panel's guards read this copy, not the controller, so it has to be renewed before
    // anything that depends on it.
    m_editable = ctl.productsEditable();
    std::vector<InventoryProduct*> shown;
    if (const GameNight* night = ctl.night()) {
        for (InventoryProduct* product : night->sortedProducts()) {
            if (matchesSearch(*product, m_search->text())) {
                shown.push_back(product);
            }
        }
    }
    const ProductOrigins origins = originsOf(ctl);
    const GameNight* night = ctl.night();
    bool namedOrigin = false;
    if (night) {
        // This looks at all the products rather than those the search lets through, so typing
        // never makes the origin column come and go. A donor made only of spaces does not count as
        // named.
        for (const InventoryProduct* product : night->products()) {
            namedOrigin = namedOrigin || !trimSpacesAndTabs(product->donor()).isEmpty();
        }
    }
    m_columns.showsOrigins = !origins.donors.isEmpty() || !origins.suppliers.isEmpty() || namedOrigin;
    m_columns.editable = m_editable;
    m_delegate->setColumns(m_columns);
    // When the column is hidden there are no donors or suppliers left to pass, but there may be
    // sponsors; the empty value keeps them out of the model too.
    m_model->show(shown, m_columns.showsOrigins ? origins : ProductOrigins{}, m_editable);
    // The member is a plain QWidget because ProductHeaders is local to this source; the cast holds
    // as long as the constructor puts nothing else in it.
    static_cast<ProductHeaders*>(m_headers)->setColumns(m_columns);
    m_list->setColumnHidden(ProductListModel::originColumn, !m_columns.showsOrigins);
    m_list->setColumnHidden(ProductListModel::removeColumn, !m_editable);
    // The columns only split the row; the delegate places each cell where the headers stand.
    const auto cells = m_columns.cells(m_list->viewport()->width());
    int previousEdge = 0;
    // Each visible column runs from the previous edge to 3 pixels before the next visible cell,
    // and the last one to the end of the viewport. If the second and third cells start at 300 and
    // 360, the edges are 297 and 357, so the first two columns are 297 and 60 wide. Hidden columns
    // are skipped on both sides, leaving no gap for them.
    for (int columnIndex = ProductListModel::labelColumn; columnIndex < ProductListModel::columns; ++columnIndex) {
        if (m_list->isColumnHidden(columnIndex)) {
            continue;
        }
        int next = columnIndex + 1;
        while (next < ProductListModel::columns && m_list->isColumnHidden(next)) {
            ++next;
        }
        const int edge = next < ProductListModel::columns ? cells[static_cast<size_t>(next)].left() - 3
                                                          : m_list->viewport()->width();
        // On a very narrow viewport the edges can meet or cross, so the width is held to at least
        // 1.
        m_list->setColumnWidth(columnIndex, std::max(1, edge - previousEdge));
        previousEdge = edge;
    }
    m_list->viewport()->update();
}

void ProductsPanel::refresh()
{
    // The row count and the edit state used below come from this call, so it has to stay first.
    syncRows();
    const GameNightController& ctl = m_services.ctl;
    const GameNight* night = ctl.night();
    const std::vector<InventoryProduct*> all = night ? night->sortedProducts() : std::vector<InventoryProduct*>{};
    m_counts->setText(productCountsLine(all));
    m_add->setVisible(m_editable);
    // The shortcut belongs to the panel, not to the button, so hiding the button would not stop
    // it.
    m_addShortcut->setEnabled(m_editable);
    m_dictate->setVisible(m_editable);
    m_import->setVisible(m_editable);
    m_export->setVisible(night != nullptr);
    m_export->setEnabled(!all.empty());
    m_clear->setVisible(m_editable && night != nullptr);
    m_clear->setEnabled(!all.empty());
    m_search->setVisible(!all.empty());
    // Reads as "3 sur 12": the rows left by the search, then all the products of the night.
    m_search->setCount(QString::number(m_model->rowCount()) + QStringLiteral(" sur ") + QString::number(all.size()));
    const std::optional<QString> empty =
        productsEmptyText(static_cast<qint64>(all.size()), m_model->rowCount(), m_search->text(), m_editable);
    m_empty->setVisible(empty.has_value());
    m_empty->setText(empty.value_or(QString()));
    // The preparation may be locked while a drag is over the panel, so the highlight is taken off
    // here without waiting for the drag to leave.
    if (!m_editable) {
        setTargeted(false);
    }
    // The count covers all products, not the filtered rows, so a search alone does not scroll the
    // list.
    if (all.size() != m_productCount) {
        const bool firstShowing = m_productCount == 0 && all.empty();
        m_productCount = all.size();
        if (!firstShowing) {
            scrollToNewest();
        }
    }
    update();
}

void ProductsPanel::addProduct()
{
    // A search left in place could filter out the blank product, and focusLabel gives up when the
    // product has no row.
    m_search->setText(QString());
    InventoryProduct* added = nullptr;
    // The lambda writes to a local variable, so perform must run it before returning. When nothing
    // is added the pointer stays null and no focus is scheduled.
    m_services.interface.perform([this, &added] { added = m_services.ctl.addProduct(); });
    if (!added) {
        return;
    }
    // The timer keeps the id, since the product may be gone when it fires, and having the panel as
    // context cancels it if the panel is destroyed first.
    QTimer::singleShot(focusDelayMs, this, [this, id = added->id()] { focusLabel(id); });
}

void ProductsPanel::focusLabel(const QUuid& product)
{
    // The rows are brought up to date first, so the lookup sees the new product and the current
    // edit state; a product deleted or filtered out in the meantime ends it here.
    syncRows();
    const int row = m_model->rowOf(product);
    if (row < 0 || !m_editable) {
        return;
    }
    const QModelIndex label = m_model->index(row, ProductListModel::labelColumn);
    m_list->scrollTo(label);
    // Becoming current opens the editor through the CurrentChanged trigger; asking again would be refused.
    m_list->setCurrentIndex(label);
    // indexWidget also returns an open editor, so this asks for one only when the change of
    // current cell opened none, as when the cell was already current.
    if (!m_list->indexWidget(label)) {
        m_list->edit(label);
    }
    if (auto* field = m_list->indexWidget(label)) {
        field->setFocus();
    } else if (QWidget* editor = m_list->viewport()->findChild<QLineEdit*>(QStringLiteral("productLabelField"))) {
        editor->setFocus();
    }
}

void ProductsPanel::scrollToNewest()
{
    const GameNight* night = m_services.ctl.night();
    if (!night || night->products().empty()) {
        return;
    }
    // The last product in sorted order is taken as the newest. If the search hides it, it has no
    // row and the list stays where it is.
    const std::vector<InventoryProduct*> all = night->sortedProducts();
    const int row = m_model->rowOf(all.back()->id());
    if (row >= 0) {
        m_list->scrollTo(m_model->index(row, 0));
    }
}

void ProductsPanel::requestDelete(InventoryProduct* product)
{
    if (!product || !m_editable) {
        return;
    }
    const qint64 placed = product->placedQuantity();
    // This may run long after the request, once a confirmation is accepted, so it holds the id and
    // searches the night for it again. If the interface, the night or the product has gone, it
    // does nothing.
    auto remove = [ctl = &m_services.ctl, interface = QPointer<Interface>(&m_services.interface), id = product->id()] {
        if (!interface || !ctl->night()) {
            return;
        }
        for (InventoryProduct* candidate : ctl->night()->products()) {
            if (candidate->id() == id) {
                interface->perform([ctl, candidate] { ctl->deleteProducts(candidate); });
                // The loop has to end here, because the deletion may have changed the list it
                // walks.
                return;
            }
        }
    };
    // A product with no unit placed is deleted at once; from one placed unit on, the same action
    // waits for the confirmation.
    if (placed < 1) {
        remove();
        return;
    }
    ConfirmationRequest request;
    request.title = deletionTitle(product->label());
    request.message = deletionMessage(placed);
    request.button = QStringLiteral("Supprimer");
    request.destructive = true;
    request.action = remove;
    m_services.interface.setConfirmation(request);
}

void ProductsPanel::showOriginMenu(int row, const QRect& cell)
{
    const InventoryProduct* product = m_model->product(row);
    if (!product || !m_editable) {
        return;
    }
    const ProductOrigins& origins = m_model->origins();
    const QString current = trimSpacesAndTabs(product->donor());
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("originMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu does not block, so rows may move while it is open: the row is found again from the
    // id when an origin is picked, and a product without a row is left alone.
    auto choose = [this, id = product->id()](const QString& donor) {
        const int at = m_model->rowOf(id);
        if (at >= 0) {
            m_model->setOrigin(at, donor);
        }
    };
    connect(menu->addAction(QStringLiteral("Aucune")), &QAction::triggered, this, [choose] { choose(QString()); });
    // The captures by reference are fine only because this runs before the function returns. The
    // actions outlive it, so they copy the name and the choose function.
    auto addSection = [menu, &current, &choose, this](const QString& heading, const QStringList& names) {
        if (names.isEmpty()) {
            return;
        }
        QAction* title = menu->addSection(heading);
        title->setEnabled(false);
        // Each partner is its own item, even when two bear one name.
        for (const QString& name : names) {
            QAction* item = menu->addAction(name);
            item->setCheckable(true);
            item->setChecked(name == current);
            connect(item, &QAction::triggered, this, [choose, name] { choose(name); });
        }
    };
    addSection(QStringLiteral("Don de"), origins.donors);
    addSection(QStringLiteral("Acheté chez"), origins.suppliers);
    // An origin found in neither list still appears, checked but disabled, so the menu shows what
    // the product holds without offering it as a choice.
    if (!current.isEmpty() && !origins.donors.contains(current) && !origins.suppliers.contains(current)) {
        menu->addSeparator();
        QAction* kept = menu->addAction(current);
        kept->setCheckable(true);
        kept->setChecked(true);
        kept->setEnabled(false);
    }
    menu->popup(m_list->viewport()->mapToGlobal(cell.bottomLeft()));
}

void ProductsPanel::showContextMenu(const QPoint& position)
{
    // Away from the rows indexAt gives an invalid index, whose row is -1, so the model's product()
    // must answer null for it. The position is in viewport coordinates, as indexAt and mapToGlobal
    // below expect.
    const QModelIndex index = m_list->indexAt(position);
    InventoryProduct* product = m_model->product(index.row());
    if (!product || !m_editable) {
        return;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("productContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu->addAction(QStringLiteral("Supprimer le produit")),
            &QAction::triggered,
            this,
            [this, id = product->id()] { requestDelete(m_model->product(m_model->rowOf(id))); });
    menu->popup(m_list->viewport()->mapToGlobal(position));
}

bool ProductsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Column widths are computed from the viewport's width, so they are redone when it changes,
    // including when a vertical scroll bar takes some of it. The event is passed on, not consumed.
    if (watched == m_list->viewport() && event->type() == QEvent::Resize) {
        syncRows();
    }
    return QWidget::eventFilter(watched, event);
}

bool ProductsPanel::drop(const QMimeData& data)
{
    // The edit state is tested first, so a read-only panel never reaches dropOnBoard.
    return m_editable && dropOnBoard(m_services.interface, droppedStrings(data), nullptr);
}

void ProductsPanel::setTargeted(bool targeted)
{
    if (targeted != m_targeted) {
        m_targeted = targeted;
        update();
    }
}

void ProductsPanel::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the presence of text is checked here; its content is read at the drop, which can still
    // refuse it.
    if (m_editable && event->mimeData()->hasText()) {
        setTargeted(true);
        event->acceptProposedAction();
    }
}

void ProductsPanel::dragMoveEvent(QDragMoveEvent* event)
{
    // Checked again on every move, since the panel can become read-only during the drag.
    if (m_editable && event->mimeData()->hasText()) {
        event->acceptProposedAction();
    }
}

void ProductsPanel::dragLeaveEvent(QDragLeaveEvent*)
{
    setTargeted(false);
}

void ProductsPanel::dropEvent(QDropEvent* event)
{
    // Qt sends no leave event after a drop, so the highlight has to be cleared here, whether the
    // drop is taken or refused.
    setTargeted(false);
    if (drop(*event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void ProductsPanel::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_services.look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal line = m_targeted ? 2 : 1;
    // A pen is centred on its path, so the box is drawn in by half the line to keep the whole
    // stroke inside the widget: by 0.5 for the usual line of 1, by 1 for the highlighted line of
    // 2.
    const QRectF box = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    painter.fillPath(shape, theme.surface);
    painter.setPen(QPen(m_targeted ? theme.primary : theme.border, line));
    painter.drawPath(shape);
}
