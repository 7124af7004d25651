/*
 * Checks a menu bar end to end: which items it shows, when they are enabled, what they are called,
 * which keys they bind and what they do when triggered. The fixture installs the commands in a
 * real QMainWindow, over an engine, an interface and a store of settings that the tests drive
 * directly. A typical test changes that state, calls settle() so the menus catch up, then reads
 * them through item() or states(). Triggering goes the other way, from the QAction to the
 * interface, the settings or a callback, where the effect is checked.
 */
#include "app/LotoCommands.h"

#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "hall/ScreenManager.h"
#include "model/GameNight.h"
#include "model/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <memory>

#include "EngineHarness.h"
#include "PlayHelpers.h"
#include "ScriptedPrompts.h"

namespace
{
// The order of the members matters. The commands hold on to the interface, the navigator, the
// screens and the settings, so these are declared first and outlive them. The constructor body
// runs once all members exist, which is why it can already reach the window's menu bar.
class LotoCommandsTest : public ::testing::Test
{
protected:
    LotoCommandsTest()
    {
        // The window has its size and the screen list is read before the menus are installed, so
        // their first state rests on real displays.
        window.resize(1440, 900);
        screens.refreshScreens();
        commands.install(*window.menuBar());
    }

    QAction& item(const char* objectName)
    {
        // A wrong name records a failure and yields the blank fallback action, so the test goes on
        // to its other checks instead of dereferencing null.
        QAction* found = commands.action(QLatin1String(objectName));
        EXPECT_NE(found, nullptr) << objectName;
        return found ? *found : fallback;
    }

    // The states after the refresh that a change schedules.
    void settle()
    {
        // Queued work runs first, then an explicit refresh, so what a test reads does not depend
        // on whether the scheduled refresh was already due.
        QCoreApplication::processEvents();
        commands.refresh();
    }

    // Lists title and enabled state in menu order. Separators are skipped, so sizes and indexes in
    // the tests count real items only. An unknown menu name records a failure and gives an empty
    // list.
    std::vector<std::pair<QString, bool>> states(const char* menuName)
    {
        std::vector<std::pair<QString, bool>> shown;
        auto* menu = window.menuBar()->findChild<QMenu*>(QLatin1String(menuName));
        EXPECT_NE(menu, nullptr) << menuName;
        if (menu) {
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator()) {
                    shown.emplace_back(action->text(), action->isEnabled());
                }
            }
        }
        return shown;
    }

    EngineHarness h;
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    ScreenManager screens{h.scheduler()};
    ScriptedPrompts prompts;
    Interface ui{h.engine(), screens, defaults, h.scheduler(), prompts};
    StepNavigator navigator{h.engine(), defaults};
    // Both counters come before the commands, whose callbacks capture this and increment them.
    // Counting stands in for really quitting or opening the hall window.
    int quits = 0;
    int hallShows = 0;
    LotoCommands commands{ui,
                          navigator,
                          screens,
                          defaults,
                          {[this] { ++quits; },
                           [this] {
                               ++hallShows;
                           }}};
    QMainWindow window;
    QAction fallback;
};

using States = std::vector<std::pair<QString, bool>>;
} // namespace

TEST_F(LotoCommandsTest, WithoutALotoOnlyTheLotoFreeItemsAreEnabled)
{
    settle();
    EXPECT_EQ(states("applicationMenu"),
              (States{{QStringLiteral("Rechercher des mises à jour…"), true},
                      {QStringLiteral("Réglages…"), true},
                      {QStringLiteral("Quitter"), true}}));
    EXPECT_EQ(states("lotoMenu"),
              (States{{QStringLiteral("Nouveau loto…"), true},
                      {QStringLiteral("Réglages…"), true},
                      {QStringLiteral("Entracte"), false},
                      {QStringLiteral("Aller à la remise des lots…"), false},
                      {QStringLiteral("Lots et parties (étape Préparer)"), false},
                      {QStringLiteral("Journal du loto…"), false},
                      {QStringLiteral("Lotos archivés…"), true}}));
    EXPECT_EQ(states("partieMenu"),
              (States{{QStringLiteral("Tirer un numéro   (Espace)"), false},
                      {QStringLiteral("Répéter le dernier numéro   (Ctrl+R)"), false},
                      {QStringLiteral("Démarrer le tirage automatique"), false},
                      {QStringLiteral("Quelqu’un annonce…"), false},
                      {QStringLiteral("Clôturer ce tirage"), false},
                      {QStringLiteral("Passer à la partie suivante…"), false}}));
    // This loop would also pass on an empty list; the size check after it is what proves that the
    // items are there and disabled.
    for (const auto& [title, enabled] : states("exportMenu")) {
        EXPECT_FALSE(enabled) << title.toStdString();
    }
    EXPECT_EQ(states("exportMenu").size(), 5u);
    const States view = states("viewMenu");
    // Stops the test here on a wrong size, since the lines below index the list directly.
    ASSERT_EQ(view.size(), 4u);
    EXPECT_EQ(view[0], (std::pair{QStringLiteral("Masquer les étapes"), true}));
    EXPECT_EQ(view[1], (std::pair{QStringLiteral("Afficher l’écran de la salle"), true}));
    EXPECT_EQ(view[2], (std::pair{QStringLiteral("Plein écran de la salle   (Ctrl+Shift+F)"), true}));
    EXPECT_EQ(view[3], (std::pair{QStringLiteral("Envoyer l’écran de la salle sur"), true}));

    EXPECT_EQ(item("settingsAction").shortcut(), QKeySequence(QStringLiteral("Ctrl+,")));
    EXPECT_EQ(item("quitAction").shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_EQ(item("prepareStepAction").shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    EXPECT_EQ(item("logAction").shortcut(), QKeySequence(QStringLiteral("Ctrl+J")));
    EXPECT_EQ(item("stepsToggleAction").shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    // The hints bind no key.
    EXPECT_TRUE(item("drawAction").shortcut().isEmpty());
    EXPECT_TRUE(item("repeatAction").shortcut().isEmpty());
    EXPECT_TRUE(item("hallFullScreenAction").shortcut().isEmpty());
}

TEST_F(LotoCommandsTest, TheWelcomeScreenBlocksDrawingFromTheMenu)
{
    // The night is made but not started, unlike with startNight. Having a loto is enough for the
    // log, the intermission and the exports, but not for drawing, and it rules out creating
    // another loto.
    h.makeNight(2);
    settle();
    EXPECT_FALSE(item("drawAction").isEnabled());
    EXPECT_FALSE(item("autoDrawAction").isEnabled());
    EXPECT_TRUE(item("intermissionAction").isEnabled());
    EXPECT_TRUE(item("logAction").isEnabled());
    for (const char* name : {"exportSummaryAction",
                             "exportLogAction",
                             "exportVouchersAction",
                             "exportLabelsAction",
                             "exportProgramSheetAction"}) {
        EXPECT_TRUE(item(name).isEnabled()) << name;
    }
    EXPECT_FALSE(item("newLotoAction").isEnabled());
}

TEST_F(LotoCommandsTest, DuringAnIntermissionTheLotoMenuOffersToResume)
{
    startNight(h, 2);
    drawByHand(h, {5});
    ui.toggleIntermission();
    settle();
    // Confirms the engine's state first, so a wrong title below can only come from the menu.
    ASSERT_TRUE(h.engine().night()->inIntermission());
    EXPECT_EQ(item("intermissionAction").text(), QStringLiteral("Reprendre après l’entracte"));
    EXPECT_FALSE(item("prizeGivingAction").isEnabled());
}

TEST_F(LotoCommandsTest, TheAutomaticDrawItemReadsStopAndStaysEnabled)
{
    startNight(h, 1);
    settle();
    EXPECT_TRUE(item("drawAction").isEnabled());
    // One item serves both ways: the first trigger starts the automatic draw and the second stops
    // it. It therefore has to stay enabled while the draw runs.
    item("autoDrawAction").trigger();
    settle();
    ASSERT_TRUE(ui.autoDrawOn());
    EXPECT_EQ(item("autoDrawAction").text(), QStringLiteral("Arrêter le tirage automatique"));
    EXPECT_TRUE(item("autoDrawAction").isEnabled());
    item("autoDrawAction").trigger();
    EXPECT_FALSE(ui.autoDrawOn());
}

TEST_F(LotoCommandsTest, NewLotoFollowsTheModeOnceTheLotoIsClosed)
{
    // With the night closed, presenter mode is the only thing that changes between the two checks
    // of the new loto item: disabled with it, enabled without.
    ui.setPresenterMode(true);
    startNight(h, 1);
    h.engine().closeNight();
    settle();
    EXPECT_FALSE(item("newLotoAction").isEnabled());
    ui.setPresenterMode(false);
    settle();
    EXPECT_TRUE(item("newLotoAction").isEnabled());
    EXPECT_TRUE(item("prepareStepAction").isEnabled());
    EXPECT_FALSE(item("intermissionAction").isEnabled());
}

TEST_F(LotoCommandsTest, ALapsedConditionMeetsItsRefusalOrItsNotice)
{
    startNight(h, 1);
    // As if chosen from a menu built before the state changed.
    item("repeatAction").setEnabled(true);
    // QAction ignores trigger() while disabled, hence the forced enabling. The command then checks
    // the condition again by itself: no number has been drawn, so it leaves a notice instead of
    // repeating.
    item("repeatAction").trigger();
    EXPECT_EQ(ui.information(), QStringLiteral("Aucun numéro à répéter."));
    // Needs no forcing, because this item stays enabled even without a hall window and answers
    // with a notice.
    item("hallFullScreenAction").trigger();
    EXPECT_EQ(ui.information(), QStringLiteral("Ouvrez d’abord l’écran de la salle."));
    EXPECT_FALSE(screens.fullScreen());
}

TEST_F(LotoCommandsTest, TheScreenSubmenuListsTheDisplaysInTheManagersOrder)
{
    settle();
    auto* submenu = window.menuBar()->findChild<QMenu*>(QStringLiteral("hallScreenMenu"));
    ASSERT_NE(submenu, nullptr);
    QStringList titles;
    for (QAction* action : submenu->actions()) {
        titles << (action->isSeparator() ? QStringLiteral("—") : action->text());
    }
    // The dash stands for the separator between the automatic choice and the displays.
    QStringList expected{QStringLiteral("Automatique (premier écran externe)"), QStringLiteral("—")};
    for (const ScreenInfo& screen : screens.screens()) {
        expected << (screen.isPrimary ? screen.name + QStringLiteral(" (principal)") : screen.name);
    }
    // Two displays are required of the test platform. With none, the loop above would add nothing
    // and the comparison would prove little.
    ASSERT_EQ(screens.screens().size(), 2u);
    EXPECT_EQ(titles, expected);
    for (QAction* action : submenu->actions()) {
        EXPECT_FALSE(action->isCheckable());
    }
}

TEST_F(LotoCommandsTest, TheStepsToggleFlipsItsSettingAndItsTitle)
{
    // The column starts visible, as the title “Masquer les étapes” shows in the first test, so one
    // trigger must store false. The title follows at the next refresh.
    item("stepsToggleAction").trigger();
    settle();
    EXPECT_FALSE(defaults.boolValue(QStringLiteral("stepsColumnVisible")));
    EXPECT_EQ(item("stepsToggleAction").text(), QStringLiteral("Afficher les étapes"));
    item("quitAction").trigger();
    item("showHallWindowAction").trigger();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(hallShows, 1);
}

TEST_F(LotoCommandsTest, CtrlCommaFromATextFieldOpensNothingButTheMouseAlwaysDoes)
{
    auto* content = new QWidget(&window);
    auto* field = new QLineEdit(content);
    auto* button = new QPushButton(QStringLiteral("OK"), content);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(field);
    layout->addWidget(button);
    window.setCentralWidget(content);
    window.show();
    // Focus and shortcuts work only in an active window, so the test stops if it does not become
    // active in time.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_FALSE(ui.activeSheet().has_value());
    // trigger() takes the path of a mouse click and bypasses the key, so the focused text field
    // does not hold it back.
    item("settingsAction").trigger();
    EXPECT_EQ(ui.activeSheet(), AdminSheet::settings);

    // Out of a text field the key opens them too.
    ui.setActiveSheet(std::nullopt);
    // The sheet was emptied just before, so the check below sees what the key does and not what
    // the earlier trigger left.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(ui.activeSheet(), AdminSheet::settings);
}
