/*
 * Runs the admin window's root view over a real engine, coordinator and screen manager, and checks
 * what it shows and does as they change. A test acts on the engine, the interface or the displayed
 * step, lets the events run, then reads the view's content, boxes, sheet, notice and claim cards.
 * The step comes either from a plain field of the stand, set with showStep(), or from the real
 * step navigator. The hall window is opened and closed through callbacks that count their calls,
 * so the tests can tell the view's own actions from a window they showed themselves.
 */
#include "views/frame/AdminView.h"

#include "app/Interface.h"
#include "app/MessageBoxPrompts.h"
#include "app/StepNavigator.h"
#include "hall/HallWindow.h"
#include "hall/ScreenManager.h"
#include "model/Claim.h"
#include "views/LookFixture.h"
#include "views/frame/BoxStack.h"
#include "views/frame/MessageBox.h"
#include "views/frame/NavigatorSteps.h"
#include "views/frame/NoticeToast.h"
#include "views/frame/SheetPresenter.h"
#include "views/frame/SheetRegistry.h"
#include "views/stand/FrameParts.h"
#include "views/stand/PlaceholderSheet.h"
#include "views/stand/SheetStandIns.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "PlayHelpers.h"

namespace
{
// The admin window's root over the real engine on a store file, the coordinator, a displayed step and the
// screen manager, with the frame's placeholders and an offscreen hall window.
struct AdminStand
{
    // Takes only windowShortcuts from extra; its other parts are ignored in favour of the
    // placeholders. With followsNavigator the view reads its step from the navigator, and
    // showStep() and consulted no longer steer it.
    explicit AdminStand(AdminViewParts extra = {}, bool followsNavigator = false)
        : h(EngineHarness::StoreKind::file)
        , screens(h.scheduler())
        , interface(h.engine(), screens, f.defaults, h.scheduler(), prompts)
        , hall(h.engine(), f.defaults, nullptr, screens)
        , navigator(h.engine(), f.defaults)
    {
        registerSheetStandIns(registry, f.look);
        AdminViewParts parts = placeholderParts(f.look);
        // Replaces the placeholder's callback, so that the view opens the stand's real hall window
        // and the screen manager can report it.
        parts.openHallWindow = [this] {
            ++hallOpened;
            hall.show();
        };
        parts.closeHallWindow = [this] {
            ++hallClosed;
            hall.close();
        };
        if (extra.windowShortcuts) {
            parts.windowShortcuts = extra.windowShortcuts;
        }
        // The displayed step stands in for the step navigator's.
        StepSource steps{[this] { return shownStep; },
                         [this] { return consulted; },
                         [this] {
                             return h.engine().activeNight() && h.engine().realLotoStarted();
                         }};
        if (followsNavigator) {
            steps = navigatorSteps(navigator);
        }
        view = std::make_unique<AdminView>(
            AdminViewServices{f.look, interface, h.engine(), screens, f.defaults, registry, steps},
            std::move(parts),
            false);
        // Has to wait until the view exists, as it ties the navigator to it.
        if (followsNavigator) {
            followNavigator(*view, navigator);
        }
        f.look.applyTo(*view);
        // The notice's expected position is worked out from this size.
        view->resize(1440, 900);
    }

    // Activates the window as well as showing it, since press() relies on the focused widget.
    void show()
    {
        view->show();
        view->activateWindow();
        QApplication::processEvents();
    }

    void settle() { QApplication::processEvents(); }

    // The step is a plain field that signals nothing, so the view must be asked to refresh, and
    // the events run, before the change can be seen.
    void showStep(StepSource::Step step)
    {
        shownStep = step;
        view->scheduleRefresh();
        settle();
    }

    // Sends the key where the keyboard focus is, be it a box, a sheet or the window, and to the
    // view when nothing has the focus. The tests of key order depend on this: a key sent straight
    // to the view would skip the box or sheet in front.
    void press(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : view.get(), key);
    }

    LookFixture f;
    EngineHarness h;
    ScreenManager screens;
    // The frame's own boxes are under test; no document panel opens here.
    MessageBoxPrompts prompts;
    // Declared after the engine, the screen manager and the prompts, because its constructor takes
    // them and members are built in the order of their declaration.
    Interface interface;
    SheetRegistry registry;
    HallWindow hall;
    StepNavigator navigator;
    StepSource::Step shownStep = StepSource::Step::night;
    GameNight* consulted = nullptr;
    // Declared after the services it uses, so it is destroyed before them.
    std::unique_ptr<AdminView> view;
    int hallOpened = 0;
    int hallClosed = 0;
};

// Sets no action; a test that needs to see the answer adds its own.
ConfirmationRequest threeButtons()
{
    ConfirmationRequest request;
    request.title = QStringLiteral("Nouvelle version disponible");
    request.message = QStringLiteral("La version 1.3 (42) est publiée. Vous utilisez la version 1.2 (40).");
    request.button = QStringLiteral("Télécharger");
    request.secondaryButton = QStringLiteral("Plus tard");
    return request;
}
} // namespace

TEST(AdminViewTest, TheHallWindowRule)
{
    struct Case
    {
        bool consulting;
        StepSource::Step step;
        bool playing;
        bool open;
        bool wanted;
    };
    // While a loto is consulted the window stays as it is, so wanted equals open. Otherwise the
    // play and end steps want it whatever its state, and the night and prepare rows follow
    // playing: {prepare, playing, closed} gives true, {prepare, not playing, open} gives false.
    const std::vector<Case> cases = {
        {true, StepSource::Step::night, false, true, true},
        {true, StepSource::Step::play, true, false, false},
        {false, StepSource::Step::play, false, false, true},
        {false, StepSource::Step::end, false, false, true},
        {false, StepSource::Step::night, false, true, false},
        {false, StepSource::Step::prepare, true, false, true},
        {false, StepSource::Step::prepare, false, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hallWindowWanted(c.consulting, c.step, c.playing, c.open), c.wanted)
            << c.consulting << static_cast<int>(c.step) << c.playing << c.open;
    }
}

TEST(AdminViewTest, TheFrameShowsTheStepOfTheLotoAndOpensTheHallWindowWithPlay)
{
    AdminStand stand;
    stand.show();
    EXPECT_EQ(stand.view->stepContentCase().view, StepContentCase::View::night);
    EXPECT_FALSE(stand.screens.publicWindowOpen());

    stand.h.makeNight(2);
    stand.showStep(StepSource::Step::prepare);
    EXPECT_EQ(stand.view->stepContentCase().view, StepContentCase::View::prepare);
    EXPECT_FALSE(stand.interface.presenterMode());
    EXPECT_EQ(stand.hallOpened, 0);

    // The play step is where the loto is played for real: presenter mode comes on by itself, for this run only.
    stand.showStep(StepSource::Step::play);
    EXPECT_EQ(stand.view->stepContentCase().view, StepContentCase::View::play);
    EXPECT_TRUE(stand.interface.presenterMode());
    // The mode is on in the interface but its stored value stays false, so the automatic switch
    // leaves the organiser's setting alone.
    EXPECT_FALSE(stand.f.defaults.boolValue(QStringLiteral("presenterMode")));
    EXPECT_EQ(stand.interface.information(),
              QStringLiteral("Mode présentateur : le premier numéro démarre le vrai loto. Pour un test fictif, passez "
                             "en mode admin avant le premier numéro."));
    EXPECT_EQ(stand.hallOpened, 1);

    // Back to the preparation before the first number: admin mode again.
    stand.showStep(StepSource::Step::prepare);
    EXPECT_FALSE(stand.interface.presenterMode());
    EXPECT_EQ(stand.interface.information(), QStringLiteral("Mode admin : la préparation peut être modifiée."));

    stand.showStep(StepSource::Step::play);
    EXPECT_TRUE(stand.interface.presenterMode());
    // The welcome ends before the first draw. From that draw on the loto counts as really started,
    // which the step back to the preparation above had not reached.
    stand.h.engine().endWelcome();
    drawRun(stand.h, 1, 3);
    EXPECT_TRUE(stand.h.engine().realLotoStarted());
    EXPECT_TRUE(stand.screens.publicWindowOpen());
}

TEST(AdminViewTest, PlayBringsTheStepsColumnBack)
{
    AdminStand stand;
    // Starts from a hidden column, the setting the play step must override. Unlike presenter mode,
    // the change is written to the stored defaults.
    stand.f.defaults.setValue(QStringLiteral("stepsColumnVisible"), false);
    stand.show();
    EXPECT_FALSE(stand.view->stepsColumn()->isVisible());
    stand.h.engine().setPreparationLocked(true);
    startNight(stand.h);
    drawRun(stand.h, 1, 2);
    stand.showStep(StepSource::Step::play);
    EXPECT_TRUE(stand.f.defaults.boolValue(QStringLiteral("stepsColumnVisible")));
    EXPECT_TRUE(stand.view->stepsColumn()->isVisible());
}

TEST(AdminViewTest, TheClaimCardsFollowTheEngine)
{
    AdminStand stand;
    stand.show();
    startNight(stand.h);
    drawRun(stand.h, 1, 5);
    Claim* claim = stand.h.engine().startClaim();
    // Nothing here tells the view about the claim: running the events is enough for it to follow
    // the engine. The same holds for the win and the closed target below.
    stand.settle();
    EXPECT_TRUE(stand.view->claimOverlay().isVisible());
    // The start of the identity tells the two cards apart: a claim under verification first, then
    // the win once it is validated.
    EXPECT_TRUE(stand.view->claimOverlay().identity().startsWith(QStringLiteral("verification-")));

    claim->setName(QStringLiteral("Martine"));
    stand.h.engine().validateWin();
    stand.settle();
    EXPECT_TRUE(stand.view->claimOverlay().identity().startsWith(QStringLiteral("win-")));

    stand.h.engine().closeTarget(false);
    stand.settle();
    EXPECT_FALSE(stand.view->claimOverlay().isVisible());
}

TEST(AdminViewTest, BoxesComeFromTheCoordinatorAndAnswerBeforeTheirActions)
{
    AdminStand stand;
    stand.show();
    std::vector<std::string> order;
    ConfirmationRequest request = threeButtons();
    // Records whether the confirmation is still set when the action runs. It must be cleared
    // first, otherwise an action that raises a box of its own would see it wiped afterwards.
    request.action = [&] {
        order.push_back(stand.interface.confirmation() ? "action, box still set" : "action, box cleared");
    };
    stand.interface.setConfirmation(request);
    EXPECT_EQ(stand.view->boxes().confirmationBox().arrangement(), MessageBoxArrangement::column);

    // The error comes on top of the confirmation that is still open. Escape does not dismiss it,
    // Return does, and the confirmation below keeps waiting for a Return of its own.
    stand.interface.setErrorMessage(QStringLiteral("Une vérification est en cours : terminez-la d’abord."));
    EXPECT_EQ(stand.view->boxes().topmostBox(), &stand.view->boxes().errorBox());
    stand.press(Qt::Key_Escape);
    EXPECT_TRUE(stand.interface.errorMessage());
    stand.press(Qt::Key_Return);
    EXPECT_FALSE(stand.interface.errorMessage());
    EXPECT_TRUE(stand.interface.confirmation());

    stand.press(Qt::Key_Return);
    EXPECT_EQ(order, std::vector<std::string>{"action, box cleared"});
    EXPECT_FALSE(stand.interface.confirmation());
}

TEST(AdminViewTest, AnErrorUnderAnOpenSheetIsAnsweredWithReturnOverTheSheet)
{
    AdminStand stand;
    stand.show();
    stand.interface.setActiveSheet(AdminSheet::settings);
    QDialog* sheet = stand.view->coordinatorSheet().sheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    sheet->activateWindow();
    stand.interface.setErrorMessage(QStringLiteral("Échec de l’enregistrement : disque plein"));
    // The sheet is window modal and blocks input to the window under it, so the error box has to
    // live in the sheet to be answered at all.
    EXPECT_EQ(stand.view->boxes().errorBox().host(), sheet);
    stand.settle();
    stand.press(Qt::Key_Return);
    EXPECT_FALSE(stand.interface.errorMessage());
    // The Return went to the error box alone: the sheet below is neither confirmed nor closed.
    EXPECT_EQ(stand.interface.activeSheet(), AdminSheet::settings);
    EXPECT_TRUE(sheet->isVisible());
}

TEST(AdminViewTest, AReplacedSheetKeepsTheNewCaseAndTheLogoSearchNeedsAPartner)
{
    AdminStand stand;
    stand.show();
    stand.interface.setActiveSheet(AdminSheet::realStart);
    // Set without clearing the first sheet. The events then run so that any late closing of the
    // old sheet shows up; it must not clear the new case.
    stand.interface.setActiveSheet(AdminSheet::adminUnlock);
    stand.settle();
    EXPECT_EQ(stand.interface.activeSheet(), AdminSheet::adminUnlock);
    EXPECT_EQ(stand.view->coordinatorSheet().caseKey(), QStringLiteral("adminUnlock"));
    // Rejecting the dialog itself, with no call to the interface, must still clear the active
    // sheet.
    stand.view->coordinatorSheet().sheet()->reject();
    EXPECT_EQ(stand.interface.activeSheet(), std::nullopt);

    // No partner has been chosen, so the sheet opens without the placeholder content.
    stand.interface.setActiveSheet(AdminSheet::logoSearch);
    ASSERT_TRUE(stand.view->coordinatorSheet().sheet());
    EXPECT_EQ(stand.view->coordinatorSheet().sheet()->findChild<PlaceholderSheet*>(), nullptr);
}

TEST(AdminViewTest, AThemeChangeUnderAnOpenSheetRecoloursBoth)
{
    AdminStand stand;
    stand.show();
    stand.interface.setActiveSheet(AdminSheet::settings);
    QDialog* sheet = stand.view->coordinatorSheet().sheet();
    ASSERT_TRUE(sheet);
    // Changes the theme while the sheet is open, so both windows must take the new colours without
    // being rebuilt by the test.
    stand.f.chooseTheme(QStringLiteral("lotoNight"));
    stand.settle();
    const AdminTheme& night = adminTheme(AdminThemeChoice::lotoNight);
    // A pixel 5 short of the bottom right corner, where the window shows its plain background.
    EXPECT_EQ(stand.view->grab().toImage().pixelColor(stand.view->width() - 5, stand.view->height() - 5),
              night.background);
    EXPECT_EQ(sheet->palette().color(QPalette::Highlight), night.primary);
    auto* close = sheet->findChild<QAbstractButton*>(QStringLiteral("closeButton"));
    ASSERT_TRUE(close);
    const QImage sheetShot = sheet->grab().toImage();
    EXPECT_EQ(sheetShot.pixelColor(2, 2), night.surface);
}

TEST(AdminViewTest, TheNoticeStandsAboveTheBottomAndItsCrossClearsIt)
{
    AdminStand stand;
    stand.show();
    stand.interface.notify(QStringLiteral("Export enregistré : Loto de printemps - récapitulatif.pdf"));
    NoticeToast& notice = stand.view->notice();
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.width(), 640);
    // QRect's bottom() is the last row inside the rectangle, so one is added to get the edge: 900
    // - 64 = 836.
    EXPECT_EQ(notice.geometry().bottom() + 1, 900 - 64);
    // A 640 wide notice centred in 1440 starts at 400 and ends at 1039, whose integer centre is
    // 719, hence the tolerance of one.
    EXPECT_NEAR(notice.geometry().center().x(), 720, 1);
    QTest::mouseClick(notice.closeButton(), Qt::LeftButton, {}, QPoint(14, 14));
    EXPECT_FALSE(stand.interface.information());
    EXPECT_FALSE(notice.isVisible());
}

TEST(AdminViewTest, OneKeyOrderBoxesBeforeSheetsBeforeWindowShortcuts)
{
    // Declared before the stand, because the handler writes to it by reference for as long as the
    // view lives.
    std::vector<std::pair<int, bool>> shortcuts;
    AdminViewParts withShortcuts;
    withShortcuts.windowShortcuts = [&](const QKeyEvent& key, bool sheetOpen) {
        shortcuts.emplace_back(key.key(), sheetOpen);
        // Claims Space only while no sheet is open; the other keys are recorded and left alone.
        return key.key() == Qt::Key_Space && !sheetOpen;
    };
    AdminStand stand(withShortcuts);
    stand.show();
    stand.press(Qt::Key_Space);
    ASSERT_EQ(shortcuts.size(), 1u);
    stand.interface.setConfirmation(threeButtons());
    stand.press(Qt::Key_Space);
    // Still one entry: the open box kept the key from the window's shortcuts.
    EXPECT_EQ(shortcuts.size(), 1u);
    stand.press(Qt::Key_Escape);
    EXPECT_FALSE(stand.interface.confirmation());
    stand.interface.setActiveSheet(AdminSheet::archives);
    stand.view->coordinatorSheet().sheet()->activateWindow();
    stand.settle();
    stand.press(Qt::Key_Z);
    // Two entries after Space and Z, so the Escape that answered the box never reached the handler
    // either. Under a sheet the handler is still asked, with sheetOpen true.
    ASSERT_EQ(shortcuts.size(), 2u);
    EXPECT_TRUE(shortcuts.back().second);
}

TEST(AdminViewTest, OnTheNightStepAnOpenHallWindowClosesWhenTheWindowComesOnScreen)
{
    AdminStand stand;
    // Shown by the test and not through the callback, so hallOpened stays at zero and only the
    // view's closing is counted.
    stand.hall.show();
    stand.settle();
    ASSERT_TRUE(stand.screens.publicWindowOpen());
    stand.show();
    EXPECT_EQ(stand.hallClosed, 1);
    EXPECT_FALSE(stand.screens.publicWindowOpen());

    // While a loto is consulted the hall window stays as the organiser left it.
    stand.h.makeNight();
    // Set before showStep(), whose refresh reads it.
    stand.consulted = stand.h.engine().night();
    stand.hall.show();
    stand.showStep(StepSource::Step::end);
    EXPECT_TRUE(stand.screens.publicWindowOpen());
    EXPECT_EQ(stand.view->stepContentCase(), (StepContentCase{StepContentCase::View::end, stand.consulted, true}));
    // The count has not moved since the first closing, so the consulted loto triggered no further
    // one.
    EXPECT_EQ(stand.hallClosed, 1);
}

TEST(AdminViewTest, TheStepNavigatorDecidesTheContentAndThePlayStepOpensTheHallWindow)
{
    AdminStand stand({}, true);
    stand.show();
    EXPECT_EQ(stand.view->stepContentCase().view, StepContentCase::View::night);
    // No showStep() here: creating the loto moves the navigator, and the view follows it.
    stand.h.makeNight(2);
    stand.settle();
    EXPECT_EQ(stand.view->stepContentCase().view, StepContentCase::View::prepare);
    EXPECT_FALSE(stand.screens.publicWindowOpen());

    // In presenter mode the numbers count: the loto is being played and its play step shows.
    stand.h.engine().setPreparationLocked(true);
    stand.h.engine().endWelcome();
    drawRun(stand.h, 1, 3);
    stand.settle();
    EXPECT_EQ(stand.navigator.step(), GameNightStep::play);
    EXPECT_EQ(stand.view->stepContentCase().view, StepContentCase::View::play);
    EXPECT_TRUE(stand.interface.presenterMode());
    // Numbers have already been drawn when the play step shows, so the notice says the loto goes
    // on instead of announcing that the first number starts it.
    EXPECT_EQ(stand.interface.information(), QStringLiteral("Mode présentateur : le loto continue."));
    EXPECT_TRUE(stand.screens.publicWindowOpen());

    // Going back to the preparation keeps the hall window open, and presenter mode, while the loto is played.
    stand.navigator.show(GameNightStep::prepare);
    stand.settle();
    EXPECT_EQ(stand.view->stepContentCase().view, StepContentCase::View::prepare);
    EXPECT_TRUE(stand.interface.presenterMode());
    EXPECT_TRUE(stand.screens.publicWindowOpen());
}
