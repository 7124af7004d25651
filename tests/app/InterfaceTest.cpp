/*
 * Checks the coordinator's presentation state: which setters signal, how long a notice lasts, how
 * a failed action is shown and reported, and when a sheet may open or close. The fixture builds
 * the Interface on first use, so a test writes user defaults or engine state first and then asks
 * for the coordinator. Signals are counted with QSignalSpy, and time moves only when a test
 * advances the harness's scheduler.
 */
#include "app/Interface.h"

#include "engine/LotoError.h"
#include "hall/ScreenManager.h"
#include "model/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>

#include "EngineHarness.h"
#include "ScriptedPrompts.h"

namespace
{
// Members are built in the order they are declared and destroyed in reverse. m_interface stands
// last so that it goes before the engine, screens, defaults and prompts it was built from.
class InterfaceTest : public ::testing::Test
{
protected:
    // A coordinator built after the user defaults the test has written.
    Interface& coordinator()
    {
        // The first call builds the coordinator and later calls return the same one. A default
        // written after that first call comes too late for whatever is read during construction.
        if (!m_interface) {
            m_interface = std::make_unique<Interface>(h.engine(), screens, defaults, h.scheduler(), prompts);
        }
        return *m_interface;
    }

    EngineHarness h;
    // Takes the harness's scheduler in its initializer, so h has to be declared above it; defaults
    // depends on settings in the same way.
    ScreenManager screens{h.scheduler()};
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    ScriptedPrompts prompts;
    std::unique_ptr<Interface> m_interface;
};

// Leaves the action unset, so a test that runs the request must assign one first.
ConfirmationRequest question()
{
    ConfirmationRequest request;
    request.title = QStringLiteral("Supprimer le loto ?");
    request.button = QStringLiteral("Supprimer");
    return request;
}
} // namespace

// Each case assigns the same value twice and expects one signal: the first assignment changes the
// field, the second finds it equal.
TEST_F(InterfaceTest, ComparedFieldsSignalOnlyOnAChange)
{
    Interface& ui = coordinator();
    struct Case
    {
        const char* name;
        // A pointer to the signal lets one loop spy on every row, whatever field the row sets.
        void (Interface::*changed)();
        std::function<void()> assign;
    };
    // A random id is never null, so assigning it differs from an empty selection. Two rows share
    // it because they set separate fields.
    const QUuid partner = QUuid::createUuid();
    const Interface::NightDraft draft{QStringLiteral("Loto"), QStringLiteral("Salle"), QDateTime()};
    const std::vector<Case> cases{
        {"errorMessage",
         &Interface::errorMessageChanged,
         [&] {
             ui.setErrorMessage(QStringLiteral("Erreur"));
         }},
        {"activeSheet",
         &Interface::activeSheetChanged,
         [&] {
             ui.setActiveSheet(AdminSheet::log);
         }},
        {"logoSearchPartner",
         &Interface::logoSearchPartnerChanged,
         [&] {
             ui.setLogoSearchPartner(partner);
         }},
        {"archivesSelection",
         &Interface::archivesSelectionChanged,
         [&] {
             ui.setArchivesSelection(partner);
         }},
        {"nightDraft",
         &Interface::nightDraftChanged,
         [&] {
             ui.setNightDraft(draft);
         }},
        {"createNightRequest",
         &Interface::createNightRequestChanged,
         [&] {
             ui.setCreateNightRequest(1);
         }},
        {"creatingNight",
         &Interface::creatingNightChanged,
         [&] {
             ui.setCreatingNight(true);
         }},
        {"unexpectedRestart",
         &Interface::unexpectedRestartChanged,
         [&] {
             ui.setUnexpectedRestart(true);
         }},
        {"rehearsalAfterUnlock",
         &Interface::rehearsalAfterUnlockChanged,
         [&] {
             ui.setRehearsalAfterUnlock(true);
         }},
    };
    // The rows share one coordinator, so a new row must assign a value its field does not already
    // hold, or the first assignment gives no signal.
    for (const Case& c : cases) {
        // Created inside the loop, so it counts only the signals of its own row.
        QSignalSpy spy(&ui, c.changed);
        c.assign();
        c.assign();
        EXPECT_EQ(spy.count(), 1) << c.name;
    }

    // The first row left "Erreur" in place, so the first clearing is a change and the second is
    // not. Without that leftover the count would be 0.
    QSignalSpy cleared(&ui, &Interface::errorMessageChanged);
    ui.setErrorMessage(std::nullopt);
    ui.setErrorMessage(std::nullopt);
    EXPECT_EQ(cleared.count(), 1);
}

TEST_F(InterfaceTest, TheNightDraftSignalsOnlyWhenTheFormHoldsSomethingElse)
{
    Interface& ui = coordinator();
    QSignalSpy spy(&ui, &Interface::nightDraftChanged);
    const QDateTime evening(QDate(2024, 12, 14), QTime(19, 30), Qt::UTC);
    ui.setNightDraft(Interface::NightDraft{QStringLiteral("Loto de Noël"), QStringLiteral("Salle"), evening});
    EXPECT_EQ(spy.count(), 1);

    // The same title typed with a combining diaeresis, the same instant given with another offset.
    ui.setNightDraft(Interface::NightDraft{
        QStringLiteral("Loto de Noe\u0308l"), QStringLiteral("Salle"), evening.toOffsetFromUtc(3600)});
    // The draft counts as unchanged although its text is encoded differently: "e" plus U+0308 is
    // canonically equivalent to "ë", and 20:30 at +01:00 is the same instant as 19:30 UTC. A plain
    // string comparison would signal here.
    EXPECT_EQ(spy.count(), 1);

    ui.setNightDraft(
        Interface::NightDraft{QStringLiteral("Loto de Noël"), QStringLiteral("Salle"), evening.addSecs(60)});
    // One minute later, 19:31, is a real change, so the signal comes a second time.
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(ui.nightDraft()->date, evening.addSecs(60));

    ui.setNightDraft(std::nullopt);
    ui.setNightDraft(std::nullopt);
    // Two clearings add one signal, because the second finds the draft already empty.
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(ui.nightDraft(), std::nullopt);
}

// Unlike the compared fields, these setters signal even when the value is equal to the one held:
// the same confirmation twice gives 2, and an editing followed by two clearings gives 3.
TEST_F(InterfaceTest, RequestsSignalOnEveryAssignment)
{
    Interface& ui = coordinator();
    QSignalSpy confirmations(&ui, &Interface::confirmationChanged);
    QSignalSpy editings(&ui, &Interface::prizeEditingChanged);
    QSignalSpy previews(&ui, &Interface::previewChanged);
    const ConfirmationRequest request = question();
    ui.setConfirmation(request);
    ui.setConfirmation(request);
    ui.setPrizeEditing(PrizeEditing{});
    ui.setPrizeEditing(std::nullopt);
    ui.setPrizeEditing(std::nullopt);
    ui.setPreview(ExportPreview{});
    EXPECT_EQ(confirmations.count(), 2);
    EXPECT_EQ(editings.count(), 3);
    EXPECT_EQ(previews.count(), 1);
}

TEST_F(InterfaceTest, ModesAndPasswordAreReadAtStartAndPresenterModeLocksThePreparation)
{
    // Set to the opposite of the expected result, so that the lock seen at the end can only come
    // from building the coordinator.
    h.engine().setPreparationLocked(false);
    defaults.setValue(QStringLiteral("presenterMode"), true);
    // Stored as text where presenterMode is stored as a boolean; both forms have to read as true.
    defaults.setValue(QStringLiteral("manualDraw"), QStringLiteral("true"));
    defaults.setValue(QStringLiteral("adminPasswordHash"), QStringLiteral("c2FsdA=="));
    Interface& ui = coordinator();
    EXPECT_TRUE(ui.presenterMode());
    EXPECT_TRUE(ui.manualDraw());
    EXPECT_TRUE(ui.hasAdminPassword());
    EXPECT_TRUE(h.engine().preparationLocked());
    EXPECT_FALSE(ui.autoDrawOn());
    EXPECT_EQ(ui.nextAutoDrawAt(), std::nullopt);
}

TEST_F(InterfaceTest, AdminModeWithoutPasswordAtStart)
{
    // The mirror of the test above: the lock starts on, and building the coordinator without a
    // stored presenter mode takes it off.
    h.engine().setPreparationLocked(true);
    Interface& ui = coordinator();
    EXPECT_FALSE(ui.presenterMode());
    EXPECT_FALSE(ui.manualDraw());
    EXPECT_FALSE(ui.hasAdminPassword());
    EXPECT_FALSE(h.engine().preparationLocked());
}

// Each notice has its own 7000 ms, counted from its own notify call. A timer left over from the
// first must not close the second.
TEST_F(InterfaceTest, ANewerNoticeGetsItsOwnSevenSeconds)
{
    Interface& ui = coordinator();
    QSignalSpy spy(&ui, &Interface::informationChanged);
    ui.notify(QStringLiteral("Premier"));
    h.scheduler().advance(3000);
    ui.notify(QStringLiteral("Second"));
    // The clock is at 7500 ms, past the first notice's end at 7000, while the second, shown at
    // 3000, is only 4500 ms old.
    h.scheduler().advance(4500); // the first notice's 7 s are over
    EXPECT_EQ(ui.information(), QStringLiteral("Second"));
    // 4500 + 2499 = 6999 ms, the last millisecond at which the second notice is still up; the next
    // step closes it.
    h.scheduler().advance(2499);
    EXPECT_EQ(ui.information(), QStringLiteral("Second"));
    h.scheduler().advance(1);
    EXPECT_EQ(ui.information(), std::nullopt);
    // One signal for each of the two notices and one for the closing. The first notice's end adds
    // none.
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(InterfaceTest, DismissingClosesTheNoticeAtOnceAndIsQuietWithoutOne)
{
    Interface& ui = coordinator();
    QSignalSpy spy(&ui, &Interface::informationChanged);
    ui.dismissNotice();
    EXPECT_EQ(spy.count(), 0);
    ui.notify(QStringLiteral("Numéro tiré"));
    ui.dismissNotice();
    EXPECT_EQ(ui.information(), std::nullopt);
    ui.notify(QStringLiteral("Encore"));
    h.scheduler().advance(6999);
    EXPECT_EQ(ui.information(), QStringLiteral("Encore"));
    // The first notice, its dismissal and the second notice make three; the dismissal with nothing
    // shown is not among them.
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(InterfaceTest, ARefusedActionShowsItsMessageAndReportsItsType)
{
    Interface& ui = coordinator();
    ui.addPart(); // no loto is open
    EXPECT_EQ(ui.errorMessage(), LotoError(LotoError::noGameNight).message());
    // An assertion that stops the test, because the next lines index the first report.
    ASSERT_EQ(h.reports.size(), 1u);
    EXPECT_EQ(h.reports[0].event, QStringLiteral("erreur"));
    EXPECT_EQ(std::get<QString>(h.reports[0].values.at(QStringLiteral("type"))),
              QStringLiteral("LotoError.noGameNight"));

    // With an empty report function the message must still be shown, and the number of reports
    // stays at the 1 of the first refusal.
    h.engine().setReport({});
    ui.setErrorMessage(std::nullopt);
    ui.perform([] { throw LotoError(LotoError::nightClosed); });
    EXPECT_EQ(ui.errorMessage(), QStringLiteral("La soirée est clôturée. Rouvrez-la pour reprendre le tirage."));
    EXPECT_EQ(h.reports.size(), 1u);
}

TEST_F(InterfaceTest, ASuccessfulActionChangesNothingOfThePresentation)
{
    h.makeNight();
    Interface& ui = coordinator();
    QSignalSpy spy(&ui, &Interface::errorMessageChanged);
    ui.addCompleteLoto();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(h.reports.empty());
}

// The waiting rehearsal is dropped only on an actual departure from the unlock sheet while
// presenter mode is still on.
TEST_F(InterfaceTest, LeavingTheUnlockSheetInPresenterModeDropsTheWaitingRehearsal)
{
    defaults.setValue(QStringLiteral("presenterMode"), true);
    Interface& ui = coordinator();
    ui.setRehearsalAfterUnlock(true);
    ui.setActiveSheet(AdminSheet::adminUnlock);
    QSignalSpy sheets(&ui, &Interface::activeSheetChanged);
    ui.setActiveSheet(AdminSheet::adminUnlock); // the same sheet again: no signal, nothing dropped
    EXPECT_EQ(sheets.count(), 0);
    EXPECT_TRUE(ui.rehearsalAfterUnlock());
    ui.setActiveSheet(std::nullopt);
    EXPECT_FALSE(ui.rehearsalAfterUnlock());
}

// No presenter mode is stored, so the coordinator starts in admin mode, and moving from the unlock
// sheet to another one leaves the flag alone.
TEST_F(InterfaceTest, LeavingTheUnlockSheetInAdminModeKeepsTheRehearsal)
{
    Interface& ui = coordinator();
    ui.setRehearsalAfterUnlock(true);
    ui.setActiveSheet(AdminSheet::adminUnlock);
    ui.setActiveSheet(AdminSheet::realStart);
    EXPECT_TRUE(ui.rehearsalAfterUnlock());
}

TEST_F(InterfaceTest, AConfirmationClosureOutlivingTheCoordinatorDoesNothing)
{
    int runs = 0;
    ConfirmationRequest request = question();
    // guarded() wraps the callback so that it receives the coordinator as an argument while that
    // object exists and is skipped afterwards. Callbacks kept in a request should use the argument
    // rather than capture the coordinator.
    request.action = coordinator().guarded([&runs](Interface& ui) {
        ui.setErrorMessage(QStringLiteral("vu"));
        ++runs;
    });
    request.action();
    EXPECT_EQ(runs, 1);
    // Destroys the coordinator while the request still holds its closure; the next call must
    // return without running the body, so runs stays at 1.
    m_interface.reset();
    request.action();
    EXPECT_EQ(runs, 1);
}

TEST_F(InterfaceTest, SettingsOpenFromTheMenuAlwaysAndFromAKeyOnlyOutsideText)
{
    Interface& ui = coordinator();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(field);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    // The key command depends on where the focus is, and a widget gets the focus only once its
    // window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    field->setFocus();
    ui.openSettings(Interface::CommandOrigin::key);
    EXPECT_EQ(ui.activeSheet(), std::nullopt);
    // The focus is still in the text field: the same state that refused the key accepts the menu.
    ui.openSettings(Interface::CommandOrigin::menu);
    EXPECT_EQ(ui.activeSheet(), AdminSheet::settings);

    ui.setActiveSheet(std::nullopt);
    // Takes the focus out of the text field, so that the error box is the only thing left to
    // refuse the key.
    other->setFocus();
    ui.setErrorMessage(QStringLiteral("Action impossible")); // a box is up
    ui.openSettings(Interface::CommandOrigin::key);
    EXPECT_EQ(ui.activeSheet(), std::nullopt);
    ui.setErrorMessage(std::nullopt);
    ui.openSettings(Interface::CommandOrigin::key);
    EXPECT_EQ(ui.activeSheet(), AdminSheet::settings);
}
