/*
 * Checks intermissions, the sponsor time that follows from them, and the participant count.
 * Starting and ending go through the same toggle, which writes a journal line each time; durations
 * and totals depend on those lines and on the harness clock, which the tests move by hand.
 * Refusals are checked by their error case and, where it matters, by a revision and journal
 * counter that have not moved.
 */
#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Target.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"

using Role = Sponsor::Role;

namespace
{
// The case of the refusal; none when the operation goes through.
std::optional<LotoError::Case> refusal(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const LotoError& error) {
        return error.errorCase();
    }
    return std::nullopt;
}

QString lastLine(const GameNight* night)
{
    return night->sortedLog().back()->label();
}

// Starts an intermission, lets it run, and ends it. The half second keeps the whole seconds clear of the
// millisecond steps the clock takes between two instants.
void intermissionOf(EngineHarness& h, qint64 seconds)
{
    h.engine().toggleIntermission();
    h.clock().advance(seconds * 1000 + 500);
    h.engine().toggleIntermission();
}

// Partners added while the loto is prepared, in this order, each with a logo.
void addShownPartners(EngineHarness& h, const std::vector<std::pair<Role, std::optional<qint64>>>& partners)
{
    h.engine().setPreparationLocked(false);
    int n = 0;
    for (const auto& [role, minutes] : partners) {
        const Sponsor added =
            h.engine().addSponsor(QStringLiteral("Partenaire %1").arg(++n), role, pngBytes(QSize(10, 10)));
        // Without minutes the sponsor keeps the loto's default minimum, which the cases below put
        // at 300 s.
        if (minutes) {
            h.engine().setSponsorLogoMinutes(*minutes, added.id);
        }
    }
    // Locked again before the tests go on: in admin mode the first intermission would open a
    // rehearsal, adding a journal line.
    h.engine().setPreparationLocked(true);
}
} // namespace

TEST(Intermissions, StartAndEndAreJournalisedWithTheDuration)
{
    // 734 s is 12 min 14 s, hence 12:14. Minutes are not carried into hours, so 7500 s gives
    // 125:00.
    const std::vector<std::pair<qint64, QString>> cases{
        {734, QStringLiteral("Fin de l’entracte (durée 12:14), reprise du jeu")},
        {125 * 60, QStringLiteral("Fin de l’entracte (durée 125:00), reprise du jeu")},
        {0, QStringLiteral("Fin de l’entracte (durée 00:00), reprise du jeu")},
    };
    for (const auto& [seconds, end] : cases) {
        EngineHarness h(EngineHarness::StoreKind::file);
        GameNight* night = h.makeNight();
        h.engine().toggleIntermission();
        EXPECT_EQ(lastLine(night), QStringLiteral("Début de l’entracte"));
        EXPECT_EQ(night->sortedLog().back()->kind(), LogEventKind::intermission);
        EXPECT_EQ(h.engine().drawBlocker(), LotoError(LotoError::intermission));
        // The extra 999 ms must not round up: 734.999 s still reads 12:14.
        h.clock().advance(seconds * 1000 + 999);
        // The engine reloads in the middle of the intermission, so both the state and the start
        // time must come from the store.
        h.restart();
        EXPECT_TRUE(h.engine().night()->inIntermission()) << seconds;
        h.engine().toggleIntermission();
        EXPECT_EQ(lastLine(h.engine().night()), end);
        EXPECT_FALSE(h.engine().night()->inIntermission());
    }
}

TEST(Intermissions, AnEndWithoutItsStartHasNoDuration)
{
    EngineHarness h;
    GameNight* night = h.makeNight();
    // The flag is set without its journal line, so no start time can be found and the end line
    // leaves out the duration.
    night->setInIntermission(true);
    EXPECT_FALSE(h.engine().intermissionStart());
    h.engine().toggleIntermission();
    EXPECT_EQ(lastLine(night), QStringLiteral("Fin de l’entracte, reprise du jeu"));
}

TEST(Intermissions, TotalsCountEveryStartAndTheRunningOneUpToNow)
{
    EngineHarness h;
    GameNight* night = h.makeNight();
    EXPECT_EQ(h.engine().intermissionTotals(h.clock().now()).count, 0);
    // 10 and 15 minutes give 1500 s; the hour of play after each is not counted.
    for (qint64 minutes : {10, 15}) {
        h.engine().toggleIntermission();
        h.clock().advance(minutes * 60'000);
        h.engine().toggleIntermission();
        h.clock().advance(3600'000);
    }
    h.engine().toggleIntermission();
    const QDateTime start = night->sortedLog().back()->timestamp();
    EXPECT_EQ(h.engine().intermissionStart(), start);
    // The running intermission adds 300 s to the 1500 already over, and the 600 ms are cut off:
    // 1800.
    const QDateTime now = start.addSecs(5 * 60).addMSecs(600);
    GameNightController::IntermissionTotals totals = h.engine().intermissionTotals(now);
    EXPECT_EQ(totals.count, 3);
    EXPECT_EQ(totals.seconds, 1800);

    h.clock().setWallTime(now);
    h.engine().toggleIntermission();
    EXPECT_FALSE(h.engine().intermissionStart());
    totals = h.engine().intermissionTotals(now.addSecs(3600));
    EXPECT_EQ(totals.count, 3);
    EXPECT_EQ(totals.seconds, 1800);

    // A start left open outside an intermission counts, but adds no time.
    h.engine().toggleIntermission();
    night->setInIntermission(false);
    EXPECT_EQ(h.engine().intermissionTotals(now.addSecs(7200)).count, 4);
    EXPECT_EQ(h.engine().intermissionTotals(now.addSecs(7200)).seconds, 1800);
}

TEST(Intermissions, SponsorSecondsNeededFollowTheLogoRotation)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<Role, std::optional<qint64>>> partners;
        std::vector<qint64> intermissions;
        // Seconds of intermission still needed until the sponsor furthest behind reaches its
        // minimum: negative when that is exceeded, none when no sponsor's logo is shown.
        std::optional<qint64> expected;
    };
    const auto sponsors = [](int count, qint64 minutes) {
        return std::vector<std::pair<Role, std::optional<qint64>>>(count, {Role::sponsor, minutes});
    };
    // First case: four logos fit on one page, so the sponsor was visible for all 180 + 60 = 240 s
    // of its 300 s, and 60 remain. Second case: the 50 s show page one for 20 s, page two for 20 s
    // and page one again for 10 s, so the last two sponsors lack 60 - 20 = 40 s.
    const std::vector<Case> cases{
        {"one sponsor among four logos",
         {{Role::donor, {}}, {Role::sponsor, 5}, {Role::donor, {}}, {Role::donor, {}}},
         {180, 60},
         60},
        // Two pages of logos, 40 s a rotation: positions 0 to 5 had 30 s, positions 6 and 7 had 20 s.
        {"eight sponsors on two pages", sponsors(8, 1), {50}, 40},
        {"the loto's default minimum", {{Role::sponsor, {}}}, {}, 300},
        {"every minimum reached", {{Role::sponsor, 1}, {Role::donor, {}}}, {120}, -60},
        {"donors only", {{Role::donor, {}}, {Role::donor, {}}}, {60}, std::nullopt},
        {"a supplier is not shown", {{Role::supplier, {}}}, {60}, std::nullopt},
    };
    for (const Case& c : cases) {
        EngineHarness h;
        h.makeNight();
        addShownPartners(h, c.partners);
        for (qint64 seconds : c.intermissions) {
            intermissionOf(h, seconds);
        }
        EXPECT_EQ(h.engine().sponsorSecondsNeeded(h.clock().now()), c.expected) << c.name;
    }
}

TEST(Intermissions, SponsorSecondsNeededCountTheRunningIntermissionAndNeedShownLogos)
{
    EngineHarness h;
    EXPECT_FALSE(h.engine().sponsorSecondsNeeded(h.clock().now()));
    GameNight* night = h.makeNight();
    addShownPartners(h, {{Role::sponsor, 2}});
    h.engine().toggleIntermission();
    // The clock is not advanced, only the instant asked about: 90 s of the required 120 s are
    // counted, leaving 30.
    EXPECT_EQ(h.engine().sponsorSecondsNeeded(h.clock().now().addSecs(90)), 30);
    // The sponsor is still short of time, but with logos hidden from the public there is no answer
    // instead of a number.
    night->setShowSponsorsPublicly(false);
    EXPECT_FALSE(h.engine().sponsorSecondsNeeded(h.clock().now()));
}

TEST(Intermissions, NoIntermissionDuringAVerification)
{
    EngineHarness h;
    GameNight* night = h.makeNight();
    h.engine().endWelcome();
    Game* game = night->sortedGames().front();
    game->appendDraw(h.context().make<Draw>(12, 0));
    game->setStatus(GameStatus::inProgress);
    // An open claim on the active target is what puts the game in verification; here it is built
    // directly on the model.
    game->activeTarget()->appendClaim(h.context().make<Claim>(nullptr));
    h.engine().save();
    const qint64 revision = h.engine().revision();
    const qint64 logged = night->logCounter();

    EXPECT_EQ(refusal([&] { h.engine().toggleIntermission(); }), LotoError::verificationInProgress);
    EXPECT_FALSE(night->inIntermission());
    EXPECT_EQ(night->logCounter(), logged);
    EXPECT_EQ(h.engine().revision(), revision);
}

TEST(Intermissions, InAdminModeBeforeTheRealStartTheRehearsalOpensFirst)
{
    EngineHarness h;
    GameNight* night = h.makeNight();
    h.engine().setPreparationLocked(false);
    h.engine().toggleIntermission();
    const std::vector<LogEntry*> log = night->sortedLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2]->kind(), LogEventKind::rehearsal);
    // The rehearsal starts at the sequence of its own journal line, just before the
    // intermission's, so the intermission falls inside it.
    EXPECT_EQ(night->rehearsalLogStart(), log[log.size() - 2]->sequence());
    EXPECT_EQ(log.back()->label(), QStringLiteral("Début de l’entracte"));
}

TEST(Intermissions, TheParticipantCountIsKeptWithinBoundsAndSavedWhenItChanges)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* night = h.makeNight();
    const qint64 logged = night->logCounter();
    // Values outside 0 to 99999 are moved to the nearest bound, not refused: -3 gives 0 and 100000
    // gives 99999.
    for (const auto& [asked, kept] : std::vector<std::pair<qint64, qint64>>{{-3, 0}, {100000, 99999}, {250, 250}}) {
        h.engine().setParticipantCount(asked);
        EXPECT_EQ(night->participantCount(), kept) << asked;
    }
    const qint64 revision = h.engine().revision();
    h.engine().setParticipantCount(250);
    EXPECT_EQ(h.engine().revision(), revision);
    // Covers the changes above too: the count is saved without a journal line.
    EXPECT_EQ(night->logCounter(), logged);
    h.restart();
    EXPECT_EQ(h.engine().night()->participantCount(), 250);
}

TEST(Intermissions, TheParticipantCountIsRefusedOnAClosedLotoAndInReadOnlyAdminMode)
{
    EngineHarness h;
    EXPECT_EQ(refusal([&] { h.engine().setParticipantCount(10); }), LotoError::noGameNight);
    GameNight* night = h.makeNight();
    night->setImported(true);
    // An imported loto accepts a count, although requireEditableNight refuses such a loto.
    EXPECT_NO_THROW(h.engine().setParticipantCount(10));
    night->setImported(false);

    // Once a number is drawn, admin mode becomes read-only, so a call like the one that passed
    // above is refused.
    night->sortedGames().front()->appendDraw(h.context().make<Draw>(12, 0));
    h.engine().setPreparationLocked(false);
    EXPECT_EQ(refusal([&] { h.engine().setParticipantCount(20); }), LotoError::presenterPlays);
    // Both reasons to refuse now hold, and the closed loto is reported first, under the same case
    // as no loto at all.
    night->setStatusRaw(QStringLiteral("closed"));
    EXPECT_EQ(refusal([&] { h.engine().setParticipantCount(20); }), LotoError::noGameNight);
    EXPECT_EQ(night->participantCount(), 10);
}
