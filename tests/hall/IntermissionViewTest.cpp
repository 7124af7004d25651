/*
 * Checks what the intermission screen works out without painting: which group of partner logos is
 * due and what it says about the next game. The logo functions depend only on their arguments,
 * while the sentence is read from an engine that the tests move through a loto step by step.
 */
#include "hall/IntermissionView.h"

#include "engine/GameNightController.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "PlayHelpers.h"

namespace
{
struct PageCase
{
    int logos;
    int seconds;
    int page;
};

class LogoPageTest : public ::testing::TestWithParam<PageCase>
{};

TEST_P(LogoPageTest, TurnsEveryTwentySecondsFromTheIntermissionsStart)
{
    const QDateTime start(QDate(2026, 3, 14), QTime(21, 0), Qt::UTC);
    EXPECT_EQ(IntermissionView::logoPage(GetParam().logos, start, start.addSecs(GetParam().seconds)), GetParam().page);
}

// The page is the number of full 20 second spans modulo the number of pages, with six logos a
// page. Thirteen logos make 3 pages: 40 s gives 2, and 60 s gives 3 mod 3 = 0. Four logos have a
// single page, whatever the time. A time before the start stays on page 0, where a plain C++
// remainder could turn negative.
INSTANTIATE_TEST_SUITE_P(Pages,
                         LogoPageTest,
                         ::testing::Values(PageCase{4, 300, 0},
                                           PageCase{7, 45, 0},
                                           PageCase{7, 60, 1},
                                           PageCase{7, 80, 0},
                                           PageCase{13, 20, 1},
                                           PageCase{13, 40, 2},
                                           PageCase{13, 60, 0},
                                           PageCase{13, -30, 0}));

TEST(IntermissionViewTest, WithoutAStartTheFirstGroupStays)
{
    const QDateTime now(QDate(2026, 3, 14), QTime(21, 0), Qt::UTC);
    EXPECT_EQ(IntermissionView::logoPage(13, std::nullopt, now), 0);
}

TEST(IntermissionViewTest, CutsThirteenLogosIntoSixSixAndOne)
{
    QStringList logos;
    for (int i = 0; i < 13; ++i) {
        logos << QStringLiteral("logo-%1.png").arg(i);
    }
    EXPECT_EQ(IntermissionView::logoGroup(logos, 0), logos.mid(0, 6));
    EXPECT_EQ(IntermissionView::logoGroup(logos, 1), logos.mid(6, 6));
    EXPECT_EQ(IntermissionView::logoGroup(logos, 2), QStringList{QStringLiteral("logo-12.png")});
}

TEST(IntermissionViewTest, SaysWhatComesNext)
{
    EngineHarness h;
    // No loto exists yet, so there is no block at all rather than an empty sentence.
    EXPECT_EQ(IntermissionView::nextBlock(h.engine()), std::nullopt);

    startNight(h, 2);
    std::optional<IntermissionView::NextBlock> next = IntermissionView::nextBlock(h.engine());
    ASSERT_TRUE(next);
    // Compared as a std::string so that a failure prints readable text.
    EXPECT_EQ(next->sentence.toStdString(), "Prochaine : partie 1 · jeu 1");
    EXPECT_EQ(next->game, h.engine().currentGame());

    // One drawn number is enough to turn the announced game into one to be resumed, and the block
    // then carries no game.
    drawByHand(h, {7});
    next = IntermissionView::nextBlock(h.engine());
    EXPECT_EQ(next->sentence.toStdString(), "Reprise de la partie 1 · jeu 1 après l’entracte");
    EXPECT_EQ(next->game, nullptr);

    // Starts at 20 to stay clear of the 7 already drawn.
    drawRun(h, 20, 15);
    for (int goal = 0; goal < 3; ++goal) {
        h.engine().closeTarget(true);
    }
    next = IntermissionView::nextBlock(h.engine());
    EXPECT_EQ(next->sentence.toStdString(), "Prochaine : partie 2 · jeu 1");
    EXPECT_EQ(next->game, h.engine().nextGame());
}

TEST(IntermissionViewTest, AfterTheLastGameSaysItWasTheLast)
{
    EngineHarness h;
    startNight(h, 1);
    drawRun(h, 1, 15);
    for (int goal = 0; goal < 3; ++goal) {
        h.engine().closeTarget(true);
    }
    // The block still exists after the last game, with a sentence but no game to present.
    const std::optional<IntermissionView::NextBlock> next = IntermissionView::nextBlock(h.engine());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->sentence.toStdString(), "C’était la dernière partie du loto");
    EXPECT_EQ(next->game, nullptr);
}
} // namespace
