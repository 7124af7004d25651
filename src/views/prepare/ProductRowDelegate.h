#pragma once

#include "views/prepare/ProductColumns.h"

#include <QStyledItemDelegate>

class AdminThemed;

// Paints a received product's row (a plain field per value, the origin's chip and menu arrow, the red bin)
// and edits its label, quantity and price in borderless fields. Every keystroke is handed to the model, so
// the label is saved as it is typed; the field is only rewritten when the stored value differs from what it
// holds, so a save never moves its cursor.
class ProductRowDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ProductRowDelegate(AdminThemed& look, QObject* parent = nullptr);

    void setColumns(const ProductColumns& columns) { m_columns = columns; }
    // The cell's own area inside its column, in the view's coordinates.
    QRect cellRect(const QStyleOptionViewItem& option, int column) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void
    updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    // A click on the origin of a row, with the cell in the view's viewport coordinates.
    void originClicked(const QModelIndex& index, const QRect& cell);
    void removeClicked(const QModelIndex& index);

protected:
    bool editorEvent(QEvent* event,
                     QAbstractItemModel* model,
                     const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    void paintOrigin(QPainter& painter, const QRect& cell, const QModelIndex& index) const;

    AdminThemed& m_look;
    ProductColumns m_columns;
};
