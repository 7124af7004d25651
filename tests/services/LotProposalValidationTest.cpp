/*
 * Runs the proposal validator on its own, without an engine or a stored loto, and compares the
 * exact list of messages it returns. The cases go through one helper that supplies the known refs,
 * the stocks and the lots as sent, so a case states just its proposed lots, the stocks that differ
 * and the issues expected. Order is part of the result: problems of lots and items come first, as
 * they are met, then the products placed beyond their stock.
 */
#include "services/LotProposalValidation.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
using Item = LotAssistantRequest::Item;
using Lot = LotAssistantProposal::Lot;

// The answer to a request of lots L1 to L12 and products P1 to P12, 3 of each; L1 was sent with 2 of P2.
QStringList issuesOf(const std::vector<Lot>& lots, std::map<QString, qint64> available = {})
{
    std::map<QString, QUuid> products;
    std::map<QString, QUuid> prizes;
    for (int n = 1; n <= 12; ++n) {
        products.emplace(QStringLiteral("P%1").arg(n), QUuid::createUuid());
        prizes.emplace(QStringLiteral("L%1").arg(n), QUuid::createUuid());
        // emplace leaves an existing key alone, so a stock given by the case wins: with {P2, 1}
        // passed in, P2 stays at 1 and the other products get 3.
        available.emplace(QStringLiteral("P%1").arg(n), 3);
    }
    // These 2 units count in the stock total unless the proposal names L1 itself. L4 with 2 of P2
    // gives 2 + 2 = 4 for 3 available, while an empty L1 and L4 with 3 give 0 + 3, which fits.
    std::map<QString, std::vector<Item>> sent{{QStringLiteral("L1"), {{QStringLiteral("P2"), 2}}}};
    return validateLotAssistantProposal(lots, products, prizes, available, sent);
}

Lot lot(const QString& ref, std::vector<Item> items)
{
    return {ref, std::move(items)};
}
} // namespace

TEST(LotProposalValidation, IssuesComeInTheOrderFoundWithTheStockLastByCodePoint)
{
    struct Case
    {
        const char* name;
        std::vector<Lot> lots;
        std::map<QString, qint64> available;
        QStringList issues;
    };
    // In the repeated lot only the later L3 counts, so P5 totals 1 and brings no stock issue
    // despite the earlier 9. In the last case P10 sorts before P2 because the character 1 precedes
    // 2.
    const std::vector<Case> cases{
        {"unknown lot, its items unseen and uncounted",
         {lot("L99", {{"P7", 0}, {"P2", 9}})},
         {},
         {"Lot inconnu : L99."}},
        {"a lot twice: the later copy counts for the stock",
         {lot("L3", {{"P5", 9}}), lot("L3", {{"P5", 1}, {"P6", 0}})},
         {},
         {"Lot L3 proposé deux fois.", "Quantité invalide dans L3 : P6."}},
        {"unknown product with a quantity of 0",
         {lot("L2", {{"P77", 0}})},
         {},
         {"Produit inconnu dans L2 : P77.", "Quantité invalide dans L2 : P77."}},
        {"the lots as sent count with those proposed",
         {lot("L4", {{"P2", 2}})},
         {},
         {"P2 : 4 placés pour 3 disponibles."}},
        {"moving every unit elsewhere is fine", {lot("L1", {}), lot("L4", {{"P2", 3}})}, {}, {}},
        {"the lots as sent over their stock, with no proposed lot",
         {},
         {{"P2", 1}},
         {"P2 : 2 placés pour 1 disponibles."}},
        {"P10 before P2, after the other issues",
         {lot("L5", {{"P10", 4}, {"P2", 2}}), lot("L6", {{"P1", -1}})},
         {},
         {"Quantité invalide dans L6 : P1.",
          "P10 : 4 placés pour 3 disponibles.",
          "P2 : 4 placés pour 3 disponibles."}},
    };
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    constexpr qint64 quarter = qint64(1) << 62;
    const QString beyondStock = QStringLiteral("P3 : %1 placés pour 3 disponibles.").arg(top);
    // Totals stop at the largest qint64 instead of wrapping. Four times 2^62 is 2^64, which would
    // wrap to 0 and look within stock. The lowest value is negative, so it is refused as a
    // quantity and brings no stock line.
    const std::vector<Case> extremes{
        {"a quantity near 2^63", {lot("L5", {{"P3", top}})}, {}, {beyondStock}},
        {"two quantities whose sum overflows", {lot("L5", {{"P3", top}}), lot("L6", {{"P3", 2}})}, {}, {beyondStock}},
        {"four quantities that wrap round to 0",
         {lot("L5", {{"P3", quarter}, {"P3", quarter}}), lot("L6", {{"P3", quarter}, {"P3", quarter}})},
         {},
         {beyondStock}},
        {"the lowest quantity",
         {lot("L5", {{"P3", std::numeric_limits<qint64>::min()}})},
         {},
         {"Quantité invalide dans L5 : P3."}},
    };
    for (const auto* list : {&cases, &extremes}) {
        for (const Case& c : *list) {
            EXPECT_EQ(issuesOf(c.lots, c.available), c.issues) << c.name;
        }
    }
}
