/*
 * Follows a loto through its end: closing it, finalizing it and deleting it. Closing stops the
 * running game, drops an open claim, hands out the prizes won, writes the journal and sends a
 * report once all is saved. Most tests play a short loto with the helpers, note the journal
 * counter, make the call and compare the lines written after that point. The deletion tests look
 * at the rows of the store and at the loto's folder on disk, and the last two check how game and
 * loto states are read.
 */
#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"
#include "model/Text.h"
#include "support/ProgramBuilder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "LotoErrorCase.h"
#include "PlayHelpers.h"

namespace
{
// The index starts at 0, so index 3 is the game the journal calls "Partie 4".
Game* gameAt(EngineHarness& h, std::size_t index)
{
    return h.engine().night()->sortedGames().at(index);
}

// Numbers the prizes of a goal from 1 in the order they are added, which is the number in the
// journal's "Lot 1" and "Lot 2".
Prize* addPrize(EngineHarness& h, Target* goal, const QString& details)
{
    const auto order = static_cast<qint64>(goal->prizes().size()) + 1;
    Prize* prize = h.context().make<Prize>(QString(), details, QString(), std::nullopt, order);
    goal->appendPrize(prize);
    return prize;
}

// Creates its own product of ten units on each call, so units must stay within 10. The prize has
// no details, so the journal describes it by its units, such as "2 Bouteille de cidre".
Prize* addUnitsPrize(EngineHarness& h, Target* goal, qint64 units)
{
    InventoryProduct* cider =
        h.context().make<InventoryProduct>(QStringLiteral("Bouteille de cidre"), 10, 4.5, QString());
    h.engine().night()->appendProduct(cider);
    Prize* prize = addPrize(h, goal, QString());
    placeUnits(h.context(), prize, cider, units);
    return prize;
}

// Lists the kinds of the entries written after the given journal counter, oldest first. The
// comparison is strict, because the counter read before an action is the sequence of the last
// entry already there.
std::vector<LogEventKind> kindsAfter(const GameNight* night, qint64 sequence)
{
    std::vector<LogEventKind> kinds;
    for (const LogEntry* entry : night->sortedLog()) {
        if (entry->sequence() > sequence) {
            kinds.push_back(entry->kind().value());
        }
    }
    return kinds;
}

// Every record type left in the store.
std::vector<std::size_t> recordCounts(const ObjectContext& context)
{
    // Ten record types, the same number as the zeros the deletion test expects.
    return {context.fetch<GameNight>().size(),
            context.fetch<GamePart>().size(),
            context.fetch<Game>().size(),
            context.fetch<Target>().size(),
            context.fetch<Prize>().size(),
            context.fetch<PrizeItem>().size(),
            context.fetch<Draw>().size(),
            context.fetch<Claim>().size(),
            context.fetch<LogEntry>().size(),
            context.fetch<InventoryProduct>().size()};
}

// A loto with something of every record type: a part, a game, goals, prizes with units, draws, a claim,
// journal lines and a product.
GameNight* playedNight(EngineHarness& h)
{
    GameNight* night = startNight(h);
    // The prize goes on the active goal before the win, so that the claim validated below wins it.
    addUnitsPrize(h, gameAt(h, 0)->activeTarget(), 2);
    // Five numbers are the fewest that allow a first line to be validated.
    drawRun(h, 1, 5);
    validateWinner(h, QStringLiteral("Martine"));
    return night;
}

void writeFile(const QString& path)
{
    // Opening the file does not create its folder, so the folder must exist. A failed ASSERT
    // leaves this helper but not the test that called it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("logo");
}
} // namespace

// Plays one won goal, one passed goal and one game left running, so that a single closing has to
// deal with all three.
TEST(NightClosing, ClosingStopsTheRunningGameAndHandsOutThePrizesWon)
{
    EngineHarness h;
    GameNight* night = startNight(h, 5);
    Target* firstLine = gameAt(h, 0)->activeTarget();
    addPrize(h, firstLine, QStringLiteral("Panier garni"));
    addUnitsPrize(h, firstLine, 2);
    addPrize(h, gameAt(h, 1)->activeTarget(), QStringLiteral("Jambon"));
    drawRun(h, 1, 5);
    validateWinner(h, QStringLiteral("Martine"));
    // A second winner of the same goal: both names share each of its prizes.
    validateWinner(h, QStringLiteral("Paul"));
    h.engine().advanceGame(true);
    drawRun(h, 6, 1);
    h.engine().closeTarget(true); // passed: its prize stays where it is
    h.engine().advanceGame(true);
    h.engine().advanceGame(false);
    drawRun(h, 7, 1);
    // The third game was left without a draw, so the one that closing must stop is the fourth.
    ASSERT_EQ(h.engine().currentGame(), gameAt(h, 3));
    // Read just before closing, so the lists below hold the lines of closeNight alone.
    const qint64 logged = night->logCounter();

    h.engine().closeNight();
    // The order is fixed: the stopped game, each prize won, the sum-up, then the closing. Two
    // prizes were won but two products leave, since "Panier garni" is text without units and
    // having two winners does not double the units. "Jambon" is absent because its goal was
    // passed.
    EXPECT_EQ(journalLabels(night, logged),
              (std::vector<QString>{QStringLiteral("Partie 4 arrêtée à la fin de la soirée"),
                                    QStringLiteral("Lot 1 : Panier garni remis à Martine ; Paul"),
                                    QStringLiteral("Lot 2 : 2 Bouteille de cidre remis à Martine ; Paul"),
                                    QStringLiteral("Fin de soirée : 2 lots gagnés remis, 2 produits sortis de "
                                                   "l’inventaire"),
                                    QStringLiteral("loto clôturé")}));
    EXPECT_EQ(kindsAfter(night, logged),
              (std::vector<LogEventKind>{LogEventKind::gameEnded,
                                         LogEventKind::prizeEdited,
                                         LogEventKind::prizeEdited,
                                         LogEventKind::gameNightEnded,
                                         LogEventKind::gameNightEnded}));
    EXPECT_EQ(night->status(), GameNightStatus::closed);
    EXPECT_EQ(gameAt(h, 3)->status(), GameStatus::finished);
    EXPECT_TRUE(gameAt(h, 3)->finishedAt().has_value());
    // A game that had not begun is left as it was; the running one is the one marked finished.
    EXPECT_EQ(gameAt(h, 4)->status(), GameStatus::upcoming);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().closeNight(); }), LotoError::nightClosed);
}

TEST(NightClosing, TheSumUpCountsThePrizesAndTheirUnits)
{
    struct Case
    {
        // A value of 0 stands for a prize described by text alone, which counts as a prize but
        // takes no product out.
        std::vector<qint64> units; // one prize per value
        const char* summary;
    };
    const Case cases[] = {
        {{1}, "Fin de soirée : 1 lot gagné remis, 1 produit sorti de l’inventaire"},
        {{0}, "Fin de soirée : 1 lot gagné remis, 0 produit sorti de l’inventaire"},
        {{3, 4, 0}, "Fin de soirée : 3 lots gagnés remis, 7 produits sortis de l’inventaire"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        EngineHarness h;
        // One number is enough for a win in this format, which keeps each case short.
        GameNight* night = startUnluckyNight(h);
        // All the prizes go on the same goal, so one winner takes them together: {3, 4, 0} gives 3
        // prizes and 3 + 4 + 0 = 7 products.
        for (qint64 units : c.units) {
            if (units == 0) {
                addPrize(h, gameAt(h, 0)->activeTarget(), QStringLiteral("Bon d’achat"));
            } else {
                addUnitsPrize(h, gameAt(h, 0)->activeTarget(), units);
            }
        }
        drawRun(h, 1, 1);
        validateWinner(h, QStringLiteral("Paul"));
        h.engine().closeNight();
        const std::vector<QString> labels = journalLabels(night);
        // The sum-up is the last line but one, as the closing line follows it. Prizes and products
        // take their plural separately, and zero takes the singular.
        EXPECT_EQ(labels[labels.size() - 2], QString::fromUtf8(c.summary));
    }
}

TEST(NightClosing, ClosingWithoutAnyWinWritesOnlyTheClosingLine)
{
    EngineHarness h;
    GameNight* night = h.makeNight(2);
    Target* passed = gameAt(h, 0)->activeTarget();
    addPrize(h, passed, QStringLiteral("Jambon"));
    // Passing the goal leaves its prize unwon, so closing has nothing to hand out and writes no
    // sum-up.
    h.engine().closeTarget(true);
    const qint64 logged = night->logCounter();
    h.engine().closeNight();
    EXPECT_EQ(journalLabels(night, logged), std::vector<QString>{QStringLiteral("loto clôturé")});
    // No game was running, which is why no line about a stopped game appears either.
    EXPECT_EQ(gameAt(h, 0)->status(), GameStatus::upcoming);
    // The end of the loto is reported even when nobody won.
    ASSERT_EQ(h.reports.size(), 1u);
    EXPECT_EQ(h.reports.front().event, QStringLiteral("loto_termine"));
}

TEST(NightClosing, ClosingDuringAVerificationDropsTheClaim)
{
    EngineHarness h;
    GameNight* night = startNight(h);
    drawRun(h, 1, 5);
    // Leaves a claim open with a name already typed in; closing must not turn it into a win.
    Claim* claim = h.engine().startClaim();
    claim->setName(QStringLiteral("Martine"));
    const qint64 logged = night->logCounter();
    h.engine().closeNight();
    EXPECT_EQ(claim->status(), ClaimStatus::abandoned);
    EXPECT_TRUE(claim->decidedAt().has_value());
    // The claim is settled but its goal is not moved on: it keeps the status it had during the
    // verification.
    EXPECT_EQ(claim->target()->status(), TargetStatus::verifying);
    EXPECT_EQ(night->status(), GameNightStatus::closed);
    // The game stops and the loto closes, with no prize line and no sum-up between them.
    EXPECT_EQ(kindsAfter(night, logged),
              (std::vector<LogEventKind>{LogEventKind::gameEnded, LogEventKind::gameNightEnded}));
}

TEST(NightClosing, ClosingDuringAnIntermissionEndsItWithoutALine)
{
    EngineHarness h;
    GameNight* night = startNight(h);
    drawRun(h, 1, 3);
    // The intermission is still running when the loto closes.
    h.engine().toggleIntermission();
    h.engine().closeNight();
    EXPECT_FALSE(night->inIntermission());
    EXPECT_EQ(night->sortedLog().back()->label(), QStringLiteral("loto clôturé"));
    const std::vector<QString> labels = journalLabels(night);
    // Looks through the whole journal, since a line ending the intermission could stand anywhere
    // before the closing line.
    EXPECT_TRUE(std::none_of(labels.begin(), labels.end(), [](const QString& label) {
        return label.startsWith(QStringLiteral("Fin de l’entracte"));
    }));
    // An intermission cut short by the closing is not counted in the report.
    EXPECT_EQ(std::get<qint64>(h.reports.back().values.at(QStringLiteral("entractes"))), 0);
}

TEST(NightClosing, TheEndOfTheLotoIsReportedAfterItsSave)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = playedNight(h);
    std::optional<TelemetryValues> sent;
    bool savedBefore = false;
    // Takes the place of the harness's own callback and looks at the state at the very moment of
    // the report.
    h.engine().setReport([&](const QString& event, const TelemetryValues& values) {
        ASSERT_EQ(event, QStringLiteral("loto_termine"));
        // Both must hold inside the callback: the loto is closed and nothing waits to be saved. A
        // report sent before the save would leave this false.
        savedBefore = !h.context().hasPendingChanges() && night->status() == GameNightStatus::closed;
        sent = values;
    });
    h.engine().closeNight();
    EXPECT_TRUE(savedBefore);
    ASSERT_TRUE(sent.has_value());
    // The figures are computed again from the closed loto at the harness's present time, and must
    // match those sent.
    EXPECT_EQ(*sent, h.engine().closingStatistics(*night, h.clock().now()));
    EXPECT_EQ(std::get<qint64>(sent->at(QStringLiteral("gagnants"))), 1);

    h.restart();
    EXPECT_EQ(h.engine().night()->status(), GameNightStatus::closed);
    EXPECT_EQ(h.engine().night()->sortedLog().back()->label(), QStringLiteral("loto clôturé"));
}

// Closing is refused both before a rehearsal begins and while one runs, and the refusal leaves
// nothing to save.
TEST(NightClosing, ARehearsalCannotBeClosed)
{
    const std::pair<const char*, std::function<void(EngineHarness&)>> cases[] = {
        {"admin mode before the real start",
         [](EngineHarness&) {
         }},
        {"rehearsal running",
         [](EngineHarness& h) {
             h.engine().advanceGame(false);
         }},
    };
    for (const auto& [name, arrange] : cases) {
        SCOPED_TRACE(name);
        EngineHarness h;
        h.makeNight();
        // With the preparation open the loto has not really started, and that is what makes the
        // closing a rehearsal error.
        h.engine().setPreparationLocked(false);
        arrange(h);
        EXPECT_EQ(lotoErrorOf([&] { h.engine().closeNight(); }), LotoError::rehearsalInProgress);
        EXPECT_FALSE(h.context().hasPendingChanges());
        EXPECT_EQ(h.engine().night()->status(), GameNightStatus::running);
    }
    // Without a loto, the missing loto is reported rather than a rehearsal.
    EngineHarness none;
    EXPECT_EQ(lotoErrorOf([&] { none.engine().closeNight(); }), LotoError::noGameNight);
}

TEST(NightClosing, FinalizingClosesForGoodOnce)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().finalizeNight(); }), LotoError::noGameNight);
    GameNight* night = startNight(h);
    const qint64 revision = h.engine().revision();
    // Finalizing a loto that still runs is ignored without an error: the flag stays false and
    // nothing is saved.
    h.engine().finalizeNight();
    EXPECT_FALSE(night->finalized());
    EXPECT_EQ(h.engine().revision(), revision);

    h.engine().closeNight();
    // A closed loto is still the one whose journal is in use; finalizing is what ends that, as the
    // last lines show.
    EXPECT_EQ(h.engine().logNight(), night);
    h.engine().finalizeNight();
    // The second call adds no further line, so the count below is exactly 1.
    h.engine().finalizeNight();
    const std::vector<QString> labels = journalLabels(night);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), QStringLiteral("Loto clôturé définitivement")), 1);
    EXPECT_EQ(night->sortedLog().back()->kind(), LogEventKind::gameNightEnded);

    h.restart();
    EXPECT_TRUE(h.engine().night()->finalized());
    // The loto is still opened and can be read, but it is no longer the active one and no longer
    // takes journal lines.
    EXPECT_EQ(h.engine().activeNight(), nullptr);
    EXPECT_EQ(h.engine().logNight(), nullptr);
}

TEST(NightClosing, TheOpenLotoIsDeletedOnlyOnceClosedOrAbandoned)
{
    EngineHarness h;
    GameNight* night = playedNight(h);
    // Read while the loto exists, because its id is needed to check the folder after the deletion.
    const QString folder = h.location().lotoFolder(night->id());
    // With false as second argument, a loto still running is refused, and its rows and its folder
    // stay in place.
    EXPECT_EQ(lotoErrorOf([&] { h.engine().deleteNight(night, false); }), LotoError::gameNotEditable);
    EXPECT_EQ(h.engine().night(), night);
    EXPECT_FALSE(night->isDeleted());
    EXPECT_TRUE(QDir(folder).exists());

    // An open verification blocks the deletion even when true is passed, so it has to be abandoned
    // first.
    h.engine().startClaim();
    EXPECT_EQ(lotoErrorOf([&] { h.engine().deleteNight(night, true); }), LotoError::verificationInProgress);
    EXPECT_FALSE(night->isDeleted());
    h.engine().abandonVerification();

    std::vector<GameNight*> announced;
    // Connected after the two refusals, so the list holds what the successful deletion announces:
    // one change, to no loto.
    QObject::connect(&h.engine(), &GameNightController::nightChanged, [&](GameNight* n) { announced.push_back(n); });
    h.engine().deleteNight(night, true);
    EXPECT_EQ(h.engine().night(), nullptr);
    EXPECT_EQ(announced, std::vector<GameNight*>{nullptr});
    // The earlier win must not stay on display once the loto it belongs to is gone.
    EXPECT_EQ(h.engine().winAnnouncement(), std::nullopt);
    EXPECT_EQ(h.engine().currentGame(), nullptr);
    EXPECT_FALSE(QDir(folder).exists());
}

TEST(NightClosing, DeletingALotoRemovesEveryRowAndItsFolder)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = playedNight(h);
    const QUuid id = night->id();
    // Files in both subfolders make sure the folder is not empty, so the deletion has to remove
    // its contents as well.
    writeFile(h.location().sponsorsFolder(id) + QStringLiteral("/logo.png"));
    writeFile(h.location().prizeImagesFolder(id) + QStringLiteral("/photo.png"));
    h.engine().closeNight();
    // The deletion then works on a loto read back from the store rather than on the objects that
    // were just built.
    h.restart();
    ASSERT_EQ(h.engine().night()->id(), id);

    h.engine().deleteNight(h.engine().night(), false);
    // A second restart, so the counts below come from what the store really holds.
    h.restart();
    EXPECT_EQ(h.engine().night(), nullptr);
    EXPECT_EQ(recordCounts(h.context()), std::vector<std::size_t>(10, 0));
    EXPECT_FALSE(QDir(h.location().gameNightsFolder() + u'/' + uuidText(id)).exists());
}

TEST(NightClosing, AnotherLotoIsDeletedWhateverItsState)
{
    EngineHarness h;
    // This loto is still running and would be refused if it were the open one.
    GameNight* older = playedNight(h);
    const QString olderFolder = h.location().lotoFolder(older->id());
    // Opens another loto, after which the older one can be deleted without closing it and with
    // false as second argument.
    GameNight* open = h.engine().createNight(QStringLiteral("Suivant"), QString(), QDateTime(), true);
    const qint64 logged = open->logCounter();

    h.engine().deleteNight(older, false);
    EXPECT_TRUE(older->isDeleted());
    EXPECT_EQ(h.engine().night(), open);
    // The deletion leaves no line in the journal of the open loto.
    EXPECT_EQ(open->logCounter(), logged);
    EXPECT_FALSE(QDir(olderFolder).exists());
    EXPECT_EQ(h.context().fetch<GameNight>(), std::vector<GameNight*>{open});
    // The parts left are those of the open loto, so the older one took its own with it.
    EXPECT_EQ(h.context().fetch<GamePart>().size(), open->parts().size());
}

// The loto's folder is replaced by a link to a folder outside. Deleting the loto must not follow
// the link and remove files that do not belong to it.
TEST(NightClosing, AFolderThatLinksElsewhereIsNotEmptied)
{
    EngineHarness h;
    GameNight* night = h.makeNight();
    TempFolder outside;
    writeFile(outside.filePath(QStringLiteral("keep.txt")));
    const QString folder = h.location().lotoFolder(night->id());
    // The real folder has to go before a link can take its name.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), folder));

    h.engine().deleteNight(night, true);
    EXPECT_TRUE(night->isDeleted());
    EXPECT_TRUE(QFile::exists(outside.filePath(QStringLiteral("keep.txt"))));
}

// A loto without games is not over, although no game in it is left to play. An unknown status
// counts as unfinished, and the spelling is exact: "Finished" is not "finished".
TEST(NightClosing, TheProgramIsOverWhenEveryGameIsFinishedOrNotPlayed)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> statuses;
        bool over;
    };
    const Case cases[] = {
        {"no game", {}, false},
        {"all not played", {"notPlayed", "notPlayed"}, true},
        {"finished and not played", {"finished", "notPlayed"}, true},
        {"one upcoming", {"finished", "upcoming"}, false},
        {"one in progress", {"finished", "inProgress"}, false},
        {"an unknown status", {"finished", "Finished"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineHarness h;
        EXPECT_FALSE(h.engine().programOver());
        h.engine().createNight(QStringLiteral("Loto"), QString(), QDateTime(), false);
        for (const char* status : c.statuses) {
            // Each game takes the next free number. The status is set as raw text, so that a value
            // the program does not know can be tried too.
            h.engine()
                .insertGame(h.engine().nextGameNumber(), GameFormat::classic, nullptr)
                ->setStatusRaw(QString::fromLatin1(status));
        }
        EXPECT_EQ(h.engine().programOver(), c.over);
    }
}

// Changes one condition at a time: no loto, running, imported, then closed.
TEST(NightClosing, TheRealLotoIsPlayableWhileRunningAndNotImported)
{
    EngineHarness h;
    EXPECT_FALSE(h.engine().realLotoPlayable());
    GameNight* night = h.makeNight();
    EXPECT_TRUE(h.engine().realLotoPlayable());
    night->setImported(true);
    EXPECT_FALSE(h.engine().realLotoPlayable());
    // Set back first, so that the closing alone explains the last answer.
    night->setImported(false);
    h.engine().closeNight();
    EXPECT_FALSE(h.engine().realLotoPlayable());
}
