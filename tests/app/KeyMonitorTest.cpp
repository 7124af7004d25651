/*
 * Sends key events to real widgets and checks whether the coordinator's key monitor takes them or
 * lets them through. A key let through shows as a button click or typed text; a key taken shows as
 * a draw, an announcement, a notice or a sheet change. KeyRig prepares the window, the game and
 * the monitor, and a table runs through the combinations of key, focus and open box. Held keys and
 * the hall window have tests of their own.
 */
#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/Target.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "CoordinatorFixture.h"
#include "PlayHelpers.h"
#include "RecordingAnnouncer.h"

namespace
{
// The widget that has the focus when the key is pressed; a text field keeps the space for typing.
enum Focus
{
    onButton,
    onText
};

// What is open over the window at the press. realStartUp is apart from sheetUp because space
// closes that sheet, while over the log sheet it goes to the button.
enum Blocker
{
    noBlocker,
    confirmationUp,
    errorBoxUp,
    sheetUp,
    previewUp,
    prizeEditorUp,
    claimOpen,
    realStartUp
};

// A window of the application with a button and a text field, the coordinator's key monitor installed, on a
// loto played for real with five numbers drawn.
struct KeyRig : CoordinatorRig
{
    // The base receives the announcer's address before that member is constructed, so the base
    // constructor may store it but not use it. The draws run in the body, when the announcer
    // exists.
    explicit KeyRig(int draws = 5)
        : CoordinatorRig(EngineHarness::StoreKind::memory, &announcer)
    {
        playing();
        drawRun(h, 1, draws);
        ui().installKeyMonitor();
        auto* layout = new QVBoxLayout(&window);
        button = new QPushButton(QStringLiteral("Valider"), &window);
        field = new QLineEdit(&window);
        layout->addWidget(button);
        layout->addWidget(field);
        window.show();
        window.activateWindow();
        // ASSERT_TRUE cannot be used in a constructor because it returns from the function, so a
        // failure here is recorded and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Opens one blocker through the same setters and calls the application has. There is no
    // default case, so a compiler can warn about an enumerator left out.
    void block(Blocker blocker)
    {
        switch (blocker) {
        case noBlocker:
            return;
        case confirmationUp:
            ui().setConfirmation(ConfirmationRequest{});
            return;
        case errorBoxUp:
            ui().setErrorMessage(QStringLiteral("Erreur"));
            return;
        case sheetUp:
            ui().setActiveSheet(AdminSheet::log);
            return;
        case previewUp:
            ui().setPreview(ExportPreview{});
            return;
        case prizeEditorUp:
            ui().setPrizeEditing(PrizeEditing{});
            return;
        case claimOpen:
            ctl().startClaim();
            return;
        case realStartUp:
            ui().setActiveSheet(AdminSheet::realStart);
            return;
        }
    }

    // The two pointer types have no common type of their own; casting one branch to QWidget* gives
    // the conditional expression its type.
    QWidget* focused(Focus focus) const { return focus == onButton ? button : static_cast<QWidget*>(field); }

    RecordingAnnouncer announcer;
    QWidget window;
    QPushButton* button = nullptr;
    QLineEdit* field = nullptr;
    // Neither registered nor shown at first, so the hall counts as closed until a test opens it.
    QWidget hall;
};

// The first five fields set up the press and the rest are its expected outcome. draws counts only
// the numbers drawn by the press, without those the rig drew beforehand.
struct Row
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Focus focus;
    Blocker blocker;
    // What came of the press.
    int draws;
    bool buttonClicked;
    QString typed;
    std::optional<QString> notice;
    std::optional<AdminSheet> sheetAfter;
};

const QString noRepeat = QStringLiteral("Aucun numéro à répéter.");
const QString openHall = QStringLiteral("Ouvrez d’abord l’écran de la salle.");
constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
} // namespace

TEST(KeyMonitorTest, EachKeyIsDecidedOnceAndWhatTheCoordinatorTakesReachesNoWidget)
{
    // clang-format off
    const std::vector<Row> rows{
        // name, key, modifiers, focus, blocker: draws, button clicked, text typed, notice, sheet after
        {"space draws", Qt::Key_Space, none, onButton, noBlocker, 1, false, {}, {}, {}},
        {"space on the keypad draws", Qt::Key_Space, Qt::KeypadModifier, onButton, noBlocker, 1, false, {}, {}, {}},
        {"shift space", Qt::Key_Space, Qt::ShiftModifier, onButton, noBlocker, 0, true, {}, {}, {}},
        {"ctrl space", Qt::Key_Space, ctrl, onButton, noBlocker, 0, true, {}, {}, {}},
        {"alt space", Qt::Key_Space, Qt::AltModifier, onButton, noBlocker, 0, true, {}, {}, {}},
        {"meta space", Qt::Key_Space, Qt::MetaModifier, onButton, noBlocker, 0, true, {}, {}, {}},
        {"space in a text field", Qt::Key_Space, none, onText, noBlocker, 0, false, QStringLiteral(" "), {}, {}},
        {"space over a confirmation", Qt::Key_Space, none, onButton, confirmationUp, 0, true, {}, {}, {}},
        {"space over the error box", Qt::Key_Space, none, onButton, errorBoxUp, 0, true, {}, {}, {}},
        {"space over a sheet", Qt::Key_Space, none, onButton, sheetUp, 0, true, {}, {}, AdminSheet::log},
        {"space over a preview", Qt::Key_Space, none, onButton, previewUp, 0, true, {}, {}, {}},
        {"space over the prize editor", Qt::Key_Space, none, onButton, prizeEditorUp, 0, true, {}, {}, {}},
        {"space during a claim", Qt::Key_Space, none, onButton, claimOpen, 0, true, {}, {}, {}},
        {"space closes the real start", Qt::Key_Space, none, onButton, realStartUp, 0, false, {}, {}, {}},
        {"shift space closes the real start", Qt::Key_Space, Qt::ShiftModifier, onButton, realStartUp, 0, false, {}, {}, {}},
        {"space in a field closes the real start", Qt::Key_Space, none, onText, realStartUp, 0, false, {}, {}, {}},
        {"ctrl r with a number", Qt::Key_R, ctrl, onButton, noBlocker, 0, false, {}, {}, {}},
        {"ctrl shift r", Qt::Key_R, ctrlShift, onButton, noBlocker, 0, false, {}, {}, {}},
        {"ctrl alt r", Qt::Key_R, ctrl | Qt::AltModifier, onButton, noBlocker, 0, false, {}, {}, {}},
        {"ctrl r in a text field", Qt::Key_R, ctrl, onText, noBlocker, 0, false, {}, {}, {}},
        {"ctrl shift f with the hall closed", Qt::Key_F, ctrlShift, onButton, noBlocker, 0, false, {}, openHall, {}},
        {"ctrl f", Qt::Key_F, ctrl, onButton, noBlocker, 0, false, {}, {}, {}},
        {"a letter in a field", Qt::Key_A, none, onText, noBlocker, 0, false, QStringLiteral("a"), {}, {}},
    };
    // clang-format on
    for (const Row& row : rows) {
        // A new rig for each row, so that no open sheet, notice or drawn number carries over to
        // the next.
        KeyRig rig;
        rig.block(row.blocker);
        QWidget* target = rig.focused(row.focus);
        target->setFocus();
        // A QPushButton is clicked by a space press and release, so a click proves that the key
        // got past the monitor.
        QSignalSpy clicks(rig.button, &QPushButton::clicked);
        // Taken before the press, so that the announcements of the rig's own draws are left out.
        const std::size_t announced = rig.announcer.announcements.size();
        QTest::keyClick(target, row.key, row.modifiers);
        // The rig draws 5 numbers by default: 6 in total means that the press drew one.
        EXPECT_EQ(rig.drawCount() - 5, row.draws) << row.name;
        EXPECT_EQ(clicks.count(), row.buttonClicked ? 1 : 0) << row.name;
        EXPECT_EQ(rig.field->text(), row.typed) << row.name;
        EXPECT_EQ(rig.ui().information(), row.notice) << row.name;
        EXPECT_EQ(rig.ui().activeSheet(), row.sheetAfter) << row.name;
        // The row where announcements and draws differ: repeating the last number announces it
        // once and draws nothing. In the other rows each draw brings one announcement, so the two
        // counts match.
        const bool repeated = std::string_view(row.name) == "ctrl r with a number";
        EXPECT_EQ(rig.announcer.announcements.size() - announced, repeated ? 1u : row.draws) << row.name;
    }
}

TEST(KeyMonitorTest, CtrlRWithoutANumberAndCtrlShiftFWithTheHallOpen)
{
    // No number has been drawn, so Ctrl+R has nothing to repeat and must say so.
    KeyRig rig(0);
    rig.button->setFocus();
    QTest::keyClick(rig.button, Qt::Key_R, ctrl);
    EXPECT_EQ(rig.ui().information(), noRepeat);

    rig.screens.registerPublicWindow(&rig.hall);
    rig.hall.show();
    // Brings the screen manager's record of the hall window up to date after show(); the assertion
    // below reads that record.
    rig.screens.refreshPublicWindowState();
    ASSERT_TRUE(rig.screens.publicWindowOpen());
    // Showing the hall window can move the activation to it, and the key has to be pressed in the
    // rig's window.
    rig.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window));
    rig.button->setFocus();
    // Removes the notice left by Ctrl+R, so that an empty notice at the end speaks for
    // Ctrl+Shift+F alone.
    rig.ui().dismissNotice();
    QTest::keyClick(rig.button, Qt::Key_F, ctrlShift);
    EXPECT_TRUE(rig.hall.isFullScreen());
    EXPECT_EQ(rig.ui().information(), std::nullopt);
}

TEST(KeyMonitorTest, AHeldSpaceDrawsOneNumber)
{
    KeyRig rig;
    rig.button->setFocus();
    QSignalSpy clicks(rig.button, &QPushButton::clicked);
    QTest::keyPress(rig.button, Qt::Key_Space);
    // Imitates keyboard auto-repeat as pairs of release and press, with the last argument marking
    // each event as a repeat. A monitor that looked only at the key would draw on each of the 8
    // presses.
    for (int repeat = 0; repeat < 8; ++repeat) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(rig.button, &release);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(rig.button, &press);
        // Accepted although it draws nothing: the monitor still takes the repeat, so it does not
        // reach the button.
        EXPECT_TRUE(press.isAccepted());
    }
    QTest::keyRelease(rig.button, Qt::Key_Space);
    // The 5 numbers of the rig plus one for the first press.
    EXPECT_EQ(rig.drawCount(), 6);
    EXPECT_EQ(rig.announcer.announcements.size(), 6u);
    EXPECT_EQ(clicks.count(), 0);
}

TEST(KeyMonitorTest, AHeldSpaceOnTheWelcomeScreenLeavesTheRealStartSheetOpen)
{
    CoordinatorRig rig;
    // Written before the coordinator is first asked for, as the modes are read when it is built.
    rig.defaults.setValue(QStringLiteral("presenterMode"), true);
    rig.h.makeNight();
    rig.ui().installKeyMonitor();
    QWidget window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.setFocus();
    // Pressed without a release, so that the key is still held during the repeats below.
    QTest::keyPress(&window, Qt::Key_Space);
    ASSERT_EQ(rig.ui().activeSheet(), AdminSheet::realStart);
    for (int repeat = 0; repeat < 4; ++repeat) {
        // Space also closes this sheet, so a repeat treated as a new press would close what the
        // first press had just opened.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(&window, &press);
    }
    QTest::keyRelease(&window, Qt::Key_Space);
    EXPECT_EQ(rig.ui().activeSheet(), AdminSheet::realStart);
    QTest::keyClick(&window, Qt::Key_Space); // a second press closes it
    EXPECT_EQ(rig.ui().activeSheet(), std::nullopt);
    // Closing the sheet leaves the welcome screen in place; the second press has not started the
    // loto.
    EXPECT_TRUE(rig.ctl().showsWelcome());
}
