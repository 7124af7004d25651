/*
 * Checks how the interface draws numbers: with the draw key, by hand on the grid, and
 * automatically at an interval. Time is a scheduler advanced in milliseconds, so a 5 s wait can be
 * tested one step before and exactly at its end. A refusal by the engine becomes a notice for the
 * user, and at the due time of an automatic draw it also ends the series. The last test reads the
 * same state through the object meant for the hall.
 */
#include "app/CoordinatorAutoDraw.h"
#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Target.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "CoordinatorFixture.h"
#include "PlayHelpers.h"

namespace
{
// Start of the notice shown when the automatic draw stops with a reason; the reason follows
// directly.
const QString stopped = QStringLiteral("Tirage automatique arrêté : ");

using InterfaceDrawingTest = CoordinatorFixture;

// The automatic draw on a loto played for real, every 5 s.
class AutoDrawTest : public CoordinatorFixture
{
protected:
    // Each test starts at time zero of a running 5 s wait, with no number drawn.
    void SetUp() override
    {
        playing();
        ui().setAutoDrawInterval(5);
        ui().toggleAutoDraw();
        ASSERT_TRUE(ui().autoDrawOn());
    }
};
} // namespace

TEST_F(InterfaceDrawingTest, TheDrawKeyOnTheWelcomeScreenGoesToTheNextGame)
{
    h.makeNight();
    ui().drawNext(); // admin mode: the welcome ends at once, and a rehearsal begins
    EXPECT_FALSE(ctl().showsWelcome());
    EXPECT_EQ(drawCount(), 0);
    ui().drawNext();
    EXPECT_EQ(drawCount(), 1);
}

TEST_F(InterfaceDrawingTest, ARefusedDrawIsANoticeWithoutErrorBoxOrTelemetry)
{
    GameNight* night = playing();
    // Set on the model directly; the draw must still be refused, with the engine's own message.
    night->setInIntermission(true);
    ui().drawNext();
    EXPECT_EQ(ui().information(), LotoError(LotoError::intermission).message());
    night->setInIntermission(false);
    ui().drawPickedNumber(17);
    // The number has left the bowl with the first call, so the second is refused and the count
    // stays at 1.
    ui().drawPickedNumber(17);
    EXPECT_EQ(ui().information(), LotoError::numberNotInBowlFor(17).message());
    EXPECT_EQ(drawCount(), 1);
    EXPECT_EQ(ui().errorMessage(), std::nullopt);
    ASSERT_EQ(h.reports.size(), 1u);
    EXPECT_EQ(h.reports[0].event, QStringLiteral("loto_demarre")); // the first real number, no "erreur"
}

TEST_F(InterfaceDrawingTest, ManualDrawingIsKeptJournaledAndTellsToClickTheGrid)
{
    playing();
    QSignalSpy spy(&ui(), &Interface::manualDrawChanged);
    ui().setManualDraw(true);
    // Repeating the same value changes nothing: one signal here and, further down, one journal
    // line.
    ui().setManualDraw(true);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("manualDraw")));
    // In manual mode the draw key takes no number; it only says where to click.
    ui().drawNext();
    EXPECT_EQ(ui().information(), QStringLiteral("Tirage manuel : cliquez sur le numéro sorti dans la grille."));
    EXPECT_EQ(drawCount(), 0);
    ui().drawPickedNumber(42);
    EXPECT_EQ(drawCount(), 1);
    ui().toggleAutoDraw();
    EXPECT_FALSE(ui().autoDrawOn());
    EXPECT_EQ(ui().information(),
              QStringLiteral("Tirage manuel : repassez en tirage aléatoire pour le tirage automatique."));
    ui().setManualDraw(false);
    const std::vector<QString> labels = journal();
    EXPECT_EQ(std::count(labels.begin(), labels.end(), QStringLiteral("Tirage manuel")), 1);
    EXPECT_EQ(labels.back(), QStringLiteral("Tirage aléatoire"));

    // The first drop gives a new coordinator in which manual drawing is turned on again; the
    // second shows that the choice is read back from the settings.
    dropCoordinator();
    ui().setManualDraw(true);
    dropCoordinator();
    EXPECT_TRUE(ui().manualDraw());
}

TEST_F(InterfaceDrawingTest, TheIntervalIsKeptInTheLotoWithinFiveToThirtySeconds)
{
    // Without a loto there is nowhere to keep an interval, and 10 s is what is read.
    EXPECT_EQ(ui().autoDrawInterval(), 10);
    ui().setAutoDrawInterval(20); // no loto: nothing is stored
    EXPECT_EQ(ui().autoDrawInterval(), 10);
    GameNight* night = h.makeNight();
    // Values are brought into the range, not refused: 3 becomes 5 and 45 becomes 30, while both
    // ends are kept as asked.
    for (const auto& [asked, kept] :
         std::vector<std::pair<qint64, qint64>>{{3, 5}, {5, 5}, {30, 30}, {45, 30}, {12, 12}}) {
        ui().setAutoDrawInterval(asked);
        EXPECT_EQ(night->autoDrawInterval(), kept) << asked;
        EXPECT_EQ(ui().autoDrawInterval(), kept) << asked;
    }
}

TEST_F(InterfaceDrawingTest, TheAutomaticDrawDoesNotStartInManualModeOrBehindABlocker)
{
    // Stored before the interface is first used. In admin mode the welcome would not hold back a
    // draw in the same way.
    defaults.setValue(QStringLiteral("presenterMode"), true);
    h.makeNight();
    ui().toggleAutoDraw(); // the welcome screen shows
    EXPECT_FALSE(ui().autoDrawOn());
    EXPECT_EQ(ui().information(), LotoError(LotoError::welcomeScreen).message());
    EXPECT_EQ(ui().nextAutoDrawAt(), std::nullopt);
}

TEST_F(InterfaceDrawingTest, StoppingWhatDoesNotRunIsSilent)
{
    QSignalSpy on(&ui(), &Interface::autoDrawOnChanged);
    QSignalSpy next(&ui(), &Interface::nextAutoDrawAtChanged);
    QSignalSpy notices(&ui(), &Interface::informationChanged);
    // A reason is given, yet no notice may appear, because there was nothing to stop.
    ui().stopAutoDraw(QStringLiteral("vérification en cours."));
    EXPECT_EQ(on.count() + next.count() + notices.count(), 0);
}

TEST_F(AutoDrawTest, TheFirstNumberComesOneIntervalLaterAndEachDrawRestartsTheWait)
{
    EXPECT_EQ(drawCount(), 0);
    ASSERT_TRUE(ui().nextAutoDrawAt().has_value());
    // The due time is a real date for display, while the wait runs on the test scheduler; hence
    // the tolerance of one second.
    EXPECT_NEAR(QDateTime::currentDateTimeUtc().secsTo(*ui().nextAutoDrawAt()), 5, 1);
    h.scheduler().advance(4999);
    EXPECT_EQ(drawCount(), 0);
    h.scheduler().advance(1);
    EXPECT_EQ(drawCount(), 1);

    h.scheduler().advance(3000);
    // The first draw came at 5000 and this one at 8000, so the next is due at 13000, not at 10000.
    ui().drawNext(); // by hand: the next automatic draw is 5 s after this one
    EXPECT_EQ(drawCount(), 2);
    h.scheduler().advance(4999);
    EXPECT_EQ(drawCount(), 2);
    h.scheduler().advance(1);
    EXPECT_EQ(drawCount(), 3);

    h.scheduler().advance(4000);
    // Changed at 17000, one second before the old due time of 18000. The wait starts afresh and
    // ends at 25000.
    ui().setAutoDrawInterval(8); // the new interval counts from the change
    h.scheduler().advance(7999);
    EXPECT_EQ(drawCount(), 3);
    h.scheduler().advance(1);
    EXPECT_EQ(drawCount(), 4);
    EXPECT_TRUE(ui().autoDrawOn());
}

TEST_F(AutoDrawTest, EachStopReasonEndsItAndOnlyAClaimSaysWhy)
{
    // The stop takes the rig as an argument because every case runs on a new one, made after this
    // table.
    struct Case
    {
        const char* name;
        std::function<void(CoordinatorRig&)> stop;
        std::optional<QString> notice;
    };
    const std::vector<Case> cases{
        {"toggle", [](CoordinatorRig& r) { r.ui().toggleAutoDraw(); }, std::nullopt},
        {"manual", [](CoordinatorRig& r) { r.ui().setManualDraw(true); }, std::nullopt},
        {"claim", [](CoordinatorRig& r) { r.ui().startClaim(); }, stopped + QStringLiteral("vérification en cours.")},
        {"intermission", [](CoordinatorRig& r) { r.ui().toggleIntermission(); }, std::nullopt},
        {"next game", [](CoordinatorRig& r) { r.ui().goToNextGame(); }, std::nullopt},
        {"stop", [](CoordinatorRig& r) { r.ui().stopAutoDraw(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        // A rig of its own keeps a claim, an intermission or a change of game from leaking into
        // the next case.
        CoordinatorRig rig;
        rig.playing();
        drawRun(rig.h, 1, 5); // enough for a claim on the line
        rig.ui().toggleAutoDraw();
        ASSERT_TRUE(rig.ui().autoDrawOn()) << c.name;
        c.stop(rig);
        EXPECT_FALSE(rig.ui().autoDrawOn()) << c.name;
        EXPECT_EQ(rig.ui().nextAutoDrawAt(), std::nullopt) << c.name;
        EXPECT_EQ(rig.ui().information(), c.notice) << c.name;
        // Long enough for several intervals, so a wait that had survived the stop would add to the
        // five numbers.
        rig.h.scheduler().advance(60000);
        EXPECT_EQ(rig.drawCount(), 5) << c.name;
    }
}

TEST_F(AutoDrawTest, AfterASettledClaimItStaysOff)
{
    drawRun(h, 1, 5);
    ui().startClaim();
    ASSERT_NE(ctl().currentGame()->activeTarget()->claimInProgress(), nullptr);
    // Ends the claim through the controller, without telling the interface; the automatic draw
    // must not resume by itself.
    ctl().abandonVerification();
    h.scheduler().advance(60000);
    EXPECT_FALSE(ui().autoDrawOn());
    EXPECT_EQ(drawCount(), 5);
}

TEST_F(AutoDrawTest, ABlockerAtTheDueTimeStopsItWithTheEnginesMessage)
{
    h.scheduler().advance(2000);
    ctl().night()->setInIntermission(true); // behind the coordinator's back
    // Brings the time to 5000, the due time. The intermission has been there since 2000 but is
    // noticed only when the draw is tried.
    h.scheduler().advance(3000);
    EXPECT_FALSE(ui().autoDrawOn());
    EXPECT_EQ(ui().information(), stopped + LotoError(LotoError::intermission).message());
    EXPECT_EQ(drawCount(), 0);
}

TEST_F(AutoDrawTest, AnEmptyBowlAtTheDueTimeStopsIt)
{
    // Empties the bowl through the harness, leaving the automatic draw on until its next turn
    // finds no number.
    drawRun(h, 1, 90);
    h.scheduler().advance(5000);
    EXPECT_FALSE(ui().autoDrawOn());
    EXPECT_EQ(ui().information(), stopped + LotoError(LotoError::bowlEmpty).message());
}

TEST_F(AutoDrawTest, AStopJustBeforeTheDueTimeDrawsNothing)
{
    h.scheduler().advance(4999);
    ui().stopAutoDraw();
    // The exact moment the cancelled draw was due.
    h.scheduler().advance(1);
    EXPECT_EQ(drawCount(), 0);
    ui().toggleAutoDraw();
    dropCoordinator(); // a wait never outlives the coordinator
    // The scheduler belongs to the harness and outlives the coordinator, so a wait left in it
    // would still fire here.
    h.scheduler().advance(60000);
    EXPECT_EQ(drawCount(), 0);
}

TEST_F(AutoDrawTest, TheHallReadsTheCountdownOfTheCoordinatorsAutomaticDraw)
{
    CoordinatorAutoDraw status(ui());
    QSignalSpy changed(&status, &AutoDrawStatus::autoDrawChanged);
    EXPECT_TRUE(status.autoDrawOn());
    ASSERT_TRUE(status.nextAutoDrawAt());
    EXPECT_EQ(status.nextAutoDrawAt(), ui().nextAutoDrawAt());

    ui().toggleAutoDraw();
    EXPECT_FALSE(status.autoDrawOn());
    EXPECT_FALSE(status.nextAutoDrawAt());
    // Turning off changes both the state and the due time. The count is a minimum, so further
    // signals are allowed.
    EXPECT_GE(changed.count(), 2);
}
