/*
 * Checks the French texts and counts shown for a loto: times, the summary of a closed loto,
 * prizes, parts, the position of a game, leftover products and the label of a step. Tests that
 * need a loto build it from the fixture's helpers, which make their objects in one ObjectContext,
 * and compare the answer with a literal. The same loto is often changed between two expectations,
 * so the order of statements matters: a later result rests on what was added before.
 */
#include "app/StepLabels.h"

#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "support/FixedClock.h"
#include "support/ProgramBuilder.h"

#include <gtest/gtest.h>

// The suite runs with LANG=C and TZ=Europe/Paris: every text must be French, and every instant is given in
// UTC so that a label shown in UTC rather than in local time gives itself away (Paris is UTC+1 in December).

namespace
{
// Year and month are fixed, so Paris stays one hour ahead throughout: utc(14, 23, 15) is already
// 00:15 on the 15th there.
QDateTime utc(int day, int hour, int minute)
{
    return QDateTime(QDate(2024, 12, day), QTime(hour, minute), Qt::UTC);
}

class StepLabelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so a wrong environment shows as
        // such and not as a list of odd texts.
        ASSERT_EQ(qgetenv("TZ"), QByteArray("Europe/Paris"));
        ASSERT_EQ(qgetenv("LANG"), QByteArray("C"));
    }

    // The default evening is 19:30 UTC, which the labels must show as 20:30.
    GameNight* makeNight(const QDateTime& date = utc(14, 19, 30))
    {
        return context.make<GameNight>(QStringLiteral("Loto"), QStringLiteral("Salle"), date, false);
    }
    GamePart* addPart(GameNight* night, qint64 order)
    {
        GamePart* part = context.make<GamePart>(order, order);
        night->appendPart(part);
        return part;
    }
    // The part may be null, for a game that stands in the loto outside any part. The status is set
    // afterwards because addGame is not given one.
    Game* addGameTo(GameNight* night, GamePart* part, qint64 order, GameStatus status = GameStatus::upcoming)
    {
        Game* game = addGame(context, night, part, order, GameFormat::classic, order);
        game->setStatus(status);
        return game;
    }
    Draw* addDraw(Game* game, const QDateTime& at)
    {
        // Numbered after the draws already there, cancelled ones included, so two draws of one
        // game never share a number.
        Draw* draw = context.make<Draw>(static_cast<qint64>(game->draws().size() + 1), 0);
        draw->setTimestamp(at);
        game->appendDraw(draw);
        return draw;
    }
    void addLog(GameNight* night, LogEventKind kind, const QDateTime& at)
    {
        night->appendLog(context.make<LogEntry>(kind, QStringLiteral("ligne"), night->log().size() + 1, nullptr, at));
    }
    Prize* addPrize(Target* target)
    {
        Prize* prize = context.make<Prize>(QString(), QStringLiteral("Jambon"), QString(), std::nullopt, 1);
        target->appendPrize(prize);
        return prize;
    }
    InventoryProduct* addProduct(GameNight* night, qint64 quantity)
    {
        InventoryProduct* product = context.make<InventoryProduct>(QStringLiteral("Cidre"), quantity, 4.0, QString());
        night->appendProduct(product);
        return product;
    }

    // Declared before the context, which is built from it: members are built in this order and
    // destroyed in reverse.
    FixedClock clock;
    ObjectContext context{clock};
};
} // namespace

TEST_F(StepLabelsTest, TimesAndDatesAreFrenchInTheLocalTimeZone)
{
    EXPECT_EQ(frenchTwoDigitTime(utc(14, 8, 5)), QStringLiteral("09:05"));
    EXPECT_EQ(shortDateTime(utc(14, 19, 30)), QStringLiteral("sam. 14 déc. · 20:30"));

    struct Case
    {
        const char* name;
        QDateTime date;
        QDateTime now;
        QString expected;
    };
    // Days are compared in local time. At 22:30 UTC it is 23:30 in Paris, so a loto at 23:15 UTC,
    // only 45 minutes later and on the same UTC day, is already "demain". Beyond tomorrow, and for
    // any past day, the full date is given.
    const Case cases[] = {
        {"same day", utc(14, 19, 30), utc(14, 9, 0), QStringLiteral("20:30")},
        {"just after local midnight", utc(14, 23, 15), utc(14, 22, 30), QStringLiteral("demain 00:15")},
        {"tomorrow evening", utc(15, 19, 30), utc(14, 22, 30), QStringLiteral("demain 20:30")},
        {"two days ahead", utc(16, 19, 30), utc(14, 22, 30), QStringLiteral("lun. 16 déc. 20:30")},
        {"the day before", utc(13, 19, 30), utc(14, 9, 0), QStringLiteral("ven. 13 déc. 20:30")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(relativeDateTime(c.date, c.now), c.expected) << c.name;
    }
}

TEST_F(StepLabelsTest, ClosedLotoSummaryCountsTheGamesPlayed)
{
    GameNight* empty = makeNight();
    // Without draws or log lines both ends are missing, and each shows as a dash. Zero takes the
    // singular in French.
    EXPECT_EQ(lotoStartDate(*empty), std::nullopt);
    EXPECT_EQ(lotoEndDate(*empty), std::nullopt);
    EXPECT_EQ(closedLotoSummary(*empty), QStringLiteral("— → — · 0 jeu"));

    GameNight* night = makeNight();
    GamePart* part = addPart(night, 1);
    Game* first = addGameTo(night, part, 1, GameStatus::finished);
    // The earliest draw is the cancelled one. If cancelled draws were skipped, the start would
    // move from 19:31 to 19:40.
    Draw* undone = addDraw(first, utc(14, 19, 31));
    undone->setCancelled(true);
    addDraw(first, utc(14, 19, 40));
    // Neither of these two counts as played, so the summary keeps to the one finished game.
    addGameTo(night, part, 2, GameStatus::notPlayed);
    addGameTo(night, part, 3, GameStatus::upcoming);
    addLog(night, LogEventKind::gameNightEnded, utc(14, 22, 10));
    addLog(night, LogEventKind::gameNightEnded, utc(14, 22, 40));
    // Later than both closing lines but of another kind, so it must not push the end to 23:00 UTC.
    addLog(night, LogEventKind::gameEnded, utc(14, 23, 0));
    EXPECT_EQ(lotoStartDate(*night), utc(14, 19, 31)) << "the undone number still marks the start";
    EXPECT_EQ(lotoEndDate(*night), utc(14, 22, 40)) << "the latest closing line";
    EXPECT_EQ(closedLotoSummary(*night), QStringLiteral("20:31 → 23:40 · 1 jeu"));

    // A game in progress does count as played, which brings the plural.
    Game* running = addGameTo(night, part, 4, GameStatus::inProgress);
    EXPECT_EQ(closedLotoSummary(*night), QStringLiteral("20:31 → 23:40 · 2 jeux"));

    // A rehearsal's numbers are no start: they go when it ends.
    addDraw(running, utc(14, 19, 0));
    // The draw just added at 19:00 would otherwise become the start. With the mark set no draw
    // gives a start, while the end, read from the log, stays.
    night->setRehearsalLogStart(3);
    EXPECT_EQ(lotoStartDate(*night), std::nullopt);
    EXPECT_EQ(closedLotoSummary(*night), QStringLiteral("— → 23:40 · 2 jeux"));
}

TEST_F(StepLabelsTest, CountsOfPrizesAndParts)
{
    // Naming std::pair on the first entry gives the list its element type, which the bare braces
    // after it then take.
    for (const auto& [count, text] : {std::pair{0, "0 lot vide"}, {1, "1 lot vide"}, {2, "2 lots vides"}}) {
        EXPECT_EQ(emptyLotsText(count), QString::fromUtf8(text));
    }

    GameNight* night = makeNight();
    EXPECT_EQ(prizeCount(*night), 0);
    EXPECT_EQ(programPartCount(*night), 0);

    Game* loose1 = addGameTo(night, nullptr, 1);
    addGameTo(night, nullptr, 2);
    addGameTo(night, nullptr, 3);
    GamePart* emptyPart = addPart(night, 1);
    EXPECT_EQ(programPartCount(*night), 3) << "no part holds a game: the games count";

    // As soon as one part holds a game, the count switches from games to filled parts: it drops
    // from 3 to 1 although two games are still outside any part.
    emptyPart->appendGame(loose1);
    EXPECT_EQ(programPartCount(*night), 1);
    addPart(night, 2);
    EXPECT_EQ(programPartCount(*night), 1) << "an empty part does not count";

    addPrize(targetOfOrder(loose1, 1));
    EXPECT_EQ(prizeCount(*night), 1);
    // A second prize on the same target counts too: prizes are counted, not targets, so two here
    // and one on another game make 3.
    addPrize(targetOfOrder(loose1, 1));
    addPrize(targetOfOrder(night->sortedGames().back(), 3));
    EXPECT_EQ(prizeCount(*night), 3);
}

TEST_F(StepLabelsTest, GamePositionInTheProgram)
{
    GameNight* night = makeNight();
    std::vector<GamePart*> parts;
    for (qint64 order = 1; order <= 4; ++order) {
        parts.push_back(addPart(night, order));
    }
    // A game alone in its part gets no "jeu" suffix.
    Game* alone = addGameTo(night, parts[2], 1);
    EXPECT_EQ(gamePositionLabel(alone, *night), QStringLiteral("Partie 3 sur 4"));
    // Orders 0 and 2 are added after order 1, yet the first game becomes the second of three: the
    // rank follows the order, not the insertion.
    addGameTo(night, parts[2], 0);
    Game* last = addGameTo(night, parts[2], 2);
    EXPECT_EQ(gamePositionLabel(alone, *night), QStringLiteral("Partie 3 sur 4 · jeu 2 sur 3"));
    EXPECT_EQ(gamePositionLabel(last, *night), QStringLiteral("Partie 3 sur 4 · jeu 3 sur 3"));
    EXPECT_EQ(gamePositionLabel(nullptr, *night), std::nullopt);

    GameNight* loose = makeNight();
    std::vector<Game*> games;
    // Added from 7 down to 1, so games[2] has order 5. Ranking by insertion would give 3. Without
    // parts, each game is presented as a "Partie" of its own.
    for (qint64 order = 7; order >= 1; --order) {
        games.push_back(addGameTo(loose, nullptr, order));
    }
    EXPECT_EQ(gamePositionLabel(games[2], *loose), QStringLiteral("Partie 5 sur 7"));
    EXPECT_EQ(gamePositionLabel(alone, *loose), std::nullopt) << "a game of another loto";
}

TEST_F(StepLabelsTest, TakenOverProductsAreTheUnwonLeftovers)
{
    EXPECT_EQ(takenOverProductsNotice(nullptr), std::nullopt);

    GameNight* previous = makeNight();
    Game* game = addGameTo(previous, nullptr, 1, GameStatus::finished);
    Prize* won = addPrize(targetOfOrder(game, 1));
    // The validated claim is what turns the prize of this target into a won one, and its two units
    // into units that are gone.
    won->target()->appendClaim(context.make<Claim>(nullptr));
    won->target()->claims().front()->setStatus(ClaimStatus::validated);
    InventoryProduct* allWon = addProduct(previous, 2);
    placeUnits(context, won, allWon, 2);
    EXPECT_EQ(takenOverProductsNotice(previous), std::nullopt) << "every unit went to a winner";

    InventoryProduct* partlyWon = addProduct(previous, 3);
    // Two of three units went to the winner. The one left is enough for the product to be taken
    // over.
    placeUnits(context, won, partlyWon, 2);
    EXPECT_EQ(takenOverProductsNotice(previous),
              QStringLiteral("1 produit non gagné du loto du 14 décembre sera repris."));

    addProduct(previous, 1);
    EXPECT_EQ(takenOverProductsNotice(previous),
              QStringLiteral("2 produits non gagnés du loto du 14 décembre seront repris."));

    // The leftovers are still there, but an imported loto announces none.
    previous->setImported(true);
    EXPECT_EQ(takenOverProductsNotice(previous), std::nullopt);
}

TEST_F(StepLabelsTest, LotoListDetail)
{
    GameNight* night = makeNight();
    EXPECT_EQ(lotoListDetail(*night), QStringLiteral("sam. 14 déc. · 20:30 · 0 partie · en cours"));
    // The part is given a game at once, since an empty part would not be counted.
    addGameTo(night, addPart(night, 1), 1);
    EXPECT_EQ(lotoListDetail(*night), QStringLiteral("sam. 14 déc. · 20:30 · 1 partie · en cours"));

    for (qint64 order = 2; order <= 3; ++order) {
        addGameTo(night, addPart(night, order), order);
    }
    // The raw text is set directly, without an engine to close the loto. The closed and imported
    // marks then follow the count in that order.
    night->setStatusRaw(QStringLiteral("closed"));
    night->setImported(true);
    EXPECT_EQ(lotoListDetail(*night), QStringLiteral("sam. 14 déc. · 20:30 · 3 parties · clôturée · importée"));
}

TEST_F(StepLabelsTest, StepAccessibilityLabel)
{
    struct Case
    {
        GameNightStep step;
        StepProgress progress;
        bool locked;
        bool available;
        const char* expected;
    };
    // Lock and availability are passed in independently of the progress. When both apply, as in
    // the last row, the lock is spoken first.
    const Case cases[] = {
        {GameNightStep::prepare, StepProgress::inProgress, false, true, "Étape 2 sur 4, Préparer, en cours"},
        {GameNightStep::night, StepProgress::done, false, true, "Étape 1 sur 4, Loto, terminée"},
        {GameNightStep::prepare, StepProgress::done, true, true, "Étape 2 sur 4, Préparer, terminée, verrouillée"},
        {GameNightStep::play,
         StepProgress::upcoming,
         false,
         false,
         "Étape 3 sur 4, Jouer, à venir, pas encore disponible"},
        {GameNightStep::end,
         StepProgress::upcoming,
         true,
         false,
         "Étape 4 sur 4, Fin, à venir, verrouillée, pas encore disponible"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stepAccessibilityLabel(c.step, c.progress, c.locked, c.available), QString::fromUtf8(c.expected));
    }
}
