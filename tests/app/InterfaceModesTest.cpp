/*
 * Checks the switches between admin mode and presenter mode and their effect on the preparation
 * lock, the stored setting, the journal and a running rehearsal. setPresenterMode() switches
 * directly, requestPresenterMode() asks first when a rehearsal would be lost, and the automatic
 * pair follows the play step without storing the mode. rehearseFirst() and startRealLoto() are the
 * two ways out of the real-start sheet. The interface takes its first mode from the stored
 * setting, so a test that starts in presenter mode writes that setting before its first call to
 * ui().
 */
#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "CoordinatorFixture.h"
#include "PlayHelpers.h"

namespace
{
// Written by tests that begin in presenter mode, and read by others to see whether a switch was
// stored.
const QString presenterKey = QStringLiteral("presenterMode");

class InterfaceModesTest : public CoordinatorFixture
{
protected:
    // A rehearsal in admin mode: the welcome screen ended and two numbers drawn.
    void rehearse()
    {
        // The first call only ends the welcome screen; the next two draw, so three calls give a
        // count of 2.
        ui().drawNext();
        ui().drawNext();
        ui().drawNext();
        ASSERT_TRUE(ctl().rehearsalRunning());
        ASSERT_EQ(drawCount(), 2);
    }
};
} // namespace

TEST_F(InterfaceModesTest, EverySwitchIsJournaledAndSavedAndThePreparationLockFollows)
{
    h.makeNight();
    // Entries made before this point, such as those of the night's creation, are left out of the
    // comparison below.
    const std::size_t before = journal().size();
    QSignalSpy revisions(&ctl(), &GameNightController::revisionChanged);
    ui().setActiveSheet(AdminSheet::settings);
    ui().setPresenterMode(true);
    EXPECT_TRUE(ctl().preparationLocked());
    EXPECT_TRUE(defaults.boolValue(presenterKey));
    EXPECT_EQ(ui().activeSheet(), std::nullopt);
    // Setting the mode that is already on still counts: the three calls in this test give three
    // journal entries and three revisions. The sheet is opened again afterwards because entering
    // presenter mode closes it.
    ui().setPresenterMode(true);
    ui().setActiveSheet(AdminSheet::settings);
    ui().setPresenterMode(false);
    EXPECT_FALSE(ctl().preparationLocked());
    EXPECT_EQ(ui().activeSheet(), AdminSheet::settings); // admin mode keeps the settings open
    EXPECT_EQ(journalLabels(ctl().night(), before),
              (std::vector<QString>{QStringLiteral("Mode présentateur"),
                                    QStringLiteral("Mode présentateur"),
                                    QStringLiteral("Mode admin")}));
    EXPECT_EQ(revisions.count(), 3);
}

TEST_F(InterfaceModesTest, PresenterModeWithoutRehearsalSwitchesAtOnce)
{
    h.makeNight();
    // No rehearsal is running, so nothing would be lost and no question is needed.
    ui().requestPresenterMode();
    EXPECT_TRUE(ui().presenterMode());
    EXPECT_EQ(ui().confirmation(), std::nullopt);
    EXPECT_EQ(ui().information(), QStringLiteral("Mode présentateur : la préparation du loto est en lecture seule."));
    EXPECT_EQ(journal().back(), QStringLiteral("Mode présentateur"));
}

TEST_F(InterfaceModesTest, PresenterModeAsksBeforeWipingTheRehearsal)
{
    h.makeNight();
    rehearse();
    ui().requestPresenterMode();
    ASSERT_TRUE(ui().confirmation().has_value());
    EXPECT_EQ(ui().confirmation()->title, QStringLiteral("Passer en mode présentateur ?"));
    EXPECT_EQ(ui().confirmation()->button, QStringLiteral("Passer en mode présentateur"));
    EXPECT_FALSE(ui().confirmation()->destructive);
    EXPECT_FALSE(ui().presenterMode()); // nothing until it is confirmed
    EXPECT_TRUE(ctl().rehearsalRunning());

    // Confirming wipes the rehearsal and switches: the two draws drop to 0 and the welcome screen
    // is back, as before the first call to drawNext().
    ui().confirmation()->action();
    EXPECT_FALSE(ctl().rehearsalRunning());
    EXPECT_EQ(drawCount(), 0);
    EXPECT_TRUE(ctl().showsWelcome());
    EXPECT_TRUE(ui().presenterMode());
    EXPECT_EQ(ui().information(),
              QStringLiteral("Répétition effacée, loto remis au début. Mode présentateur : le premier numéro démarre "
                             "le loto."));
}

TEST_F(InterfaceModesTest, TheSwitchHappensEvenWhenTheWipeIsRefused)
{
    h.makeNight();
    rehearse();
    ui().requestPresenterMode();
    // The action is kept apart so that the night can change between the question and the answer.
    const std::function<void()> confirmed = ui().confirmation()->action;
    ctl().night()->setImported(true); // the engine now refuses to change the loto
    confirmed();
    // The failed wipe is shown as an error but does not hold back the switch, so the preparation
    // does not stay open by accident.
    EXPECT_EQ(ui().errorMessage(), LotoError(LotoError::nightImported).message());
    EXPECT_TRUE(ui().presenterMode());
}

TEST_F(InterfaceModesTest, ThePlayStepSwitchesToPresenterModeForThisRunOnly)
{
    h.makeNight();
    ui().autoEnterPresenterMode();
    EXPECT_TRUE(ui().presenterMode());
    EXPECT_TRUE(ctl().preparationLocked());
    EXPECT_EQ(journal().back(), QStringLiteral("Mode présentateur"));
    EXPECT_EQ(ui().information(),
              QStringLiteral("Mode présentateur : le premier numéro démarre le vrai loto. Pour un test fictif, passez "
                             "en mode admin avant le premier numéro."));
    // The automatic switch leaves the stored setting alone; setPresenterMode() writes it.
    EXPECT_FALSE(defaults.boolValue(presenterKey));

    ui().autoLeavePresenterMode();
    EXPECT_FALSE(ui().presenterMode());
    EXPECT_EQ(ui().information(), QStringLiteral("Mode admin : la préparation peut être modifiée."));

    ui().autoEnterPresenterMode();
    // Dropped while presenter mode is on. The next ui() starts again from the stored setting,
    // which was not written, hence admin mode.
    dropCoordinator(); // the next launch
    EXPECT_FALSE(ui().presenterMode());
}

TEST_F(InterfaceModesTest, AfterTheRealStartTheAutomaticPresenterModeStays)
{
    h.makeNight();
    ui().autoEnterPresenterMode();
    // Ends the welcome screen; the number drawn next is a real one and starts the loto.
    ui().startRealLoto();
    ui().drawNext();
    ASSERT_TRUE(ctl().realLotoStarted());
    // Before the real start this call would return to admin mode. Now it leaves the mode as it is,
    // so moving away from the play step does not unlock a loto under way.
    ui().autoLeavePresenterMode();
    EXPECT_TRUE(ui().presenterMode());

    // A switch made by hand is still accepted after the start, and entering again gives a shorter
    // notice, without the words about the first number.
    ui().setPresenterMode(false);
    ui().autoEnterPresenterMode();
    EXPECT_EQ(ui().information(), QStringLiteral("Mode présentateur : le loto continue."));
}

TEST_F(InterfaceModesTest, ShowingThePlayStepWipesARehearsalAndLeavingItWipesOneToo)
{
    h.makeNight();
    rehearse();
    // Unlike requestPresenterMode(), the automatic switch wipes the rehearsal without asking.
    ui().autoEnterPresenterMode();
    EXPECT_FALSE(ctl().rehearsalRunning());
    EXPECT_TRUE(ui().presenterMode());

    ui().setPresenterMode(false);
    // Works a second time only because the wipe brought back the welcome screen and a count of 0:
    // rehearse() expects exactly two draws.
    rehearse();
    // The interface is already in admin mode here; leaving the play step still wipes the rehearsal
    // and says so.
    ui().autoLeavePresenterMode();
    EXPECT_FALSE(ctl().rehearsalRunning());
    EXPECT_EQ(ui().information(), QStringLiteral("Répétition effacée : la préparation peut être modifiée."));
    EXPECT_FALSE(ui().presenterMode());
}

TEST_F(InterfaceModesTest, AClosedImportedOrMissingLotoNeverSwitchesByItself)
{
    // No night exists yet.
    ui().autoEnterPresenterMode();
    EXPECT_FALSE(ui().presenterMode());
    GameNight* night = h.makeNight();
    night->setImported(true);
    ui().autoEnterPresenterMode();
    EXPECT_FALSE(ui().presenterMode());
    // Reset so that the closed status alone is tested next.
    night->setImported(false);
    night->setStatusRaw(QStringLiteral("closed"));
    ui().autoEnterPresenterMode();
    EXPECT_FALSE(ui().presenterMode());
}

TEST_F(InterfaceModesTest, RehearsingFirstWithoutPasswordGoesToAdminModeAndEndsTheWelcome)
{
    defaults.setValue(presenterKey, true);
    h.makeNight();
    ui().drawNext(); // the welcome screen: the real-start sheet
    ASSERT_EQ(ui().activeSheet(), AdminSheet::realStart);
    // Without a password the switch to admin mode happens at once, so no rehearsal is left waiting
    // for an unlock.
    ui().rehearseFirst();
    EXPECT_EQ(ui().activeSheet(), std::nullopt);
    EXPECT_FALSE(ui().presenterMode());
    EXPECT_FALSE(ui().rehearsalAfterUnlock());
    EXPECT_FALSE(ctl().showsWelcome());
    // A rehearsal counts as running as soon as the welcome screen has ended in admin mode, before
    // a number is drawn.
    EXPECT_TRUE(ctl().rehearsalRunning());
}

TEST_F(InterfaceModesTest, TheNoticeOfTheModeLeftGoesWithTheSwitch)
{
    h.makeNight();
    ui().autoEnterPresenterMode();
    ASSERT_TRUE(ui().information().has_value());
    ui().drawNext(); // the welcome screen: the real-start sheet
    ui().rehearseFirst();
    EXPECT_FALSE(ui().presenterMode());
    // The notice announced presenter mode, which is no longer on, so the switch clears it.
    EXPECT_EQ(ui().information(), std::nullopt);

    ui().notify(QStringLiteral("Aucun numéro à répéter."));
    ui().setPresenterMode(false); // already in admin mode: no switch, the notice stays
    EXPECT_EQ(ui().information(), QStringLiteral("Aucun numéro à répéter."));
}

TEST_F(InterfaceModesTest, RehearsingFirstWithAPasswordWaitsForTheUnlockAndForgetsWhenItIsAbandoned)
{
    defaults.setValue(presenterKey, true);
    h.makeNight();
    ui().setAdminPassword(QStringLiteral("secret"), std::nullopt);
    ui().setActiveSheet(AdminSheet::realStart);
    // With a password set, the wish to rehearse is only remembered, and the unlock sheet takes the
    // place of the real-start sheet.
    ui().rehearseFirst();
    EXPECT_EQ(ui().activeSheet(), AdminSheet::adminUnlock);
    EXPECT_TRUE(ui().rehearsalAfterUnlock());
    // Closing the unlock sheet without unlocking also drops the remembered rehearsal; otherwise a
    // later unlock would start it unasked.
    ui().setActiveSheet(std::nullopt); // abandoned
    EXPECT_TRUE(ui().presenterMode());
    EXPECT_FALSE(ui().rehearsalAfterUnlock());
    EXPECT_TRUE(ctl().showsWelcome());

    ui().rehearseFirst();
    ui().setPresenterMode(false); // what a successful unlock does
    // Comes before the sheet is closed, because closing it first would forget the rehearsal, as
    // seen above.
    ui().continueAfterUnlock();
    ui().setActiveSheet(std::nullopt);
    EXPECT_FALSE(ui().rehearsalAfterUnlock());
    EXPECT_FALSE(ctl().showsWelcome());
}

TEST_F(InterfaceModesTest, StartingForRealClosesTheSheetAndEndsTheWelcome)
{
    defaults.setValue(presenterKey, true);
    h.makeNight();
    ui().setActiveSheet(AdminSheet::realStart);
    // Ends the welcome screen without drawing, and what follows is not a rehearsal since presenter
    // mode is on.
    ui().startRealLoto();
    EXPECT_EQ(ui().activeSheet(), std::nullopt);
    EXPECT_FALSE(ctl().showsWelcome());
    EXPECT_FALSE(ctl().rehearsalRunning());
}
