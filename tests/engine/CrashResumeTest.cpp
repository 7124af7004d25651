#include "model/GameNight.h"
#include "model/LogEntry.h"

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
