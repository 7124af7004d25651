/*
 * Tests the play step as the operator uses it: the tests press its buttons, cells and keys in a
 * real admin window, then compare the widgets with the engine's state and the stand's call counts.
 * A test usually brings the loto to a state through the engine helpers, calls settle() so the page
 * catches up, and only then reads it. The default stand is a rehearsal in admin mode with
 * automatic drawing available; presenterMode() and manualMode() each change one setting. The grid
 * also has a test of its own, without the window.
 */
#include "views/play/PlayStepView.h"

#include "model/Claim.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Target.h"
#include "views/look/AdminButton.h"
#include "views/look/HelpButton.h"
#include "views/play/AutoDrawButton.h"
#include "views/play/DrawModeSwitch.h"
#include "views/play/GridLegend.h"
#include "views/play/LastNumberCard.h"
#include "views/play/PlayCapsule.h"
#include "views/play/PlayControls.h"
#include "views/play/PlayGrid.h"
#include "views/play/PlayHeader.h"
#include "views/play/TargetTrail.h"
#include "views/settings/Segmented.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "PlayHelpers.h"
#include "PlayStand.h"

namespace
{
// Finds a widget at any depth by object name and type together. A widget with the right name but
// another class counts as not found.
template <typename T> T& child(QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

PlayStand::Modes presenterMode()
{
    PlayStand::Modes modes;
    modes.presenter = true;
    return modes;
}

PlayStand::Modes manualMode()
{
    PlayStand::Modes modes;
    modes.manual = true;
    return modes;
}

// The cell's rectangle is in the grid's own coordinates, which is also what the simulated click
// expects.
void clickCell(PlayGrid& grid, qint64 number)
{
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, grid.cellRect(number).center().toPoint());
}
} // namespace

TEST(PlayStepViewTest, TheWelcomeScreenInPresenterMode)
{
    PlayStand s(presenterMode());
    // Makes the loto without starting it, so the page is still on its welcome screen.
    s.h.makeNight(1);
    s.settle();
    PlayStepView& page = s.page();
    EXPECT_EQ(page.header().title().text(), QStringLiteral("Partie 1 · jeu 1 (classique)"));
    EXPECT_EQ(page.counter().text(), QStringLiteral("0 / 90"));
    EXPECT_TRUE(child<QWidget>(page, "realStartWarning").isVisible());
    auto& draw = child<PlayCapsule>(page, "drawButton");
    EXPECT_EQ(draw.title(), QStringLiteral("Démarrer la partie 1"));
    EXPECT_EQ(draw.subtitle(), QStringLiteral("la salle voit la partie · touche Espace"));
    EXPECT_TRUE(draw.isEnabled());
    EXPECT_FALSE(child<AdminButton>(page, "repeatButton").isEnabled());
    EXPECT_FALSE(child<PlayCapsule>(page, "claimButton").isEnabled());
    EXPECT_TRUE(child<AdminButton>(page, "intermissionButton").isVisible());
    EXPECT_FALSE(child<QLabel>(page, "blockerLine").isVisible());

    // The press asks for the real start instead of starting.
    QTest::mouseClick(&draw, Qt::LeftButton);
    // The press did reach the coordinator, which opened the confirmation sheet. The welcome screen
    // still shown proves that nothing has started.
    EXPECT_EQ(s.calls["drawNext"], 1);
    EXPECT_EQ(s.interface.activeSheet(), AdminSheet::realStart);
    EXPECT_TRUE(s.h.engine().showsWelcome());
}

TEST(PlayStepViewTest, TheWelcomeScreenOfARehearsalAndThenPlaying)
{
    PlayStand s;
    s.h.makeNight(1);
    s.settle();
    PlayStepView& page = s.page();
    auto& draw = child<PlayCapsule>(page, "drawButton");
    const AdminTheme& theme = s.f.look.theme();
    EXPECT_FALSE(child<QWidget>(page, "realStartWarning").isVisible());
    EXPECT_EQ(draw.look().fill, theme.presenter);
    EXPECT_EQ(draw.subtitle(),
              QStringLiteral("La salle voit la partie - Mode test pour l’admin - passez en mode "
                             "présentateur pour démarrer réellement le loto"));

    // In admin mode the press ends the welcome at once.
    QTest::mouseClick(&draw, Qt::LeftButton);
    s.settle();
    EXPECT_FALSE(s.h.engine().showsWelcome());
    // The last number is 5 and it is also the fifth one out, so the card shows "cinq" and "5e
    // numéro". The counter follows how many are out, not their values.
    drawByHand(s.h, {21, 71, 80, 81, 5});
    s.settle();
    EXPECT_EQ(draw.title(), QStringLiteral("Tirer un numéro"));
    EXPECT_EQ(draw.subtitle(), QStringLiteral("touche Espace (test par l’admin)"));
    EXPECT_EQ(page.counter().text(), QStringLiteral("5 / 90"));
    EXPECT_TRUE(child<AdminButton>(page, "repeatButton").isEnabled());
    EXPECT_TRUE(child<PlayCapsule>(page, "claimButton").isEnabled());
    EXPECT_EQ(page.grid().data().latest, 5);
    const LastNumberCard::Texts card = page.controls().lastNumberCard().texts();
    EXPECT_EQ(card.title, QStringLiteral("cinq"));
    EXPECT_TRUE(card.note.endsWith(QStringLiteral(" · 5e numéro"))) << card.note.toStdString();
}

TEST(PlayStepViewTest, ManualDrawingClicksTheGridAndUndoesOnce)
{
    PlayStand s(manualMode());
    startNight(s.h);
    s.settle();
    PlayStepView& page = s.page();
    EXPECT_FALSE(child<PlayCapsule>(page, "drawButton").isVisible());
    EXPECT_TRUE(child<PlayCapsule>(page, "manualPickHint").isVisible());
    auto& undo = child<AdminButton>(page, "undoLastNumberButton");
    // Nothing is out yet, so there is nothing to take back.
    EXPECT_FALSE(undo.isEnabled());

    clickCell(page.grid(), 42);
    s.settle();
    EXPECT_EQ(s.calls["drawPickedNumber"], 1);
    EXPECT_EQ(s.h.engine().drawnNumbers(), (std::set<qint64>{42}));
    EXPECT_EQ(undo.text(), QStringLiteral("Annuler le 42"));
    EXPECT_TRUE(undo.isEnabled());
    // The label also names the goal being played when the number came out, here one line.
    EXPECT_EQ(gridCellLabel(42, page.grid().data()), QStringLiteral("42, dernier numéro sorti, pendant 1 ligne"));

    // A drawn cell is no button.
    clickCell(page.grid(), 42);
    s.settle();
    // Still 1: the second click on 42 did not even reach the coordinator.
    EXPECT_EQ(s.calls["drawPickedNumber"], 1);

    QTest::mouseClick(&undo, Qt::LeftButton);
    s.settle();
    EXPECT_TRUE(s.h.engine().drawnNumbers().empty());
    // With the number taken back, the button returns to its general wording and is disabled again.
    EXPECT_EQ(undo.text(), QStringLiteral("Annuler le dernier numéro"));
    EXPECT_FALSE(undo.isEnabled());
    // The first 13 characters are enough to identify the entry for 42; the rest is not compared.
    EXPECT_EQ(journalLabels(s.h.engine().night()).back().left(13), QStringLiteral("Numéro 42 ann"));
}

TEST(PlayStepViewTest, ManuelStopsTheAutomaticDrawAndTheCountdownFollowsTheCoordinator)
{
    PlayStand s;
    startNight(s.h);
    drawByHand(s.h, {1});
    s.settle();
    AdminButton& autoDraw = child<AdminButton>(s.page(), "autoDrawButton");
    EXPECT_EQ(autoDraw.text(), QStringLiteral("Auto · 10 s"));
    QTest::mouseClick(&autoDraw, Qt::LeftButton);
    s.settle();
    ASSERT_TRUE(s.interface.autoDrawOn());
    // The countdown starts at 10 s and may already have lost a second when the text is read, so
    // both values are right.
    EXPECT_TRUE(autoDraw.text() == QStringLiteral("Arrêter · 10 s") ||
                autoDraw.text() == QStringLiteral("Arrêter · 9 s"))
        << autoDraw.text().toStdString();
    EXPECT_EQ(autoDraw.kind(), AdminButtonKind::dark);

    // The second option is manual drawing. Choosing it must stop the running automatic draw
    // without a press on its button, and the text returns to the full 10 s.
    QTest::mouseClick(s.page().controls().drawModeSwitch().segmented().options().at(1), Qt::LeftButton);
    s.settle();
    EXPECT_TRUE(s.interface.manualDraw());
    EXPECT_FALSE(s.interface.autoDrawOn());
    EXPECT_EQ(journalLabels(s.h.engine().night()).back(), QStringLiteral("Tirage manuel"));
    EXPECT_EQ(autoDraw.text(), QStringLiteral("Auto · 10 s"));
    EXPECT_FALSE(autoDraw.isEnabled());
    EXPECT_TRUE(child<PlayCapsule>(s.page(), "manualPickHint").isVisible());
}

TEST(PlayStepViewTest, ARefusedUndoShowsTheBoxAndReportsTheError)
{
    PlayStand s(manualMode());
    startNight(s.h);
    drawByHand(s.h, {42});
    // Takes 42 back through the engine, so the press below asks for an undo that is no longer
    // possible.
    s.h.engine().undoLastDraw();
    s.settle();
    // The button is disabled now; the refusal comes when the state changed between drawing and pressing.
    auto& undo = child<AdminButton>(s.page(), "undoLastNumberButton");
    // Enabled by hand because Qt drops clicks on a disabled button. No settle() may come between
    // this line and the press, or the page could disable it again.
    undo.setEnabled(true);
    QTest::mouseClick(&undo, Qt::LeftButton);
    ASSERT_TRUE(s.interface.errorMessage());
    EXPECT_EQ(*s.interface.errorMessage(),
              QStringLiteral("Seul le dernier numéro tiré peut être annulé, une seule fois, avant toute annonce."));
    // The list has to hold something before back() may be called on it.
    ASSERT_FALSE(s.h.reports.empty());
    EXPECT_EQ(s.h.reports.back().event, QStringLiteral("erreur"));
}

TEST(PlayStepViewTest, TwoQuickPressesOnEntracteStartOneIntermission)
{
    PlayStand s;
    startNight(s.h);
    drawByHand(s.h, {1});
    s.settle();
    auto& button = child<AdminButton>(s.page(), "intermissionButton");
    QTest::mouseClick(&button, Qt::LeftButton);
    // The busy flag is up as soon as the press returns, before any timer has run. That is what
    // stops the second press.
    EXPECT_TRUE(s.page().controls().startingIntermission());
    EXPECT_FALSE(button.isEnabled());
    // click() does nothing on a disabled button, so only the first press may count.
    s.page().controls().findChild<AdminButton*>(QStringLiteral("intermissionButton"))->click();
    // Long enough for the delayed start to happen and for a second one, if there were any, to show
    // in the count.
    QTest::qWait(600);
    s.settle();
    EXPECT_EQ(s.calls["toggleIntermission"], 1);
    EXPECT_TRUE(s.h.engine().night()->inIntermission());
    EXPECT_FALSE(button.isVisible());
    // The grid column is dimmed during the intermission, and the draw button is disabled without a
    // blocker line to explain it.
    EXPECT_DOUBLE_EQ(s.page().gridColumnOpacity(), 0.35);
    EXPECT_FALSE(child<QLabel>(s.page(), "blockerLine").isVisible());
    EXPECT_FALSE(child<PlayCapsule>(s.page(), "drawButton").isEnabled());
}

TEST(PlayStepViewTest, LeavingTheStepDuringEntracteTouchesNoDestroyedWidget)
{
    PlayStand s;
    startNight(s.h);
    s.settle();
    child<AdminButton>(s.page(), "intermissionButton").click();
    // Destroys the page right after the press, while its delayed work may still be waiting. From
    // here on s.page() must not be called.
    delete &s.page();
    QTest::qWait(600);
    // The intermission is on all the same: losing the page does not cancel what the press asked
    // for.
    EXPECT_TRUE(s.h.engine().night()->inIntermission());
}

TEST(PlayStepViewTest, AClosedLotoLeftInIntermissionIsNotDimmed)
{
    PlayStand s;
    GameNight* night = startNight(s.h);
    drawByHand(s.h, {3});
    night->setInIntermission(true);
    // The record now holds both a closed status and the intermission flag. The full opacity below
    // shows that the flag alone does not dim the grid.
    night->setStatusRaw(QStringLiteral("closed"));
    s.h.engine().save();
    s.settle();
    EXPECT_DOUBLE_EQ(s.page().gridColumnOpacity(), 1.0);
    EXPECT_FALSE(child<PlayCapsule>(s.page(), "drawButton").isVisible());
}

TEST(PlayStepViewTest, AnEmptyBowlTellsItsBlocker)
{
    PlayStand s;
    startNight(s.h);
    // Draws every number from 1 to 90, which leaves nothing to draw.
    drawRun(s.h, 1, 90);
    s.settle();
    auto& line = child<QLabel>(s.page(), "blockerLine");
    EXPECT_TRUE(line.isVisible());
    EXPECT_EQ(s.page().counter().text(), QStringLiteral("90 / 90"));
}

TEST(PlayStepViewTest, WithoutALoto)
{
    PlayStand s;
    // No loto is made here, so the page has to fill its texts without a night or a game.
    PlayStepView& page = s.page();
    EXPECT_EQ(page.header().title().text(), QStringLiteral("Aucune partie"));
    EXPECT_EQ(page.counter().text(), QStringLiteral("0 / 90"));
    EXPECT_FALSE(child<PlayCapsule>(page, "drawButton").isVisible());
    // Without a game the legend keeps three entries.
    EXPECT_EQ(
        page.legend().itemTexts(),
        (QStringList{QStringLiteral("sorti (fond plein)"), QStringLiteral("dans le bol"), QStringLiteral("dernier")}));
    const LastNumberCard::Texts card = page.controls().lastNumberCard().texts();
    EXPECT_EQ(card.title, QStringLiteral("Aucun numéro"));
    EXPECT_EQ(card.note, QStringLiteral("Le premier tirage lance la partie."));
    EXPECT_EQ(page.header().trail().pills(s.h.engine()).size(), 0u);
}

TEST(PlayStepViewTest, TheHeaderArrangementAndItsHelp)
{
    PlayStand s;
    PlayHeader& header = s.page().header();
    // The width is given by hand, so the limit can be tested without resizing the window: 1000 is
    // still horizontal, 999.5 is not.
    header.setMeasuredWidth(1000);
    EXPECT_TRUE(header.isHorizontal());
    header.setMeasuredWidth(999.5);
    EXPECT_FALSE(header.isHorizontal());
    EXPECT_EQ(PlayHeader::guideLines().size(), 5);
    EXPECT_EQ(header.help().button().toolTip(),
              QStringLiteral("Répéter en mode admin, puis jouer en mode présentateur"));
    header.help().button().click();
    EXPECT_TRUE(header.help().showsGuide());
    // Every paragraph of the guide has the height its wrapped lines take: none loses its first or last line.
    for (const QLabel* label : header.help().popover().findChildren<QLabel*>()) {
        // Compares the height a label got with the height its text needs at the width it got, so a
        // paragraph cut by the layout fails.
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
    }
    header.help().popover().hide();
}

TEST(PlayStepViewTest, SpaceOnAFocusedButtonDrawsOnceAndPressesNothing)
{
    PlayStand s;
    startNight(s.h);
    drawByHand(s.h, {1});
    s.settle();
    auto& intermission = child<AdminButton>(s.page(), "intermissionButton");
    // Qt presses a focused button on Space. The page has to take the key first, or Space would
    // start an intermission instead of drawing.
    intermission.setFocus();
    QTest::keyClick(&intermission, Qt::Key_Space);
    s.settle();
    EXPECT_EQ(s.calls["drawNext"], 1);
    EXPECT_EQ(s.calls["toggleIntermission"], 0);
    EXPECT_FALSE(s.page().controls().startingIntermission());
    // One number from drawByHand() and one from the key. The first does not pass through the
    // counted operations, which is why `drawNext` stands at 1.
    EXPECT_EQ(s.h.engine().drawnNumbers().size(), 2u);
}

TEST(PlayStepViewTest, TheTrailWordsAndItsCompactForm)
{
    PlayStand s;
    startNight(s.h);
    Game* game = s.h.engine().currentGame();
    const std::vector<Target*> goals = game->sortedTargets();
    // The pills are computed from the engine alone, so they can be read again after each change
    // without waiting for the window.
    std::vector<TargetTrail::PillInfo> pills = TargetTrail::pills(s.h.engine());
    ASSERT_EQ(pills.size(), 3u);
    EXPECT_EQ(pills[0].detail, QStringLiteral("à venir"));

    drawRun(s.h, 1, 5);
    // The name carries markup on purpose: it has to come back as the same characters in the pill's
    // detail.
    Claim* first = validateWinner(s.h, QStringLiteral("<b>Marie-Christine</b> Delacroix-Beaumont"));
    first->setTable(QStringLiteral("4"));
    s.h.engine().save();
    pills = TargetTrail::pills(s.h.engine());
    EXPECT_EQ(pills[0].detail,
              QStringLiteral("gagnée · <b>Marie-Christine</b> Delacroix-Beaumont, table 4 (5 numéros tirés)"));
    EXPECT_EQ(pills[0].compactDetail, QStringLiteral("gagnée (5)"));
    // Winning the first goal does not yet move the game on; the second becomes active only once
    // the first is closed, below.
    EXPECT_EQ(pills[1].detail, QStringLiteral("à venir"));

    closeGoal(s.h, goals[0]);
    pills = TargetTrail::pills(s.h.engine());
    EXPECT_TRUE(pills[1].active);
    s.settle();
    // Each pill is read on its own.
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(
        s.page().header().trail().findChild<QWidget*>(QStringLiteral("trailRow")));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->childCount(), 3);
    // The spoken name joins the goal and its state, so the trail makes sense without its colours.
    EXPECT_EQ(row->child(1)->text(QAccessible::Name), QStringLiteral("Tirage 2 lignes, en cours"));
    EXPECT_EQ(row->child(2)->text(QAccessible::Name), QStringLiteral("Tirage Carton plein, à venir"));
    EXPECT_TRUE(row->child(0)->text(QAccessible::Name).startsWith(QStringLiteral("Tirage 1 ligne, gagnée")));
    // In the narrower window the full form no longer fits, so the trail has to choose another one.
    s.view->resize(1280, 900);
    s.settle();
    EXPECT_NE(s.page().header().trail().arrangement(), TargetTrail::Arrangement::full);
}

TEST(PlayGridTest, CellsButtonsAndTheSmallestGrid)
{
    LookFixture f;
    PlayGrid grid(f.look);
    // The side is the smaller of what width and height allow, for ten columns and nine rows. Here
    // the width decides: (820 - 72) / 10 = 74.8, against about 74.9 from the height. In the next
    // case the height decides, with about 26.2 against 92.8.
    EXPECT_DOUBLE_EQ(PlayGrid::cellSide({820, 738}), 74.8);
    EXPECT_DOUBLE_EQ(PlayGrid::cellSide({1000, 300}), (300.0 - 64) / 9);
    // The smallest size leaves at least the 72 and 64 pixels that the formula takes off before
    // dividing.
    EXPECT_GE(grid.minimumSizeHint().width(), 72);
    EXPECT_GE(grid.minimumSizeHint().height(), 64);
    grid.resize(820, 738);
    std::vector<qint64> picked;
    GridData data;
    data.drawn = {7};
    // The grid only reports a pick through this callback. It does not mark the number as drawn: 42
    // stays pickable until new data is set.
    grid.setData(data, [&picked](qint64 n) { picked.push_back(n); });
    EXPECT_TRUE(grid.isPickable(42));
    EXPECT_FALSE(grid.isPickable(7));
    clickCell(grid, 42);
    clickCell(grid, 7);
    EXPECT_EQ(picked, (std::vector<qint64>{42}));

    // Pressed on 41, released on 42: the hand slipped, nothing is drawn.
    QTest::mousePress(&grid, Qt::LeftButton, Qt::NoModifier, grid.cellRect(41).center().toPoint());
    QTest::mouseMove(&grid, grid.cellRect(42).center().toPoint());
    QTest::mouseRelease(&grid, Qt::LeftButton, Qt::NoModifier, grid.cellRect(42).center().toPoint());
    EXPECT_EQ(picked, (std::vector<qint64>{42}));

    // Each cell is an element of its own; the numbers in the bowl are buttons that draw themselves.
    QAccessibleInterface* cells = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->text(QAccessible::Name), QStringLiteral("Grille des numéros, 1 sortis sur 90"));
    ASSERT_EQ(cells->childCount(), 90);
    // Children count from 0, so number 41 is child 40 and number 7 is child 6.
    QAccessibleInterface* cell = cells->child(40);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("41, dans le bol"));
    EXPECT_EQ(cell->text(QAccessible::Description), QStringLiteral("Tire ce numéro"));
    EXPECT_EQ(cell->role(), QAccessible::Button);
    // The rectangle and the lookup both use screen coordinates, so the centre of a cell has to
    // lead back to the same element.
    EXPECT_EQ(cells->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(picked, (std::vector<qint64>{42, 41}));
    QAccessibleInterface* drawn = cells->child(6);
    EXPECT_EQ(drawn->text(QAccessible::Name), QStringLiteral("7, sorti"));
    // A number already out offers no action, so assistive tools cannot draw it again.
    EXPECT_TRUE(drawn->actionInterface()->actionNames().isEmpty());

    // With an empty callback no cell can be picked, not even one still in the bowl: 43 adds
    // nothing to the list and its element, child 42, loses its action.
    grid.setData(data, {});
    clickCell(grid, 43);
    EXPECT_EQ(picked.size(), 2u);
    EXPECT_TRUE(cells->child(42)->actionInterface()->actionNames().isEmpty());
}

TEST(PlayStepViewTest, EveryPillOfTheTrailShowsWholeBesideTheStepsColumn)
{
    PlayStand s;
    PlayHeader& header = s.page().header();
    // Without a game the empty trail stands beside the title.
    EXPECT_TRUE(header.isHorizontal());
    // Starting a game gives the trail its pills; the five numbers drawn next lengthen nothing by
    // themselves but put the page in the middle of play.
    startNight(s.h);
    drawRun(s.h, 1, 5);
    s.settle();
    TargetTrail& trail = header.trail();
    // At 1440 px with the steps column the pills do not fit beside the title: they go under it, whole.
    EXPECT_FALSE(header.isHorizontal());
    EXPECT_NE(trail.arrangement(), TargetTrail::Arrangement::scrolling);
    // The natural width is asked for the form in use, compact or full. The half pixel allows for
    // rounding in the layout.
    EXPECT_GE(trail.width() + 0.5, trail.naturalWidth(trail.arrangement() == TargetTrail::Arrangement::compact));
    // The top of the column below is converted to the page's coordinates, so that the two can be
    // compared: a header grown to two rows must not cover it.
    EXPECT_LE(header.geometry().bottom(), s.page().controls().parentWidget()->mapTo(&s.page(), QPoint()).y());
}
