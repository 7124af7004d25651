#include "services/UserText.h"

#include <gtest/gtest.h>

TEST(UserText, ABoundedListKeepsTheFirstItemsAndCountsTheRest)
{
    const struct
    {
        QStringList items;
        qsizetype limit;
        QString listed;
    } cases[] = {
        {{}, 10, QString()},
        {{"L1", "L2", "L3"}, 10, "L1, L2, L3"},
        {{"L1", "L2", "L3", "L4"}, 10, "L1, L2, L3 … et 1 autre"},
        {{"L1", "L2", "L3", "L4", "L5"}, 9, "L1, L2 … et 3 autres"},
        // The first item stands even when it alone is past the limit.
        {{QString(30, u'x'), "L2"}, 10, QString(30, u'x') + " … et 1 autre"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(boundedList(c.items, QStringLiteral(", "), c.limit), c.listed) << c.listed.toStdString();
    }

    QStringList many;
    for (int n = 1; n <= 20000; ++n) {
        many.append(QStringLiteral("L%1").arg(n));
    }
    const QString flood = boundedList(many, QStringLiteral(", "));
    EXPECT_LE(flood.size(), journalListLimit + 30);
    EXPECT_TRUE(flood.startsWith(QStringLiteral("L1, L2, ")));
    EXPECT_TRUE(flood.endsWith(QStringLiteral(" autres")));
}
