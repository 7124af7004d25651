/*
 * Checks the texts of the end step without building a page: the summary, the winner's label, the
 * carry-over note and the rows of the prize list. The tests link records by hand and write
 * statuses as raw strings, which allows combinations such as a running night with an end line or a
 * status that is not known. They then compare the complete text or row with the expected one.
 * Tests whose counts span the whole night take new records for each case, so nothing is carried
 * from one to the next.
 */
#include "model/Claim.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "model/Text.h"
#include "support/ProgramBuilder.h"
#include "views/end/EndSidebar.h"
#include "views/end/EndStepView.h"
#include "views/end/Palmares.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"

namespace
{
// Records made straight in a memory store's context, linked as the engine links them.
struct Records
{
    // Made on the first call and returned again afterwards, so the helpers can be called in any
    // order and still share one night.
    GameNight* night()
    {
        if (!m_night) {
            m_night = context().make<GameNight>(
                QStringLiteral("Loto"), QString(), QDateTime(QDate(2026, 12, 19), QTime(20, 0)), false);
            context().insert(m_night);
        }
        return m_night;
    }

    // Adds a classic game outside any part. The counter is raised first, so the games are numbered
    // from 1 in the order of the calls.
    Game* game(const QString& status)
    {
        ++m_games;
        Game* added = addGame(context(), night(), nullptr, m_games, GameFormat::classic, m_games);
        added->setStatusRaw(status);
        return added;
    }

    // The claim gets no card number and no chosen time: tests that depend on those set them on the
    // result.
    Claim* claim(Target* target, const QString& status, const QString& name = {}, const QString& table = {})
    {
        Claim* made = context().make<Claim>(nullptr);
        made->setStatusRaw(status);
        made->setName(name);
        made->setTable(table);
        target->appendClaim(made);
        return made;
    }

    // Adds the line that gives the closing its time. It does not change the night's status, so the
    // two can disagree on purpose.
    void endLine(const QDateTime& at)
    {
        // Raised before the line is made, since the line takes the new value as its number.
        night()->setLogCounter(night()->logCounter() + 1);
        night()->appendLog(context().make<LogEntry>(
            LogEventKind::gameNightEnded, QStringLiteral("Fin"), night()->logCounter(), nullptr, at));
    }

    // None of the units is won yet: a test places them on a prize separately.
    InventoryProduct* product(qint64 quantity)
    {
        auto* made = context().make<InventoryProduct>(QStringLiteral("Cidre"), quantity, 2.0, QString());
        night()->appendProduct(made);
        return made;
    }

    ObjectContext& context() { return h.context(); }

    // Holds the context in which all the records live, so their pointers are valid no longer than
    // this object.
    EngineHarness h;

private:
    // Null until night() is first called, and never deleted here.
    GameNight* m_night = nullptr;
    qint64 m_games = 0;
};
} // namespace

// Combines the closing time, the finished games, the wins and the consolations, including the
// singular and plural forms.
TEST(EndTextsTest, TheSummaryCountsFinishedGamesWinnersAndCancelledWins)
{
    struct Case
    {
        const char* name;
        bool closed;
        // Separate from closed, because the time appears only when both are true.
        bool endLine;
        int finished;
        // Games that exist but are not finished. They add nothing to the games played, yet their
        // validated claims still count as winners.
        int otherGames;
        int validated;
        int cancelled;
        QString expected;
    };
    // Zero takes the singular, as in "0 jeu joué", and the plural starts at 2. The consolation
    // part is left out when there is none.
    const Case cases[] = {
        {"empty", false, false, 0, 0, 0, 0, QStringLiteral("0 jeu joué · 0 gagnant")},
        {"empty closed with its end line",
         true,
         true,
         0,
         0,
         0,
         0,
         QStringLiteral("Clôturée à 23:05 · 0 jeu joué · 0 gagnant")},
        {"closed without end line", true, false, 1, 0, 1, 0, QStringLiteral("1 jeu joué · 1 gagnant")},
        {"running with an end line", false, true, 1, 0, 1, 0, QStringLiteral("1 jeu joué · 1 gagnant")},
        {"two of each", false, false, 2, 0, 2, 0, QStringLiteral("2 jeux joués · 2 gagnants")},
        {"others not played, their claims count", false, false, 0, 3, 2, 0, QStringLiteral("0 jeu joué · 2 gagnants")},
        {"one consolation",
         false,
         false,
         1,
         0,
         1,
         1,
         QStringLiteral("1 jeu joué · 1 gagnant · 1 lot de consolation à remettre")},
        {"two consolations",
         false,
         false,
         1,
         0,
         0,
         2,
         QStringLiteral("1 jeu joué · 0 gagnant · 2 lots de consolation à remettre")},
        {"the example",
         true,
         true,
         12,
         0,
         31,
         1,
         QStringLiteral("Clôturée à 23:05 · 12 jeux joués · 31 gagnants · 1 lot de consolation à remettre")},
    };
    for (const Case& c : cases) {
        Records r;
        GameNight* night = r.night();
        night->setStatusRaw(c.closed ? QStringLiteral("closed") : QStringLiteral("running"));
        if (c.endLine) {
            r.endLine(QDateTime(QDate(2026, 12, 19), QTime(23, 5)));
        }
        std::vector<Game*> games;
        for (int i = 0; i < c.finished; ++i) {
            games.push_back(r.game(QStringLiteral("finished")));
        }
        // Taken in turn, so the case with three other games has one of each status.
        const char* others[] = {"upcoming", "inProgress", "notPlayed"};
        for (int i = 0; i < c.otherGames; ++i) {
            games.push_back(r.game(QString::fromLatin1(others[i % 3])));
        }
        // Claims of every status land on the first goal of the games in turn.
        int next = 0;
        // Deals the claims round the games: with 12 games and 31 wins, the first 7 games get three
        // and the others two. It must not be called without games, as the modulo would divide by
        // zero.
        auto goal = [&] {
            return games.at(next++ % games.size())->sortedTargets().front();
        };
        for (int i = 0; i < c.validated; ++i) {
            r.claim(goal(), QStringLiteral("validated"));
        }
        for (int i = 0; i < c.cancelled; ++i) {
            r.claim(goal(), QStringLiteral("cancelled"));
        }
        // A rejected claim is added wherever there is a game, and must not change any count. The
        // case without games is skipped because goal() needs one.
        if (!games.empty()) {
            r.claim(goal(), QStringLiteral("rejected"));
        }
        EXPECT_EQ(endSummary(*night), c.expected) << c.name;
    }
}

// The label is built from the name and table once trimmed, and blank parts are dropped along with
// their separator.
TEST(EndTextsTest, TheWinnerLabelNamesTheTrimmedNameAndTableButNeverTheCard)
{
    struct Case
    {
        QString name;
        QString table;
        QString expected;
    };
    // The name " \t" and the table "  " are both empty after trimming, which gives the anonymous
    // label rather than an empty one.
    const Case cases[] = {
        {QStringLiteral("  Marie\t"), QStringLiteral(" 12 "), QStringLiteral("Marie · table 12")},
        {QStringLiteral("Marie"), QString(), QStringLiteral("Marie")},
        {QString(), QStringLiteral("7"), QStringLiteral("table 7")},
        {QStringLiteral(" \t"), QStringLiteral("  "), QStringLiteral("Gagnant anonyme")},
        // Only spaces and tabs are blanks here: a line break stays.
        {QStringLiteral("Marie\n"), QString(), QStringLiteral("Marie\n")},
    };
    // The cases can share one goal, since the label is made from the claim passed to it.
    Records r;
    Target* goal = r.game(QStringLiteral("finished"))->sortedTargets().front();
    for (const Case& c : cases) {
        Claim* claim = r.claim(goal, QStringLiteral("validated"), c.name, c.table);
        // Set in all the cases, including the anonymous one, so that a label falling back on the
        // card would fail.
        claim->setCardNumber(QStringLiteral("4521"));
        EXPECT_EQ(palmaresWinnerLabel(*claim), c.expected) << c.name.toStdString();
    }
}

// Products with nothing left are not counted, and the units are those remaining rather than those
// entered.
TEST(EndTextsTest, TheCarryOverNoteCountsTheUnitsNotWon)
{
    const QString lead = QStringLiteral("Les lots gagnés sortent de l’inventaire. ");
    // Starts with the closing bracket because each case ends its own part after the number of
    // units.
    const QString takenOver = QStringLiteral(") : la prochaine soirée les reprend automatiquement.");
    struct Product
    {
        qint64 quantity;
        qint64 won;
    };
    struct Case
    {
        const char* name;
        std::vector<Product> products;
        QString expected;
    };
    // For 14 units, the products keep 5, 4, 5 and 0, so three remain. With 3 won out of 2, that
    // product counts as 0 left instead of -1, and the other one still gives 2 units.
    const Case cases[] = {
        {"none",
         {},
         lead + QStringLiteral("Aucun produit restant : la prochaine soirée démarre avec un inventaire vide.")},
        {"all won",
         {{2, 2}},
         lead + QStringLiteral("Aucun produit restant : la prochaine soirée démarre avec un inventaire vide.")},
        {"1 of 1", {{1, 0}}, lead + QStringLiteral("1 produit restant (1 unité") + takenOver},
        {"1 of 5", {{5, 0}}, lead + QStringLiteral("1 produit restant (5 unités") + takenOver},
        {"3 products, 14 units",
         {{6, 1}, {4, 0}, {6, 1}, {3, 3}},
         lead + QStringLiteral("3 produits restants (14 unités") + takenOver},
        {"won above quantity", {{2, 3}, {2, 0}}, lead + QStringLiteral("1 produit restant (2 unités") + takenOver},
    };
    for (const Case& c : cases) {
        Records r;
        Target* goal = r.game(QStringLiteral("finished"))->sortedTargets().front();
        // The goal has a validated win, so the units placed on its prize are won ones.
        r.claim(goal, QStringLiteral("validated"));
        auto* prize = r.context().make<Prize>(QString(), QString(), QString(), std::nullopt, 1);
        goal->appendPrize(prize);
        for (const Product& p : c.products) {
            InventoryProduct* product = r.product(p.quantity);
            // A product with nothing won is left unplaced instead of getting a placement of 0
            // units.
            if (p.won > 0) {
                placeUnits(r.context(), prize, product, p.won);
            }
        }
        EXPECT_EQ(carryOverNote(*r.night()), c.expected) << c.name;
    }
}

// One program gathers the cases that affect each other: shared wins, a skipped goal, a cancelled
// win, a dropped game and an unknown status.
TEST(EndTextsTest, PrizeListRowsFollowTheProgramWithConsolationsAfterTheirPrizes)
{
    Records r;
    ObjectContext& context = r.context();
    GameNight* night = r.night();
    auto* part1 = context.make<GamePart>(1, 1);
    auto* part2 = context.make<GamePart>(2, 2);
    night->appendPart(part1);
    night->appendPart(part2);
    Game* first = addGame(context, night, part1, 1, GameFormat::classic, 1);
    first->setStatusRaw(QStringLiteral("finished"));
    Game* dropped = addGame(context, night, part2, 2, GameFormat::fullCardOnly, 2);
    dropped->setStatusRaw(QStringLiteral("notPlayed"));
    Game* last = addGame(context, night, part2, 3, GameFormat::fullCardOnly, 3);
    // A status that is not known does not hide the game: its prize is still listed, as not
    // awarded.
    last->setStatusRaw(QStringLiteral("someday"));
    auto prize = [&](Target* goal, const QString& details, qint64 order) {
        auto* made = context.make<Prize>(QString(), details, QString(), std::nullopt, order);
        goal->appendPrize(made);
        return made;
    };
    auto at = [](int minute) {
        return QDateTime(QDate(2026, 12, 19), QTime(21, minute));
    };

    Target* oneLine = targetOfOrder(first, 1);
    Prize* ham = prize(oneLine, QStringLiteral("Jambon"), 1);
    Prize* cider = prize(oneLine, QStringLiteral("Cidre\nVerres"), 2);
    // Marie won a minute before Paul, so both prizes of the goal name her and mention him as tied.
    Claim* marie = r.claim(oneLine, QStringLiteral("validated"), QStringLiteral("Marie"), QStringLiteral("12"));
    marie->setTimestamp(at(10));
    Claim* paul = r.claim(oneLine, QStringLiteral("validated"), QStringLiteral("Paul"));
    paul->setTimestamp(at(11));

    Target* twoLines = targetOfOrder(first, 2);
    // A skipped goal keeps its prize in the list, with the wording for no winner instead of the
    // one for not awarded.
    twoLines->setStatusRaw(QStringLiteral("skipped"));
    Prize* basket = prize(twoLines, QStringLiteral("Panier"), 1);

    Target* fullCard = targetOfOrder(first, 3);
    Prize* bike = prize(fullCard, QStringLiteral("Vélo"), 1);
    Claim* anne = r.claim(fullCard, QStringLiteral("validated"), QStringLiteral("Anne"));
    anne->setTimestamp(at(30));
    // Luc's cancelled win is earlier than Anne's, yet the prize row names Anne and he gets the
    // consolation row after it.
    Claim* luc = r.claim(fullCard, QStringLiteral("cancelled"), QStringLiteral("Luc"));
    luc->setTimestamp(at(20));

    // Gets no row, but uses up number 5.
    prize(targetOfOrder(dropped, 1), QStringLiteral("Jamais remis"), 1);
    // Without details, the row says that the prize is still to be specified.
    Prize* empty = prize(targetOfOrder(last, 1), QString(), 1);

    // Part 1 has a single game and its rows give no game number. Part 2 has two, counting the
    // dropped one, so the last game is "jeu 2".
    const QString partOne = QStringLiteral("Partie 1 · ");
    // A consolation row carries the claim's id and a dash, as it has no prize number. The final
    // flag is true where a winner is named, a cancelled one included.
    const std::vector<Palmares::Row> expected{
        {uuidText(ham->id()),
         QStringLiteral("Lot 1"),
         partOne + QStringLiteral("1 ligne"),
         QStringLiteral("Jambon"),
         QStringLiteral("Marie · table 12"),
         QStringLiteral("ex æquo avec Paul"),
         true},
        {uuidText(cider->id()),
         QStringLiteral("Lot 2"),
         partOne + QStringLiteral("1 ligne"),
         QStringLiteral("Cidre, Verres"),
         QStringLiteral("Marie · table 12"),
         QStringLiteral("ex æquo avec Paul"),
         true},
        {uuidText(basket->id()),
         QStringLiteral("Lot 3"),
         partOne + QStringLiteral("2 lignes"),
         QStringLiteral("Panier"),
         QStringLiteral("sans gagnant"),
         std::nullopt,
         false},
        {uuidText(bike->id()),
         QStringLiteral("Lot 4"),
         partOne + QStringLiteral("carton plein"),
         QStringLiteral("Vélo"),
         QStringLiteral("Anne"),
         std::nullopt,
         true},
        {uuidText(luc->id()),
         QStringLiteral("—"),
         partOne + QStringLiteral("carton plein"),
         QStringLiteral("Gain annulé"),
         QStringLiteral("Luc"),
         QStringLiteral("Lot de consolation à remettre"),
         true},
        // The dropped game's prize still takes its number on the labels.
        {uuidText(empty->id()),
         QStringLiteral("Lot 6"),
         QStringLiteral("Partie 2 · jeu 2 · carton plein"),
         QStringLiteral("Lot à préciser"),
         QStringLiteral("non attribué"),
         std::nullopt,
         false},
    };
    EXPECT_EQ(palmaresRows(*night), expected);
}

TEST(EndTextsTest, APrizeListWithoutPrizesOrWithOnlyDroppedGamesIsEmpty)
{
    Records r;
    Game* game = r.game(QStringLiteral("finished"));
    // A finished game whose goals have no prizes gives no rows.
    EXPECT_TRUE(palmaresRows(*r.night()).empty());
    game->setStatusRaw(QStringLiteral("notPlayed"));
    // The game now has a prize, so the list can be empty only because the game was dropped.
    game->sortedTargets().front()->appendPrize(
        r.context().make<Prize>(QString(), QStringLiteral("Jambon"), QString(), std::nullopt, 1));
    EXPECT_TRUE(palmaresRows(*r.night()).empty());
}
