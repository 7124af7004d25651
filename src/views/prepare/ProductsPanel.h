#pragma once

#include "views/prepare/PrepareTabs.h"
#include "views/prepare/ProductColumns.h"

#include <QUuid>
#include <QWidget>

#include <optional>

class AdminButton;
class CoalescedRefresh;
class InventoryProduct;
class ProductListModel;
class ProductRowDelegate;
class QLabel;
class QMimeData;
class QShortcut;
class QTableView;
class SearchField;

// The tab "Produits": the products received for the open loto, edited in place one row each, with the
// counts over all of them, a search on label and origin, the dictation, the product list file's import,
// export and clearing, and drops that send prize units back to the products to place. It keeps only what
// is typed in the search; every change goes through the engine or the coordinator, and it turns read-only
// by itself as soon as the preparation may no longer be edited.
class ProductsPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit ProductsPanel(const PrepareServices& services, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ProductsPanel)

    bool editable() const { return m_editable; }
    // A blank product at the end of the list, whose label takes the focus a moment later; the search is
    // emptied first, even when the engine refuses.
    void addProduct();
    // What a drop of `data` does on the panel; false when it is refused.
    bool drop(const QMimeData& data);
    bool isTargeted() const { return m_targeted; }

    SearchField& search() const { return *m_search; }
    QTableView& list() const { return *m_list; }
    ProductListModel& model() const { return *m_model; }
    QLabel& countsLine() const { return *m_counts; }
    QLabel& emptyText() const { return *m_empty; }
    bool showsOrigins() const { return m_columns.showsOrigins; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* makeToolbar();
    QWidget* makeList();
    void syncRows();
    void refresh();
    void requestDelete(InventoryProduct* product);
    void showOriginMenu(int row, const QRect& cell);
    void showContextMenu(const QPoint& position);
    void focusLabel(const QUuid& product);
    void scrollToNewest();
    void setTargeted(bool targeted);

    PrepareServices m_services;
    bool m_editable = false;
    bool m_targeted = false;
    CoalescedRefresh* m_refresh;
    size_t m_productCount = 0;
    ProductColumns m_columns;
    QLabel* m_counts = nullptr;
    AdminButton* m_add = nullptr;
    AdminButton* m_dictate = nullptr;
    AdminButton* m_import = nullptr;
    AdminButton* m_export = nullptr;
    AdminButton* m_clear = nullptr;
    QShortcut* m_addShortcut = nullptr;
    SearchField* m_search = nullptr;
    QWidget* m_headers = nullptr;
    QTableView* m_list = nullptr;
    ProductListModel* m_model = nullptr;
    ProductRowDelegate* m_delegate = nullptr;
    QLabel* m_empty = nullptr;
};
