/*
 * Keeps a newest-first copy of the journal in m_rows, which is all the views and text methods
 * read. Engine signals queue one reload(), which reads the journal again and reports either rows
 * inserted at the top or a reset. The filter is applied in readRows(), so counts, copies and
 * indexes all refer to the narrowed list. m_rows is replaced only between the begin and end calls
 * of the model.
 */
#include "views/journal/LogRowsModel.h"

#include "engine/GameNightController.h"
#include "model/FrenchDates.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"

#include <QTimer>

#include <algorithm>
#include <set>

// An unknown kind is treated as a draw and so gets the default style. The colour is a pointer to a
// theme member, not a colour, so the caller reads it from whichever theme is current.
LogLineStyle logLineStyle(const QString& kindRaw)
{
    switch (fromRawText<LogEventKind>(kindRaw).value_or(LogEventKind::draw)) {
    case LogEventKind::gameStarted:
    case LogEventKind::validation:
    case LogEventKind::targetClosed:
    case LogEventKind::gameEnded:
        return {AdminWeight::semibold, &AdminTheme::ink};
    case LogEventKind::winCancelled:
    case LogEventKind::reopened:
        return {AdminWeight::semibold, &AdminTheme::alert};
    default:
        return {AdminWeight::regular, &AdminTheme::ink};
    }
}

std::vector<Game*> logFilterGames(const GameNight& night)
{
    std::set<QUuid> named;
    for (const LogEntry* entry : night.log()) {
        if (entry->gameID()) {
            named.insert(*entry->gameID());
        }
    }
    std::vector<Game*> games = night.sortedGames();
    // Filtering the sorted program, rather than listing the ids found, keeps program order and
    // leaves out ids that no longer match a game.
    std::erase_if(games, [&named](const Game* game) { return !named.contains(game->id()); });
    return games;
}

// m_rows is declared after m_ctl and m_filter, so both are ready when readRows() uses them here.
// Moving the members would break this.
LogRowsModel::LogRowsModel(GameNightController& ctl, QObject* parent)
    : QAbstractListModel(parent)
    , m_ctl(ctl)
    , m_rows(readRows())
{
    auto queueReload = [this] {
        // A burst of saves reads the journal once.
        if (!m_reloadQueued) {
            m_reloadQueued = true;
            QTimer::singleShot(0, this, [this] {
                // Cleared before the reading, so a change signalled during reload() queues another
                // one instead of being lost.
                m_reloadQueued = false;
                reload();
            });
        }
    };
    connect(&ctl, &GameNightController::revisionChanged, this, queueReload);
    connect(&ctl, &GameNightController::nightChanged, this, queueReload);
}

// A new filter always resets the list, since the old rows need not be a block of the new ones;
// choosing the same filter again leaves the selection alone.
void LogRowsModel::setFilter(const std::optional<QUuid>& game)
{
    if (m_filter == game) {
        return;
    }
    m_filter = game;
    beginResetModel();
    m_rows = readRows();
    endResetModel();
}

std::vector<LogRowsModel::Row> LogRowsModel::readRows() const
{
    std::vector<Row> rows;
    const GameNight* night = m_ctl.logNight();
    if (!night) {
        return rows;
    }
    for (const LogEntry* entry : night->sortedLog()) {
        // A line without a game holds an empty optional, which differs from any chosen id, so a
        // filter skips it.
        if (m_filter && entry->gameID() != m_filter) {
            continue;
        }
        rows.push_back({entry->sequence(),
                        frenchTimeWithSeconds(entry->timestamp()),
                        entry->gameNumber(),
                        entry->label(),
                        entry->kindRaw()});
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}

void LogRowsModel::reload()
{
    std::vector<Row> rows = readRows();
    if (rows == m_rows) {
        return;
    }
    // Newer lines only: the rows shown stay where they are below them.
    const std::size_t added = rows.size() > m_rows.size() ? rows.size() - m_rows.size() : 0;
    if (added > 0 && std::equal(m_rows.begin(), m_rows.end(), rows.begin() + qsizetype(added))) {
        beginInsertRows({}, 0, int(added) - 1);
        m_rows = std::move(rows);
        endInsertRows();
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString LogRowsModel::countText() const
{
    const std::size_t count = m_rows.size();
    return QString::number(count) + (count >= 2 ? QStringLiteral(" événements") : QStringLiteral(" événement")) +
           QStringLiteral(" · non modifiable");
}

QString LogRowsModel::gameText(const Row& row) const
{
    return !m_filter && row.gameNumber ? QStringLiteral("P") + QString::number(*row.gameNumber) : QString();
}

QString LogRowsModel::copiedText(const QModelIndexList& indexes) const
{
    std::vector<int> rows;
    for (const QModelIndex& index : indexes) {
        if (index.isValid() && index.model() == this) {
            rows.push_back(index.row());
        }
    }
    // Indexes may come in any order and repeat a row; std::unique drops only neighbours, so
    // sorting comes first: 4, 1, 4 becomes 1, 4.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList lines;
    for (const int row : rows) {
        lines.append(lineText(m_rows.at(std::size_t(row)), u'\t'));
    }
    return lines.join(u'\n');
}

QString LogRowsModel::lineText(const Row& row, QChar separator) const
{
    QStringList parts{row.time};
    if (const QString game = gameText(row); !game.isEmpty()) {
        parts.append(game);
    }
    parts.append(row.label);
    return parts.join(separator);
}

int LogRowsModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LogRowsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Row& row = m_rows.at(std::size_t(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return row.label;
    case Qt::AccessibleTextRole:
        return lineText(row, u' ');
    case timeRole:
        return row.time;
    case gameRole: {
        const QString game = gameText(row);
        // An empty text becomes an invalid value, so a view can tell "no game" from a text.
        return game.isEmpty() ? QVariant() : QVariant(game);
    }
    case kindRole:
        return row.kindRaw;
    case sequenceRole:
        return row.sequence;
    default:
        return {};
    }
}

QHash<int, QByteArray> LogRowsModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(timeRole, "time");
    names.insert(gameRole, "game");
    names.insert(kindRole, "kind");
    names.insert(sequenceRole, "sequence");
    return names;
}
