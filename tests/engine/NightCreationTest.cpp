/*
 * Exercises the creation of a loto: from defaults when none came before, with a first game and its
 * goals on request, and with what a previous loto hands on. Each test shapes the previous loto
 * directly in the model, if it needs one, then calls createNight and checks the returned loto, its
 * journal and its partner folder. The previous loto has to be complete before that call, since the
 * call makes the new loto the open one. The last test covers the refusal of two lotos that would
 * collide on disk, through creation as well as through later edits.
 */
#include "model/Claim.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "PlayHelpers.h"

namespace
{
// Flattens the journal to its labels in sorted order, so that a test can compare it as a whole or
// look at its end. Callers that take last() rely on creation having logged at least one line.
QStringList journal(const GameNight* night)
{
    QStringList lines;
    for (const LogEntry* entry : night->sortedLog()) {
        lines << entry->label();
    }
    return lines;
}

// Puts one prize on the goal, holding the given quantity of the product. The units count as won
// through the validated claim on the goal, not through the prize: with won false the prize is
// there, yet the product still has all its units to hand on. The product's own quantity is not
// changed here.
void placeWon(EngineHarness& h, Target* goal, InventoryProduct* product, qint64 quantity, bool won)
{
    Prize* prize = h.context().make<Prize>(QString(), QString(), QString(), std::nullopt, 1);
    goal->appendPrize(prize);
    PrizeItem* item = h.context().make<PrizeItem>(quantity);
    item->setProduct(product);
    prize->appendItem(item);
    if (won) {
        Claim* claim = h.context().make<Claim>(nullptr);
        claim->setStatus(ClaimStatus::validated);
        goal->appendClaim(claim);
    }
}
} // namespace

TEST(NightCreation, TheFirstLotoStartsFromDefaults)
{
    EngineHarness h;
    // A title of blanks counts as no title and gives the default one, whereas the venue is merely
    // trimmed.
    GameNight* night = h.engine().createNight(QStringLiteral(" \t "), QStringLiteral("  Salle\t"), QDateTime(), false);
    EXPECT_EQ(h.engine().night(), night);
    EXPECT_EQ(night->title(), QStringLiteral("Soirée loto"));
    EXPECT_EQ(night->venue(), QStringLiteral("Salle"));
    EXPECT_EQ(journal(night), QStringList{QStringLiteral("Soirée « Soirée loto » créée")});
    EXPECT_TRUE(night->games().empty());
    EXPECT_TRUE(night->products().empty());
    // Creation saves its own work: the caller has no save to do afterwards.
    EXPECT_FALSE(h.context().hasPendingChanges());
}

TEST(NightCreation, AFirstGameGetsItsPartAndGoals)
{
    EngineHarness h;
    GameNight* night = h.engine().createNight(QStringLiteral(" Loto "), QString(), QDateTime(), true);
    ASSERT_EQ(night->games().size(), 1u);
    const Game* game = night->games().front();
    EXPECT_EQ(night->title(), QStringLiteral("Loto"));
    EXPECT_EQ(game->number(), 1);
    EXPECT_EQ(game->order(), 1);
    EXPECT_EQ(night->currentGameID(), game->id());
    ASSERT_NE(game->part(), nullptr);
    EXPECT_EQ(game->part()->number(), 1);
    // Each goal becomes kind, order and status in one string, such as oneLine:1:toPlay, so a
    // single comparison covers all three along with the sequence of the goals.
    QStringList kinds;
    for (const Target* goal : game->sortedTargets()) {
        kinds << goal->kindRaw() + u':' + QString::number(goal->order()) + u':' + goal->statusRaw();
    }
    EXPECT_EQ(kinds,
              (QStringList{QStringLiteral("oneLine:1:toPlay"),
                           QStringLiteral("twoLines:2:toPlay"),
                           QStringLiteral("fullCard:3:toPlay")}));
    EXPECT_EQ(journal(night),
              (QStringList{QStringLiteral("Soirée « Loto » créée"),
                           QStringLiteral("Partie 1 ajoutée au programme (Classique : 1 ligne, 2 "
                                          "lignes, carton plein)")}));

    // The order follows the highest order, whatever the number.
    night->sortedGames().front()->setOrder(7);
    // Highest order 7 plus 1 gives 8. Counting the games would give 2 and following the number
    // would give 42, so neither can pass by chance.
    EXPECT_EQ(h.engine().insertGame(42, GameFormat::unlucky, nullptr)->order(), 8);
}

TEST(NightCreation, TakesOverSettingsPartnersAndUnwonProducts)
{
    EngineHarness h;
    GameNight* previous = h.makeNight();
    previous->setVoiceEnabled(true);
    previous->setVolume(0.3);
    previous->setPublicThemeRaw(QStringLiteral("light"));
    previous->setAutoDrawInterval(25);
    previous->setLotInstructions(QStringLiteral("Pas d’alcool"));
    // These values differ from what a new loto starts with (5 numbers per line, partners shown, 0
    // participants), so a copy made by mistake would show below.
    previous->setNumbersPerLine(9);           // not taken over
    previous->setShowSponsorsPublicly(false); // not taken over
    previous->setParticipantCount(140);       // not taken over
    previous->setPlayerCode(QStringLiteral("ABC234"));

    // The indices 0 to 2 used below need the first game of makeNight to have at least three goals.
    const std::vector<Target*> goals = previous->sortedGames().front()->sortedTargets();
    auto product = [&](const char* label, qint64 quantity) {
        InventoryProduct* p =
            h.context().make<InventoryProduct>(QString::fromUtf8(label), quantity, 2.5, QStringLiteral("Mairie"));
        previous->appendProduct(p);
        return p;
    };
    // 5 units of which 2 are won: 3 are left to carry over.
    InventoryProduct* partlyWon = product("Cidre", 5);
    placeWon(h, goals[0], partlyWon, 2, true);
    // Both units are won, so nothing is left and the product must not appear in the new loto at
    // all.
    placeWon(h, goals[1], product("Panier", 2), 2, true);
    // All 4 units are on a prize, but its goal has no validated claim, so all 4 are carried over.
    InventoryProduct* neverWon = product("Savon", 4);
    placeWon(h, goals[2], neverWon, 4, false);
    h.engine().save();

    const QString partners = h.location().sponsorsFolder(previous->id());
    QFile file(partners + QStringLiteral("/sponsors.json"));
    // QFile creates no folders: this succeeds only if the partner folder of the previous loto is
    // already there.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[]");
    // Closing flushes the buffered bytes, so the list is complete on disk before createNight
    // copies it.
    file.close();

    GameNight* night = h.engine().createNight(QStringLiteral("Suite"), QString(), QDateTime(), false);
    EXPECT_TRUE(night->voiceEnabled());
    EXPECT_DOUBLE_EQ(night->volume(), 0.3);
    EXPECT_EQ(night->publicThemeRaw(), QStringLiteral("light"));
    EXPECT_EQ(night->autoDrawInterval(), 25);
    EXPECT_EQ(night->lotInstructions(), QStringLiteral("Pas d’alcool"));
    EXPECT_EQ(night->numbersPerLine(), 5);
    EXPECT_TRUE(night->showSponsorsPublicly());
    EXPECT_EQ(night->participantCount(), 0);
    EXPECT_FALSE(night->playerCode().has_value());
    EXPECT_TRUE(QFile::exists(h.location().sponsorsFolder(night->id()) + QStringLiteral("/sponsors.json")));

    const std::vector<InventoryProduct*> carried = night->sortedProducts();
    ASSERT_EQ(carried.size(), 2u);
    EXPECT_EQ(carried[0]->label(), QStringLiteral("Cidre"));
    EXPECT_EQ(carried[0]->quantity(), 3);
    // The carried product is a separate object with a reduced quantity, but it keeps the creation
    // time of the old one.
    EXPECT_EQ(carried[0]->createdAt(), partlyWon->createdAt());
    EXPECT_EQ(carried[1]->quantity(), 4);
    EXPECT_EQ(partlyWon->quantity(), 5); // the old product is left as it was
    // 3 units of cider and 4 of soap make 7, over 2 products; the fully won one is not counted.
    EXPECT_EQ(journal(night).last(), QStringLiteral("2 produits (7 unités) repris de la soirée « Loto d’hiver »"));
}

// Over a store of many lotos, only the open loto is read in at the start; the new loto takes over its unwon
// products, and once the new one is open the one taken over is let go.
TEST(NightCreation, TakesOverTheOpenLotoOfAStoreOfManyLotos)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    h.writePastLotos(40);
    GameNight* previous = h.makeNight();
    InventoryProduct* soap =
        h.context().make<InventoryProduct>(QStringLiteral("Savon"), 4, 2.5, QStringLiteral("Mairie"));
    previous->appendProduct(soap);
    // One of the 4 soaps is won, which leaves the 3 expected at the end.
    placeWon(h, previous->sortedGames().front()->sortedTargets().front(), soap, 1, true);
    h.engine().save();
    h.restart();
    EXPECT_EQ(h.lotosReadIn(), 1);
    GameNight* reopened = h.engine().night();
    ASSERT_EQ(reopened->title(), QStringLiteral("Loto d’hiver"));

    GameNight* night = h.engine().createNight(QStringLiteral("Suite"), QString(), QDateTime(), false);
    std::vector<QString> carried;
    for (const InventoryProduct* product : night->sortedProducts()) {
        carried.push_back(product->label() + u' ' + QString::number(product->quantity()));
    }
    // The products the previous loto itself took over from the last past loto come along too.
    EXPECT_EQ(carried.back(), QStringLiteral("Savon 3"));
    // The start of the line holds counts that depend on what the past lotos contributed, so just
    // the ending is compared.
    EXPECT_TRUE(journal(night).last().endsWith(QStringLiteral("repris de la soirée « Loto d’hiver »")));
    // Queued events run before the checks, so a release of the previous loto that was posted to
    // the event loop counts as done.
    QCoreApplication::processEvents();
    // The object can still be asked after the release; it is its records that are gone.
    EXPECT_FALSE(reopened->recordsLoaded());
    EXPECT_TRUE(night->recordsLoaded());
    EXPECT_EQ(h.lotosReadIn(), 1);
}

TEST(NightCreation, AnImportedPreviousLotoGivesOnlyItsSettings)
{
    EngineHarness h;
    GameNight* previous = h.makeNight();
    previous->setMaleVoice(true);
    // An unwon unit, which a loto that is not imported would hand on.
    previous->appendProduct(h.context().make<InventoryProduct>(QStringLiteral("Cidre"), 1, 1.0, QString()));
    previous->setImported(true);
    h.engine().save();
    QFile marker(h.location().sponsorsFolder(previous->id()) + QStringLiteral("/sponsors.json"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();

    GameNight* night = h.engine().createNight(QStringLiteral("Suite"), QString(), QDateTime(), false);
    EXPECT_TRUE(night->maleVoice());
    EXPECT_TRUE(night->products().empty());
    // The creation line stands alone: with nothing carried over, no line about products is
    // written.
    EXPECT_EQ(journal(night).size(), 1);
    EXPECT_FALSE(QFile::exists(h.location().sponsorsFolder(night->id()) + QStringLiteral("/sponsors.json")));
}

TEST(NightCreation, PluralsOfTheCarriedProductsLine)
{
    for (qint64 quantity : {1, 3}) {
        EngineHarness h;
        GameNight* previous = h.makeNight();
        previous->appendProduct(h.context().make<InventoryProduct>(QStringLiteral("Cidre"), quantity, 1.0, QString()));
        GameNight* night = h.engine().createNight(QStringLiteral("Suite"), QString(), QDateTime(), false);
        // Product and unit take their plural separately: one product of 3 units gives a singular
        // followed by a plural.
        EXPECT_EQ(journal(night).last(),
                  quantity == 1 ? QStringLiteral("1 produit (1 unité) repris de la soirée « Loto d’hiver »")
                                : QStringLiteral("1 produit (3 unités) repris de la soirée « Loto d’hiver »"));
    }
}

// Two lotos of one title, day and minute would share their documents folder, and the end documents of one would
// replace the other's: creating or editing a loto into that is refused and changes nothing.
TEST(NightCreation, NoTwoLotosShareADocumentsFolder)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNight* first = h.makeNight();
    const QString title = first->title();
    const QDateTime date = first->date();
    const qint64 revision = h.engine().revision();

    // The same title once trimmed, the same day and minute: refused before anything is made.
    const auto refusedCreation =
        refusalOf([&] { h.engine().createNight(u' ' + title + u'\t', QString(), date, true); });
    EXPECT_EQ(refusedCreation, LotoError(LotoError::documentsFolderShared));
    EXPECT_EQ(h.engine().night(), first);
    EXPECT_EQ(h.context().fetch<GameNight>().size(), 1u);
    EXPECT_EQ(h.engine().revision(), revision);

    // One hour later is another minute, which is enough for two lotos of the same title.
    GameNight* second = h.engine().createNight(title, QString(), date.addSecs(3600), false);
    ASSERT_NE(second, nullptr);
    // Its own values are no collision; another loto's are, through the title as through the time.
    h.engine().setNightTitle(*second, title);
    // Seconds do not tell two lotos apart: 30 seconds after the first date still counts as the
    // same minute.
    EXPECT_EQ(refusalOf([&] { h.engine().setNightDate(*second, date.addSecs(30)); }),
              LotoError(LotoError::documentsFolderShared));
    // The title has to change first: while it is still shared, moving to the first loto's date
    // would be refused.
    h.engine().setNightTitle(*second, QStringLiteral("Loto d’été"));
    h.engine().setNightDate(*second, date);
    EXPECT_EQ(refusalOf([&] { h.engine().setNightTitle(*second, title); }),
              LotoError(LotoError::documentsFolderShared));

    h.restart();
    // Fetched anew after the restart, which shows that the accepted edits were saved and the
    // refused ones left no trace.
    const std::vector<GameNight*> nights = h.context().fetch<GameNight>();
    ASSERT_EQ(nights.size(), 2u);
    const GameNight* edited = h.engine().night();
    EXPECT_EQ(edited->title(), QStringLiteral("Loto d’été"));
    EXPECT_EQ(edited->date(), date);
}
