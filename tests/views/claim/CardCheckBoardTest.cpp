/*
 * Checks the board on which the numbers read from a card are ticked, first as plain state and then
 * as widgets. The first test turns a card check into cell states, help texts, spoken labels and
 * colours. The second shows a board, clicks its cells and follows how a full card blocks further
 * numbers. Both start from the same made-up draw, varying just the numbers read.
 */
#include "views/claim/CardCheckBoard.h"

#include "views/LookFixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{
// A "1 ligne" card with 4 and 12 out, 4 out during the first goal of a three-goal game.
CardCheck lineCheck(QList<qint64> declared)
{
    CardCheck check;
    check.expected = 5;
    check.numbers = std::move(declared);
    check.drawn = {4, 12, 30, 41, 55};
    // Goals are counted from 0 here and from 1 in the cell's band, so 4 maps to band 1 and 55 to
    // band 3. A number that is not out has band 0.
    check.tirageOf = {{4, 0}, {12, 1}, {30, 0}, {41, 0}, {55, 2}};
    check.tirageCount = 3;
    return check;
}
} // namespace

TEST(CardCheckBoardTest, EachCellShowsWhetherItIsReadOutLatestAndItsGoal)
{
    const CardCheck check = lineCheck({4, 7});
    struct Case
    {
        qint64 number;
        CardCheckCellState expected;
        QString help;
        QString label;
    };
    // The four numbers cover read and out, read but not out, out but not read, and neither. 55 is
    // also passed as the latest draw, which sets its flag but adds nothing to its spoken label.
    const Case cases[] = {
        {4, {4, true, true, false, false, 1}, QStringLiteral("Retirer le 4"), QStringLiteral("4, lu, sorti")},
        {7, {7, true, false, false, false, 0}, QStringLiteral("Retirer le 7"), QStringLiteral("7, lu, pas sorti")},
        {55,
         {55, false, true, false, true, 3},
         QStringLiteral("Le 55 est lu sur le carton"),
         QStringLiteral("55, sorti")},
        {90, {90, false, false, false, false, 0}, QStringLiteral("Le 90 est lu sur le carton"), QStringLiteral("90")},
    };
    for (const Case& c : cases) {
        const CardCheckCellState cell = cardCheckCellState(check, c.number, 55);
        EXPECT_EQ(cell, c.expected) << c.number;
        EXPECT_EQ(cell.help(), c.help);
        EXPECT_EQ(cell.accessibleLabel(), c.label);
    }

    LookFixture f;
    const AdminTheme& theme = f.look.theme();
    // No latest number is passed here, so the colours depend on read and out alone.
    EXPECT_EQ(cardCheckCellColours(cardCheckCellState(check, 4, {}), theme).fill, theme.added);
    EXPECT_EQ(cardCheckCellColours(cardCheckCellState(check, 7, {}), theme).fill, theme.danger);
    EXPECT_EQ(cardCheckCellColours(cardCheckCellState(check, 12, {}), theme).fill, theme.primaryPale);
    EXPECT_EQ(cardCheckCellColours(cardCheckCellState(check, 13, {}), theme).ink, theme.inkSecondary);

    // A game with a single draw goal shows no dots.
    CardCheck single = check;
    // 4 still maps to goal 0, yet its band falls from 1 to 0.
    single.tirageCount = 1;
    EXPECT_EQ(cardCheckCellState(single, 4, {}).band, 0);
}

TEST(CardCheckBoardTest, AFullCardDisablesEveryUnreadCellWhileTheReadOnesStayClickable)
{
    LookFixture f;
    QList<qint64> toggled;
    CardCheckBoard board(f.look, [&toggled](qint64 number) { toggled << number; });
    // Five numbers are read and five expected, so the card is full. 7 counts towards that although
    // it is not out.
    board.setCheck(lineCheck({4, 12, 30, 41, 7}), std::nullopt);
    board.show();

    // Ten to a row: 1 to 10 on top, 81 to 90 at the bottom.
    EXPECT_EQ(board.cell(1).y(), board.cell(10).y());
    EXPECT_LT(board.cell(1).x(), board.cell(10).x());
    EXPECT_EQ(board.cell(81).x(), board.cell(1).x());
    EXPECT_GT(board.cell(90).y(), board.cell(80).y());
    // Ten cells of 36 with nine gaps of 4 give 396 across; nine rows with eight gaps give 356
    // down.
    EXPECT_EQ(board.sizeHint(), QSize(396, 9 * 36 + 8 * 4));

    EXPECT_FALSE(board.cell(13).isEnabled());
    EXPECT_DOUBLE_EQ(board.cell(13).opacity(), 0.45);
    EXPECT_TRUE(board.cell(7).isEnabled());
    EXPECT_DOUBLE_EQ(board.cell(7).opacity(), 1.0);
    // The click on the disabled cell must not reach the callback, so 7 is the one number noted.
    QTest::mouseClick(&board.cell(13), Qt::LeftButton);
    QTest::mouseClick(&board.cell(7), Qt::LeftButton);
    EXPECT_EQ(toggled, QList<qint64>{7});

    // The callback merely records numbers, so the test hands over the shorter check itself. With
    // four of five read there is room again and 13 comes back.
    board.setCheck(lineCheck({4, 12, 30, 41}), std::nullopt);
    EXPECT_TRUE(board.cell(13).isEnabled());
    EXPECT_DOUBLE_EQ(board.cell(13).opacity(), 1.0);
}
