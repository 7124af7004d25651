/*
 * Checks the figures gathered when a night closes: partners, logos, intermissions, parts, games,
 * numbers, winners and length in minutes. Most of the play is written straight into the records by
 * small helpers, which allows mixes of undone draws and claim statuses without playing them
 * through. Partners and intermissions go through the engine, as their counts depend on what it
 * records. closingStatistics then reads the night together with a closing time passed in by the
 * test, so the durations are exact.
 */
#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/ObjectContext.h"
#include "model/Target.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"

using Role = Sponsor::Role;

namespace
{
// Starts at 30 seconds past the minute, so that a duration can fall between whole minutes.
const QDateTime evening(QDate(2026, 12, 19), QTime(20, 5, 30), Qt::UTC);

// Numbers drawn straight into the records; `cancelled` of them undone.
void draw(EngineHarness& h, Game* game, int count, int cancelled = 0)
{
    for (int i = 0; i < count; ++i) {
        // Values begin at 1 again on each call, so a second call for the same game would repeat
        // them. The first draws are the undone ones: six with one cancelled leaves 2 to 6
        // standing.
        Draw* d = h.context().make<Draw>(i + 1, static_cast<qint64>(game->draws().size()));
        d->setCancelled(i < cancelled);
        game->appendDraw(d);
    }
}

// Sets the status directly, with none of the engine's conditions on numbers drawn or goals open,
// and changes neither the goal's status nor the log.
void claim(EngineHarness& h, Target* goal, ClaimStatus status)
{
    Claim* c = h.context().make<Claim>(nullptr);
    c->setStatus(status);
    goal->appendClaim(c);
}

// A missing key or a value of another type throws, so a renamed figure fails the test instead of
// reading as zero.
qint64 value(const TelemetryValues& values, const char* key)
{
    return std::get<qint64>(values.at(QString::fromLatin1(key)));
}
} // namespace

TEST(ClosingStatistics, BeforeAnyNumberOnlyThePartnersCount)
{
    EngineHarness h;
    GameNight* night = h.makeNight(2);
    h.engine().setPreparationLocked(false);
    const QByteArray logo = pngBytes(QSize(12, 12));
    h.engine().addSponsor(QStringLiteral("Banque sans logo"), Role::sponsor, std::nullopt);
    const Sponsor traiteur = h.engine().addSponsor(QStringLiteral("Traiteur"), Role::supplier, logo);
    // This partner was entered as a supplier; the kind set here marks it as a sponsor instead.
    h.engine().setSponsorKind(traiteur.id, Sponsor::Kind::sponsor);
    h.engine().addSponsor(QStringLiteral("Primeur"), Role::supplier, logo);
    h.engine().addSponsor(QStringLiteral("Cave Dupont"), Role::donor, logo);
    const Sponsor hidden = h.engine().addSponsor(QString(), Role::donor, std::nullopt);
    h.engine().updateSponsor(hidden.id, std::nullopt, false, std::nullopt);

    const TelemetryValues values = h.engine().closingStatistics(*night, evening);
    // The whole map is compared, so an added or missing figure fails too. Three partners were
    // given a logo but two logos are counted, and the two games made with the night count for
    // nothing without a draw.
    const TelemetryValues expected{
        {QStringLiteral("sponsors"), qint64(2)},
        {QStringLiteral("donateurs"), qint64(2)},
        {QStringLiteral("logos_affiches"), qint64(2)},
        {QStringLiteral("entractes"), qint64(0)},
        {QStringLiteral("parties"), qint64(0)},
        {QStringLiteral("jeux"), qint64(0)},
        {QStringLiteral("numeros"), qint64(0)},
        {QStringLiteral("gagnants"), qint64(0)},
        {QStringLiteral("duree_min"), qint64(0)},
    };
    EXPECT_EQ(values, expected);
}

TEST(ClosingStatistics, PlayedGamesAreThoseThatHoldADraw)
{
    EngineHarness h;
    GameNight* night = h.makeNight(4);
    const std::vector<Game*> games = night->sortedGames();
    // Played to the end, with one win cancelled before the goal was won again.
    draw(h, games[0], 20);
    games[0]->setStatus(GameStatus::finished);
    games[0]->setStartedAt(evening);
    // Four statuses spread over the goals of one game: the two validated claims count as winners,
    // while the cancelled, rejected and abandoned ones do not.
    claim(h, games[0]->sortedTargets()[0], ClaimStatus::cancelled);
    claim(h, games[0]->sortedTargets()[0], ClaimStatus::validated);
    claim(h, games[0]->sortedTargets()[1], ClaimStatus::rejected);
    claim(h, games[0]->sortedTargets()[1], ClaimStatus::abandoned);
    claim(h, games[0]->sortedTargets()[2], ClaimStatus::validated);
    // Stopped early, in the same part as the first game.
    games[0]->part()->appendGame(games[1]);
    draw(h, games[1], 6, 1);
    games[1]->setStatus(GameStatus::finished);
    games[1]->setStartedAt(evening.addSecs(3600));
    // Only undone numbers: still played.
    draw(h, games[2], 2, 2);
    // Passed over, no draw: not played.
    games[3]->setStatus(GameStatus::notPlayed);

    const TelemetryValues values =
        h.engine().closingStatistics(*night, QDateTime(evening.date(), QTime(22, 15, 10), Qt::UTC));
    // Three games hold a draw, undone or not. The first two share a part, which leaves two parts.
    // The numbers are 20 + 5 + 0 = 25, as undone ones drop out.
    EXPECT_EQ(value(values, "jeux"), 3);
    EXPECT_EQ(value(values, "parties"), 2);
    EXPECT_EQ(value(values, "numeros"), 25);
    EXPECT_EQ(value(values, "gagnants"), 2);
    // From 20:05:30 to 22:15:10 is 2 h 9 min 40 s, cut to 129 minutes. Counting from the second
    // game's start, an hour later, would give 69.
    EXPECT_EQ(value(values, "duree_min"), 129);
}

TEST(ClosingStatistics, TheDurationRunsFromTheEarliestStartInWholeMinutes)
{
    struct Case
    {
        const char* name;
        std::optional<QDateTime> started;
        QDateTime closedAt;
        qint64 minutes;
    };
    // Seconds are dropped rather than rounded, so 59.999 s gives 0. A closing ten minutes before
    // the start gives 0 and not -10, and so does a game with no recorded start.
    const std::vector<Case> cases{
        {"two hours", evening, evening.addSecs(7200), 120},
        {"under a minute", evening, evening.addSecs(59).addMSecs(999), 0},
        {"a closing before the start", evening, evening.addSecs(-600), 0},
        {"no start recorded", std::nullopt, evening.addSecs(7200), 0},
    };
    for (const Case& c : cases) {
        EngineHarness h;
        GameNight* night = h.makeNight();
        Game* game = night->sortedGames().front();
        draw(h, game, 1);
        game->setStartedAt(c.started);
        EXPECT_EQ(value(h.engine().closingStatistics(*night, c.closedAt), "duree_min"), c.minutes) << c.name;
    }
}

TEST(ClosingStatistics, AnIntermissionLeftOpenByTheClosingIsNotCounted)
{
    EngineHarness h;
    GameNight* night = h.makeNight();
    // Three toggles open, close and open again, so the loop ends inside the second intermission.
    // The clock moves a minute after each toggle, which keeps their times apart.
    for (int i = 0; i < 3; ++i) {
        h.engine().toggleIntermission();
        h.clock().advance(60'000);
    }
    EXPECT_EQ(value(h.engine().closingStatistics(*night, h.clock().now()), "entractes"), 2);
    // Closing ends the intermission state without an end line.
    night->setInIntermission(false);
    // The second intermission was counted while the night was still in it. With the state cleared
    // directly and no end recorded, only the first, which was properly ended, remains.
    EXPECT_EQ(value(h.engine().closingStatistics(*night, h.clock().now()), "entractes"), 1);
}
