/*
 * Declares a received product with its stock, price and donor, linked upward to a night and
 * downward to the prize items that use it. The stock is a stored figure, whereas the placed and
 * won quantities are computed from the items when asked for.
 */
#pragma once

#include "model/Record.h"

#include <QDateTime>

class GameNight;
class PrizeItem;

// A product received for the prizes of a loto.
class InventoryProduct final : public Record
{
public:
    static constexpr RecordType recordType = RecordType::InventoryProduct;
    RecordType type() const override { return recordType; }

    const QString& label() const { return m_label; }
    void setLabel(const QString& value) { assign(m_label, value); }
    // Independent of placedQuantity(): this class neither derives one from the other nor compares
    // them.
    qint64 quantity() const { return m_quantity; }
    void setQuantity(qint64 value) { assign(m_quantity, value); }
    // Euros per unit; may be 0.
    double unitPrice() const { return m_unitPrice; }
    void setUnitPrice(double value) { assign(m_unitPrice, value); }
    const QString& donor() const { return m_donor; }
    void setDonor(const QString& value) { assign(m_donor, value); }
    const QDateTime& createdAt() const { return m_createdAt; }
    void setCreatedAt(const QDateTime& value) { assign(m_createdAt, value); }

    GameNight* night() const { return m_night; }
    // Read-only, and no method here adds an item; PrizeItem, as a friend, can reach the list
    // itself.
    const std::vector<PrizeItem*>& items() const { return m_items; }

    // Units placed in prizes.
    qint64 placedQuantity() const;
    // Units in prizes of draw goals that hold a validated claim.
    qint64 wonQuantity() const;

protected:
    void forEachLinked(const std::function<void(Record*)>& visit) const override;
    void applyDeleteRules() override;

private:
    friend class ObjectContext;
    friend class GameNight;
    friend class PrizeItem;
    explicit InventoryProduct(ObjectContext& context);
    InventoryProduct(
        ObjectContext& context, const QString& label, qint64 quantity, double unitPrice, const QString& donor);

    QString m_label;
    qint64 m_quantity = 0;
    double m_unitPrice = 0;
    QString m_donor;
    QDateTime m_createdAt;
    // Null when the product is on no night; GameNight sets and clears it through appendProduct()
    // and removeProduct().
    GameNight* m_night = nullptr;
    // Deleting the product deletes these items too, where deleting a GamePart only unlinks its
    // games.
    std::vector<PrizeItem*> m_items;
};
