/*
 * Exercises the loto engine: which loto it opens, what it journals, when it saves and what it
 * refuses. Each test builds its own EngineHarness, edits through the engine or straight on the
 * model objects, then compares the journal, the revision counter and the error state. Tests that
 * need a real store pick the file kind; some of them also alter or lock it through a second SQLite
 * connection. Calling restart makes the engine load again, and the file tests then ask it for the
 * loto anew instead of keeping the old pointer.
 */
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"

#include <QSignalSpy>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <limits>

#include "EngineHarness.h"

TEST(GameNightController, StartsWithoutALoto)
{
    EngineHarness h;
    EXPECT_EQ(h.engine().night(), nullptr);
    EXPECT_EQ(h.engine().revision(), 1);
    // With no loto open the line is dropped: no LogEntry is made, so nothing is left over for a
    // later save.
    h.engine().appendLog(LogEventKind::settings, QStringLiteral("rien"));
    EXPECT_TRUE(h.context().fetch<LogEntry>().empty());
    try {
        h.engine().requireEditableNight();
        FAIL();
    } catch (const LotoError& error) {
        EXPECT_EQ(error.errorCase(), LotoError::noGameNight);
    }
}

TEST(GameNightController, OpensTheNewestLotoNotImported)
{
    EngineHarness h;
    GameNight* older = h.makeNight();
    GameNight* newer = h.engine().createNight(QStringLiteral("Importé"), QString(), QDateTime(), false);
    // The newest loto is marked as imported, so at restart the engine has to pass over it and take
    // the older one.
    newer->setImported(true);
    h.engine().save();
    h.restart();
    EXPECT_EQ(h.engine().night(), older);
    EXPECT_EQ(h.engine().revision(), 1);
}

TEST(GameNightController, GamesWithoutAPartGetOneInASingleSilentSave)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = h.makeNight(2);
    Game* loose = night->sortedGames().back();
    // Detaches the last game and saves, so that the store really holds a game without a part when
    // the engine loads it.
    loose->part()->removeGame(loose);
    h.engine().save();
    h.restart();

    int didChange = 0;
    h.engine().setDidChange([&] { ++didChange; });
    night = h.engine().night();
    for (const Game* game : night->games()) {
        EXPECT_NE(game->part(), nullptr);
    }
    EXPECT_FALSE(h.context().hasPendingChanges()); // saved during the load
    EXPECT_EQ(h.engine().revision(), 1);
    EXPECT_EQ(didChange, 0);
    // Two games fill at most two parts, so a total of 3 means that a part without games stays in
    // the loto.
    EXPECT_EQ(night->parts().size(), 3u);
}

TEST(GameNightController, JournalNumbersFollowTheCounterAndTheCurrentGame)
{
    EngineHarness h;
    GameNight* night = h.makeNight();
    h.engine().appendLog(LogEventKind::settings, QStringLiteral("Réglage"));
    const std::vector<LogEntry*> log = night->sortedLog();
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i]->sequence(), static_cast<qint64>(i + 1));
    }
    EXPECT_EQ(log.front()->gameNumber(), std::nullopt); // written before the first game existed
    EXPECT_EQ(log.back()->gameNumber(), 1);
    EXPECT_EQ(log.back()->gameID(), h.engine().currentGame()->id());
}

TEST(GameNightController, CurrentAndNextGame)
{
    EngineHarness h;
    GameNight* night = h.makeNight(3);
    const std::vector<Game*> games = night->sortedGames();
    EXPECT_EQ(h.engine().currentGame(), games[0]);
    EXPECT_EQ(h.engine().nextGame(), games[1]);
    games[1]->setStatus(GameStatus::notPlayed);
    EXPECT_EQ(h.engine().nextGame(), games[2]);
    night->setCurrentGameID(QUuid::createUuid()); // names no game any more
    // An id that matches no game falls back to the last game here, not to the first, which leaves
    // no next game.
    EXPECT_EQ(h.engine().currentGame(), games[2]);
    EXPECT_EQ(h.engine().nextGame(), nullptr);
    EXPECT_EQ(h.engine().lastDraw(), nullptr);
}

TEST(GameNightController, BowlRuleChangesOnlyBeforePlay)
{
    EngineHarness h;
    GameNight* night = h.makeNight();
    const qint64 revision = h.engine().revision();
    h.engine().setBowlRefills(false); // unchanged: no journal, no save
    EXPECT_EQ(h.engine().revision(), revision);
    h.engine().setBowlRefills(true);
    EXPECT_TRUE(night->bowlRefills());
    EXPECT_EQ(night->sortedLog().back()->label(),
              QStringLiteral("Jeu classique : les numéros sont remis dans le bol à chaque tirage"));

    // The draw goes straight onto the model: one draw in the game is enough to freeze the rule,
    // even before a save.
    night->sortedGames().front()->appendDraw(h.context().make<Draw>(12, 0));
    try {
        // The rule is already true, so this asks for no change, yet it is refused: the check for
        // play comes before the shortcut for an unchanged value.
        h.engine().setBowlRefills(true);
        FAIL();
    } catch (const LotoError& error) {
        EXPECT_EQ(error.errorCase(), LotoError::gameNotEditable);
    }
}

TEST(GameNightController, RequireEditableNightChecksInOrder)
{
    EngineHarness h;
    GameNight* night = h.makeNight();
    // The loto is both closed and imported, which shows the order of the checks: the imported
    // state is reported first.
    night->setStatusRaw(QStringLiteral("closed"));
    night->setImported(true);
    try {
        h.engine().requireEditableNight();
        FAIL();
    } catch (const LotoError& error) {
        EXPECT_EQ(error.errorCase(), LotoError::nightImported);
    }
    night->setImported(false);
    EXPECT_THROW(h.engine().requireEditableNight(), LotoError);
    night->setStatusRaw(QStringLiteral("Closed")); // only "closed" exactly closes
    EXPECT_EQ(h.engine().requireEditableNight(), night);
}

TEST(GameNightController, EverySaveRaisesTheRevisionOnce)
{
    EngineHarness h;
    h.makeNight();
    QSignalSpy spy(&h.engine(), &GameNightController::revisionChanged);
    int didChange = 0;
    h.engine().setDidChange([&] { ++didChange; });
    h.engine().save();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(didChange, 1);
}

TEST(GameNightController, AFailedSaveIsReportedKeptAndWrittenByTheNextSave)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = h.makeNight();
    int didChange = 0;
    h.engine().setDidChange([&] { ++didChange; });
    QSignalSpy errors(&h.engine(), &GameNightController::lastSaveErrorChanged);

    // Another connection holds the write lock, as a second program on the same file would.
    SQLite::Database other(h.storePath().toStdString(), SQLite::OPEN_READWRITE);
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write.
    other.exec("BEGIN IMMEDIATE");
    const qint64 revision = h.engine().revision();
    testing::internal::CaptureStdout();
    h.engine().setBowlRefills(true);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind("Save failed: ", 0), 0u) << printed;
    // A failed save still raises the revision and calls the callback, since the rule has changed
    // in memory.
    EXPECT_EQ(h.engine().revision(), revision + 1);
    EXPECT_EQ(didChange, 1);
    ASSERT_TRUE(h.engine().lastSaveError().has_value());
    ASSERT_FALSE(h.reports.empty());
    EXPECT_EQ(h.reports.back().event, QStringLiteral("erreur"));
    // The reported type ends with SQLite's result code: 5 is SQLITE_BUSY, given here because the
    // other connection holds the lock.
    EXPECT_EQ(std::get<QString>(h.reports.back().values.at(QStringLiteral("type"))),
              QStringLiteral("enregistrement.StoreError.5"));
    // The edits stay pending, which lets the next successful save write them along with its own.
    EXPECT_TRUE(h.context().hasPendingChanges());

    other.exec("ROLLBACK");
    h.engine().appendLog(LogEventKind::settings, QStringLiteral("Réglage suivant"));
    h.engine().save();
    EXPECT_FALSE(h.engine().lastSaveError().has_value());
    // Two changes in all: the error was set by the first save and cleared by a later one.
    EXPECT_EQ(errors.count(), 2);

    const QUuid id = night->id();
    h.restart();
    ASSERT_NE(h.engine().night(), nullptr);
    EXPECT_EQ(h.engine().night()->id(), id);
    EXPECT_TRUE(h.engine().night()->bowlRefills());
    EXPECT_EQ(h.engine().night()->sortedLog().back()->label(), QStringLiteral("Réglage suivant"));
}

// A hand-made store holding the largest 64-bit values: counters and numbers stop there, nothing wraps round
// and nothing aborts.
TEST(GameNightController, ExtremeStoredNumbersStopAtTheirEnd)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    EngineHarness h(EngineHarness::StoreKind::file);
    h.makeNight();
    {
        SQLite::Database raw(h.storePath().toStdString(), SQLite::OPEN_READWRITE);
        // Raw SQL bypasses the engine, whose loaded objects keep their old values until the
        // restart. The block ends before that, so this connection is closed by then.
        raw.exec("UPDATE GameNight SET logCounter = 9223372036854775807");
        raw.exec("UPDATE Game SET number = 9223372036854775807, \"order\" = 9223372036854775807");
        raw.exec("UPDATE GamePart SET \"order\" = 9223372036854775807");
    }
    h.restart();
    h.engine().setPreparationLocked(false);
    // One more than the largest value would overflow a signed 64-bit integer, so the next number
    // stays at the largest.
    EXPECT_EQ(h.engine().nextGameNumber(), largest);
    Game* added = h.engine().insertGame(h.engine().nextGameNumber(), GameFormat::classic, nullptr);
    h.engine().save();
    EXPECT_FALSE(h.engine().lastSaveError().has_value());
    // The new game ends up with the same order as the stored one: at the limit, orders are no
    // longer distinct.
    EXPECT_EQ(added->order(), largest);
    EXPECT_EQ(added->part()->order(), largest);
    EXPECT_EQ(h.engine().night()->logCounter(), largest);

    h.restart();
    const GameNight* night = h.engine().night();
    EXPECT_EQ(night->games().size(), 2u);
    EXPECT_EQ(night->sortedLog().back()->sequence(), largest);
}

// The last store key already used: the records made next cannot be written, and the save says so with the
// store's error instead of wrapping the key round.
TEST(GameNightController, AStoreWhoseKeysRanOutReportsItsSaves)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    h.makeNight();
    {
        SQLite::Database raw(h.storePath().toStdString(), SQLite::OPEN_READWRITE);
        // Moves the highest Target key to the top of the range, so no greater key is left for the
        // targets made next.
        raw.exec(
            "UPDATE Target SET storeKey = 9223372036854775807 WHERE storeKey = (SELECT max(storeKey) FROM Target)");
    }
    h.restart();
    h.engine().setPreparationLocked(false);
    h.reports.clear();
    testing::internal::CaptureStdout();
    h.engine().insertGame(h.engine().nextGameNumber(), GameFormat::classic, nullptr);
    h.engine().save();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(h.engine().lastSaveError().has_value());
    ASSERT_FALSE(h.reports.empty());
    EXPECT_TRUE(std::get<QString>(h.reports.back().values.at(QStringLiteral("type")))
                    .startsWith(QStringLiteral("enregistrement.StoreError.")));
    h.restart();
    // The added game is absent after reloading: the failed save did not leave its row behind in
    // the store.
    EXPECT_EQ(h.engine().night()->games().size(), 1u);
}
