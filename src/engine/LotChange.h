#pragma once

#include <QString>
#include <QUuid>

#include <map>
#include <vector>

// Quantities by product reference ("P3") within one lot of the lot assistant.
using RefTotals = std::map<QString, qint64>;

// One lot of an accepted proposal of the lot assistant: its prize, its contents as sent and as proposed.
struct LotRewrite
{
    QUuid prizeID{};
    RefTotals sent{};
    RefTotals proposed{};
};

// What the lot assistant changed in one prize, kept so that the organiser can see it and put it back.
struct LotChange
{
    struct Line
    {
        // The product's label, or its reference when the product cannot be found.
        QString product{};
        qint64 quantity = 0;

        bool operator==(const Line&) const = default;
    };

    QUuid prizeID{};
    // The prize's contents before the change: total quantity by product id.
    std::map<QUuid, qint64> previousItems{};
    // The prize's place among all the loto's prizes, from 1.
    qint64 number = 0;
    QString position{};
    QString tirage{};
    std::vector<Line> removed{};
    std::vector<Line> added{};
    std::vector<Line> kept{};

    bool operator==(const LotChange&) const = default;
    // "retiré : Pâté, 2 × Vin ; ajouté : Miel"; kept lines do not show.
    QString summary() const;
};
