#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <vector>

class GameNight;

// One received product that "À placer" lists: as many unit rows as units are still to place, or one row
// flagging the units placed beyond the quantity received.
struct PendingProduct
{
    QUuid product;
    QString title;   // "1 Savon" for a unit; "Savon : 2 en trop" when over-placed
    QString origin;  // "achat · …", "don · …" or empty; none when over-placed
    QString price;   // the unit price of a unit row
    QString payload; // the product payload a unit row drags
    qint64 rows = 0;
    bool overPlaced = false;

    bool operator==(const PendingProduct& other) const = default;
};

// What the column shows of the open loto (none: nothing pending, nothing placed).
struct PoolFigures
{
    std::vector<PendingProduct> pending;
    // The units still to place; an over-placed product does not lower it.
    qint64 toPlace = 0;
    // Nothing to place, some product received with a quantity, and some prize in the loto.
    bool allPlaced = false;

    // "3 produits", "tout est placé" or empty.
    QString statusText() const;
    bool showsAllPlacedLabel() const { return pending.empty() && allPlaced; }
};

PoolFigures poolFigures(const GameNight* night, const QStringList& suppliers);

// The rows of "À placer" as a list model: a product's unit rows are counted, not stored, so a quantity of
// 100000 costs one entry, and the view builds only the rows it shows. Unit rows drag their product payload;
// over-placed rows are not draggable.
class PoolModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        originRole = Qt::UserRole + 1,
        priceRole,
        overPlacedRole,
        payloadRole
    };

    explicit PoolModel(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PoolModel)

    // Resets the rows only when the pending products differ.
    void setPending(std::vector<PendingProduct> pending);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    const PendingProduct* entryAt(int row) const;

    std::vector<PendingProduct> m_pending;
    // The first row of each entry, plus the total at the end.
    std::vector<qint64> m_firstRows{0};
};
