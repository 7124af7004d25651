/*
 * Checks how a claimed card is judged against the drawn numbers, and how that judgement is worded
 * for the log. The first two tests fill a CardCheck by hand, which lets them try numbers and goals
 * without playing a game. The last one builds a real game with claims and lets CardCheck::of
 * gather the same fields, which shows where they come from. The verdict waits for a full card,
 * while the summary already describes a partial one.
 */
#include "engine/CardCheck.h"

#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/ObjectContext.h"
#include "model/Target.h"
#include "support/FixedClock.h"
#include "support/ProgramBuilder.h"

#include <gtest/gtest.h>

namespace
{
// Leaves tirageCount and tirageOf at their defaults, since verdict and summary are checked without
// them; the band test sets both itself. The two collections are taken by value and moved in, so a
// caller's own set stays usable for the next case.
CardCheck checkOf(TargetKind kind, qint64 expected, QList<qint64> numbers, std::set<qint64> drawn)
{
    CardCheck check;
    check.expected = expected;
    check.target = kind;
    check.numbers = std::move(numbers);
    check.drawn = std::move(drawn);
    return check;
}

// Both ends are included, and a last number below 1 gives an empty set.
std::set<qint64> oneTo(qint64 last)
{
    std::set<qint64> numbers;
    for (qint64 n = 1; n <= last; ++n) {
        numbers.insert(n);
    }
    return numbers;
}
} // namespace

TEST(CardCheck, VerdictsAndSummaries)
{
    struct Case
    {
        const char* name;
        CardCheck check;
        std::optional<QString> verdict;
        QString summary;
    };
    // There is no verdict until as many numbers are declared as the goal expects; then a single
    // undrawn number turns it into "Erreur". Undrawn numbers are named earlier than that: {4, 70}
    // out of 5 gives "2/5" and also lists 70. Numbers appear in the order they were declared, as
    // the full card counted down from 15 shows.
    const std::set<qint64> drawn{4, 18, 33, 52, 71};
    const Case cases[] = {
        {"nothing declared", checkOf(TargetKind::oneLine, 5, {}, drawn), std::nullopt, QString()},
        {"incomplete",
         checkOf(TargetKind::oneLine, 5, {4, 18}, drawn),
         std::nullopt,
         QStringLiteral(" — carton contrôlé : 4 18 (contrôle incomplet 2/5)")},
        {"four of five",
         checkOf(TargetKind::oneLine, 5, {4, 18, 33, 52}, drawn),
         std::nullopt,
         QStringLiteral(" — carton contrôlé : 4 18 33 52 (contrôle incomplet 4/5)")},
        {"incomplete with a number not drawn",
         checkOf(TargetKind::oneLine, 5, {4, 70}, drawn),
         std::nullopt,
         QStringLiteral(" — carton contrôlé : 4 70 (contrôle incomplet 2/5, non sortis : 70)")},
        {"one line",
         checkOf(TargetKind::oneLine, 5, {4, 18, 33, 52, 71}, drawn),
         QStringLiteral("Quine valide"),
         QStringLiteral(" — carton contrôlé : 4 18 33 52 71 (Quine valide)")},
        {"one not drawn",
         checkOf(TargetKind::oneLine, 5, {4, 18, 33, 52, 70}, drawn),
         QStringLiteral("Erreur"),
         QStringLiteral(" — carton contrôlé : 4 18 33 52 70 (Erreur, non sortis : 70)")},
        {"two lines",
         checkOf(TargetKind::twoLines, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, oneTo(10)),
         QStringLiteral("Double quine valide"),
         QStringLiteral(" — carton contrôlé : 1 2 3 4 5 6 7 8 9 10 (Double quine valide)")},
        {"full card, two missing",
         checkOf(TargetKind::fullCard, 15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 88, 89}, oneTo(20)),
         QStringLiteral("Erreur"),
         QStringLiteral(" — carton contrôlé : 1 2 3 4 5 6 7 8 9 10 11 12 13 88 89 (Erreur, non sortis : 88 89)")},
        {"full card",
         checkOf(TargetKind::fullCard, 15, {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, oneTo(15)),
         QStringLiteral("Carton plein valide"),
         QStringLiteral(" — carton contrôlé : 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1 (Carton plein valide)")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.check.verdict(), c.verdict) << c.name;
        EXPECT_EQ(c.check.summary(), c.summary) << c.name;
    }
}

TEST(CardCheck, BandsFollowTheGoalANumberCameOutIn)
{
    CardCheck check = checkOf(TargetKind::fullCard, 15, {}, {1, 2, 3, 4, 5});
    check.tirageCount = 3;
    // The map gives a number's goal counted from 0, and the band is that index plus one, held to
    // tirageCount. Number 3 has index 2 and gets band 3; number 4 has index 5, which would give 6,
    // and is held to 3.
    check.tirageOf = {{1, 0}, {2, 1}, {3, 2}, {4, 5}};
    EXPECT_EQ(check.tirageBand(1), 1);
    EXPECT_EQ(check.tirageBand(2), 2);
    EXPECT_EQ(check.tirageBand(3), 3);
    EXPECT_EQ(check.tirageBand(4), 3);  // capped
    EXPECT_EQ(check.tirageBand(5), 0);  // drawn, but placed in no goal
    EXPECT_EQ(check.tirageBand(60), 0); // not drawn
    check.tirageCount = 1;              // a game of one draw goal has no bands
    EXPECT_EQ(check.tirageBand(1), 0);
}

TEST(CardCheck, IsMadeFromTheClaimAndItsGame)
{
    FixedClock clock;
    ObjectContext context(clock);
    Game* game = addGame(context, nullptr, nullptr, 1, GameFormat::classic, 1);
    Target* twoLines = targetOfOrder(game, 2);
    // The size before the append serves as the draw's order, so 7 gets 0 and 8 gets 1.
    for (qint64 value : {7, 8}) {
        game->appendDraw(context.make<Draw>(value, static_cast<qint64>(game->draws().size())));
    }
    Claim* claim = context.make<Claim>(nullptr);
    claim->setDeclaredNumbers({8, 7, 60});
    twoLines->appendClaim(claim);

    // The drawn numbers are passed in by the caller, while the goal, the expected count and the
    // bands come from the claim's goal and its game. With {7, 8} drawn, only 60 is left over from
    // the declared {8, 7, 60}, and a two-line goal expects 10.
    const std::optional<CardCheck> check = CardCheck::of(*claim, {7, 8});
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(check->expected, 10);
    EXPECT_EQ(check->target, TargetKind::twoLines);
    EXPECT_EQ(check->numbers, (QList<qint64>{8, 7, 60}));
    EXPECT_EQ(check->numbersNotDrawn(), QList<qint64>{60});
    EXPECT_EQ(check->tirageCount, 3);
    EXPECT_EQ(check->tirageOf, game->tirageByNumber());

    // Two ways to have no card: a claim attached to no goal, and a claim on an unlucky goal. Both
    // give an empty optional rather than a check with zero expected numbers, so callers have to
    // test the result before using it.
    Claim* loose = context.make<Claim>(nullptr);
    EXPECT_EQ(CardCheck::of(*loose, {7}), std::nullopt);
    Game* unlucky = addGame(context, nullptr, nullptr, 2, GameFormat::unlucky, 2);
    Claim* onUnlucky = context.make<Claim>(nullptr);
    targetOfOrder(unlucky, 1)->appendClaim(onUnlucky);
    EXPECT_EQ(CardCheck::of(*onUnlucky, {7}), std::nullopt);
}
