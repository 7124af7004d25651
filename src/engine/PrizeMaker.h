#pragma once

#include "model/Vocabularies.h"

#include <QUuid>

#include <map>
#include <vector>

// Cuts the units of the received products into one bundle per draw goal: at most 6 units, at least 2 as far
// as the units allow, never two units of one product, values aimed in proportion to the weights of the
// ranks; the most valuable bundle goes to the highest rank. Pure computation on plain values.
class PrizeMaker
{
public:
    struct Input
    {
        QUuid id{};
        qint64 quantity = 0;
        double unitPrice = 0;
    };

    struct Bundle
    {
        PrizeRank rank = PrizeRank::oneLine;
        // Units per product id: 1 for each product of a bundle made here.
        std::map<QUuid, qint64> units{};
        // The sum of the unit prices of its units.
        double value = 0;

        bool operator==(const Bundle&) const = default;
    };

    struct Result
    {
        // One per rank given, highest rank first and, within a rank, most valuable first.
        std::vector<Bundle> bundles{};
        // Units that went into no bundle, per product id; a product with none is absent.
        std::map<QUuid, qint64> leftovers{};

        bool operator==(const Result&) const = default;
        qint64 placedUnits() const;
        // Capped at the largest qint64, which only absurd quantities reach.
        qint64 leftoverUnits() const;
    };

    // The inputs have distinct ids; the ranks come in any order, repeats allowed. The bonus (above 1 when the
    // program ends on a full-card-only game) weighs the highest rank more and gives it at least 2 units.
    // Takes time in proportion to products × ranks, whatever the quantities.
    static Result make(const std::vector<Input>& inputs, std::vector<PrizeRank> ranks, double bonus);
    // The unit price from which a product counts as expensive; infinite when no price is above 0.
    static double expensiveThreshold(std::vector<double> prices);
    // The weight of a rank in the value a bundle aims at.
    static double weight(PrizeRank rank);
};
