#pragma once

#include "app/ProductTexts.h"

#include <QAbstractTableModel>
#include <QUuid>

#include <vector>

class GameNightController;
class InventoryProduct;
class Interface;

// The received products the list shows, one row each, as a table of label, quantity, price, origin and the
// delete button. It reads the live records; an edit goes through the engine's setters, so a loto that became
// read-only refuses it, and the refusal shows as every refusal does while the field gets the stored value
// back. The rows are re-read at every engine change, without a reset while the same products are listed, so
// an open editor stays where it is.
class ProductListModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        labelColumn,
        quantityColumn,
        priceColumn,
        originColumn,
        removeColumn,
        columns
    };

    ProductListModel(GameNightController& ctl, Interface& interface, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ProductListModel)

    // The products shown (already filtered), the partners' names and whether they may be edited.
    void show(const std::vector<InventoryProduct*>& products, const ProductOrigins& origins, bool editable);

    InventoryProduct* product(int row) const;
    int rowOf(const QUuid& id) const;
    const ProductOrigins& origins() const { return m_origins; }
    bool editable() const { return m_editable; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Writes a new origin; the same path as a typed field.
    void setOrigin(int row, const QString& donor);

private:
    QString displayText(const InventoryProduct& product, int column) const;
    void write(const QModelIndex& index, const std::function<void()>& change);

    GameNightController& m_ctl;
    Interface& m_interface;
    std::vector<InventoryProduct*> m_products;
    ProductOrigins m_origins;
    bool m_editable = false;
};
