#pragma once

#include "model/Vocabularies.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminTheme.h"

#include <QAbstractListModel>
#include <QUuid>

#include <optional>
#include <vector>

class Game;
class GameNight;
class GameNightController;

// How a journal line is written: the starts, validations, closings and ends stand out, the cancelled wins and
// reopenings stand out in the alert colour, every other line (and a kind this version does not know) is plain.
struct LogLineStyle
{
    AdminWeight weight;
    QColor AdminTheme::*colour;
};
LogLineStyle logLineStyle(const QString& kindRaw);

// The games the journal's filter offers: those of the program, in program order, that at least one line of
// the whole journal names.
std::vector<Game*> logFilterGames(const GameNight& night);

// The lines of the journal of the engine's open loto (none once it is finalized), newest first, narrowed to
// one game when a filter is chosen (lines written while no game was current are then left out). Follows the
// engine: lines added since appear at the top, the rows already there keep their place and selection.
class LogRowsModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        timeRole = Qt::UserRole + 1, // "21:05:09"
        gameRole,                    // "P3"; none while a filter is chosen or for a line without a game
        kindRole,                    // the line's raw kind
        sequenceRole,
    };

    explicit LogRowsModel(GameNightController& ctl, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LogRowsModel)

    const std::optional<QUuid>& filter() const { return m_filter; }
    void setFilter(const std::optional<QUuid>& game);
    // Reads the journal again at once; the engine's saves do it once the event loop turns.
    void reload();

    // "0 événement · non modifiable", "2 événements · non modifiable"
    QString countText() const;
    // The rows as text, one line each: time, game and label separated by tabs, in list order.
    QString copiedText(const QModelIndexList& indexes) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row
    {
        qint64 sequence;
        QString time;
        std::optional<qint64> gameNumber;
        QString label;
        QString kindRaw;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> readRows() const;
    QString gameText(const Row& row) const;
    QString lineText(const Row& row, QChar separator) const;

    GameNightController& m_ctl;
    std::optional<QUuid> m_filter;
    std::vector<Row> m_rows;
    bool m_reloadQueued = false;
};
