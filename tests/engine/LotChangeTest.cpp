/*
 * Checks the one-line summary of a prize change and the order of product references. The summary
 * puts removed lines before added ones and leaves out a part that is empty.
 */
#include "engine/LotChange.h"

#include "engine/ProductRefOrder.h"

#include <gtest/gtest.h>

TEST(LotChange, TheSummaryNamesRemovedThenAddedWithTheirCountsFromTwo)
{
    struct Case
    {
        std::vector<LotChange::Line> removed;
        std::vector<LotChange::Line> added;
        QString summary;
    };
    const std::vector<Case> cases{
        {{{QStringLiteral("Pâté"), 1}, {QStringLiteral("Vin"), 2}},
         {{QStringLiteral("Miel"), 1}},
         QStringLiteral("retiré : Pâté, 2 × Vin ; ajouté : Miel")},
        {{}, {{QStringLiteral("Miel"), 3}}, QStringLiteral("ajouté : 3 × Miel")},
        {{{QStringLiteral("Vin"), 1}}, {}, QStringLiteral("retiré : Vin")},
        {{}, {}, QString()},
    };
    for (const Case& c : cases) {
        LotChange change;
        change.removed = c.removed;
        change.added = c.added;
        // Set in each case to show that kept lines stay out of the summary, even when nothing else
        // changed.
        change.kept = {{QStringLiteral("Cidre"), 4}};
        EXPECT_EQ(change.summary(), c.summary);
    }
}

TEST(LotChange, ProductReferencesSortByNumberWithoutCaseStably)
{
    std::vector<std::pair<QString, int>> refs{{"P10", 0}, {"p2", 1}, {"P1", 2}, {"P2", 3}};
    // "p2" and "P2" compare as equal and keep their input order; "P10" follows because 10 is
    // greater than 2.
    ProductRefOrder().sort(refs, &std::pair<QString, int>::first);
    const std::vector<std::pair<QString, int>> sorted{{"P1", 2}, {"p2", 1}, {"P2", 3}, {"P10", 0}};
    EXPECT_EQ(refs, sorted);
}
