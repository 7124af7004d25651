/*
 * Checks the columns that present a game's prizes, one column for each goal. The tests fill goals
 * through the engine, ask for a layout at a given unit and space, and read back texts, sizes and
 * rectangles without painting.
 */
#include "hall/PrizeColumns.h"

#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Target.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"

namespace
{
TEST(PrizeColumnsTest, ShowsAtMostFourPrizesOfAGoalAndSaysWhenThereIsNone)
{
    EngineHarness h;
    GameNight* night = h.makeNight(1);
    const Game& game = *night->sortedGames().front();
    const std::vector<Target*> targets = game.sortedTargets();
    // Six prizes go beyond the limit of four rows, the second goal stays empty and the third gets
    // one, so a single layout covers all three situations.
    for (int i = 1; i <= 6; ++i) {
        h.engine().addPrize(targets[0], QStringLiteral("Lot garni %1").arg(i), false);
    }
    h.engine().addPrize(targets[2], QStringLiteral("Téléviseur"), false);

    const PrizeColumnsLayout layout = PrizeColumns::layout(h.engine(), game, 1, {1600, 700});
    // Stops here if the count is wrong, since the lines below index the columns.
    ASSERT_EQ(layout.columns.size(), 3u);
    EXPECT_EQ(layout.columns[0].kind.lines, QStringList{QStringLiteral("1 LIGNE")});
    EXPECT_EQ(layout.columns[0].rows.size(), 4u);
    EXPECT_FALSE(layout.columns[0].unknown);
    ASSERT_TRUE(layout.columns[1].unknown);
    EXPECT_EQ(layout.columns[1].unknown->lines, QStringList{QStringLiteral("Lot à préciser")});
    EXPECT_EQ(layout.columns[2].rows.size(), 1u);
    // Three columns share the width, 24 apart, each as tall as the space.
    EXPECT_DOUBLE_EQ(layout.columns[0].card.width(), (1600 - 48) / 3.0);
    EXPECT_DOUBLE_EQ(layout.columns[1].card.left() - layout.columns[0].card.right(), 24);
    EXPECT_DOUBLE_EQ(layout.columns[2].card.height(), 700);
}

// A game with a single goal has one column and no gaps, so its card is as wide as the space: 1600.
TEST(PrizeColumnsTest, AFullCardOnlyGameTakesTheWholeWidth)
{
    EngineHarness h;
    h.makeNight(1);
    const Game* game = h.engine().insertGame(2, GameFormat::fullCardOnly, nullptr);
    const PrizeColumnsLayout layout = PrizeColumns::layout(h.engine(), *game, 1, {1600, 700});
    ASSERT_EQ(layout.columns.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.columns[0].card.width(), 1600);
}

// The texts of a column grow with the hall's unit: on 1920 × 1080, on 4K, and at the intermission's 0.85 of it.
TEST(PrizeColumnsTest, ItsTextsFollowTheUnit)
{
    EngineHarness h;
    GameNight* night = h.makeNight(1);
    const Game& game = *night->sortedGames().front();
    h.engine().addPrize(game.sortedTargets()[0], QStringLiteral("Panier garni"), false);
    // The space is scaled along with the unit, so only the text sizes are under test. At 1.104 the
    // goal's title is 48 × 1.104 = 52.992, the prize name 0.45 × 36 × 1.104 = 17.8848 and the
    // content 0.8 × 36 × 1.104 = 31.7952.
    for (const double u : {1.104, 2.208, 0.85 * 1.104}) {
        const PrizeColumnsLayout layout = PrizeColumns::layout(h.engine(), game, u, {1600 * u, 600 * u});
        const PrizeColumnsLayout::Column& column = layout.columns.front();
        ASSERT_EQ(column.rows.size(), 1u) << u;
        EXPECT_DOUBLE_EQ(column.kind.size, 48 * u) << u;
        ASSERT_TRUE(column.rows.front().name) << u;
        EXPECT_EQ(column.rows.front().name->lines, QStringList{QStringLiteral("LOT 1")}) << u;
        EXPECT_DOUBLE_EQ(column.rows.front().name->size, 0.45 * 36 * u) << u;
        EXPECT_DOUBLE_EQ(column.rows.front().content.size, 0.8 * 36 * u) << u;
    }
}
} // namespace
