#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/Target.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "PlayHelpers.h"

namespace
{
const QString resumeLine =
    QStringLiteral("Reprise après une fermeture inattendue de l’app : le loto continue là où il en était");
}

TEST(CrashResume, OnlyALotoInPlayIsResumed)
{
    const std::pair<const char*, std::function<void(EngineHarness&)>> cases[] = {
        {"no loto",
         [](EngineHarness&) {
         }},
        {"prepared, nothing drawn",
         [](EngineHarness& h) {
             startNight(h);
         }},
        {"closed after its numbers",
         [](EngineHarness& h) {
             startNight(h);
             drawRun(h, 1, 3);
             h.engine().closeNight();
         }},
    };
    for (const auto& [name, arrange] : cases) {
        SCOPED_TRACE(name);
        EngineHarness h(EngineHarness::StoreKind::file);
        arrange(h);
        h.restart();
        h.reports.clear();
        const qint64 counter = h.engine().night() ? h.engine().night()->logCounter() : 0;
        EXPECT_FALSE(h.engine().resumeAfterCrash());
        EXPECT_EQ(h.engine().night() ? h.engine().night()->logCounter() : 0, counter);
        EXPECT_TRUE(h.reports.empty());
    }
}

TEST(CrashResume, APlayedLotoGoesOnWithALineAndAReport)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    startNight(h);
    drawRun(h, 1, 3);
    h.engine().undoLastDraw();
    h.restart();
    h.reports.clear();

    EXPECT_TRUE(h.engine().resumeAfterCrash());
    ASSERT_EQ(h.reports.size(), 1u);
    EXPECT_EQ(h.reports.front().event, QStringLiteral("reprise_apres_plantage"));
    EXPECT_TRUE(h.reports.front().values.empty());
    h.restart();
    const LogEntry* last = h.engine().night()->sortedLog().back();
    EXPECT_EQ(last->label(), resumeLine);
    EXPECT_EQ(last->kind(), LogEventKind::program);
    // The game goes on from its last number.
    drawRun(h, 9, 1);
    EXPECT_EQ(h.engine().drawsInPlay().size(), 3u);
}

TEST(CrashResume, TheResumeOfARehearsalOutlivesItsWipe)
{
    EngineHarness h;
    h.makeNight();
    h.engine().setPreparationLocked(false);
    h.engine().advanceGame(false);
    drawRun(h, 1, 2);
    h.restart();
    h.engine().setPreparationLocked(false);
    h.engine().setReport({});

    EXPECT_TRUE(h.engine().resumeAfterCrash());
    EXPECT_TRUE(h.reports.empty());
    h.engine().endRehearsal();
    const std::vector<QString> labels = journalLabels(h.engine().night());
    EXPECT_EQ(std::count(labels.begin(), labels.end(), resumeLine), 1);
}

// The computer's clock set back two hours between two runs (a dead battery, a time zone mended mid-evening):
// the numbers drawn after the restart still count for the draw goal in play, with every rule of play.
TEST(CrashResume, PlayGoesOnWhenTheComputerClockWasSetBack)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    startNight(h);
    h.engine().setPreparationLocked(false);
    h.engine().setBowlRefills(true);
    h.engine().setPreparationLocked(true);
    drawRun(h, 1, 5);
    validateWinner(h, QStringLiteral("Ana"));
    h.engine().closeTarget(false);
    const QDateTime lastInstant = h.engine().night()->sortedLog().back()->timestamp();

    h.restartWithClockAt(h.clock().now().addSecs(-2 * 3600));
    // Its journal, read apart from its other records, is read with the loto: its instants move the clock on.
    EXPECT_TRUE(h.engine().night()->logLoaded());
    const Game* game = h.engine().currentGame();
    ASSERT_NE(game, nullptr);
    const Target* twoLines = game->activeTarget();
    ASSERT_NE(twoLines, nullptr);
    ASSERT_EQ(twoLines->kind(), TargetKind::twoLines);
    drawRun(h, 10, 9);

    EXPECT_GT(h.engine().lastDraw()->timestamp(), lastInstant);
    EXPECT_EQ(h.engine().targetDrawCount(twoLines), 9);
    EXPECT_EQ(h.engine().lastTargetDraw()->value(), 18);
    // The bowl refills for each goal, but a number drawn for this goal cannot come out again for it.
    EXPECT_EQ(refusalOf([&] { h.engine().drawNumber(12); })->errorCase(), LotoError::numberNotInBowl);
    EXPECT_EQ(h.engine().undoableDraw()->value(), 18);
    h.engine().undoLastDraw();
    EXPECT_EQ(h.engine().lastDraw()->value(), 17);
    EXPECT_EQ(h.engine().targetDrawCount(twoLines), 8);
    drawRun(h, 18, 2);
    EXPECT_EQ(h.engine().targetDrawCount(twoLines), 10);

    // The tenth number of the goal lets "2 lignes" be validated, and it stays so after one more restart.
    const Claim* claim = validateWinner(h, QStringLiteral("Bruno"));
    EXPECT_EQ(claim->status(), ClaimStatus::validated);
    h.engine().closeTarget(false);
    h.restartWithClockAt(h.clock().now().addSecs(-2 * 3600));
    EXPECT_EQ(h.engine().currentGame()->activeTarget()->kind(), TargetKind::fullCard);
    EXPECT_EQ(h.engine().targetDrawCount(h.engine().currentGame()->activeTarget()), 0);
}

// Over a store of many lotos, the restart reads in the open loto alone, and play goes on from its last number.
TEST(CrashResume, APlayedLotoGoesOnOverAStoreOfManyLotos)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    h.writePastLotos(40);
    startNight(h);
    drawRun(h, 1, 3);
    h.restart();
    EXPECT_EQ(h.lotosReadIn(), 1);
    EXPECT_EQ(h.engine().night()->title(), QStringLiteral("Loto d’hiver"));
    EXPECT_TRUE(h.engine().resumeAfterCrash());
    drawRun(h, 9, 1);
    EXPECT_EQ(h.engine().drawsInPlay().size(), 4u);
    EXPECT_EQ(h.lotosReadIn(), 1);
}
