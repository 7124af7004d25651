/*
 * Drives the administrator password sheet by keyboard and clicks for its four purposes: create,
 * change, unlock and the lighter program. Each test opens the sheet with open(), types into fields
 * found by object name, then reads the outcome from the coordinator: the active sheet, the stored
 * password and the information message. A refused entry shows a failure text and leaves the active
 * sheet in place, while success clears it or moves on to the next one.
 */
#include "views/sheets/AdminPasswordSheet.h"

#include "app/Interface.h"
#include "app/MessageBoxPrompts.h"
#include "engine/GameNightController.h"
#include "hall/ScreenManager.h"
#include "model/UserDefaults.h"
#include "support/ScreenRender.h"
#include "support/TestEnvironment.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminThemed.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <memory>

#include "EngineHarness.h"

namespace
{
using Purpose = AdminPasswordSheet::Purpose;


// The sheet in a dialog of its own, shown offscreen, opened the way the window opens it: through the
// coordinator's sheet.
class AdminPasswordSheetTest : public ::testing::Test
{
protected:
    // Sets the coordinator's sheet first, so that a later change of activeSheet() shows what the
    // sheet did. Opening again destroys the previous dialog and the sheet inside it, so references
    // from an earlier call are no longer valid.
    AdminPasswordSheet& open(Purpose purpose)
    {
        ui.setActiveSheet(AdminPasswordSheet::sheetFor(purpose));
        m_dialog = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(m_dialog.get());
        // Without margins the dialog adds no border of its own around the sheet being measured.
        layout->setContentsMargins(0, 0, 0, 0);
        m_sheet = new AdminPasswordSheet(look, ui, purpose, m_dialog.get());
        layout->addWidget(m_sheet);
        m_dialog->show();
        m_dialog->activateWindow();
        // Focus checks and typed keys depend on an active window, hence the wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
        return *m_sheet;
    }
    // Looks only inside the sheet opened last, so open() has to come first. Gives null when no
    // child has that name and type.
    template <typename T> T* find(const char* name) const { return m_sheet->findChild<T*>(QString::fromLatin1(name)); }
    template <typename T> QList<T*> findChildren(const char* name) const
    {
        return m_sheet->findChildren<T*>(QString::fromLatin1(name));
    }
    QLineEdit* field(const char* name) const { return find<QLineEdit>(name); }
    // Adds to what the field already holds, so two calls with "Loto" and " 2026" make "Loto 2026".
    void type(const char* name, const QString& text) { QTest::keyClicks(field(name), text); }
    AdminButton* submitButton() const { return find<AdminButton>("submitButton"); }
    // A hidden label counts as no failure, whatever text it still carries. The label itself must
    // exist, as it is used without a null check.
    QString failure() const
    {
        const QLabel* label = find<QLabel>("failureLabel");
        return label->isVisible() ? label->text() : QString();
    }
    bool mismatchShown() const { return find<QLabel>("mismatchLabel")->isVisible(); }

    EngineHarness h;
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    ScreenManager screens{h.scheduler()};
    MessageBoxPrompts prompts;
    Interface ui{h.engine(), screens, defaults, h.scheduler(), prompts};
    AdminThemed look{defaults};

private:
    // Declared after the coordinator and the look, so it is destroyed before them, and the sheet
    // never outlives what it was given.
    std::unique_ptr<QDialog> m_dialog;
    // Owned by the dialog through Qt's parent link, not by this pointer.
    AdminPasswordSheet* m_sheet = nullptr;
};
} // namespace

// Opens the four purposes one after another on the same coordinator and compares each with its row
// in the table.
TEST_F(AdminPasswordSheetTest, EachPurposeHasItsTitleFieldsSizeAndFirstFocus)
{
    struct Case
    {
        Purpose purpose;
        const char* state;
        QString title;
        QString button;
        int height;
        std::vector<const char*> fields;
        const char* focused;
        // Whether the purpose sets a new password; such sheets have both the reveal buttons and
        // the warning, the others neither.
        bool eye;
    };
    const std::vector<Case> cases{
        {Purpose::create,
         "create",
         QStringLiteral("Créer le mot de passe administrateur"),
         QStringLiteral("Enregistrer"),
         500,
         {"passwordEdit", "confirmationEdit"},
         "passwordEdit",
         true},
        {Purpose::change,
         "change",
         QStringLiteral("Modifier le mot de passe administrateur"),
         QStringLiteral("Enregistrer"),
         560,
         {"currentPasswordEdit", "passwordEdit", "confirmationEdit"},
         "currentPasswordEdit",
         true},
        {Purpose::unlock,
         "unlock",
         QStringLiteral("Revenir en mode admin"),
         QStringLiteral("Passer en mode admin"),
         340,
         {"passwordEdit"},
         "passwordEdit",
         false},
        {Purpose::lighterProgram,
         "lighter-program",
         QStringLiteral("Alléger le programme"),
         QStringLiteral("Continuer"),
         340,
         {"passwordEdit"},
         "passwordEdit",
         false},
    };
    for (const Case& c : cases) {
        AdminPasswordSheet& sheet = open(c.purpose);
        // The frame of the purpose, taller only where the font needs room.
        EXPECT_EQ(sheet.width(), 520) << c.state;
        // The table gives the least height, with up to 100 pixels more allowed: 500 to 600 for
        // creating, 340 to 440 for unlocking.
        EXPECT_GE(sheet.height(), c.height) << c.state;
        EXPECT_LE(sheet.height(), c.height + 100) << c.state;
        EXPECT_EQ(find<QLabel>("titleLabel")->text(), c.title) << c.state;
        EXPECT_EQ(submitButton()->text(), c.button) << c.state;
        EXPECT_FALSE(submitButton()->isEnabled()) << c.state;
        // The total is compared as well, so an extra input would be noticed even if all the named
        // ones exist.
        EXPECT_EQ(sheet.findChildren<QLineEdit*>().size(), c.fields.size()) << c.state;
        for (const char* name : c.fields) {
            ASSERT_NE(field(name), nullptr) << c.state << name;
            EXPECT_EQ(field(name)->echoMode(), QLineEdit::Password) << c.state << name;
        }
        EXPECT_TRUE(field(c.focused)->hasFocus()) << c.state;
        EXPECT_EQ(find<QToolButton>("revealButton") != nullptr, c.eye) << c.state;
        EXPECT_EQ(find<QLabel>("warningLabel") != nullptr, c.eye) << c.state;
        // One eye per field: two for creating, three for changing, none for the purposes that only
        // ask for the password.
        EXPECT_EQ(sheet.findChildren<QToolButton*>(QStringLiteral("revealButton")).size(), c.eye ? c.fields.size() : 0u)
            << c.state;
        EXPECT_EQ(failure(), QString()) << c.state;
    }
    EXPECT_EQ(AdminPasswordSheet::purposeFor(AdminSheet::lighterProgramUnlock), Purpose::lighterProgram);
    // A sheet that asks for no password has no purpose.
    EXPECT_EQ(AdminPasswordSheet::purposeFor(AdminSheet::settings), std::nullopt);
}

// Types the confirmation in two parts to pass through the mismatch: "Loto" against "Loto 2026"
// blocks the sheet, and the rest of the text releases it.
TEST_F(AdminPasswordSheetTest, CreatingWaitsForTwoEqualEntriesThenStoresAndCloses)
{
    open(Purpose::create);
    type("passwordEdit", QStringLiteral("Loto 2026"));
    // An empty confirmation is not yet a mismatch.
    EXPECT_FALSE(mismatchShown());
    type("confirmationEdit", QStringLiteral("Loto"));
    EXPECT_TRUE(mismatchShown());
    EXPECT_FALSE(submitButton()->isEnabled());
    QTest::keyClick(field("confirmationEdit"), Qt::Key_Return); // incomplete: nothing happens
    EXPECT_FALSE(ui.hasAdminPassword());

    type("confirmationEdit", QStringLiteral(" 2026"));
    EXPECT_FALSE(mismatchShown());
    EXPECT_TRUE(submitButton()->isEnabled());
    QTest::keyClick(field("confirmationEdit"), Qt::Key_Return);
    EXPECT_TRUE(ui.hasAdminPassword());
    EXPECT_TRUE(ui.verifyAdminPassword(QStringLiteral("Loto 2026")));
    EXPECT_EQ(ui.information(), QStringLiteral("Mot de passe administrateur créé."));
    EXPECT_EQ(ui.activeSheet(), std::nullopt);
}

// The wrong entry differs only in its capital letter, so the comparison has to respect case. The
// new password and its confirmation stay, and only the current one has to be typed again.
TEST_F(AdminPasswordSheetTest, AWrongCurrentPasswordEmptiesOnlyThatField)
{
    ui.setAdminPassword(QStringLiteral("ancien"), std::nullopt);
    open(Purpose::change);
    type("currentPasswordEdit", QStringLiteral("Ancien"));
    type("passwordEdit", QStringLiteral("nouveau"));
    type("confirmationEdit", QStringLiteral("nouveau"));
    submitButton()->click();
    EXPECT_EQ(failure(), QStringLiteral("Le mot de passe actuel est incorrect."));
    EXPECT_EQ(field("currentPasswordEdit")->text(), QString());
    EXPECT_EQ(field("passwordEdit")->text(), QStringLiteral("nouveau"));
    EXPECT_EQ(field("confirmationEdit")->text(), QStringLiteral("nouveau"));
    EXPECT_EQ(ui.activeSheet(), AdminSheet::changePassword);

    type("currentPasswordEdit", QStringLiteral("anc"));
    EXPECT_EQ(failure(), QStringLiteral("Le mot de passe actuel est incorrect.")); // typing keeps the message
    // "anc" and "ien" make the right password only because the refused text was cleared; otherwise
    // the field would hold "Ancienancien".
    type("currentPasswordEdit", QStringLiteral("ien"));
    submitButton()->click();
    EXPECT_TRUE(ui.verifyAdminPassword(QStringLiteral("nouveau")));
    EXPECT_EQ(ui.information(), QStringLiteral("Mot de passe administrateur modifié."));
    EXPECT_EQ(ui.activeSheet(), std::nullopt);
}

// A rehearsal asked for in presenter mode has to wait for the password, and unlocking must both
// leave that mode and start it.
TEST_F(AdminPasswordSheetTest, UnlockingReturnsToAdminModeAndStartsTheWaitingRehearsal)
{
    ui.setPresenterMode(true);
    h.makeNight();
    // The password is a single space, which shows that entries are not trimmed: two spaces are
    // refused below and one is accepted.
    ui.setAdminPassword(QStringLiteral(" "), std::nullopt);
    // Leads to the unlock sheet instead of starting the rehearsal, as the next check requires
    // before the sheet is opened.
    ui.rehearseFirst();
    ASSERT_EQ(ui.activeSheet(), AdminSheet::adminUnlock);
    open(Purpose::unlock);
    type("passwordEdit", QStringLiteral("  "));
    QTest::keyClick(field("passwordEdit"), Qt::Key_Return);
    EXPECT_EQ(failure(), QStringLiteral("Mot de passe incorrect."));
    EXPECT_EQ(field("passwordEdit")->text(), QString());
    EXPECT_TRUE(ui.presenterMode());

    type("passwordEdit", QStringLiteral(" "));
    QTest::keyClick(field("passwordEdit"), Qt::Key_Return);
    EXPECT_FALSE(ui.presenterMode());
    EXPECT_EQ(ui.activeSheet(), std::nullopt);
    // Nothing after the unlocking asks for the rehearsal, so it can only come from the request
    // made before.
    EXPECT_FALSE(h.engine().showsWelcome());
    EXPECT_TRUE(h.engine().rehearsalRunning());
}

// Success here does not clear the active sheet as the other purposes do: it goes on to the sheet
// that the password was guarding.
TEST_F(AdminPasswordSheetTest, TheLighterProgramSheetTakesThePlaceOfTheUnlockedOne)
{
    ui.setAdminPassword(QStringLiteral("secret"), std::nullopt);
    open(Purpose::lighterProgram);
    type("passwordEdit", QStringLiteral("SECRET"));
    submitButton()->click();
    EXPECT_EQ(failure(), QStringLiteral("Mot de passe incorrect."));
    EXPECT_EQ(ui.activeSheet(), AdminSheet::lighterProgramUnlock);
    type("passwordEdit", QStringLiteral("secret"));
    submitButton()->click();
    EXPECT_EQ(ui.activeSheet(), AdminSheet::lighterProgram);
}

// The eyes share one state. The third reveals all three fields and the first hides them again,
// with tooltips and accessible names changing on every eye.
TEST_F(AdminPasswordSheetTest, OneEyeShowsOrHidesEveryField)
{
    open(Purpose::change);
    const QList<QToolButton*> eyes = findChildren<QToolButton>("revealButton");
    ASSERT_EQ(eyes.size(), 3);
    EXPECT_EQ(eyes[0]->toolTip(), QStringLiteral("Afficher les mots de passe"));
    EXPECT_EQ(eyes[0]->size(), QSize(30, 30));
    type("currentPasswordEdit", QStringLiteral("ancien"));
    type("passwordEdit", QStringLiteral("nouveau"));
    eyes[2]->click(); // any eye shows every field
    for (const char* name : {"currentPasswordEdit", "passwordEdit", "confirmationEdit"}) {
        EXPECT_EQ(field(name)->echoMode(), QLineEdit::Normal) << name;
    }
    for (const QToolButton* eye : eyes) {
        EXPECT_EQ(eye->toolTip(), QStringLiteral("Masquer les mots de passe"));
        EXPECT_EQ(eye->accessibleName(), QStringLiteral("Masquer les mots de passe"));
    }
    eyes[0]->click();
    for (const char* name : {"currentPasswordEdit", "passwordEdit", "confirmationEdit"}) {
        EXPECT_EQ(field(name)->echoMode(), QLineEdit::Password) << name;
    }
}

// Both entries match, so the sheet could have been submitted; Escape must drop them all the same.
TEST_F(AdminPasswordSheetTest, EscapeClosesWithoutAnyChange)
{
    open(Purpose::create);
    type("passwordEdit", QStringLiteral("secret"));
    type("confirmationEdit", QStringLiteral("secret"));
    QTest::keyClick(field("confirmationEdit"), Qt::Key_Escape);
    EXPECT_EQ(ui.activeSheet(), std::nullopt);
    EXPECT_FALSE(ui.hasAdminPassword());
    // Looks at the stored key as well, so that nothing was written behind the coordinator's
    // answer.
    EXPECT_FALSE(defaults.contains(QStringLiteral("adminPasswordHash")));
}
