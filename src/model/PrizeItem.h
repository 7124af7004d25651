#pragma once

#include "model/Record.h"

#include <QString>

class InventoryProduct;
class Prize;

// Units of one received product placed in one prize. It sits in two lists: its prize's and its product's.
class PrizeItem final : public Record
{
public:
    static constexpr RecordType recordType = RecordType::PrizeItem;
    RecordType type() const override { return recordType; }

    qint64 quantity() const { return m_quantity; }
    void setQuantity(qint64 value) { assign(m_quantity, value); }

    Prize* prize() const { return m_prize; }
    InventoryProduct* product() const { return m_product; }
    // Moves the item into the product's list (none: out of any).
    void setProduct(InventoryProduct* product);

    // quantity × unit price; 0 without a product.
    double lineValue() const;
    // The product's label, or empty text without a product.
    QString productLabel() const;
    // "3 Bouteille de cidre"; "2 produit supprimé" without a product.
    QString contentLine() const;

protected:
    void forEachLinked(const std::function<void(Record*)>& visit) const override;
    void applyDeleteRules() override;

private:
    friend class ObjectContext;
    friend class Prize;
    friend class InventoryProduct;
    explicit PrizeItem(ObjectContext& context);
    PrizeItem(ObjectContext& context, qint64 quantity);

    qint64 m_quantity = 0;
    Prize* m_prize = nullptr;
    InventoryProduct* m_product = nullptr;
};
