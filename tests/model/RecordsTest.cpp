/*
 * Checks the records themselves rather than the store: the values they start with, and the answers
 * they work out from raw fields and from linked records. Theme and statuses are held as raw text,
 * which the tests compare literally. Prize values, content lines and unit counts are derived by
 * following links from prize to item to product, and on to the claims for units won, so most tests
 * here build a small graph before asking.
 */
#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"
#include "support/FixedClock.h"
#include "support/FixtureLoto.h"

#include <gtest/gtest.h>

// Starts without a loto, so each test makes just the records it needs. The clock is declared first
// because the context is built on it.
class Records : public ::testing::Test
{
protected:
    FixedClock clock;
    ObjectContext context{clock};
};

TEST_F(Records, NewLotoHasTheValuesOfItsConstructor)
{
    const QDateTime date(QDate(2026, 5, 2), QTime(20, 0), Qt::UTC);
    GameNight* n = context.make<GameNight>(QStringLiteral("Loto"), QStringLiteral("Salle"), date, false);
    EXPECT_EQ(n->title(), QStringLiteral("Loto"));
    EXPECT_EQ(n->venue(), QStringLiteral("Salle"));
    EXPECT_EQ(n->date(), date);
    EXPECT_FALSE(n->imported());
    EXPECT_FALSE(n->voiceEnabled());
    EXPECT_FALSE(n->soundEnabled());
    EXPECT_DOUBLE_EQ(n->volume(), 0.8);
    EXPECT_EQ(n->numbersPerLine(), 5);
    EXPECT_EQ(n->linesPerCard(), 3);
    EXPECT_EQ(n->autoDrawInterval(), 10);
    EXPECT_EQ(n->intermissionMinimumMinutes(), 20);
    EXPECT_EQ(n->logoMinimumMinutes(), 5);
    EXPECT_EQ(n->publicThemeRaw(), QStringLiteral("dark"));
    EXPECT_EQ(n->statusRaw(), QStringLiteral("running"));
    EXPECT_TRUE(n->showPrizesPublicly());
    EXPECT_TRUE(n->showGameLabelPublicly());
    EXPECT_TRUE(n->showSponsorsPublicly());
    EXPECT_TRUE(n->voucherQRCode());
    // Gathers the flags that start as false; a failure here does not name the flag, so look at the
    // order of the list.
    for (bool flag : {n->singleWinnerLegacy(),
                      n->showGridPublicly(),
                      n->maleVoice(),
                      n->showRecentNumbersPublicly(),
                      n->bowlRefills(),
                      n->welcomeOver(),
                      n->finalized(),
                      n->inIntermission()}) {
        EXPECT_FALSE(flag);
    }
    EXPECT_EQ(n->logCounter(), 0);
    EXPECT_EQ(n->participantCount(), 0);
    EXPECT_EQ(n->lotAssistantPassCount(), 0);
    EXPECT_TRUE(n->lotInstructions().isEmpty());
    EXPECT_TRUE(n->lotInstructionsReserve().isEmpty());
    EXPECT_TRUE(n->lotAssistantPassed().isEmpty());
    // These are optional values, so the check fails as soon as one of them holds anything, even a
    // 0 or an empty text.
    EXPECT_FALSE(n->publicScreenName() || n->currentGameID() || n->rehearsalLogStart() || n->playerCode());
    EXPECT_TRUE(n->games().empty() && n->parts().empty() && n->log().empty() && n->products().empty());
    // The creation time comes from the fixed clock, 14 March, and not from the loto's own date, 2
    // May.
    EXPECT_EQ(n->createdAt(), QDateTime(QDate(2026, 3, 14), QTime(20, 0), Qt::UTC));
    EXPECT_FALSE(n->id().isNull());
}

TEST_F(Records, PublicThemeAndHasStarted)
{
    GameNight* n = context.make<GameNight>(QString(), QString(), QDateTime(), false);
    // Only the exact text "light" gives the light theme. A capital letter, an empty text or an
    // unknown word falls back to dark.
    for (const char* raw : {"dark", "Light", "", "blue"}) {
        n->setPublicThemeRaw(QString::fromLatin1(raw));
        EXPECT_EQ(n->publicTheme(), PublicTheme::dark) << raw;
    }
    n->setPublicThemeRaw(QStringLiteral("light"));
    EXPECT_EQ(n->publicTheme(), PublicTheme::light);

    EXPECT_FALSE(n->hasStarted()); // no games, welcome showing
    n->setWelcomeOver(true);
    EXPECT_TRUE(n->hasStarted());
    // The rehearsal mark wins over the finished welcome: welcomeOver is still true here, yet the
    // loto does not count as started.
    n->setRehearsalLogStart(4);
    EXPECT_FALSE(n->hasStarted()); // a rehearsal never counts
    n->setRehearsalLogStart(std::nullopt);
    // Both earlier settings are put back, so that the draw added below is the one thing that can
    // make the loto count as started.
    n->setWelcomeOver(false);
    Game* game = context.make<Game>(1, GameFormat::classic, 1);
    n->appendGame(game);
    Draw* undone = context.make<Draw>(12, 0);
    undone->setCancelled(true);
    game->appendDraw(undone);
    EXPECT_TRUE(n->hasStarted()); // an undone draw is still a draw record
}

TEST_F(Records, ChildConstructors)
{
    // Number and order are given different values, 3 and 7, so that swapping the two arguments
    // would be noticed.
    const Game* game = context.make<Game>(3, GameFormat::unlucky, 7);
    EXPECT_EQ(game->statusRaw(), QStringLiteral("upcoming"));
    EXPECT_EQ(game->formatRaw(), QStringLiteral("unlucky"));
    EXPECT_EQ(game->number(), 3);
    EXPECT_EQ(game->order(), 7);
    EXPECT_FALSE(game->startedAt() || game->finishedAt() || game->night() || game->part());

    const Target* target = context.make<Target>(TargetKind::twoLines, 2);
    EXPECT_EQ(target->kindRaw(), QStringLiteral("twoLines"));
    EXPECT_EQ(target->statusRaw(), QStringLiteral("toPlay"));
    EXPECT_FALSE(target->closedAt().has_value());

    Draw* draw = context.make<Draw>(42, 0);
    EXPECT_FALSE(draw->cancelled() || draw->cancelledAt() || draw->game());
    // The claim takes the id and the value from the draw it is given; with a null draw both stay
    // empty, which is a valid way to make a claim.
    const Claim* withTrigger = context.make<Claim>(draw);
    EXPECT_EQ(withTrigger->triggerDrawID(), draw->id());
    EXPECT_EQ(withTrigger->triggerDrawValue(), 42);
    const Claim* withoutTrigger = context.make<Claim>(nullptr);
    EXPECT_FALSE(withoutTrigger->triggerDrawID() || withoutTrigger->triggerDrawValue() || withoutTrigger->decidedAt());
    EXPECT_EQ(withoutTrigger->statusRaw(), QStringLiteral("inProgress"));
    EXPECT_TRUE(withoutTrigger->declaredNumbers().isEmpty() && withoutTrigger->numbersInput().isEmpty());
    EXPECT_FALSE(withoutTrigger->validatedAnyway());

    Game* renumbered = context.make<Game>(3, GameFormat::classic, 3);
    const LogEntry* entry = context.make<LogEntry>(
        LogEventKind::intermission, QStringLiteral("Début de l’entracte"), 1, renumbered, clock.now());
    renumbered->setNumber(2);
    EXPECT_EQ(entry->gameNumber(), 3); // a copy, kept after renumbering
    EXPECT_EQ(entry->gameID(), renumbered->id());
    EXPECT_EQ(entry->kindRaw(), QStringLiteral("intermission"));
    // An entry without a game is allowed: both the number and the id of the game are then empty.
    const LogEntry* noGame = context.make<LogEntry>(LogEventKind::draw, QString(), 2, nullptr, clock.now());
    EXPECT_FALSE(noGame->gameNumber() || noGame->gameID());
}

TEST_F(Records, PrizeValueOrderAndContentLines)
{
    GameNight* n = context.make<GameNight>(QString(), QString(), QDateTime(), false);
    // Adds each product to the loto with 10 units in stock, a number the prize tests below do not
    // depend on.
    auto product = [&](const char* label, double price) {
        InventoryProduct* p = context.make<InventoryProduct>(QString::fromUtf8(label), 10, price, QString());
        n->appendProduct(p);
        return p;
    };
    // Sets both ends of the item, the product and the prize, since the value of a prize is reached
    // through the two links.
    auto place = [&](Prize* prize, InventoryProduct* p, qint64 quantity) {
        PrizeItem* item = context.make<PrizeItem>(quantity);
        item->setProduct(p);
        prize->appendItem(item);
        return item;
    };
    Prize* prize = context.make<Prize>(QString(), QString(), QString(), std::nullopt, 1);
    EXPECT_EQ(prize->value(), 0.0);
    EXPECT_TRUE(prize->sortedItems().empty());

    PrizeItem* twoSmall = place(prize, product("Savon", 4.5), 2);
    PrizeItem* oneBig = place(prize, product("Lampe", 12), 1);
    // 2 × 4.5 + 1 × 12 = 21. The Lampe line, worth 12, sorts before the Savon line, worth 9,
    // although it was added second.
    EXPECT_DOUBLE_EQ(prize->value(), 21);
    EXPECT_EQ(prize->sortedItems(), (std::vector{oneBig, twoSmall}));

    Prize* ties = context.make<Prize>(QString(), QString(), QString(), std::nullopt, 2);
    PrizeItem* poires = place(ties, product("Poires", 3), 1);
    PrizeItem* pommes = place(ties, product("Pommes", 3), 1);
    // Both lines are worth 3, and Pommes is expected first. Ties therefore follow neither the
    // order of adding nor the alphabet, where Poires would lead; a change to the comparison must
    // keep this.
    EXPECT_EQ(ties->sortedItems(), (std::vector{pommes, poires}));

    Prize* orphan = context.make<Prize>(QString(), QString(), QString(), std::nullopt, 3);
    PrizeItem* labelled = place(orphan, product("Cidre", 0), 2);
    PrizeItem* withoutProduct = context.make<PrizeItem>(2);
    orphan->appendItem(withoutProduct);
    // Both lines are worth 0, one through its price and the other for lack of a product; the line
    // that still has a product goes first.
    EXPECT_EQ(orphan->sortedItems(), (std::vector{labelled, withoutProduct}));
    // An item without a product still prints its quantity, with a fixed text in place of the
    // label, and adds nothing to the value.
    EXPECT_EQ(withoutProduct->contentLine(), QStringLiteral("2 produit supprimé"));
    EXPECT_EQ(withoutProduct->lineValue(), 0.0);
    // A quantity of 0 is written out rather than hidden.
    EXPECT_EQ(place(orphan, product("Bouteille de cidre", 5), 0)->contentLine(),
              QStringLiteral("0 Bouteille de cidre"));
}

TEST_F(Records, PlacedAndWonUnitsFollowTheClaims)
{
    const FixtureLoto f = makeFixtureLoto(context);
    PrizeItem* extra = context.make<PrizeItem>(2);
    extra->setProduct(f.cider);
    f.twoLinesPrize->appendItem(extra); // a draw goal whose only claim was rejected
    // The fixture places 3 units of cider and the extra item 2, so 5. Only the 3 on the prize with
    // a validated claim are won; a rejected claim wins nothing.
    EXPECT_EQ(f.cider->placedQuantity(), 5);
    EXPECT_EQ(f.cider->wonQuantity(), 3);
    // Cancelling the claim is enough to bring the count back to 0: it is worked out from the
    // claims when asked, with no total to update.
    f.validated->setStatus(ClaimStatus::cancelled);
    EXPECT_EQ(f.cider->wonQuantity(), 0);

    // A product in no prize has no items to add up, so both counts are 0 even with 4 in stock.
    const InventoryProduct* unused = context.make<InventoryProduct>(QStringLiteral("Stylo"), 4, 1.0, QString());
    EXPECT_EQ(unused->placedQuantity(), 0);
    EXPECT_EQ(unused->wonQuantity(), 0);
}
