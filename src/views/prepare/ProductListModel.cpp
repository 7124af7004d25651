/*
 * Presents live product records as table cells and sends edits back to the engine. show installs
 * the list and chooses between a reset and a plain refresh; data then reads the records whenever
 * the view asks. setData and setOrigin drop an edit that changes nothing and hand the others to
 * write, which performs the change and has the view read the cell again. The model keeps bare
 * pointers it does not own, so once a listed product is deleted, show must run before a row is
 * read.
 */
#include "views/prepare/ProductListModel.h"

#include "app/Interface.h"
#include "documents/DocumentFormats.h"
#include "engine/GameNightController.h"
#include "model/InventoryProduct.h"
#include "model/Text.h"

#include <QLocale>

ProductListModel::ProductListModel(GameNightController& ctl, Interface& interface, QObject* parent)
    : QAbstractTableModel(parent)
    , m_ctl(ctl)
    , m_interface(interface)
{}

void ProductListModel::show(const std::vector<InventoryProduct*>& products,
                            const ProductOrigins& origins,
                            bool editable)
{
    // Compares the pointers in order, so the same products sorted differently count as new rows.
    const bool sameRows = products == m_products;
    // A reset makes the view close its open editors. A changed mode goes this way too, because it
    // alters which cells may be edited.
    if (!sameRows || editable != m_editable) {
        beginResetModel();
        m_products = products;
        m_origins = origins;
        m_editable = editable;
        endResetModel();
        return;
    }
    // The partners' names may have changed although the rows have not, and the origin cells depend
    // on them.
    m_origins = origins;
    // An empty table has no valid corner cells to announce.
    if (!m_products.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columns - 1));
    }
}

// Null for a row out of range. This also covers an invalid index, whose row is -1, so data and
// setData need no check of their own.
InventoryProduct* ProductListModel::product(int row) const
{
    return row >= 0 && row < rowCount() ? m_products[static_cast<size_t>(row)] : nullptr;
}

// Returns -1 when the product is not listed, for instance because it was filtered out.
int ProductListModel::rowOf(const QUuid& id) const
{
    for (size_t row = 0; row < m_products.size(); ++row) {
        if (m_products[row]->id() == id) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

int ProductListModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children: a valid parent must report zero rows.
    return parent.isValid() ? 0 : static_cast<int>(m_products.size());
}

int ProductListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Column::columns;
}

QString ProductListModel::displayText(const InventoryProduct& product, int column) const
{
    switch (column) {
    case labelColumn:
        return product.label();
    case quantityColumn:
        // Read-only, a plain integer; editable, the locale's own form, as typed.
        return m_editable ? QLocale().toString(product.quantity()) : QString::number(product.quantity());
    case priceColumn:
        return priceFieldText(product.unitPrice());
    case originColumn: {
        // An origin of only spaces or tabs shows as a dash; the record itself is left as it is.
        const QString name = trimSpacesAndTabs(product.donor());
        return name.isEmpty() ? QStringLiteral("—") : name;
    }
    default:
        return {};
    }
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const
{
    const InventoryProduct* shown = product(index.row());
    if (!shown) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Editing starts from the very text on display.
        return displayText(*shown, index.column());
    case Qt::TextAlignmentRole:
        return index.column() == quantityColumn || index.column() == priceColumn
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::AccessibleTextRole:
        if (index.column() == removeColumn) {
            return QStringLiteral("Supprimer ") +
                   (shown->label().isEmpty() ? QStringLiteral("ce produit") : shown->label());
        }
        if (index.column() == originColumn) {
            return originAccessibleText(trimSpacesAndTabs(shown->donor()), m_origins);
        }
        return displayText(*shown, index.column());
    case Qt::ToolTipRole:
        if (index.column() == removeColumn) {
            return QStringLiteral("Supprimer ce produit de la liste");
        }
        if (index.column() == originColumn && m_editable) {
            return m_origins.donors.isEmpty() && m_origins.suppliers.isEmpty()
                       ? QStringLiteral("Ajoutez des donateurs ou des fournisseurs dans «\u00A0Partenaires\u00A0»")
                       : QStringLiteral("Don d’un donateur, ou achat chez un fournisseur");
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags ProductListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    // Relies on the enum's order: label, quantity and price come first. The origin and the delete
    // button get no editor, since the delegate reports clicks on them instead.
    if (m_editable && index.column() <= priceColumn) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

// True means that the column takes edits, not that something was stored: unchanged or unreadable
// text and an edit the engine refuses return true as well.
bool ProductListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    InventoryProduct* edited = product(index.row());
    if (!edited || role != Qt::EditRole) {
        return false;
    }
    const QString text = value.toString();
    // An unchanged value never reaches the engine: closing an editor once the loto is locked must not be
    // refused as an edit.
    switch (index.column()) {
    case labelColumn:
        if (text != edited->label()) {
            write(index, [this, edited, text] { m_ctl.setProductLabel(edited, text); });
        }
        return true;
    case quantityColumn:
        // Numbers are compared, not texts, so another spelling of the stored quantity writes
        // nothing. The price below works the same way.
        if (const std::optional<qint64> quantity = parseQuantity(text); quantity && *quantity != edited->quantity()) {
            write(index, [this, edited, quantity] { m_ctl.setProductQuantity(edited, *quantity); });
        }
        return true;
    case priceColumn:
        if (const std::optional<double> price = parsePrice(text); price && *price != edited->unitPrice()) {
            write(index, [this, edited, price] { m_ctl.setProductUnitPrice(edited, *price); });
        }
        return true;
    default:
        return false;
    }
}

void ProductListModel::setOrigin(int row, const QString& donor)
{
    InventoryProduct* edited = product(row);
    // The names are compared untrimmed, although the column shows them trimmed.
    if (edited && edited->donor() != donor) {
        write(index(row, originColumn), [this, edited, donor] { m_ctl.setProductDonor(edited, donor); });
    }
}

void ProductListModel::write(const QModelIndex& index, const std::function<void()>& change)
{
    m_interface.perform(change);
    // A refused edit puts the stored value back into the field.
    emit dataChanged(index, index);
}
