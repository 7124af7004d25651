/*
 * Builds small boards of games and prizes and checks the warnings drawn from them: the order of
 * value between ranks, the contents of each prize and the rules on the last game. Board supplies
 * the night and the steps to fill it, BoardChecks::of evaluates that night, and boardProblems,
 * lotIssues and rulesLineText turn the result into French text. The texts are compared whole, so
 * wording, punctuation and order all count.
 */
#include "engine/BoardChecks.h"

#include "engine/BoardQueries.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "support/ProgramBuilder.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

#include "EngineHarness.h"

namespace
{
// A loto without any game, and steps to give it games and prizes worth given amounts.
struct Board
{
    Board()
    {
        night = h.engine().createNight(
            QStringLiteral("Loto"), QStringLiteral("Salle"), QDateTime(QDate(2026, 12, 19), QTime(20, 0)), false);
    }

    Game* game(GameFormat format)
    {
        // Incremented first, so games are numbered from 1 in call order. The game added last is
        // therefore the last game, which the rules on the last game depend on.
        ++games;
        return addGame(h.context(), night, nullptr, games, format, games);
    }

    InventoryProduct* product(double unitPrice, qint64 quantity = 10)
    {
        // The running number gives each product its own name, and each call makes a separate
        // product even at the same price.
        auto* made = h.context().make<InventoryProduct>(
            QStringLiteral("Produit %1").arg(++products), quantity, unitPrice, QString());
        night->appendProduct(made);
        return made;
    }

    Prize* emptyPrize(Game* of, qint64 targetOrder)
    {
        Target* target = targetOfOrder(of, targetOrder);
        // The new prize takes the next order after those already on the goal, so prizes rank in
        // the order they are added.
        auto* prize = h.context().make<Prize>(
            QString(), QString(), QString(), std::nullopt, static_cast<qint64>(target->prizes().size()) + 1);
        target->appendPrize(prize);
        return prize;
    }

    // Two units of two products, half the value each: no rule of the contents is broken.
    Prize* worth(Game* of, qint64 targetOrder, double value)
    {
        Prize* prize = emptyPrize(of, targetOrder);
        placeUnits(h.context(), prize, product(value / 2), 1);
        placeUnits(h.context(), prize, product(value / 2), 1);
        return prize;
    }

    // Evaluated again on each call, so a test can add games or products and ask for the new
    // result.
    BoardChecks checks() const { return BoardChecks::of(night); }

    EngineHarness h;
    GameNight* night = nullptr;
    qint64 games = 0;
    int products = 0;
};

const QString lastNotFullCardOnly = QStringLiteral("Le dernier jeu doit être un carton plein seul");
const QString lastNotDearest = QStringLiteral("Le lot du dernier jeu doit être le plus cher du loto");
const QString below = QStringLiteral("vaut moins qu’un lot moins bien classé du même jeu");

// Takes the rank labels as they are printed, separated by commas.
QString order(const char* labels)
{
    return QStringLiteral("Ordre de valeur non respecté pour : ") + QString::fromUtf8(labels);
}

struct Case
{
    // Shown when the case fails, to tell which board it was. `build` receives a new Board for each
    // case, so the cases cannot affect each other.
    const char* name;
    std::function<void(Board&)> build;
    QStringList problems;
};
} // namespace

TEST(BoardChecks, ProblemsOfTheBoard)
{
    const Case cases[] = {
        {"no game", [](Board&) {}, {}},
        {"games without prizes, the last classic",
         [](Board& b) {
             // Without prizes there is no value to compare, so only the format of the last game is
             // reported.
             b.game(GameFormat::fullCardOnly);
             b.game(GameFormat::classic);
         },
         {lastNotFullCardOnly}},
        {"a cheaper 2-lines prize",
         [](Board& b) {
             // The 2-lines prize is worth 5 against 8 for the 1-line one, and the message names
             // the higher rank, which is worth too little. The closing full-card game only keeps
             // the last-game rule quiet.
             Game* classic = b.game(GameFormat::classic);
             b.worth(classic, 1, 8);
             b.worth(classic, 2, 5);
             b.game(GameFormat::fullCardOnly);
         },
         {order("2 lignes")}},
        {"within a thousandth",
         [](Board& b) {
             // The higher rank is 0.0005 short, which is under the tolerance of a thousandth and
             // so not reported.
             Game* classic = b.game(GameFormat::classic);
             b.worth(classic, 1, 8.0005);
             b.worth(classic, 2, 8);
             b.game(GameFormat::fullCardOnly);
         },
         {}},
        {"two games, each rank once in rank order",
         [](Board& b) {
             // The first game breaks the full-card rank and the second the 2-lines rank. The
             // message still puts 2 lines first: ranks are gathered over all games and listed by
             // rank, not in the order found.
             Game* first = b.game(GameFormat::classic);
             b.worth(first, 1, 8);
             b.worth(first, 3, 5);
             Game* second = b.game(GameFormat::classic);
             b.worth(second, 1, 8);
             b.worth(second, 2, 5);
             b.game(GameFormat::fullCardOnly);
         },
         {order("2 lignes, carton plein")}},
        {"an empty full-card prize",
         [](Board& b) {
             // A prize without items is worth 0, so on goal 3, the full card, it falls below the
             // 1-line prize worth 8.
             Game* classic = b.game(GameFormat::classic);
             b.worth(classic, 1, 8);
             b.emptyPrize(classic, 3);
             b.game(GameFormat::fullCardOnly);
         },
         {order("carton plein")}},
        {"one unit, then a product twice",
         [](Board& b) {
             // One prize has a single unit; the others have two and three units of one product.
             // Repeated units count as a double and not as too few products. The values 30, 2 and
             // 3 share one goal, so no order between ranks applies.
             Game* last = b.game(GameFormat::fullCardOnly);
             placeUnits(b.h.context(), b.emptyPrize(last, 1), b.product(30), 1);
             placeUnits(b.h.context(), b.emptyPrize(last, 1), b.product(1), 2);
             placeUnits(b.h.context(), b.emptyPrize(last, 1), b.product(1), 3);
         },
         {QStringLiteral("1 lot de moins de 2 produits"), QStringLiteral("2 lots avec un produit en double")}},
        {"an empty last game never is the cheaper",
         [](Board& b) {
             b.worth(b.game(GameFormat::classic), 1, 50);
             b.emptyPrize(b.game(GameFormat::fullCardOnly), 1);
         },
         {}},
        {"a last game cheaper than another prize",
         [](Board& b) {
             b.worth(b.game(GameFormat::classic), 1, 50);
             b.worth(b.game(GameFormat::fullCardOnly), 1, 20);
         },
         {lastNotDearest}},
        {"a classic last game is never told to be the dearest",
         [](Board& b) {
             // The last game is worth 20 against 50, but since it is not a full card alone, only
             // its format is reported.
             b.worth(b.game(GameFormat::fullCardOnly), 1, 50);
             b.worth(b.game(GameFormat::classic), 1, 20);
         },
         {lastNotFullCardOnly}},
    };
    for (const Case& c : cases) {
        Board board;
        c.build(board);
        EXPECT_EQ(boardProblems(board.checks()), c.problems) << c.name;
    }
}

TEST(BoardChecks, IssuesOfEachPrize)
{
    Board b;
    Game* classic = b.game(GameFormat::classic);
    Prize* dear = b.worth(classic, 1, 8);
    Prize* cheap = b.worth(classic, 2, 5);
    // Three prizes share the full-card goal: this one worth 0, the next 20 and the last 2 × 20 =
    // 40. Against the 1-line prize worth 8, only the empty one is too low.
    Prize* empty = b.emptyPrize(classic, 3);
    Prize* single = b.emptyPrize(classic, 3);
    placeUnits(b.h.context(), single, b.product(20), 1);
    Prize* doubled = b.emptyPrize(classic, 3);
    placeUnits(b.h.context(), doubled, b.product(20), 2);
    const BoardChecks checks = b.checks();

    EXPECT_EQ(lotIssues(*dear, checks.bestBelow), QStringList());
    EXPECT_EQ(lotIssues(*cheap, checks.bestBelow), QStringList{below});
    // Worth 0 and below the 1-line prize, yet a prize without items shows nothing.
    EXPECT_EQ(lotIssues(*empty, checks.bestBelow), QStringList());
    EXPECT_EQ(lotIssues(*single, checks.bestBelow), QStringList{QStringLiteral("au moins 2 produits attendus")});
    EXPECT_EQ(lotIssues(*doubled, checks.bestBelow), QStringList{QStringLiteral("produit en double")});
    // The full-card rank is broken by the empty prize alone, although lotIssues says nothing about
    // that prize.
    EXPECT_EQ(checks.brokenRanks, (std::vector<PrizeRank>{PrizeRank::twoLines, PrizeRank::fullCard}));
    EXPECT_EQ(checks.prizes, allPrizes(b.night->sortedGames()));
}

TEST(BoardChecks, ExpensiveThresholdAndLastGameFlags)
{
    Board none;
    EXPECT_EQ(none.checks().expensiveThreshold, std::numeric_limits<double>::infinity());
    EXPECT_FALSE(none.checks().lastGameNotFullCardOnly);
    EXPECT_FALSE(none.checks().lastGameNotMostValuable);
    // A null night is accepted and gives the same threshold as a night without products.
    EXPECT_EQ(BoardChecks::of(nullptr).expensiveThreshold, std::numeric_limits<double>::infinity());
    // A product priced at 0 does not count towards the threshold, which stays infinite.
    none.product(0);
    EXPECT_EQ(none.checks().expensiveThreshold, std::numeric_limits<double>::infinity());

    Board cheap;
    cheap.product(4);
    // A single product at 4 gives 10, so the threshold does not simply follow the highest price.
    // With 4, 2, 20 and 30 it becomes 30.
    EXPECT_EQ(cheap.checks().expensiveThreshold, 10);
    for (const double price : {2.0, 20.0, 30.0}) {
        cheap.product(price);
    }
    EXPECT_EQ(cheap.checks().expensiveThreshold, 30);
}

TEST(BoardChecks, RulesLineSumsTheBoardUp)
{
    Board b;
    b.worth(b.game(GameFormat::fullCardOnly), 1, 10);
    EXPECT_EQ(rulesLineText(b.checks()),
              QStringLiteral("Ordre de valeur respecté · au moins 2 produits par lot · aucun produit en double · "
                             "dernier jeu en carton plein seul, avec le lot le plus cher. Glissez un produit d’un "
                             "lot à l’autre pour ajuster."));
    // This game becomes the last one and is classic, which breaks the format rule. Its prize of
    // one unit worth 3 adds the warning on products. No order of value is reported, as each game
    // has a prize on one goal only.
    Game* classic = b.game(GameFormat::classic);
    placeUnits(b.h.context(), b.emptyPrize(classic, 1), b.product(3), 1);
    EXPECT_EQ(rulesLineText(b.checks()),
              QStringLiteral("1 lot de moins de 2 produits · Le dernier jeu doit être un carton plein seul. Ce n’est "
                             "pas bloquant : glissez un produit d’un lot à l’autre pour ajuster."));
}
