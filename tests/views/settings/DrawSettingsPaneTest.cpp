/*
 * Opens the draw pane of the settings sheet over a test night and checks what its controls write
 * and what its test button plays. Speech and chime are replaced by recorders that add timestamped
 * lines to one log, so the tests compare text. Two clocks are in play: the fixture's own drives
 * the announcer and the harness scheduler drives the engine, so advancing one leaves the other
 * where it was. The fixture's tests call openPane() first, because it also creates the night they
 * change.
 */
#include "views/settings/DrawSettingsPane.h"

#include "hall/HallAnnouncer.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "views/look/AdminButton.h"
#include "views/settings/NumberStepper.h"
#include "views/settings/Segmented.h"
#include "views/settings/SettingsRow.h"
#include "views/settings/SettingsSection.h"
#include "views/settings/SwitchToggle.h"
#include "views/settings/ThemedLabel.h"
#include "views/settings/VoucherSettingsSection.h"

#include <gtest/gtest.h>

#include "../../hall/RecordingOutputs.h"
#include "ManualScheduler.h"
#include "SettingsSheetFixture.h"

namespace
{
// The run's announcer over recording outputs, on a clock of its own, made before the engine that uses it.
struct RecordedAnnouncer
{
    RecordedAnnouncer()
    {
        auto speech = std::make_unique<RecordingSpeech>(log);
        announcer.setSpeech(std::move(speech));
    }

    // The order of these members matters: the log takes the clock and the announcer takes both, so
    // they are built in this order and destroyed in reverse.
    ManualScheduler clock;
    AnnouncementLog log{clock};
    HallAnnouncer announcer{clock, std::make_unique<RecordingChime>(log)};
};

// Bases are constructed from left to right, so the announcer must stay ahead of
// SettingsSheetFixture, which receives its address.
class DrawSettingsPaneTest : public ::testing::Test, protected RecordedAnnouncer, protected SettingsSheetFixture
{
protected:
    DrawSettingsPaneTest()
        : SettingsSheetFixture(&announcer)
    {}

    DrawSettingsPane& openPane()
    {
        night = h.makeNight();
        // Written before show(), because the sheet picks its opening pane from this default.
        f.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("draw"));
        show(AdminSheet::settings);
        auto* pane = sheet()->findChild<DrawSettingsPane*>();
        EXPECT_TRUE(pane);
        return *pane;
    }

    // Finds a switch by the visible title of its row. The result is null when no title matches
    // exactly, or when the row holds another kind of control.
    SwitchToggle* toggle(DrawSettingsPane& pane, const QString& title)
    {
        for (SettingsRow* row : pane.findChildren<SettingsRow*>()) {
            if (row->titleLabel()->text() == title) {
                return qobject_cast<SwitchToggle*>(row->control());
            }
        }
        return nullptr;
    }

    GameNight* night = nullptr;
};
} // namespace

TEST_F(DrawSettingsPaneTest, TheIntervalGoesThroughTheCoordinatorWithinItsBounds)
{
    DrawSettingsPane& pane = openPane();
    EXPECT_EQ(pane.interval()->valueText(), QStringLiteral("10 s"));
    const qint64 opened = h.engine().revision();
    pane.interval()->increase();
    EXPECT_EQ(night->autoDrawInterval(), 11);
    EXPECT_GT(h.engine().revision(), opened);
    // Sets the upper bound straight on the model. The pane shows it once save() has run, and at 30
    // the stepper refuses to go further.
    night->setAutoDrawInterval(30);
    h.engine().save();
    EXPECT_EQ(pane.interval()->valueText(), QStringLiteral("30 s"));
    EXPECT_FALSE(pane.interval()->canIncrease());
}

TEST_F(DrawSettingsPaneTest, TheVoiceChoiceFollowsTheVoiceSwitchAndKeepsItsValue)
{
    DrawSettingsPane& pane = openPane();
    night->setMaleVoice(true);
    night->setVoiceEnabled(true);
    h.engine().save();
    // isEnabledTo() looks at the control and its parents below the pane, so the state of the sheet
    // around them does not count.
    EXPECT_TRUE(pane.voice()->isEnabledTo(&pane));
    toggle(pane, QStringLiteral("Annonce vocale («\u00A0vingt-sept\u00A0»)"))->click();
    EXPECT_FALSE(night->voiceEnabled());
    EXPECT_FALSE(pane.voice()->isEnabledTo(&pane));
    EXPECT_TRUE(night->maleVoice());
    EXPECT_EQ(toggle(pane, QStringLiteral("Annonce vocale («\u00A0vingt-sept\u00A0»)"))->accessibleName(),
              QStringLiteral("Annonce vocale"));
}

TEST_F(DrawSettingsPaneTest, TesterAnnouncesTwentySevenWithTheLotosSettingsAndDrawsNothing)
{
    DrawSettingsPane& pane = openPane();
    night->setVolume(0.5);
    struct Case
    {
        bool sound;
        bool voice;
        QStringList heard; // after the stops that open every test
    };
    // The marker after @ stands for the time of the line, filled in by the loop below.
    const Case cases[] = {
        {true, true, {QStringLiteral("chime 0.5 @%1"), QStringLiteral("say 27 - rate 0.9 volume 0.5 @%2")}},
        {false, true, {QStringLiteral("say 27 - rate 0.9 volume 0.5 @%1")}},
        {true, false, {QStringLiteral("chime 0.5 @%1")}},
        {false, false, {}},
    };
    const qint64 draws = h.engine().currentGame()->draws().size();
    // The loop sets its switches without save(), so a change in the revision could only come from
    // the tester itself.
    const qint64 revision = h.engine().revision();
    for (const Case& c : cases) {
        night->setSoundEnabled(c.sound);
        night->setVoiceEnabled(c.voice);
        log.lines.clear();
        const qint64 start = clock.monotonicMs();
        pane.testButton()->click();
        clock.advance(400);
        QStringList heard = log.lines;
        // A press first stops speech and chime. Only stops stamped with the start time are
        // dropped, so a later one would still fail the comparison.
        heard.removeAll(QStringLiteral("speech stop @%1").arg(start));
        heard.removeAll(QStringLiteral("chime stop @%1").arg(start));
        QStringList expected;
        for (const QString& line : c.heard) {
            // arg() fills the lowest marker present, so a line holding only %2 is filled too. With
            // the sound on and a start of 1000, the chime is expected at 1000 and the voice at
            // 1400; with the sound off, the voice is expected at 1000.
            expected << (line.contains(QStringLiteral("say")) && c.sound ? line.arg(start + 400) : line.arg(start));
        }
        EXPECT_EQ(heard, expected) << c.sound << c.voice;
        // Lets whatever the press scheduled run out before the next case clears the log.
        clock.advance(10000);
    }
    EXPECT_EQ(qint64(h.engine().currentGame()->draws().size()), draws);
    EXPECT_EQ(h.engine().hallHiddenDrawID(), std::nullopt);
    EXPECT_EQ(h.engine().revision(), revision);

    // A second press cuts the first off before its voice.
    night->setSoundEnabled(true);
    night->setVoiceEnabled(true);
    log.lines.clear();
    pane.testButton()->click();
    // 200 ms is short of the 400 ms at which the voice speaks, so the first press has only chimed
    // when the second comes.
    clock.advance(200);
    pane.testButton()->click();
    clock.advance(400);
    EXPECT_EQ(log.lines.filter(QStringLiteral("say 27")).size(), 1);
    EXPECT_EQ(log.lines.filter(QStringLiteral("chime 0.5")).size(), 2);
    EXPECT_TRUE(log.lines.contains(QStringLiteral("speech stop @%1").arg(clock.monotonicMs() - 400)));
}

TEST_F(DrawSettingsPaneTest, TesterWaitsWhileTheHallHoldsANumberBackUntilItIsSaid)
{
    DrawSettingsPane& pane = openPane();
    h.engine().setHallRevealPreference([] { return true; });
    h.engine().endWelcome();
    h.engine().drawNumber(12);
    QCoreApplication::processEvents();
    ASSERT_TRUE(h.engine().hallHiddenDrawID());
    EXPECT_FALSE(pane.testButton()->isEnabled());
    log.lines.clear();
    // Called directly because the button is disabled: the function has to keep quiet by itself as
    // well.
    testAnnouncement(h.engine());
    clock.advance(1000);
    EXPECT_EQ(log.lines, QStringList{}) << "the players hear their number, not the test";

    // The voice never says it is done here: the hall gives up on it after its 60 checks.
    h.scheduler().advance(10000);
    QCoreApplication::processEvents();
    EXPECT_FALSE(h.engine().hallHiddenDrawID());
    EXPECT_TRUE(pane.testButton()->isEnabled());
}

TEST(TestAnnouncementTest, WithoutAnnouncerNothingHappens)
{
    // This harness is built without an announcer, unlike the fixture's, so the call has nothing to
    // play through.
    EngineHarness h;
    h.makeNight();
    const qint64 revision = h.engine().revision();
    testAnnouncement(h.engine());
    EXPECT_EQ(h.engine().revision(), revision);
}

TEST_F(DrawSettingsPaneTest, TheVoucherSwitchWritesTheLotoAndTheCardCheckTheApplication)
{
    DrawSettingsPane& pane = openPane();
    toggle(pane, QStringLiteral("Contrôle du carton du gagnant"))->click();
    EXPECT_FALSE(f.defaults.boolValue(QStringLiteral("cardCheckOn")));
    sheet()->setPane(SettingsPane::documents);
    QCoreApplication::processEvents();
    auto* vouchers = sheet()->paneContent()->findChild<VoucherSettingsSection*>();
    ASSERT_TRUE(vouchers);
    EXPECT_TRUE(vouchers->qrCode()->isChecked());
    vouchers->qrCode()->click();
    EXPECT_FALSE(night->voucherQRCode());
}
