/*
 * Checks a layout that places items from left to right and starts a new row when the width runs
 * out. The first test covers the arithmetic on bare sizes, without widgets. The second runs the
 * same sizes through a real layout and reads back where the widgets landed.
 */
#include "views/claim/NumberFlow.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace
{
using Row = NumberFlow::Row;

// The count is cast to an unsigned size, so it must not be negative.
std::vector<QSize> squares(int count, int side)
{
    return std::vector<QSize>(static_cast<size_t>(count), QSize(side, side));
}

// A widget of a fixed ideal size.
class Block final : public QWidget
{
public:
    explicit Block(QSize size)
        : m_size(size)
    {}
    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};
} // namespace

TEST(NumberFlowTest, RowsWrapWhenTheWidthIsUsedUp)
{
    struct Case
    {
        const char* name;
        std::vector<QSize> sizes;
        // No value means no limit: everything stays in one row.
        std::optional<int> width;
        std::vector<Row> rows;
        QSize fits;
    };
    // With a gap of 6, two squares take 44 + 6 + 44 = 94 and a third would need 144. Without items
    // there is still one empty row. The fitted width is the given limit, even when an item of 150
    // exceeds 100, and the row's own width when there is none. Heights add the gap between rows:
    // 60 + 6 + 20 = 86.
    const Case cases[] = {
        {"none", {}, 100, {Row{{}, 0, 0}}, {100, 0}},
        {"none unbounded", {}, std::nullopt, {Row{{}, 0, 0}}, {0, 0}},
        {"two per row in 100", squares(3, 44), 100, {Row{{0, 1}, 94, 44}, Row{{2}, 44, 44}}, {100, 94}},
        {"ending exactly at 94 stays", squares(3, 44), 94, {Row{{0, 1}, 94, 44}, Row{{2}, 44, 44}}, {94, 94}},
        {"unbounded is one row", squares(3, 44), std::nullopt, {Row{{0, 1, 2}, 144, 44}}, {144, 44}},
        {"wider than the width sits alone",
         {QSize(44, 40), QSize(150, 40), QSize(44, 40)},
         100,
         {Row{{0}, 44, 40}, Row{{1}, 150, 40}, Row{{2}, 44, 40}},
         {100, 132}},
        {"the tallest gives the row's height",
         {QSize(44, 40), QSize(44, 60), QSize(44, 20)},
         94,
         {Row{{0, 1}, 94, 60}, Row{{2}, 44, 20}},
         {94, 86}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFlow::rows(c.sizes, 6, c.width), c.rows) << c.name;
        EXPECT_EQ(NumberFlow::sizeThatFits(c.sizes, 6, c.width), c.fits) << c.name;
    }
}

TEST(NumberFlowTest, WidgetsSitAtTheTopOfTheirRowAndTheLayoutsHeightFollowsItsWidth)
{
    QWidget host;
    auto* flow = new NumberFlow(6, &host);
    std::vector<Block*> blocks;
    for (const QSize size : {QSize(44, 40), QSize(44, 60), QSize(44, 20)}) {
        blocks.push_back(new Block(size));
        // Adding a block to the layout makes it a child of the host, which deletes it.
        flow->addWidget(blocks.back());
    }
    EXPECT_TRUE(flow->hasHeightForWidth());
    EXPECT_EQ(flow->heightForWidth(94), 86);
    // All three need 144 and fit into 200, so the height is that of the tallest, 60.
    EXPECT_EQ(flow->heightForWidth(200), 60);
    flow->setGeometry(QRect(10, 20, 94, 86));
    // Positions start from the rectangle's corner: the second block sits at 10 + 44 + 6 = 60
    // across, the third at 20 + 60 + 6 = 86 down. The first keeps its height of 40 and is not
    // stretched to the row's 60.
    EXPECT_EQ(blocks[0]->geometry(), QRect(10, 20, 44, 40));
    EXPECT_EQ(blocks[1]->geometry(), QRect(60, 20, 44, 60));
    EXPECT_EQ(blocks[2]->geometry(), QRect(10, 86, 44, 20));
}
