/*
 * Checks the main button of each step through its offer, which holds the title, tooltip, enabled
 * and busy states and effect, or is absent when the step has no button. Tests change the draft,
 * the prizes, the mode or the step, then read the offer again and click the button to see where it
 * leads. Opening the play step passes through a busy phase on real timers, so those tests wait
 * before looking at the result.
 */
#include "views/frame/StepMainAction.h"

#include "app/Interface.h"
#include "documents/PrintRecords.h"
#include "views/look/AdminButton.h"

#include <QTest>

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "PlayHelpers.h"

namespace
{
struct MainActionFixture : ::testing::Test, FrameRig
{
    // Made at the first call and then kept, so the tests see one button follow the changes. Events
    // are settled at each call, before the offer is read.
    StepMainAction& action()
    {
        if (!view) {
            view = std::make_unique<StepMainAction>(look, ctl(), navigator, ui(), defaults);
        }
        settle();
        return *view;
    }

    // For tests that expect a button: a missing offer is recorded as a failure and replaced by a
    // default one, so the test goes on without reading an empty optional. Tests that expect no
    // button ask action().offer() directly.
    StepMainAction::Offer offer()
    {
        const auto offered = action().offer();
        EXPECT_TRUE(offered.has_value());
        return offered.value_or(StepMainAction::Offer{});
    }

    // Runs the busy action through: its short waits are real timers.
    static void waitForBusyAction() { QTest::qWait(550); }

    std::unique_ptr<StepMainAction> view;
};

const QString notEnough = QStringLiteral(" : pas assez de produits. Ajoutez des produits ou retirez des jeux, ou "
                                         "déposez des produits sur les lots vides.");
} // namespace

TEST_F(MainActionFixture, TheCreateButtonFollowsTheDraftAndRaisesTheRequest)
{
    // The place holds just a space and a tab, which counts as not filled in.
    ui().setNightDraft(Interface::NightDraft{QStringLiteral("Loto"), QStringLiteral(" \t"), {}});
    StepMainAction::Offer incomplete = offer();
    EXPECT_EQ(incomplete.title, QStringLiteral("Créer et préparer les lots"));
    EXPECT_FALSE(incomplete.enabled);
    EXPECT_EQ(incomplete.tooltip, QStringLiteral("Saisissez d’abord le lieu du loto"));
    QWidget window;
    action().setParent(&window);
    window.show();
    // Return is sent to the window and not to the button, so this checks the shortcut; while the
    // offer is disabled it raises nothing.
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(ui().createNightRequest(), 0);

    ui().setNightDraft(Interface::NightDraft{QStringLiteral("Loto"), QStringLiteral("Salle"), {}});
    EXPECT_TRUE(offer().enabled);
    EXPECT_EQ(offer().tooltip, QStringLiteral("Crée le loto et ouvre l’étape 2 «\u00A0Préparer\u00A0»"));
    QTest::keyClick(&window, Qt::Key_Return);
    // The request is a counter: Return brings it to 1 and the click below to 2.
    EXPECT_EQ(ui().createNightRequest(), 1);
    action().button()->click();
    EXPECT_EQ(ui().createNightRequest(), 2);
    // The fixture's unique_ptr owns the action. Left as a child of this local window, it would be
    // deleted with the window and then a second time by the fixture.
    action().setParent(nullptr);

    ui().setCreatingNight(true);
    EXPECT_FALSE(offer().enabled);
    EXPECT_TRUE(offer().busy);
}

TEST_F(MainActionFixture, ThePlayButtonExplainsWhatTheProgramLacks)
{
    GameNight* night = adminNight(1);
    ASSERT_EQ(navigator.step(), GameNightStep::prepare);
    const qint64 goals = static_cast<qint64>(night->sortedGames().front()->sortedTargets().size());
    // The loops below index goals 0 to 2, so the test stops here if the game does not have three.
    ASSERT_EQ(goals, 3);

    struct Case
    {
        int prizes;      // hand-written prizes, one per goal from the first
        int emptyPrizes; // prizes made without text or products
        QString tooltip;
    };
    const Case cases[] = {
        {0,
         0,
         QStringLiteral("Chaque partie doit avoir ses lots : faites les lots, ou déposez des produits sur les "
                        "tirages sans lot.")},
        {2, 1, QStringLiteral("1 lot vide") + notEnough},
        {0, 3, QStringLiteral("3 lots vides") + notEnough},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tooltip.toStdString());
        // Each case starts again from no prizes, so the counts do not add up from one case to the
        // next.
        ctl().clearPrizes();
        const auto targets = night->sortedGames().front()->sortedTargets();
        for (int i = 0; i < c.prizes; ++i) {
            ctl().addPrize(targets[static_cast<size_t>(i)], QStringLiteral("Jambon"), false);
        }
        for (int i = 0; i < c.emptyPrizes; ++i) {
            // Empty prizes are placed from the last goal backwards. With 2 written and 1 empty,
            // goals 0 and 1 are written and goal 2 is empty, so they never share a goal.
            ctl().addEmptyPrize(targets[static_cast<size_t>(2 - i)]);
        }
        ctl().save();
        const StepMainAction::Offer play = offer();
        EXPECT_EQ(play.title, QStringLiteral("Passer au jeu"));
        EXPECT_FALSE(play.enabled);
        EXPECT_EQ(play.tooltip, c.tooltip);
    }
}

TEST_F(MainActionFixture, PassingToPlayOffersThePrintablesUntilTheyAreRecorded)
{
    GameNight* night = adminNight(1);
    fillPrizes();
    ASSERT_TRUE(offer().enabled);
    EXPECT_EQ(offer().tooltip,
              QStringLiteral("Ouvre l’étape 3 «\u00A0Jouer\u00A0». Au premier numéro tiré : le loto commence, lots et "
                             "programme verrouillés."));

    action().button()->click();
    EXPECT_TRUE(offer().busy);
    EXPECT_FALSE(offer().enabled);
    action().button()->click(); // dropped while it opens
    waitForBusyAction();
    // As long as the printables are not recorded, the button opens their sheet instead, and the
    // step does not change.
    EXPECT_EQ(ui().activeSheet(), AdminSheet::printables);
    EXPECT_EQ(navigator.step(), GameNightStep::prepare);

    ui().setActiveSheet(std::nullopt);
    // Records the printables for this night with the current sponsors and settings; from then on
    // the same button goes straight to the play step.
    PrintRecords::markPrepared(*night, ctl().sponsors(), defaults.settings());
    action().button()->click();
    waitForBusyAction();
    EXPECT_FALSE(ui().activeSheet().has_value());
    EXPECT_EQ(navigator.step(), GameNightStep::play);
}

TEST_F(MainActionFixture, ThePlayStepLeadsToThePrizeGivingByMode)
{
    playing(2);
    drawByHand(h, {7});
    ASSERT_EQ(navigator.step(), GameNightStep::play);
    const StepMainAction::Offer presenter = offer();
    // In presenter mode the button is shown but disabled while parts remain to be played, and the
    // tooltip says why.
    EXPECT_EQ(presenter.title, QStringLiteral("Aller à la remise des lots"));
    EXPECT_FALSE(presenter.enabled);
    EXPECT_EQ(presenter.tooltip, QStringLiteral("La remise des lots s’ouvre une fois toutes les parties terminées."));

    // Out of presenter mode the loto may be ended early, so the same state now gives an enabled
    // button with another tooltip.
    ui().setPresenterMode(false);
    EXPECT_TRUE(offer().enabled);
    EXPECT_EQ(offer().tooltip, QStringLiteral("Terminer le loto et passer à la remise des lots"));

    ctl().closeNight();
    // Goes back to the play step of a closed night, where there is nothing left to end: the button
    // just shows the end step.
    navigator.show(GameNightStep::play);
    EXPECT_EQ(offer().effect, StepMainAction::Effect::showEnd);
    action().button()->click();
    EXPECT_EQ(navigator.step(), GameNightStep::end);
    EXPECT_FALSE(action().offer().has_value());
}

TEST_F(MainActionFixture, NoButtonDuringARehearsalOrAConsultation)
{
    adminNight(1);
    fillPrizes();
    navigator.show(GameNightStep::play);
    // The play step was opened before any number was drawn, which makes it a rehearsal.
    ASSERT_TRUE(ctl().rehearsalMode());
    EXPECT_FALSE(action().offer().has_value());

    navigator.show(GameNightStep::prepare);
    EXPECT_TRUE(action().offer().has_value());
    // Consulting hides the button even when the consulted loto is the current one, on a step that
    // offered it a moment before.
    navigator.setConsulted(ctl().night());
    EXPECT_FALSE(action().offer().has_value());
}

TEST_F(MainActionFixture, TheNightStepGoesBackToTheLotoInPlayWhateverItsTitle)
{
    GameNight* night = playing(1);
    drawByHand(h, {7});
    navigator.show(GameNightStep::night);
    // With a loto in play, this step's button leads back to it and does not create one, so an
    // emptied title must not disable it.
    night->setTitle(QString());
    ctl().save();
    const StepMainAction::Offer back = offer();
    EXPECT_EQ(back.title, QStringLiteral("Retour au loto"));
    EXPECT_TRUE(back.enabled);
    action().button()->click();
    EXPECT_EQ(navigator.step(), GameNightStep::play);
}
