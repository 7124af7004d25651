/*
 * Drives the sheet that stands between the welcome screen and the real loto. Typing the word opens
 * the start, while a second button begins a test run instead. The tests reach the sheet through
 * the coordinator or open it directly, then judge the outcome by the active sheet, the welcome
 * screen, the draw count, the journal and the mode. Both ways out end the welcome screen without
 * drawing a number, but only the test run leaves presenter mode, and it waits for the unlock when
 * an admin password is set.
 */
#include "views/sheets/RealStartSheet.h"

#include "model/Game.h"
#include "model/GameNight.h"
#include "views/look/AdminButton.h"

#include <gtest/gtest.h>

#include "PlayHelpers.h"
#include "SheetStand.h"

namespace
{
class RealStartSheetTest : public ::testing::Test, public SheetStand
{
protected:
    // A loto on its welcome screen in presenter mode; the coordinator's way there opens the sheet.
    RealStartSheet& openOnWelcome()
    {
        defaults.setValue(QStringLiteral("presenterMode"), true);
        h.makeNight(2);
        ui().goToNextGame();
        // This checks the coordinator's own way to the sheet; open() then sets the same sheet
        // again and builds its content in a dialog.
        EXPECT_EQ(ui().activeSheet(), AdminSheet::realStart);
        return open<RealStartSheet>(AdminSheet::realStart);
    }
    QLineEdit* field() const { return find<QLineEdit>("wordEdit"); }
    AdminButton* startButton() const { return find<AdminButton>("startButton"); }
    // Matching on the beginning lets one short text rule out longer entries too: "Début de la
    // répétition" also finds "Début de la répétition (mode admin)".
    bool journalHas(const QString& prefix)
    {
        // The entries are held in a local so that both iterators belong to the same list.
        const std::vector<QString> lines = journal();
        return std::any_of(lines.begin(), lines.end(), [&prefix](const QString& l) { return l.startsWith(prefix); });
    }
};
} // namespace

TEST(RealStartSheetWordTest, LotoInAnyCaseBetweenBlanksStartsButNotAcrossALineBreak)
{
    // Blanks around the word include the tab and the two no-break spaces, U+00A0 and U+202F. The
    // line break is refused although it is white space too, so a plain trimmed() would not do as
    // the check.
    const std::vector<std::pair<QString, bool>> cases{
        {QStringLiteral("loto"), true},
        {QStringLiteral("LOTO"), true},
        {QStringLiteral("Loto"), true},
        {QStringLiteral("loto\t"), true},
        {QStringLiteral("  loto "), true},
        {QStringLiteral("\u00A0loto\u202F"), true},
        {QStringLiteral("loto\n"), false},
        {QStringLiteral("lotto"), false},
        {QStringLiteral("le loto"), false},
        {QString(), false},
    };
    for (const auto& [typed, starts] : cases) {
        EXPECT_EQ(RealStartSheet::startsAllowed(typed), starts) << typed.toStdString();
    }
}

TEST_F(RealStartSheetTest, StartingEndsTheWelcomeScreenWithoutDrawing)
{
    openOnWelcome();
    EXPECT_TRUE(field()->hasFocus());
    EXPECT_EQ(field()->accessibleName(), QStringLiteral("Écrivez loto pour démarrer réellement le loto"));
    EXPECT_FALSE(startButton()->isEnabled());
    QTest::keyClicks(field(), QStringLiteral("Loto"));
    EXPECT_TRUE(startButton()->isEnabled());

    startButton()->click();
    EXPECT_FALSE(ui().activeSheet());
    EXPECT_FALSE(ctl().showsWelcome());
    EXPECT_EQ(drawCount(), 0);
    EXPECT_TRUE(ui().presenterMode());
}

TEST_F(RealStartSheetTest, ReturnEscapeAndSpaceCancelUntilTheWordIsTyped)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString word;
    };
    const QString unfinished = QStringLiteral("lot");
    const QString word = QStringLiteral("loto");
    // Return answers the start only once the word is typed; Escape and Space always cancel.
    const std::vector<Case> cases{{Qt::Key_Return, Qt::NoModifier, unfinished},
                                  {Qt::Key_Enter, Qt::NoModifier, unfinished},
                                  {Qt::Key_Escape, Qt::NoModifier, word},
                                  {Qt::Key_Space, Qt::NoModifier, word},
                                  {Qt::Key_Space, Qt::ShiftModifier, unfinished}};
    defaults.setValue(QStringLiteral("presenterMode"), true);
    h.makeNight(2);
    // Set up before the loop because the Space rows rely on the coordinator taking the key ahead
    // of the field; otherwise "loto" would become "loto ".
    ui().installKeyMonitor();
    for (const Case& c : cases) {
        // Each row gets a new dialog, so the field starts empty and holds only that row's word.
        open<RealStartSheet>(AdminSheet::realStart);
        QTest::keyClicks(field(), c.word);
        // press() sends the key to the widget with the focus, so without this the row could pass
        // or fail for a key the field was never offered.
        ASSERT_TRUE(field()->hasFocus());
        press(c.key, c.modifiers);
        EXPECT_FALSE(ui().activeSheet()) << c.key;
        // The coordinator takes Space before the field: nothing is typed.
        EXPECT_EQ(field()->text(), c.word) << c.key;
        // A closed sheet alone could also mean that the loto started; the welcome screen still
        // showing proves the cancel.
        EXPECT_TRUE(ctl().showsWelcome()) << c.key;
    }
    EXPECT_EQ(drawCount(), 0);
}

TEST_F(RealStartSheetTest, ATestRunWithAPasswordWaitsForTheUnlockAndACancelledUnlockStartsNothingLater)
{
    defaults.setValue(QStringLiteral("presenterMode"), true);
    h.makeNight(2);
    ASSERT_TRUE(ui().setAdminPassword(QStringLiteral("secret"), std::nullopt));
    open<RealStartSheet>(AdminSheet::realStart);
    find<AdminButton>("rehearseButton")->click();
    // With a password set, the click only leads to the unlock sheet: presenter mode stays on until
    // the unlock.
    EXPECT_EQ(ui().activeSheet(), AdminSheet::adminUnlock);
    EXPECT_TRUE(ui().presenterMode());

    // The organiser leaves the password sheet without unlocking.
    ui().setActiveSheet(std::nullopt);
    // Leaving the unlock sheet must also drop the waiting test run, or the next unlock would begin
    // it.
    EXPECT_FALSE(ui().rehearsalAfterUnlock());
    EXPECT_TRUE(ctl().showsWelcome());
    // A later unlock for another reason begins no test run.
    ui().setPresenterMode(false);
    // The two calls play the part of a later unlock; with no test run waiting, the welcome screen
    // stays.
    ui().continueAfterUnlock();
    EXPECT_TRUE(ctl().showsWelcome());
    EXPECT_FALSE(journalHas(QStringLiteral("Début de la répétition")));
}

TEST_F(RealStartSheetTest, ATestRunWithoutPasswordReturnsToAdminModeAndBeginsTheRehearsal)
{
    openOnWelcome();
    // Without a password there is nothing to wait for: one click closes the sheet, leaves
    // presenter mode and begins the rehearsal.
    find<AdminButton>("rehearseButton")->click();
    EXPECT_FALSE(ui().activeSheet());
    EXPECT_FALSE(ui().presenterMode());
    EXPECT_FALSE(ctl().showsWelcome());
    EXPECT_TRUE(journalHas(QStringLiteral("Début de la répétition (mode admin)")));
    EXPECT_EQ(drawCount(), 0);
}
