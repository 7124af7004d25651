#pragma once

#include <QAbstractListModel>
#include <QUuid>

#include <optional>
#include <vector>

class GameNight;
class LiveNightList;
class ObjectContext;

// Every loto of the store, latest date first, one row each, for the archives list. It follows the store at
// once: a loto created, deleted or moved by its date inserts, removes or moves its row (so the view keeps its
// selection), and any other change of a loto redraws the rows. A deleted loto leaves the list in the same
// call that deletes it, so no row ever points to a loto that is gone.
class ArchivedNightsModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        idRole = Qt::UserRole + 1,
        dateRole,      // "samedi 18 janvier 2025"
        importedRole,  // bool
        statusRole,    // "ouverte" or "clôturée"
        gameCountRole, // "15 partie(s)"
    };

    explicit ArchivedNightsModel(ObjectContext& context, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ArchivedNightsModel)

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    std::optional<int> rowOf(const QUuid& night) const;
    QUuid idAt(int row) const;
    // The loto of that identifier among the rows; none when it is not (or no longer) in the store.
    GameNight* night(const QUuid& id) const;

private:
    void sync();
    void removeGone(const std::vector<GameNight*>& nights);
    void placeInOrder(const std::vector<GameNight*>& nights);

    LiveNightList* m_live;
    std::vector<GameNight*> m_rows;
};
