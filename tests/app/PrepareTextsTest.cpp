/*
 * Checks two short texts about a loto: the badge that says why it is read-only, and the line that
 * sums up a part. The badge test adds one reason after another to the same night, while the
 * summary test compares an empty part with one whose prizes hold placed products.
 */
#include "app/PrepareTexts.h"

#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "support/ProgramBuilder.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "PlayHelpers.h"

TEST(PrepareTexts, TheLockBadgeNamesTheFirstReasonThatApplies)
{
    EngineHarness h;
    // The clock is set before the draw, because the time of locking shown in the badge comes from
    // it.
    h.clock().setWallTime(QDateTime(QDate(2026, 12, 19), QTime(21, 5), QTimeZone("Europe/Paris")));
    GameNight* night = startNight(h);
    EXPECT_EQ(readOnlyLabel(*night, false), QStringLiteral("Lecture seule"));
    drawByHand(h, {12});
    EXPECT_EQ(readOnlyLabel(*night, false), QStringLiteral("Verrouillé depuis 21:05 · lecture seule"));
    EXPECT_EQ(readOnlyLabel(*night, true), QStringLiteral("Mode présentateur · lecture seule"));
    // Presenter mode is still passed as true, so this shows that an imported night comes first.
    night->setImported(true);
    EXPECT_EQ(readOnlyLabel(*night, true), QStringLiteral("Soirée importée · lecture seule"));
}

TEST(PrepareTexts, PartSummaryCountsInTheSingularBelowTwo)
{
    EngineHarness h;
    GameNight* night = h.makeNight(3);
    const std::vector<Game*> games = night->sortedGames();
    EXPECT_EQ(partSummary({games[0]}, {}), QStringLiteral("1 jeu · 0 lot · 0 produit · 0\u00A0€"));

    auto* soap = h.context().make<InventoryProduct>(QStringLiteral("Savon"), 20, 2.5, QString());
    night->appendProduct(soap);
    std::vector<Prize*> prizes;
    // The units add up to 1 + 2 + 3 + 3 = 9, within the stock of 20, and 9 × 2.50 makes 22.50. The
    // part counts its placed units, not the stock.
    for (const qint64 units : {1, 2, 3, 3}) {
        auto* prize = h.context().make<Prize>(QString(), QString(), QString(), std::nullopt, 1);
        targetOfOrder(games[0], 1)->appendPrize(prize);
        placeUnits(h.context(), prize, soap, units);
        prizes.push_back(prize);
    }
    EXPECT_EQ(partSummary(games, prizes), QStringLiteral("3 jeux · 4 lots · 9 produits · 22,50\u00A0€"));
}
