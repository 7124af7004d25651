/*
 * Paints the product rows and edits label, quantity and price in place. Painting, editor placement
 * and the origin click take their rectangles from cellRect, so they agree on where a cell stands.
 * A keystroke goes from the line edit through commitData and setModelData to the model; the data
 * change that follows comes back through setEditorData, which leaves the field alone if it already
 * holds the stored value. The origin and delete cells have no editor: editorEvent turns a click on
 * them into a signal.
 */
#include "views/prepare/ProductRowDelegate.h"

#include "app/ProductTexts.h"
#include "hall/Symbols.h"
#include "model/InventoryProduct.h"
#include "model/Text.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/prepare/ProductListModel.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace
{
// Null when the index comes from another model, such as a proxy. Rows are then painted as
// read-only, without an origin, and clicks go to the base class.
const ProductListModel* productModel(const QModelIndex& index)
{
    return qobject_cast<const ProductListModel*>(index.model());
}

// Whether the field already holds the stored value, in any form its column reads.
bool holdsStoredValue(const QString& text, const QModelIndex& index, const QString& stored)
{
    // Numbers are compared by value, so a price typed in another form than the stored text counts
    // as held and is not rewritten while the user types.
    switch (index.column()) {
    case ProductListModel::quantityColumn:
        return parseQuantity(text) == parseQuantity(stored);
    case ProductListModel::priceColumn:
        return parsePrice(text) == parsePrice(stored);
    default:
        return text == stored;
    }
}

void drawGlyph(QPainter& painter, const QRect& area, const QString& symbol, int size, const QColor& colour, int flags)
{
    painter.setFont(symbolFont(size));
    painter.setPen(colour);
    // A symbol without a glyph draws an empty text, so nothing appears and painting goes on.
    painter.drawText(area, flags, symbolGlyph(symbol).value_or(QString()));
}
} // namespace

ProductRowDelegate::ProductRowDelegate(AdminThemed& look, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_look(look)
{}

// Works from the width of the whole viewport, not from the view's own column, so that the cells
// match the shared column layout. `column` indexes the array directly: the model's column order
// and that of ProductColumns::cells must stay the same.
QRect ProductRowDelegate::cellRect(const QStyleOptionViewItem& option, int column) const
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // right() is the last pixel inside a rectangle, hence the 1: a rectangle from 0 that is 600
    // wide has right() 599.
    const int width = view ? view->viewport()->width() : option.rect.right() + 1;
    const QRect cell = m_columns.cells(width, option.rect.top(), option.rect.height())[static_cast<size_t>(column)];
    return cell;
}

// Draws the cell entirely by itself, without the base class, so selection and focus get no look of
// their own.
void ProductRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const AdminTheme& theme = m_look.theme();
    const ProductListModel* model = productModel(index);
    // Font, pen and antialiasing change below, and the view uses the same painter for the next
    // cells.
    painter->save();
    painter->fillRect(option.rect, theme.surface);
    // bottom() still lies inside the row: a 40 px row starting at 0 gets its line at 39.
    painter->fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1), theme.separator);
    const QRect cell = cellRect(option, index.column());
    const bool editable = model && model->editable();
    switch (index.column()) {
    case ProductListModel::originColumn:
        paintOrigin(*painter, cell, index);
        break;
    case ProductListModel::removeColumn:
        drawGlyph(*painter, cell, QStringLiteral("trash"), 12, theme.alert, Qt::AlignCenter);
        break;
    default: {
        // In a read-only list the numbers step back behind the label.
        const bool secondary = !editable && index.column() != ProductListModel::labelColumn;
        painter->setFont(adminFont(14));
        painter->setPen(secondary ? theme.inkSecondary : theme.ink);
        const QString text = index.data().toString();
        const auto alignment = static_cast<Qt::Alignment>(index.data(Qt::TextAlignmentRole).toInt());
        // Shows the same hint as the editor's placeholder, so the cell looks alike before and
        // after it is opened; keep the two texts equal.
        if (text.isEmpty() && editable && index.column() == ProductListModel::labelColumn) {
            painter->setPen(theme.inkMuted);
            painter->drawText(cell, alignment, QStringLiteral("ex. paquet de pâtes"));
        } else {
            painter->drawText(cell, alignment, painter->fontMetrics().elidedText(text, Qt::ElideRight, cell.width()));
        }
    }
    }
    painter->restore();
}

// Reads the record rather than the display text, in which a missing origin is already a dash: here
// an empty name also means that there is no chip.
void ProductRowDelegate::paintOrigin(QPainter& painter, const QRect& cell, const QModelIndex& index) const
{
    const AdminTheme& theme = m_look.theme();
    const ProductListModel* model = productModel(index);
    const InventoryProduct* product = model ? model->product(index.row()) : nullptr;
    if (!product) {
        return;
    }
    const QString name = trimSpacesAndTabs(product->donor());
    int x = cell.left();
    QRect textArea = cell;
    if (model->editable()) {
        // The chevron's room is taken from the text area first, so a long name is elided before it
        // reaches the chevron.
        const QRect chevron(cell.right() - 14, cell.top(), 14, cell.height());
        drawGlyph(painter, chevron, QStringLiteral("chevron.up.chevron.down"), 12, theme.inkMuted, Qt::AlignCenter);
        textArea.setRight(chevron.left() - 4);
    }
    if (!name.isEmpty()) {
        const OriginKind kind = originKind(name, model->origins());
        const QString word = originKindWord(kind);
        const QFont chipFont = adminFont(11, AdminWeight::bold);
        const QFontMetrics metrics(chipFont);
        // Leaves 6 px on either side of the word and 2 above and below: a word 40 wide and 14 tall
        // gives a chip of 52 by 18, whose radius of 9 makes the ends round.
        const QRect chip(x,
                         cell.center().y() - (metrics.height() + 4) / 2,
                         metrics.horizontalAdvance(word) + 12,
                         metrics.height() + 4);
        const bool donation = kind == OriginKind::donation;
        QPainterPath capsule;
        capsule.addRoundedRect(chip, chip.height() / 2.0, chip.height() / 2.0);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(capsule, donation ? theme.primaryPale : theme.field);
        painter.setFont(chipFont);
        painter.setPen(donation ? theme.primary : theme.inkSecondary);
        painter.drawText(chip, Qt::AlignCenter, word);
        // right() is the chip's last pixel, so 7 leaves a gap of 6: a chip 52 wide at 100 ends at
        // 151 and the name starts at 158.
        x = chip.right() + 7;
    }
    textArea.setLeft(x);
    painter.setFont(adminFont(14));
    painter.setPen(name.isEmpty() ? theme.inkMuted : theme.ink);
    const QString shown = name.isEmpty() ? QStringLiteral("—") : name;
    painter.drawText(textArea,
                     Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(shown, Qt::ElideRight, textArea.width()));
}

// The height does not depend on the content: text too long for its cell is elided, not wrapped.
QSize ProductRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(index);
    return {option.rect.width(), ProductColumns::rowHeight};
}

// The model's flags allow editing only in the label, quantity and price columns, so the last name
// below stands for the price.
QWidget* ProductRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(index.column() == ProductListModel::labelColumn      ? QStringLiteral("productLabelField")
                         : index.column() == ProductListModel::quantityColumn ? QStringLiteral("productQuantityField")
                                                                              : QStringLiteral("productPriceField"));
    field->setFrame(false);
    field->setFont(adminFont(14));
    // Aligned like the painted text, so the value does not jump sideways when the editor opens.
    field->setAlignment(static_cast<Qt::Alignment>(index.data(Qt::TextAlignmentRole).toInt()));
    if (index.column() == ProductListModel::labelColumn) {
        field->setPlaceholderText(QStringLiteral("ex. paquet de pâtes"));
    }
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, m_look.theme().surface);
    palette.setColor(QPalette::Text, m_look.theme().ink);
    palette.setColor(QPalette::PlaceholderText, m_look.theme().inkMuted);
    field->setPalette(palette);
    // Each edit is taken at once: the label is saved at every keystroke.
    connect(field, &QLineEdit::textEdited, this, [this, field] {
        // The signal is not const but createEditor is, hence the cast. textEdited reports only the
        // user's typing and not setText, so a value put back by setEditorData does not commit
        // itself again.
        emit const_cast<ProductRowDelegate*>(this)->commitData(field);
    });
    return field;
}

void ProductRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* field = qobject_cast<QLineEdit*>(editor);
    const QString stored = index.data(Qt::EditRole).toString();
    // setText would move the cursor to the end, and this runs again after each keystroke that is
    // stored; a field that already holds the value is therefore left alone.
    if (field && !holdsStoredValue(field->text(), index, stored)) {
        field->setText(stored);
    }
}

void ProductRowDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* field = qobject_cast<QLineEdit*>(editor)) {
        // The text goes over as typed, since parsing is the model's work. The result is not used:
        // text that does not parse stays in the field, unsaved, so typing can go on.
        model->setData(index, field->text(), Qt::EditRole);
    }
}

void ProductRowDelegate::updateEditorGeometry(QWidget* editor,
                                              const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    // Takes 6 px off the top and the bottom: in a 40 px row the field is 28 tall and leaves the
    // separator visible.
    editor->setGeometry(cellRect(option, index.column()).adjusted(0, 6, 0, -6));
}

// Acts when the left button is released, and only in an editable list. Other events, and clicks on
// the text columns, go to the base class.
bool ProductRowDelegate::editorEvent(QEvent* event,
                                     QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    const ProductListModel* products = productModel(index);
    if (event->type() == QEvent::MouseButtonRelease && products && products->editable()) {
        const auto* click = static_cast<QMouseEvent*>(event);
        // Tests the view's own cell, which may be wider than the drawn one, so a click in the
        // margin beside the glyph counts too.
        if (click->button() == Qt::LeftButton && option.rect.contains(click->position().toPoint())) {
            if (index.column() == ProductListModel::originColumn) {
                // The rectangle is in the view's viewport coordinates, like option.rect.
                emit originClicked(index, cellRect(option, index.column()));
                return true;
            }
            if (index.column() == ProductListModel::removeColumn) {
                emit removeClicked(index);
                // A receiver may have removed the row, which leaves the index stale; returning at
                // once keeps the base class from using it.
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
