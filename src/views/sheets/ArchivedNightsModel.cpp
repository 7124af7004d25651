/*
 * Keeps a vector of loto pointers in step with a LiveNightList and offers it to a view. Each
 * change of the live list runs sync, which removes the rows that are gone, then inserts or moves
 * the others into place, announcing each step, and last declares all rows changed. Callers go
 * through identifiers, since a row number holds only until the next change.
 */
#include "views/sheets/ArchivedNightsModel.h"

#include "model/FrenchDates.h"
#include "model/GameNight.h"
#include "model/LiveNightList.h"

#include <algorithm>

ArchivedNightsModel::ArchivedNightsModel(ObjectContext& context, QObject* parent)
    : QAbstractListModel(parent)
    , m_live(new LiveNightList(context, this))
{
    m_rows = m_live->nights();
    // Direct: the rows must never outlive a loto deleted in the same event.
    connect(m_live, &LiveNightList::changed, this, &ArchivedNightsModel::sync);
}

int ArchivedNightsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ArchivedNightsModel::data(const QModelIndex& index, int role) const
{
    // Past this check the row is in range, so the vector is indexed without another test.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const GameNight& night = *m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return night.title();
    case idRole:
        return night.id();
    case dateRole:
        return frenchLongDate(night.date());
    case importedRole:
        return night.imported();
    case statusRole:
        return night.status() == GameNightStatus::closed ? QStringLiteral("clôturée") : QStringLiteral("ouverte");
    case gameCountRole:
        // Every game counts, not the parts that group them.
        return QString::number(night.gameCount()) + QStringLiteral(" partie(s)");
    default:
        return {};
    }
}

std::optional<int> ArchivedNightsModel::rowOf(const QUuid& night) const
{
    const auto found =
        std::find_if(m_rows.begin(), m_rows.end(), [&night](const GameNight* row) { return row->id() == night; });
    if (found == m_rows.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - m_rows.begin());
}

// A row out of range, -1 included, gives a null QUuid.
QUuid ArchivedNightsModel::idAt(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[static_cast<std::size_t>(row)]->id() : QUuid();
}

GameNight* ArchivedNightsModel::night(const QUuid& id) const
{
    const std::optional<int> row = rowOf(id);
    return row ? m_rows[static_cast<std::size_t>(*row)] : nullptr;
}

// Removal goes first, so that placeInOrder has only inserts and moves left to do.
void ArchivedNightsModel::sync()
{
    const std::vector<GameNight*> nights = m_live->nights();
    removeGone(nights);
    placeInOrder(nights);
    if (!m_rows.empty()) {
        emit dataChanged(index(0), index(rowCount() - 1));
    }
}

void ArchivedNightsModel::removeGone(const std::vector<GameNight*>& nights)
{
    // From the last row up, so that an erase shifts only rows already checked.
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (std::find(nights.begin(), nights.end(), m_rows[static_cast<std::size_t>(row)]) == nights.end()) {
            beginRemoveRows(QModelIndex(), row, row);
            m_rows.erase(m_rows.begin() + row);
            endRemoveRows();
        }
    }
}

// At each turn, rows 0 to place - 1 already match the list. With rows A B C and the list C A B,
// place 0 finds C in row 2 and moves it to row 0; the next two places then match.
void ArchivedNightsModel::placeInOrder(const std::vector<GameNight*>& nights)
{
    for (std::size_t place = 0; place < nights.size(); ++place) {
        if (place < m_rows.size() && m_rows[place] == nights[place]) {
            continue;
        }
        const int row = static_cast<int>(place);
        const auto found = std::find(m_rows.begin() + row, m_rows.end(), nights[place]);
        if (found == m_rows.end()) {
            beginInsertRows(QModelIndex(), row, row);
            m_rows.insert(m_rows.begin() + row, nights[place]);
            endInsertRows();
            continue;
        }
        // A later row moves up to its place; the rows before it are already in order.
        const int from = static_cast<int>(found - m_rows.begin());
        // The row at place was seen to differ, so from is greater than row, and Qt's destination
        // is simply the row to land on.
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), row);
        std::rotate(m_rows.begin() + row, found, found + 1);
        endMoveRows();
    }
}
