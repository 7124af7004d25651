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
    for (int i = 1; i <= 6; ++i) {
        h.engine().addPrize(targets[0], QStringLiteral("Lot garni %1").arg(i), false);
    }
    h.engine().addPrize(targets[2], QStringLiteral("Téléviseur"), false);

    const PrizeColumnsLayout layout = PrizeColumns::layout(h.engine(), game, 1, {1600, 700});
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

TEST(PrizeColumnsTest, AFullCardOnlyGameTakesTheWholeWidth)
{
    EngineHarness h;
    h.makeNight(1);
    const Game* game = h.engine().insertGame(2, GameFormat::fullCardOnly, nullptr);
    const PrizeColumnsLayout layout = PrizeColumns::layout(h.engine(), *game, 1, {1600, 700});
    ASSERT_EQ(layout.columns.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.columns[0].card.width(), 1600);
}
} // namespace
