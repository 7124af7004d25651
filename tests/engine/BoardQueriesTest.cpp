/*
 * Checks the functions that turn a night's prizes and games into board text, search hits and
 * counts. The first test only passes label strings through; the second builds one night of two
 * games and uses it for the rest of its checks. A partner's product goes into a prize of the first
 * game and a hand-written prize goes into the second, so that a hit can be traced to one or the
 * other. The product is renamed near the end, so the checks after that point depend on their
 * order.
 */
#include "engine/BoardQueries.h"

#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"
#include "support/ProgramBuilder.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"

TEST(BoardQueries, UnitLineTextAddsOneBeforeAWord)
{
    // Leading spaces are skipped when looking for the first character but kept in the result: "
    // Savon" becomes "1", a space, then the label with its own two spaces. A digit or a fraction
    // such as ½ counts as a quantity already given, and a blank label stays as it is.
    const struct
    {
        const char16_t* label;
        const char16_t* text;
    } cases[] = {
        {u"Savon", u"1 Savon"},
        {u"  Savon", u"1   Savon"},
        {u"2 kg de pommes", u"2 kg de pommes"},
        {u"½ jambon", u"½ jambon"},
        {u" 3 bières", u" 3 bières"},
        {u"", u""},
        {u"   ", u"   "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unitLineText(QString::fromUtf16(c.label)), QString::fromUtf16(c.text));
    }
}

TEST(BoardQueries, SearchIgnoresCaseAndAccentsAndFindsPrizesByPartnerOrText)
{
    EngineHarness h;
    GameNight* night = h.makeNight(2);
    const std::vector<Game*> games = night->sortedGames();
    auto* cake = h.context().make<InventoryProduct>(QStringLiteral("Crème BRÛLÉE"), 2, 3.0, QStringLiteral("Épicerie"));
    night->appendProduct(cake);
    auto* byProduct = h.context().make<Prize>(QString(), QString(), QString(), std::nullopt, 1);
    targetOfOrder(games[0], 1)->appendPrize(byProduct);
    PrizeItem* item = placeUnits(h.context(), byProduct, cake, 1);
    auto* byHand =
        h.context().make<Prize>(QString(), QStringLiteral("Panier garni\nBon d’achat"), QString(), std::nullopt, 1);
    targetOfOrder(games[1], 1)->appendPrize(byHand);

    // An item answers to its product's label and to the partner "Épicerie", and a prize answers
    // through its items or its own text. The term is folded as well as the stored text, so
    // "ÉPICERIE" and "epicer" both hit.
    EXPECT_TRUE(itemMatchesSearch(*item, QStringLiteral("creme brulee")));
    EXPECT_TRUE(itemMatchesSearch(*item, QStringLiteral("epicer")));
    EXPECT_FALSE(itemMatchesSearch(*item, QStringLiteral("panier")));
    EXPECT_TRUE(prizeMatchesSearch(*byProduct, QStringLiteral("ÉPICERIE")));
    EXPECT_TRUE(prizeMatchesSearch(*byHand, QStringLiteral("bon d’achat")));
    EXPECT_FALSE(prizeMatchesSearch(*byHand, QStringLiteral("creme")));
    EXPECT_TRUE(gameMatchesSearch(*games[0], QStringLiteral("brulee")));
    EXPECT_FALSE(gameMatchesSearch(*games[1], QStringLiteral("brulee")));

    // A search that lasts answers as the one-off matches whatever it met before: terms typed letter by
    // letter, taken back, and a label changed meanwhile.
    PrizeSearch lasting;
    // The order of the steps is the point. "c" hits the hand-written prize through "achat", "cr"
    // loses it, and going back to "c" must find it again, so a search that only narrows its
    // earlier hits would fail here.
    const struct
    {
        const char* term;
        bool item;
        bool byHand;
        bool firstGame;
    } steps[] = {
        {"c", true, true, true},
        {"cr", true, false, true},
        {"crè", true, false, true},
        {"c", true, true, true},
        {"BON D’", false, true, false},
        {"brulee", true, false, true},
    };
    for (const auto& step : steps) {
        lasting.setTerm(QString::fromUtf8(step.term));
        EXPECT_TRUE(lasting.active());
        EXPECT_EQ(lasting.matches(*item), step.item) << step.term;
        EXPECT_EQ(lasting.matches(*byHand), step.byHand) << step.term;
        EXPECT_EQ(lasting.matches(*games[0]), step.firstGame) << step.term;
    }
    // The term is still "brulee" from the last step, so the miss can only come from the new label.
    // A result remembered for the item must not outlive a change of its text.
    cake->setLabel(QStringLiteral("Tarte aux pommes"));
    EXPECT_FALSE(lasting.matches(*item));
    lasting.setTerm(QStringLiteral("POMME"));
    EXPECT_TRUE(lasting.matches(*item));
    lasting.setTerm(QString());
    EXPECT_FALSE(lasting.active());

    // Two games of three goals give 6 targets, of which 2 hold a prize. The hand-written prize has
    // no items, so the item list holds just the one placed unit.
    EXPECT_EQ(unitsInLots(*night), 1);
    const DrawCounts counts = drawCounts(*night);
    EXPECT_EQ(counts.targets, 6);
    EXPECT_EQ(counts.withPrize, 2);
    EXPECT_EQ(programPrizes(games), (std::vector<Prize*>{byProduct, byHand}));
    EXPECT_EQ(prizeItems(programPrizes(games)), std::vector<PrizeItem*>{item});
}
