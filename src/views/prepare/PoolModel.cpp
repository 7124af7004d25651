/*
 * Lists the products still to be placed as one row per unit, without storing the units one by one.
 * poolFigures() turns the night into one entry per product with its number of rows, setPending()
 * takes these entries and adds up where each one starts, and entryAt() maps a view's row back to
 * its entry. Display, flags and drag data all go through entryAt(), so rows of the same product
 * give the same answers.
 */
#include "views/prepare/PoolModel.h"

#include "app/StepLabels.h"
#include "documents/DocumentFormats.h"
#include "engine/BoardQueries.h"
#include "engine/PrizeDrop.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/Saturating.h"
#include "model/Text.h"
#include "views/prepare/BoardDrag.h"

#include <QMimeData>

#include <algorithm>
#include <limits>

namespace
{
// The donor is trimmed before the comparison, which is exact and case-sensitive: a supplier typed
// in another case counts as a gift and gets "don · ".
QString productOrigin(const InventoryProduct& product, const QStringList& suppliers)
{
    const QString donor = trimWhitespace(product.donor());
    if (donor.isEmpty()) {
        return {};
    }
    return (suppliers.contains(donor) ? QStringLiteral("achat · ") : QStringLiteral("don · ")) + donor;
}
} // namespace

QString PoolFigures::statusText() const
{
    if (toPlace >= 1) {
        return QString::number(toPlace) + (toPlace == 1 ? QStringLiteral(" produit") : QStringLiteral(" produits"));
    }
    return allPlaced ? QStringLiteral("tout est placé") : QString();
}

// Compares the quantity received with the quantity placed. With 5 received and 2 placed, the
// product gets 3 draggable rows and adds 3 to toPlace; with 2 received and 5 placed, it gets a
// single row ending in "3 en trop" and adds nothing.
PoolFigures poolFigures(const GameNight* night, const QStringList& suppliers)
{
    PoolFigures figures;
    if (night == nullptr) {
        return figures;
    }
    bool anyReceived = false;
    for (const InventoryProduct* product : night->sortedProducts()) {
        // Must come before the skip below: once each product is fully placed, all of them are
        // skipped, and allPlaced could no longer become true.
        anyReceived = anyReceived || product->quantity() > 0;
        const qint64 remaining = saturatingSubtract(product->quantity(), product->placedQuantity());
        if (remaining == 0) {
            continue;
        }
        PendingProduct entry;
        entry.product = product->id();
        if (remaining > 0) {
            entry.title = unitLineText(product->label());
            entry.origin = productOrigin(*product, suppliers);
            entry.price = euroText(product->unitPrice());
            entry.payload = productPayload(*product);
            entry.rows = remaining;
            figures.toPlace = saturatingAdd(figures.toPlace, remaining);
        } else {
            entry.title =
                product->label() + QStringLiteral(" : ") + QString::number(-remaining) + QStringLiteral(" en trop");
            entry.rows = 1;
            entry.overPlaced = true;
        }
        figures.pending.push_back(entry);
    }
    // Without products received or without prizes, nothing pending does not mean done, so the
    // status text stays empty.
    figures.allPlaced = figures.toPlace == 0 && anyReceived && prizeCount(*night) > 0;
    return figures;
}

PoolModel::PoolModel(QObject* parent)
    : QAbstractListModel(parent)
{}

void PoolModel::setPending(std::vector<PendingProduct> pending)
{
    // A reset makes views lose their selection and current row, so an unchanged list is left
    // alone.
    if (pending == m_pending) {
        return;
    }
    beginResetModel();
    m_pending = std::move(pending);
    // Holds each entry's first row and, at the end, the total, so it is one longer than m_pending.
    // Entries of 3, 1 and 4 rows give 0, 3, 4, 8.
    m_firstRows.assign(1, 0);
    for (const PendingProduct& entry : m_pending) {
        m_firstRows.push_back(saturatingAdd(m_firstRows.back(), entry.rows));
    }
    endResetModel();
}

int PoolModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) {
        return 0;
    }
    // Qt counts rows with an int, so a larger total is capped rather than wrapped to a wrong
    // number.
    return static_cast<int>(std::min<qint64>(m_firstRows.back(), std::numeric_limits<int>::max()));
}

// The pointer refers into m_pending and is valid only until the next setPending() that changes the
// list.
const PendingProduct* PoolModel::entryAt(int row) const
{
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    // Finds the first start past the row; the entry is the one before it. With starts 0, 3, 4, 8,
    // row 3 stops at 4 and gives entry 1. The range check above ensures that such a start exists.
    const auto after = std::upper_bound(m_firstRows.begin(), m_firstRows.end(), static_cast<qint64>(row));
    return &m_pending[static_cast<std::size_t>(after - m_firstRows.begin() - 1)];
}

QVariant PoolModel::data(const QModelIndex& index, int role) const
{
    const PendingProduct* entry = entryAt(index.row());
    if (entry == nullptr) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return entry->title;
    case Qt::ToolTipRole:
        return entry->overPlaced ? QStringLiteral("Plus d’unités placées que la quantité saisie.")
                                 : QStringLiteral("Glissez vers un lot.");
    case originRole:
        return entry->origin;
    case priceRole:
        return entry->price;
    case overPlacedRole:
        return entry->overPlaced;
    case payloadRole:
        return entry->payload;
    default:
        return {};
    }
}

Qt::ItemFlags PoolModel::flags(const QModelIndex& index) const
{
    const PendingProduct* entry = entryAt(index.row());
    if (entry == nullptr) {
        return Qt::NoItemFlags;
    }
    // An over-placed product has no unit left to give, so its row is shown as enabled but can be
    // neither selected nor dragged.
    if (entry->overPlaced) {
        return Qt::ItemIsEnabled;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList PoolModel::mimeTypes() const
{
    return {QStringLiteral("text/plain")};
}

// A drag carries a single payload, that of the first draggable row. Null, when there is none,
// makes the view start no drag.
QMimeData* PoolModel::mimeData(const QModelIndexList& indexes) const
{
    for (const QModelIndex& index : indexes) {
        const PendingProduct* entry = entryAt(index.row());
        if (entry != nullptr && !entry->overPlaced) {
            return payloadData(entry->payload);
        }
    }
    return nullptr;
}

Qt::DropActions PoolModel::supportedDragActions() const
{
    // After a move, Qt's views remove the dragged rows themselves; with a copy, rows change only
    // through setPending().
    return Qt::CopyAction;
}
