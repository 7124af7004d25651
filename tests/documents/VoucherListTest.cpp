/*
 * Checks how the prizes of a night become numbered vouchers, and how the donors of a prize's
 * products split into givers and suppliers. The fixture starts from a night without parts or
 * games, and its helpers attach parts, games, prizes, products and claims to it through one shared
 * object context. Tests then call the static functions of VoucherList, which read that model
 * directly, so the model has to be complete before the call.
 */
#include "documents/VoucherList.h"

#include "model/Claim.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Sponsor.h"
#include "model/Target.h"
#include "support/FixedClock.h"
#include "support/ProgramBuilder.h"

#include <gtest/gtest.h>

#include "StyledLines.h"

class VoucherListTest : public ::testing::Test
{
protected:
    VoucherListTest()
    {
        night = context.make<GameNight>(utf8("Loto"), utf8("Salle"), QDateTime(), false);
        context.insert(night);
    }

    GamePart* addPart(qint64 number)
    {
        GamePart* part = context.make<GamePart>(number, number);
        night->appendPart(part);
        return part;
    }

    // One prize per draw goal.
    Game* addGameWithPrizes(GamePart* part, GameFormat format)
    {
        // The order follows the number of games already in the night, so games are numbered in
        // call order across all parts. This relies on addGame attaching the game to the night.
        // `part` may be null for a game outside any part.
        const qint64 order = qint64(night->games().size()) + 1;
        Game* game = addGame(context, night, part, order, format, order);
        for (Target* target : game->sortedTargets()) {
            addPrize(target, 1);
        }
        return game;
    }

    Prize* addPrize(Target* target, qint64 order)
    {
        Prize* prize = context.make<Prize>(QString(), QString(), QString(), std::nullopt, order);
        target->appendPrize(prize);
        return prize;
    }

    InventoryProduct* product(const QString& donor)
    {
        // Price and quantity are fixed since these tests look only at the donor, which is passed
        // on untrimmed.
        InventoryProduct* product = context.make<InventoryProduct>(utf8("Produit"), 10, 2.0, donor);
        night->appendProduct(product);
        return product;
    }

    Claim* addClaim(Target* target, ClaimStatus status, int minute)
    {
        Claim* claim = context.make<Claim>(nullptr);
        claim->setStatus(status);
        // Day and hour are fixed, so `minute` alone decides the order of the claims.
        claim->setTimestamp(QDateTime(QDate(2026, 4, 18), QTime(21, minute)));
        target->appendClaim(claim);
        return claim;
    }

    // The clock must stay declared before the context, which is built from it: members are
    // initialized in declaration order and destroyed in reverse, so the clock also outlives the
    // context.
    FixedClock clock;
    ObjectContext context{clock};
    GameNight* night = nullptr;
};

// Numbers count the prizes of the game set aside without printing them. The classic game ends up
// with three prizes, numbered 1 to 3, the game set aside uses up number 4, and the unlucky game
// gets 5. Vouchers already cut thus keep their numbers when a game is dropped.
TEST_F(VoucherListTest, GameSetAsideLeavesAGapInTheNumbers)
{
    GamePart* first = addPart(1);
    GamePart* second = addPart(2);
    GamePart* third = addPart(3);
    Game* classic = addGameWithPrizes(first, GameFormat::classic);
    Game* aside = addGameWithPrizes(second, GameFormat::fullCardOnly);
    Game* unlucky = addGameWithPrizes(third, GameFormat::unlucky);
    aside->setStatus(GameStatus::notPlayed);
    // Any other text, even one outside the vocabulary, is still printed.
    unlucky->setStatusRaw(utf8("mystery"));
    // A second prize on the one-line goal, and none on the two-lines goal.
    Prize* second1 = addPrize(targetOfOrder(classic, 1), 2);
    // The classic game keeps three prizes in all, two on its first goal and one on its third, so
    // the goal left empty takes no number.
    context.remove(targetOfOrder(classic, 2)->prizes().front());

    const std::vector<PrizeVoucher> vouchers = VoucherList::prizeVouchers(*night);
    // The loop below indexes the expected table by voucher, so the sizes must agree first.
    ASSERT_EQ(vouchers.size(), 4u);
    const struct
    {
        qint64 number;
        qint64 game;
        TargetKind target;
        const Prize* prize;
    } expected[] = {
        {1, 1, TargetKind::oneLine, targetOfOrder(classic, 1)->sortedPrizes()[0]},
        {2, 1, TargetKind::oneLine, second1},
        {3, 1, TargetKind::fullCard, targetOfOrder(classic, 3)->prizes().front()},
        {5, 3, TargetKind::unlucky, targetOfOrder(unlucky, 1)->prizes().front()},
    };
    for (std::size_t i = 0; i < vouchers.size(); ++i) {
        EXPECT_EQ(vouchers[i].number, expected[i].number) << i;
        EXPECT_EQ(vouchers[i].game, expected[i].game) << i;
        EXPECT_EQ(vouchers[i].target, expected[i].target) << i;
        EXPECT_EQ(vouchers[i].prize, expected[i].prize) << i;
        EXPECT_EQ(vouchers[i].subPart, std::nullopt) << i;
    }
}

// The five games have orders 1 to 5. The last game of the shared part has order 4 but shows as 2
// with sub-part 3, since the part's number takes the place of the game's own.
TEST_F(VoucherListTest, SubPartOnlyInAPartOfSeveralGames)
{
    GamePart* alone = addPart(1);
    GamePart* shared = addPart(2);
    addGameWithPrizes(alone, GameFormat::fullCardOnly);
    for (int i = 0; i < 3; ++i) {
        addGameWithPrizes(shared, GameFormat::fullCardOnly);
    }
    addGameWithPrizes(nullptr, GameFormat::fullCardOnly);

    const std::vector<PrizeVoucher> vouchers = VoucherList::prizeVouchers(*night);
    ASSERT_EQ(vouchers.size(), 5u);
    EXPECT_EQ(vouchers[0].subPart, std::nullopt);
    EXPECT_EQ(vouchers[1].subPart, 1);
    EXPECT_EQ(vouchers[2].subPart, 2);
    EXPECT_EQ(vouchers[3].subPart, 3);
    EXPECT_EQ(vouchers[3].game, 2);
    // Without a part the game number stands for the part's.
    EXPECT_EQ(vouchers[4].subPart, std::nullopt);
    EXPECT_EQ(vouchers[4].game, 5);
}

// The later validated claim is added first, so only sorting by time can put 21:20 before 21:30.
// The cancelled and rejected claims are earlier than both and would come first if status were
// ignored.
TEST_F(VoucherListTest, WinnersAreTheValidatedClaimsByTime)
{
    Game* game = addGameWithPrizes(addPart(1), GameFormat::fullCardOnly);
    Target* target = targetOfOrder(game, 1);
    Claim* later = addClaim(target, ClaimStatus::validated, 30);
    addClaim(target, ClaimStatus::cancelled, 10);
    addClaim(target, ClaimStatus::rejected, 15);
    Claim* earlier = addClaim(target, ClaimStatus::validated, 20);

    const std::vector<PrizeVoucher> vouchers = VoucherList::prizeVouchers(*night);
    ASSERT_EQ(vouchers.size(), 1u);
    EXPECT_EQ(vouchers[0].winners, (std::vector<Claim*>{earlier, later}));
}

TEST_F(VoucherListTest, ProductDonorsTrimmedOnceInItemOrder)
{
    Game* game = addGameWithPrizes(addPart(1), GameFormat::fullCardOnly);
    Prize* prize = targetOfOrder(game, 1)->prizes().front();
    // A name counts once even when it comes from two products, and a no-break space or a tab
    // around it does not make it another name.
    placeUnits(context, prize, product(utf8("Cave Martin")), 1);
    placeUnits(context, prize, product(utf8("\u00A0Cave Martin\t")), 1);
    // A donor made only of spaces is empty once trimmed and gives no entry.
    placeUnits(context, prize, product(utf8("  ")), 1);
    // "é" as one character, then as "e" followed by the combining accent: the same name.
    placeUnits(context, prize, product(utf8("Boulangerie R\u00E9mi")), 1);
    placeUnits(context, prize, product(utf8("Boulangerie Re\u0301mi")), 1);
    InventoryProduct* gone = product(utf8("Disparu"));
    placeUnits(context, prize, gone, 1);
    // The product is removed after its unit was placed on the prize, and its donor must then no
    // longer be listed.
    context.remove(gone);
    // Case is significant: this spelling stays a separate donor next to "Cave Martin".
    placeUnits(context, prize, product(utf8("cave martin")), 1);

    EXPECT_EQ(joined(VoucherList::productDonors(*prize)),
              joined({utf8("Cave Martin"), utf8("Boulangerie R\u00E9mi"), utf8("cave martin")}));
}

TEST_F(VoucherListTest, PartnersRolesDecideGiftsAndPurchases)
{
    // The spaces around the first name do not stop it from matching the product's donor. The plain
    // sponsor appears in neither list, and a supplier that is also a sponsor still counts as a
    // supplier.
    const std::vector<Sponsor> partners{
        {.name = utf8(" Épicerie Roux "), .role = Sponsor::Role::supplier},
        {.name = utf8("Cave Martin"), .role = Sponsor::Role::donor},
        {.name = utf8("Garage Lefèvre"), .role = Sponsor::Role::sponsor},
        {.name = utf8("Fromagerie"), .role = Sponsor::Role::supplier, .alsoSponsor = true},
    };
    Game* game = addGameWithPrizes(addPart(1), GameFormat::classic);
    const std::vector<Prize*> prizes = {targetOfOrder(game, 1)->prizes().front(),
                                        targetOfOrder(game, 2)->prizes().front(),
                                        targetOfOrder(game, 3)->prizes().front()};
    // "Mairie" is no partner and "épicerie roux" differs in case from the supplier's name, so
    // neither matches an entry and both count as givers.
    for (const char* donor :
         {"Cave Martin", "Épicerie Roux", "Garage Lefèvre", "épicerie roux", "Mairie", "Fromagerie"}) {
        placeUnits(context, prizes[0], product(utf8(donor)), 1);
    }
    placeUnits(context, prizes[1], product(utf8("Fromagerie")), 1);

    EXPECT_EQ(joined(VoucherList::giftDonors(*prizes[0], partners)),
              joined({utf8("Cave Martin"), utf8("épicerie roux"), utf8("Mairie")}));
    EXPECT_EQ(joined(VoucherList::purchaseSuppliers(*prizes[0], partners)),
              joined({utf8("Épicerie Roux"), utf8("Fromagerie")}));
    EXPECT_EQ(VoucherList::stripGroups(*prizes[0], partners),
              (std::vector<StripGroup>{
                  {utf8("Offert par"), {utf8("Cave Martin"), utf8("épicerie roux"), utf8("Mairie")}},
                  {utf8("Acheté chez"), {utf8("Épicerie Roux"), utf8("Fromagerie")}},
              }));
    // A group without names is left out altogether: this prize has only a purchase, and the next
    // one, without products, has no group at all.
    EXPECT_EQ(VoucherList::stripGroups(*prizes[1], partners),
              (std::vector<StripGroup>{{utf8("Acheté chez"), {utf8("Fromagerie")}}}));
    EXPECT_TRUE(VoucherList::stripGroups(*prizes[2], partners).empty());
    // Without a partner list every donor is a giver.
    EXPECT_EQ(VoucherList::giftDonors(*prizes[0], {}).size(), 6);
    EXPECT_TRUE(VoucherList::purchaseSuppliers(*prizes[0], {}).isEmpty());
}
