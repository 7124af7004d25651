/*
 * Tests the banner that the play page shows during an intermission: its clocks, the sponsors note,
 * the participants field and the button that resumes play. InIntermission prepares a started loto;
 * begin() then opens an intermission on the engine and keeps its start, and at() moves the time
 * the page reads and ticks the texts. begin() has to come before at(), which counts from that
 * start. Real waits are kept for the timers behind the timeline and the resume button.
 */
#include "views/play/IntermissionBanner.h"

#include "model/GameNight.h"
#include "model/Sponsor.h"
#include "support/TestImages.h"
#include "views/play/IntermissionClock.h"
#include "views/play/IntermissionMinimumNote.h"
#include "views/play/IntermissionTotalClock.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "PlayHelpers.h"
#include "PlayStand.h"

namespace
{
using Role = Sponsor::Role;

// A loto in play, its first number out, in intermission since `start`, which the page's clocks read.
struct InIntermission
{
    // The partners come before the first number, which locks them.
    explicit InIntermission(PlayStand::Modes modes = {}, const std::vector<Role>& partners = {}, bool logosShown = true)
        : s(modes)
    {
        startNight(s.h);
        // The lock is lifted just for adding the partners and then put back as it was, so the
        // tests run with the state that startNight() left.
        const bool locked = s.h.engine().preparationLocked();
        s.h.engine().setPreparationLocked(false);
        for (Role role : partners) {
            const Sponsor added = s.h.engine().addSponsor(QStringLiteral("Partenaire"), role, pngBytes(QSize(10, 10)));
            // Donors get the two minutes as well. When the donors-only case shows no note, the
            // role is the reason and not a missing minimum.
            s.h.engine().setSponsorLogoMinutes(2, added.id);
        }
        s.h.engine().setPreparationLocked(locked);
        s.h.engine().night()->setShowSponsorsPublicly(logosShown);
        drawByHand(s.h, {7});
    }

    // Calls the engine directly, so the stand's count of `toggleIntermission` does not move. The
    // call is a toggle: a test may use begin() again only once the previous intermission has
    // ended.
    QDateTime begin()
    {
        s.h.engine().toggleIntermission();
        start = *s.h.engine().intermissionStart();
        at(0);
        return start;
    }

    // The page's clocks at `ms` after the start, each text refreshed once by its timeline.
    void at(qint64 ms)
    {
        // The time is set before the events are processed, so whatever is redrawn reads the new
        // one. Outside an intermission there is no banner and the ticks are skipped.
        s.viewTime = start.addMSecs(ms);
        s.settle();
        if (IntermissionBanner* shown = s.page().banner()) {
            shown->clock().tick();
            shown->totalClock().tick();
            shown->minimumNote().tick();
        }
    }

    // Asks the page at each call, because a banner lasts no longer than its intermission: a
    // reference taken during one must not be used in the next.
    IntermissionBanner& banner()
    {
        IntermissionBanner* banner = s.page().banner();
        EXPECT_NE(banner, nullptr);
        return *banner;
    }

    // The selection makes the first key replace the old content. Each character is an edit of its
    // own, so "120" passes through 1 and 12. An empty text sends no key and leaves the field as it
    // was.
    void type(const QString& text)
    {
        QLineEdit& field = banner().participantsField();
        field.selectAll();
        QTest::keyClicks(&field, text);
        s.settle();
    }

    PlayStand s;
    QDateTime start;
};

PlayStand::Modes presenterMode()
{
    PlayStand::Modes modes;
    modes.presenter = true;
    return modes;
}
} // namespace

TEST(IntermissionBannerTest, TheClocksReadTheClockAtEachTick)
{
    InIntermission t;
    t.begin();
    IntermissionBanner& banner = t.banner();
    struct Case
    {
        qint64 ms;
        const char* clock;
        const char* spoken;
        const char* total;
    };
    // 900 ms is still zero whole seconds. 7,503 s is 125 × 60 + 3: the clock lets the minutes run
    // past 60 and shows 125:03, while the total splits the same time into hours and shows
    // 02:05:03.
    const std::vector<Case> cases{
        {900, "00:00", "Entracte depuis 0 minutes 0 secondes", "Cumul des entractes : 00:00:00 (1er entracte)"},
        {61'000, "01:01", "Entracte depuis 1 minutes 1 secondes", "Cumul des entractes : 00:01:01 (1er entracte)"},
        {7'503'000,
         "125:03",
         "Entracte depuis 125 minutes 3 secondes",
         "Cumul des entractes : 02:05:03 (1er entracte)"},
    };
    for (const Case& c : cases) {
        t.at(c.ms);
        EXPECT_EQ(banner.clock().text(), QString::fromUtf8(c.clock)) << c.ms;
        EXPECT_EQ(banner.clock().accessibleName(), QString::fromUtf8(c.spoken)) << c.ms;
        EXPECT_EQ(banner.totalClock().text(), QString::fromUtf8(c.total)) << c.ms;
    }
    // The timeline itself: a second later the texts follow the clock without any change of the engine.
    t.at(7'504'000);
    // The time the page reads stays fixed at 7,504 s, so the real wait does not move the expected
    // 125:04.
    QTest::qWait(1100);
    EXPECT_EQ(banner.clock().text(), QStringLiteral("125:04"));
    EXPECT_FALSE(banner.minimumNote().isVisibleTo(&banner));
    EXPECT_FALSE(banner.showsParticipants());

    // The second intermission's total holds the whole first one.
    t.s.h.clock().setWallTime(t.start.addSecs(7504));
    // Closes the first intermission at the wall time just set, 7,504 s after its start. The
    // clock's advance before the second one is play and does not count. Ten seconds into the
    // second, the total is 7,514 s, which reads 02:05:14.
    t.s.h.engine().toggleIntermission();
    t.s.h.clock().advance(60'000);
    t.begin();
    t.at(10'000);
    IntermissionBanner& second = t.banner();
    EXPECT_EQ(second.clock().text(), QStringLiteral("00:10"));
    EXPECT_EQ(second.totalClock().text(), QStringLiteral("Cumul des entractes : 02:05:14 (2e entracte)"));
}

TEST(IntermissionBannerTest, WithoutAKnownStartNoClockShows)
{
    InIntermission t;
    // In intermission on the record, with no journal line that opened it.
    t.s.h.engine().night()->setInIntermission(true);
    t.s.h.engine().save();
    t.s.settle();
    // The flag alone brings the banner; what is hidden is the part that has to count from a start.
    IntermissionBanner& banner = t.banner();
    EXPECT_FALSE(banner.clock().isVisibleTo(&banner));
    EXPECT_FALSE(banner.totalClock().isVisibleTo(&banner));
    // This loto has no partner, so the note would stay hidden even with a known start.
    EXPECT_FALSE(banner.minimumNote().isVisibleTo(&banner));
}

TEST(IntermissionBannerTest, TheSponsorsNoteAndTheParticipantsRowNeedASponsorOnShow)
{
    struct Case
    {
        const char* name;
        std::vector<Role> partners;
        bool logosShown;
        bool shows;
    };
    // Both conditions have to hold: a partner with the sponsor role and the logos shown publicly.
    // The last case puts a donor first, so the sponsor is found wherever it stands in the list.
    const std::vector<Case> cases{
        {"no partner", {}, true, false},
        {"donors only", {Role::donor, Role::donor}, true, false},
        {"logos not shown", {Role::sponsor}, false, false},
        {"a sponsor", {Role::donor, Role::sponsor}, true, true},
    };
    for (const Case& c : cases) {
        // Each case needs a loto of its own, since the partners go in before the first number.
        InIntermission t({}, c.partners, c.logosShown);
        t.begin();
        IntermissionBanner& banner = t.banner();
        EXPECT_EQ(banner.minimumNote().isVisibleTo(&banner), c.shows) << c.name;
        EXPECT_EQ(banner.showsParticipants(), c.shows) << c.name;
    }
}

TEST(IntermissionBannerTest, TheSponsorsNoteCountsDownToReached)
{
    InIntermission t({}, {Role::sponsor});
    t.begin();
    IntermissionBanner& banner = t.banner();
    // The minimum is the two minutes set by the constructor. At 45 s, 75 s remain, hence 01:15. At
    // exactly 120 s it counts as reached, and at 150 s the text stays there instead of going
    // negative.
    const std::vector<std::tuple<qint64, const char*, const char*>> cases{
        {45'000, "hourglass", "Affichage minimum des logos de sponsors : encore 01:15"},
        {120'000, "checkmark.circle.fill", "Affichage minimum atteint pour chaque logo de sponsor"},
        {150'000, "checkmark.circle.fill", "Affichage minimum atteint pour chaque logo de sponsor"},
    };
    for (const auto& [ms, symbol, text] : cases) {
        t.at(ms);
        EXPECT_EQ(banner.minimumNote().symbol(), QString::fromUtf8(symbol)) << ms;
        EXPECT_EQ(banner.minimumNote().text(), QString::fromUtf8(text)) << ms;
    }
}

TEST(IntermissionBannerTest, TheParticipantsFieldFillsQuietlyAndStoresWhatIsTyped)
{
    InIntermission t({}, {Role::sponsor});
    GameNight* night = t.s.h.engine().night();
    night->setParticipantCount(42);
    t.s.h.engine().save();
    // Read after the save above, so the one step expected below can only come from begin().
    const qint64 revision = t.s.h.engine().revision();
    t.begin();
    QLineEdit& field = t.banner().participantsField();
    // Filled on appearance from the record, the engine not called: the only save is the intermission's.
    EXPECT_EQ(field.text(), QStringLiteral("42"));
    EXPECT_EQ(field.placeholderText(), QStringLiteral("nombre"));
    EXPECT_EQ(t.s.h.engine().revision(), revision + 1);

    struct Step
    {
        // The text in the field and the number in the record are checked apart, because the record
        // is limited while the field keeps what was typed.
        const char* typed;
        const char* shown;
        qint64 stored;
    };
    // An emptied field stores 0. 120000 is stored as 99999, the upper limit, and -5 as 0, though
    // both stay visible as typed. In "12a" the letter does not enter the field at all, so 12 is
    // both shown and stored.
    const std::vector<Step> steps{
        {"120", "120", 120},
        {"", "", 0},
        {"120000", "120000", 99999},
        {"-5", "-5", 0},
        {"12a", "12", 12},
    };
    for (const Step& step : steps) {
        // type() would send no key for an empty text, so the field is emptied with a real key
        // press.
        if (*step.typed == '\0') {
            field.selectAll();
            QTest::keyClick(&field, Qt::Key_Backspace);
            t.s.settle();
        } else {
            t.type(QString::fromUtf8(step.typed));
        }
        EXPECT_EQ(field.text(), QString::fromUtf8(step.shown)) << step.typed;
        EXPECT_EQ(night->participantCount(), step.stored) << step.typed;
    }
    // The stored value typed again saves nothing.
    t.type(QStringLiteral("0"));
    EXPECT_EQ(night->participantCount(), 0);
    // Taken after the first 0, which replaced the stored 12 and was a real change. Only the
    // repetition must leave the revision alone.
    const qint64 before = t.s.h.engine().revision();
    t.type(QStringLiteral("0"));
    EXPECT_EQ(t.s.h.engine().revision(), before);

    // The next intermission shows the stored value; zero shows the placeholder.
    t.s.h.engine().toggleIntermission();
    t.s.settle();
    // Ending the intermission on the engine skips the short delay of the button, so settling is
    // enough here.
    EXPECT_EQ(t.s.page().banner(), nullptr);
    night->setParticipantCount(0);
    t.s.h.engine().save();
    t.begin();
    EXPECT_TRUE(t.banner().participantsField().text().isEmpty());
}

TEST(IntermissionBannerTest, AfterTheRealStartAdminModeIsRefusedEachEdit)
{
    InIntermission t(presenterMode(), {Role::sponsor});
    t.begin();
    t.s.interface.setPresenterMode(false);
    t.s.settle();
    // The loto started in presenter mode and keeps that status after the switch to admin mode. The
    // refusals below depend on it.
    ASSERT_TRUE(t.s.h.engine().presenterPlays());
    // Each keystroke is an edit, and each is refused.
    for (const char typed : {'3', '1'}) {
        // Cleared before each key, so that the message found afterwards belongs to this key and
        // not to the one before.
        t.s.interface.setErrorMessage(std::nullopt);
        const std::size_t reports = t.s.h.reports.size();
        QTest::keyClick(&t.banner().participantsField(), typed);
        t.s.settle();
        ASSERT_TRUE(t.s.interface.errorMessage()) << typed;
        EXPECT_EQ(t.s.h.reports.size(), reports + 1);
        EXPECT_EQ(t.s.h.reports.back().event, QStringLiteral("erreur"));
        EXPECT_EQ(t.s.h.engine().night()->participantCount(), 0);
    }
    // A refusal does not undo the typing: the field reads 31 while the record still holds 0.
    EXPECT_EQ(t.banner().participantsField().text(), QStringLiteral("31"));
}

TEST(IntermissionBannerTest, TwoQuickPressesOfReprendreEndOneIntermission)
{
    InIntermission t;
    t.begin();
    // Becomes null when the banner is destroyed, which a plain reference could not tell.
    const QPointer<IntermissionBanner> banner = &t.banner();
    QAbstractButton& resume = banner->resumeButton();
    QTest::mouseClick(&resume, Qt::LeftButton);
    EXPECT_TRUE(t.banner().resuming());
    EXPECT_FALSE(resume.isEnabled());
    // Qt ignores click() on a disabled button, so this second press must not reach the
    // coordinator.
    resume.click();
    // The banner goes 0.06 s after the press, while its busy flag still has 0.4 s to run.
    QTest::qWait(200);
    t.s.settle();
    EXPECT_EQ(t.s.page().banner(), nullptr);
    EXPECT_TRUE(banner.isNull());
    // With the 200 ms before it, this outlasts both delays, so a second toggle still pending would
    // have shown itself in the count below.
    QTest::qWait(500);
    t.s.settle();
    EXPECT_EQ(t.s.calls["toggleIntermission"], 1);
    EXPECT_FALSE(t.s.h.engine().night()->inIntermission());
    // The first 17 characters are exactly the words compared; the rest of the entry is left out.
    EXPECT_EQ(journalLabels(t.s.h.engine().night()).back().left(17), QStringLiteral("Fin de l’entracte"));
}

TEST(IntermissionBannerTest, ARefusedResumeKeepsTheBannerAndFreesTheButton)
{
    InIntermission t(presenterMode());
    t.begin();
    // Switching back to admin mode after a start in presenter mode is what makes the engine refuse
    // the resume.
    t.s.interface.setPresenterMode(false);
    t.s.settle();
    IntermissionBanner& banner = t.banner();
    QTest::mouseClick(&banner.resumeButton(), Qt::LeftButton);
    // Falls between the two delays: the call has been made and refused, while the button is still
    // busy. The next wait runs past the end of the busy time.
    QTest::qWait(200);
    t.s.settle();
    ASSERT_TRUE(t.s.interface.errorMessage());
    EXPECT_EQ(t.s.h.reports.back().event, QStringLiteral("erreur"));
    // The address is compared to show that the page kept this very banner instead of building
    // another. It is an assertion because the lines below go on using the reference.
    ASSERT_EQ(t.s.page().banner(), &banner);
    EXPECT_TRUE(banner.resuming());
    QTest::qWait(400);
    EXPECT_FALSE(banner.resuming());
    EXPECT_TRUE(banner.resumeButton().isEnabled());
    EXPECT_TRUE(t.s.h.engine().night()->inIntermission());
}
