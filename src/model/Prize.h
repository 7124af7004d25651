#pragma once

#include "model/Record.h"

#include <QString>
#include <QStringList>

#include <optional>

class PrizeItem;
class Target;

// A prize ("lot") of a draw goal: product units, or free text when it has none.
class Prize final : public Record
{
public:
    static constexpr RecordType recordType = RecordType::Prize;
    RecordType type() const override { return recordType; }

    const QString& title() const { return m_title; }
    void setTitle(const QString& value) { assign(m_title, value); }
    const QString& details() const { return m_details; }
    void setDetails(const QString& value) { assign(m_details, value); }
    const QString& donor() const { return m_donor; }
    void setDonor(const QString& value) { assign(m_donor, value); }
    const std::optional<QString>& imageName() const { return m_imageName; }
    void setImageName(const std::optional<QString>& value) { assign(m_imageName, value); }
    qint64 order() const { return m_order; }
    void setOrder(qint64 value) { assign(m_order, value); }

    Target* target() const { return m_target; }
    const std::vector<PrizeItem*>& items() const { return m_items; }
    void appendItem(PrizeItem* item);
    void removeItem(PrizeItem* item);

    // The sum of the items' line values, in list order, unrounded; 0 without items.
    double value() const;
    // Most valuable first; equal values by product label, descending.
    std::vector<PrizeItem*> sortedItems() const;
    // The units of products in the prize.
    qint64 unitCount() const;

    // The number of its voucher and label, counted over the whole program; none without draw goal, game or
    // loto. Moving a game or a prize renumbers at once: nothing is stored.
    std::optional<qint64> number() const;
    // What the prize holds, one line per element: its items' content lines, or the lines of `details`.
    QStringList contentLines() const;
    // "Lot 4 : 2 Bouteille de cidre · 1 Panier garni"; "Lot : contenu à préciser" unnumbered and empty.
    QString summaryLine() const;
    // The partners its products came from, or its own donor text when they name none.
    QString effectiveDonor() const;

protected:
    void forEachLinked(const std::function<void(Record*)>& visit) const override;
    void applyDeleteRules() override;

private:
    friend class ObjectContext;
    friend class Target;
    friend class PrizeItem;
    explicit Prize(ObjectContext& context);
    Prize(ObjectContext& context,
          const QString& title,
          const QString& details,
          const QString& donor,
          const std::optional<QString>& imageName,
          qint64 order);

    QString m_title;
    QString m_details;
    QString m_donor;
    std::optional<QString> m_imageName;
    qint64 m_order = 0;
    Target* m_target = nullptr;
    std::vector<PrizeItem*> m_items;
};
