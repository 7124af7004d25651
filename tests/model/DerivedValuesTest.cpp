/*
 * Checks the values that the model computes on demand instead of storing: labels, prize numbers,
 * content lines, donors, winner labels, the goal each number was drawn for, and the sorted views.
 * The fixture builds one small loto in an object context driven by the test clock, and each test
 * changes orders, statuses or links and then reads the values again. Orders and appending
 * sequences deliberately disagree, so a reader that trusted the list order would fail. Objects
 * left outside the loto cover the cases where there is no program to count in.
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
#include "support/ProgramBuilder.h"

#include <gtest/gtest.h>

namespace
{
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QStringList lines(std::initializer_list<const char*> utf8)
{
    QStringList result;
    for (const char* line : utf8) {
        result.append(text(line));
    }
    return result;
}
} // namespace

// A program of three parts, the middle one empty, whose games hold one prize per draw goal:
//   part of order 1 (stored number 1): classic (3 goals, prizes 1-3), full card only (prize 4)
//   part of order 2 (stored number 2): no game
//   part of order 3 (stored number 7): unlucky (prize 5)
//   no part: a full-card game numbered 7, without prizes
class DerivedValues : public ::testing::Test
{
protected:
    DerivedValues()
    {
        night = context.make<GameNight>(QStringLiteral("Loto"), QStringLiteral("Salle"), QDateTime(), false);
        context.insert(night);
        first = context.make<GamePart>(1, 1);
        emptied = context.make<GamePart>(2, 2);
        third = context.make<GamePart>(7, 3);
        // Appended out of order: readers must sort.
        for (GamePart* part : {third, emptied, first}) {
            night->appendPart(part);
        }
        classic = addGame(context, night, first, 1, GameFormat::classic, 1);
        fullCard = addGame(context, night, first, 2, GameFormat::fullCardOnly, 2);
        unlucky = addGame(context, night, third, 3, GameFormat::unlucky, 3);
        loose = addGame(context, night, nullptr, 7, GameFormat::fullCardOnly, 4);
        // One prize per goal gives 3 + 1 + 1 = 5 entries, so prizes[i] starts out as number i + 1.
        for (const Game* game : {classic, fullCard, unlucky}) {
            for (Target* target : game->sortedTargets()) {
                prizes.push_back(addPrize(target, 1));
            }
        }
    }

    // A null target leaves the prize outside any game, which is how the tests get a prize without
    // a number.
    Prize* addPrize(Target* target, qint64 order, const QString& details = {})
    {
        Prize* prize = context.make<Prize>(QString(), details, QString(), std::nullopt, order);
        if (target) {
            target->appendPrize(prize);
        }
        return prize;
    }

    InventoryProduct* addProduct(const char* label, double unitPrice, const char* donor = "")
    {
        InventoryProduct* product = context.make<InventoryProduct>(text(label), 10, unitPrice, text(donor));
        night->appendProduct(product);
        return product;
    }

    // The sequence is the count of draws already in the game, read before appending, so successive
    // calls give 0, 1, 2.
    Draw* draw(Game* game, qint64 value)
    {
        Draw* d = context.make<Draw>(value, static_cast<qint64>(game->draws().size()));
        game->appendDraw(d);
        return d;
    }

    // Must stay declared before the context, which is built from it: members are initialised in
    // declaration order.
    FixedClock clock;
    ObjectContext context{clock};
    GameNight* night = nullptr;
    GamePart* first = nullptr;
    GamePart* emptied = nullptr;
    GamePart* third = nullptr;
    Game* classic = nullptr;
    Game* fullCard = nullptr;
    Game* unlucky = nullptr;
    Game* loose = nullptr;
    std::vector<Prize*> prizes; // in program order
};

// The full label names the part and the place within it; the compact and hall labels drop the
// place when the game is alone in its part. A part's number is its rank among the parts of the
// loto that hold games, while a game without a part shows its own number.
TEST_F(DerivedValues, GameLabelsCountOnlyThePartsThatHoldGames)
{
    // This part never joins a loto, so there is nothing to rank it against and its stored number 5
    // is used.
    GamePart* withoutLoto = context.make<GamePart>(5, 1);
    Game* detached = addGame(context, nullptr, withoutLoto, 9, GameFormat::classic, 1);

    struct Case
    {
        const Game* game;
        const char* label;
        const char* compact;
        const char* hall;
        qint64 partNumber;
        qint64 numberInPart;
    };
    const Case cases[] = {
        {classic, "Partie 1 · jeu 1", "Partie 1 · jeu 1", "PARTIE 1 · JEU 1", 1, 1},
        {fullCard, "Partie 1 · jeu 2", "Partie 1 · jeu 2", "PARTIE 1 · JEU 2", 1, 2},
        // Alone in its part, whose stored number 7 gives way to its place after the empty part.
        {unlucky, "Partie 2 · jeu 1", "Partie 2", "PARTIE 2", 2, 1},
        {loose, "Partie 7", "Partie 7", "PARTIE 7", 7, 1},
        {detached, "Partie 5 · jeu 1", "Partie 5", "PARTIE 5", 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.game->label(), text(c.label));
        EXPECT_EQ(c.game->compactLabel(), text(c.compact));
        EXPECT_EQ(c.game->hallLabel(), text(c.hall));
        EXPECT_EQ(c.game->partNumber(), c.partNumber);
        EXPECT_EQ(c.game->numberInPart(), c.numberInPart);
    }

    // Moving a game into the empty part renumbers the parts after it and shortens the labels it left.
    emptied->appendGame(fullCard);
    // The middle part now counts as 2, which pushes the unlucky game's part from 2 to 3. The
    // classic game is left alone in part 1 and loses its "jeu 1" in the short forms.
    EXPECT_EQ(fullCard->label(), QStringLiteral("Partie 2 · jeu 1"));
    EXPECT_EQ(unlucky->label(), QStringLiteral("Partie 3 · jeu 1"));
    EXPECT_EQ(classic->compactLabel(), QStringLiteral("Partie 1"));
    EXPECT_EQ(classic->hallLabel(), QStringLiteral("PARTIE 1"));
    EXPECT_EQ(unlucky->labelInSentence(), QStringLiteral("partie 3 · jeu 1"));
}

// Prize numbers run through the whole loto, by game order, then goal order, then prize order
// within the goal. They are not stored, so reordering the games renumbers the prizes.
TEST_F(DerivedValues, PrizeNumbersFollowTheProgramOrder)
{
    Prize* unattached = addPrize(nullptr, 1);
    // The game has a goal and a prize but no loto, so its prize has no number either.
    Game* outsideTheLoto = addGame(context, nullptr, nullptr, 8, GameFormat::unlucky, 1);
    Prize* ofGameWithoutLoto = addPrize(outsideTheLoto->sortedTargets().front(), 1);
    Prize* second = addPrize(targetOfOrder(classic, 1), 2); // after the first prize of the same goal

    struct Case
    {
        const Prize* prize;
        std::optional<qint64> before;
        std::optional<qint64> afterMove;
    };
    const Case cases[] = {
        {prizes[0], 1, 1},
        {second, 2, 2},
        {prizes[1], 3, 3},
        {prizes[2], 4, 4},
        {prizes[3], 5, 6}, // the full-card game's
        {prizes[4], 6, 5}, // the unlucky game's
        {unattached, std::nullopt, std::nullopt},
        {ofGameWithoutLoto, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.prize->number(), c.before) << c.prize->summaryLine().toStdString();
    }
    // The five fixture prizes plus the second one of the first goal; the prizes outside the loto
    // are not reached.
    EXPECT_EQ(allPrizes(night->sortedGames()).size(), 6u);

    // The game order alone decides, not the part: the unlucky game sits in the last part, yet its
    // prize now takes 5 and the full-card prize 6.
    unlucky->setOrder(2);
    fullCard->setOrder(3);
    for (const Case& c : cases) {
        EXPECT_EQ(c.prize->number(), c.afterMove) << c.prize->summaryLine().toStdString();
    }
    // Without a number the line opens with a bare "Lot", and without content it ends with the
    // placeholder.
    EXPECT_EQ(unattached->summaryLine(), QStringLiteral("Lot : contenu à préciser"));
}

// A prize with products describes itself through them; otherwise its free text is cut into lines.
// The donor likewise comes from the products when they name one, else from the prize.
TEST_F(DerivedValues, ContentLinesSummariesAndDonors)
{
    struct LinesCase
    {
        const char* details;
        QStringList expected;
    };
    // Each kind of line break cuts, pieces are trimmed of spaces, tabs and no-break spaces, and
    // blank pieces are dropped, so "Premier\n\n   \nDernier\t" gives two lines.
    const LinesCase detailCases[] = {
        {"Premier\n\n   \nDernier\t", lines({"Premier", "Dernier"})},
        {"a\r\nb\rc\vd\fe\u0085f\u2028g\u2029h\n", lines({"a", "b", "c", "d", "e", "f", "g", "h"})},
        {"\u00A0 Panier\u202F \t", lines({"Panier"})},
        {"", {}},
    };
    Prize* free = prizes[0];
    for (const LinesCase& c : detailCases) {
        free->setDetails(text(c.details));
        EXPECT_EQ(free->contentLines(), c.expected) << c.details;
    }

    Prize* made = prizes[3]; // number 4
    made->setDetails(QStringLiteral("ignoré quand le lot a des produits"));
    placeUnits(context, made, addProduct("Panier garni", 15, "Dupont"), 1);
    // The trailing space must not make a second donor: "Dupont " and "Dupont" are joined as one.
    placeUnits(context, made, addProduct("Bouteille de cidre", 10, "Dupont "), 2);
    placeUnits(context, made, addProduct("Savon", 0, "Martin"), 3);
    // The lines do not follow the placing order: "Panier garni" was placed first but comes second,
    // after "Bouteille de cidre".
    EXPECT_EQ(made->contentLines(), lines({"2 Bouteille de cidre", "1 Panier garni", "3 Savon"}));
    EXPECT_EQ(made->summaryLine(), QStringLiteral("Lot 4 : 2 Bouteille de cidre · 1 Panier garni · 3 Savon"));
    EXPECT_EQ(made->effectiveDonor(), QStringLiteral("Dupont, Martin"));
    // Counts units, not products: 1 + 2 + 3 = 6.
    EXPECT_EQ(made->unitCount(), 6);

    free->setDetails(QString());
    EXPECT_EQ(free->summaryLine(), QStringLiteral("Lot 1 : contenu à préciser"));
    free->setDonor(QStringLiteral(" Comité "));
    EXPECT_EQ(free->effectiveDonor(), QStringLiteral(" Comité ")); // no product: the prize's own text, as stored
    // A donor made only of blanks counts as none, so the prize's own donor still applies below.
    placeUnits(context, free, addProduct("Stylo", 1, " \t"), 1);
    // Units whose product is null still count as content and are shown under a fixed text.
    placeUnits(context, free, nullptr, 2);
    EXPECT_EQ(free->effectiveDonor(), QStringLiteral(" Comité "));
    EXPECT_EQ(free->contentLines(), lines({"1 Stylo", "2 produit supprimé"}));
}

// Winner labels are assembled from whichever of name, table and card are not blank. The same
// notion of blank decides, with the declared numbers and the rejection reason, whether a claim is
// empty.
TEST_F(DerivedValues, WinnerLabelsAndEmptyClaims)
{
    struct LabelCase
    {
        const char* name;
        const char* table;
        const char* card;
        const char* winner;
        const char* shortWinner;
    };
    // The long label joins the filled parts with " · ". The short one never shows the card: a card
    // alone gives "Gagnant", a table alone "Table 3" with a capital.
    const LabelCase labelCases[] = {
        {"Martine", "12", "4521", "Martine · table 12 · carton 4521", "Martine (table 12)"},
        {"Martine", "", "", "Martine", "Martine"},
        {"", "3", "", "table 3", "Table 3"},
        {"", "", "4521", "carton 4521", "Gagnant"},
        {"  \t", "\u00A0", " ", "Gagnant anonyme", "Gagnant"},
        {" Léa\u00A0", " 4 ", "", "Léa · table 4", "Léa (table 4)"},
    };
    // One claim serves all rows, which works because every row sets all three fields again.
    Claim* claim = context.make<Claim>(nullptr);
    for (const LabelCase& c : labelCases) {
        claim->setName(text(c.name));
        claim->setTable(text(c.table));
        claim->setCardNumber(text(c.card));
        EXPECT_EQ(claim->winnerLabel(), text(c.winner));
        EXPECT_EQ(claim->shortWinnerLabel(), text(c.shortWinner));
    }

    struct EmptyCase
    {
        const char* name;
        const char* table;
        const char* card;
        const char* reason;
        QList<qint64> declared;
        bool empty;
    };
    // A single declared number, or one text that is not blank, is enough to make a claim count as
    // filled.
    const EmptyCase emptyCases[] = {
        {"", "", "", "", {}, true},
        {" ", "\t", "\u00A0", "\n", {}, true}, // line breaks count as nothing here
        {"", "", "", "\r\n\u2028", {}, true},
        {"", "", "", "", {12}, false},
        {"", "", "", "Carton faux", {}, false},
        {"", "", "7", "", {}, false},
    };
    for (const EmptyCase& c : emptyCases) {
        Claim* candidate = context.make<Claim>(nullptr);
        candidate->setName(text(c.name));
        candidate->setTable(text(c.table));
        candidate->setCardNumber(text(c.card));
        candidate->setRejectionReason(text(c.reason));
        candidate->setDeclaredNumbers(c.declared);
        EXPECT_EQ(candidate->isEmpty(), c.empty) << c.reason;
    }
}

// tirageByNumber maps each number to the zero-based index of the goal in play when it was drawn.
// It is worked out afterwards from the times of the goals' closings, so the steps must run in the
// order in which they would happen in the hall.
TEST_F(DerivedValues, DrawsCountForTheGoalInPlayWhenTheyWereDrawn)
{
    enum class Action
    {
        drawn,
        undone,  // the last draw
        closed,  // the goal of that index, now
        skipped, // the goal of that index, now
        closedWithoutTime,
    };
    struct Step
    {
        Action action;
        // The drawn number for drawn, the goal's index for the closing and skipping actions;
        // undone ignores it.
        qint64 value;
    };
    struct Case
    {
        const char* name;
        bool bowlRefills;
        std::vector<Step> steps;
        std::map<qint64, int> expected;
    };
    using A = Action;
    // A number drawn again keeps its latest goal: in "refilled twice", 12 falls in goal 0, then in
    // goal 1, and ends as 1, while 30 falls in goal 2. Once all goals are over, further draws stay
    // with the last one, so 5 maps to 2. A goal closed without a time cannot separate earlier
    // draws from later ones, so 7 stays with goal 0.
    const Case cases[] = {
        {"drawn before the goal closed",
         false,
         {{A::drawn, 12}, {A::drawn, 40}, {A::closed, 0}, {A::drawn, 7}},
         {{12, 0}, {40, 0}, {7, 1}}},
        {"undone draws are left out",
         false,
         {{A::drawn, 12}, {A::drawn, 55}, {A::undone, 0}, {A::closed, 0}, {A::drawn, 7}},
         {{12, 0}, {7, 1}}},
        {"drawn again after the bowl refilled",
         true,
         {{A::drawn, 12}, {A::drawn, 40}, {A::closed, 0}, {A::drawn, 12}},
         {{12, 1}, {40, 0}}},
        {"refilled twice",
         true,
         {{A::drawn, 12}, {A::closed, 0}, {A::drawn, 12}, {A::closed, 1}, {A::drawn, 30}},
         {{12, 1}, {30, 2}}},
        {"after every goal closed or skipped",
         false,
         {{A::drawn, 3}, {A::closed, 0}, {A::skipped, 1}, {A::drawn, 8}, {A::closed, 2}, {A::drawn, 5}},
         {{3, 0}, {8, 2}, {5, 2}}},
        {"a goal closed without a closing time",
         false,
         {{A::drawn, 12}, {A::closedWithoutTime, 0}, {A::drawn, 7}},
         {{12, 0}, {7, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game per row keeps draws and closings from leaking into the next; it belongs to
        // the loto because the bowl setting is held there.
        Game* game = addGame(context, night, nullptr, 10, GameFormat::classic, 10);
        night->setBowlRefills(c.bowlRefills);
        const std::vector<Target*> goals = game->sortedTargets();
        for (const Step& step : c.steps) {
            switch (step.action) {
            case A::drawn:
                draw(game, step.value);
                break;
            case A::undone:
                // Cancelling only marks the draw: it stays in the game and keeps its sequence, but
                // must not appear in the map.
                game->sortedDraws().back()->setCancelled(true);
                break;
            case A::closed:
            case A::skipped:
                goals[step.value]->setStatus(step.action == A::closed ? TargetStatus::closed : TargetStatus::skipped);
                // The clock never gives the same reading twice, so two goals closed in a row still
                // get distinct, rising times.
                goals[step.value]->setClosedAt(clock.now());
                break;
            case A::closedWithoutTime:
                goals[step.value]->setStatus(TargetStatus::closed);
                break;
            }
        }
        EXPECT_EQ(game->tirageByNumber(), c.expected);
    }

    // Made directly in the context, so it gets no goals; every draw then maps to 0 instead of
    // being left out.
    Game* withoutGoals = context.make<Game>(11, GameFormat::classic, 11);
    draw(withoutGoals, 12);
    draw(withoutGoals, 40);
    EXPECT_EQ(withoutGoals->tirageByNumber(), (std::map<qint64, int>{{12, 0}, {40, 0}}));
}

// Each sorted view is given objects whose list order is wrong or whose orders are equal, so that
// both the sort key and the tie-break show in the result.
TEST_F(DerivedValues, SortedViewsAndTheirTieBreaks)
{
    // Games: the loto breaks equal orders by creation time, a part and sortGamesByOrder keep the list's order.
    classic->setOrder(2);
    fullCard->setOrder(1);
    fullCard->setCreatedAt(QDateTime(QDate(2026, 3, 14), QTime(20, 5), Qt::UTC));
    unlucky->setOrder(1);
    unlucky->setCreatedAt(QDateTime(QDate(2026, 3, 14), QTime(20, 0), Qt::UTC));
    // The full-card and unlucky games share order 1; the unlucky one was created five minutes
    // earlier and comes first, although it was appended later.
    EXPECT_EQ(night->sortedGames(), (std::vector{unlucky, fullCard, classic, loose}));
    std::vector<Game*> byOrder = night->games();
    sortGamesByOrder(byOrder);
    // The same tie, but a stable sort on the order alone: the full-card game stays ahead because
    // it precedes the unlucky one in the list.
    EXPECT_EQ(byOrder, (std::vector{fullCard, unlucky, classic, loose}));
    EXPECT_EQ(first->sortedGames(), (std::vector{fullCard, classic}));
    third->appendGame(loose);
    loose->setOrder(1);
    // Both games have order 1, so the one already in the part stays first.
    EXPECT_EQ(third->sortedGames(), (std::vector{unlucky, loose}));

    GamePart* alsoSecond = context.make<GamePart>(4, 2);
    night->appendPart(alsoSecond);
    // The new part ties with the emptied one at order 2 and follows it as the later appended; its
    // stored number 4 plays no role.
    EXPECT_EQ(night->sortedParts(), (std::vector{first, emptied, alsoSecond, third}));

    std::vector<LogEntry*> entries;
    for (qint64 sequence : {3, 1, 2}) {
        entries.push_back(context.make<LogEntry>(LogEventKind::program, QString(), sequence, nullptr, clock.now()));
        night->appendLog(entries.back());
    }
    // The entries hold the sequences 3, 1, 2, so ascending order is indexes 1, 2, 0.
    EXPECT_EQ(night->sortedLog(), (std::vector{entries[1], entries[2], entries[0]}));

    InventoryProduct* earlier = context.make<InventoryProduct>(QStringLiteral("Cidre"), 1, 2.0, QString());
    InventoryProduct* later = context.make<InventoryProduct>(QStringLiteral("Savon"), 1, 2.0, QString());
    // Appended in reverse of creation, so the expected result cannot come from the list order.
    night->appendProduct(later);
    night->appendProduct(earlier);
    EXPECT_EQ(night->sortedProducts(), (std::vector{earlier, later}));

    // Goals, draws and prizes by their order or sequence.
    Target* oneLine = targetOfOrder(classic, 1);
    Target* twoLines = targetOfOrder(classic, 2);
    Target* lastGoal = targetOfOrder(classic, 3);
    // Moves the goal from first to last, behind orders 2 and 3.
    oneLine->setOrder(4);
    EXPECT_EQ(classic->sortedTargets(), (std::vector{twoLines, lastGoal, oneLine}));
    Draw* lastDraw = context.make<Draw>(5, 2);
    Draw* firstDraw = context.make<Draw>(17, 0);
    Draw* undone = context.make<Draw>(42, 1);
    undone->setCancelled(true);
    for (Draw* d : {lastDraw, firstDraw, undone}) {
        classic->appendDraw(d);
    }
    // Sorted by sequence 0, 1, 2, not by drawn value. The cancelled draw keeps its place here and
    // is missing only from the active draws.
    EXPECT_EQ(classic->sortedDraws(), (std::vector{firstDraw, undone, lastDraw}));
    EXPECT_EQ(classic->activeDraws(), (std::vector{firstDraw, lastDraw}));
    // Order 0 puts it ahead of the goal's existing prize, which has order 1, although it was added
    // later.
    Prize* before = addPrize(twoLines, 0);
    EXPECT_EQ(twoLines->sortedPrizes(), (std::vector{before, prizes[1]}));

    // Claims by time; the winners and the rejected ones keep that order.
    std::vector<Claim*> claims;
    // Creation order is index order, and so time order. The capitalised "Rejected" is no known
    // status: the match is exact.
    for (const char* status : {"validated", "cancelled", "validated", "rejected", "Rejected", "rejected"}) {
        claims.push_back(context.make<Claim>(nullptr));
        claims.back()->setStatusRaw(text(status));
    }
    // Appended shuffled, so that only sorting by time can restore the index order expected below.
    for (int i : {2, 0, 5, 1, 4, 3}) {
        twoLines->appendClaim(claims[i]);
    }
    EXPECT_EQ(twoLines->sortedClaims(), claims);
    EXPECT_EQ(twoLines->validatedClaims(), (std::vector{claims[0], claims[2]}));
    EXPECT_EQ(twoLines->rejectedClaims(), (std::vector{claims[3], claims[5]}));
    EXPECT_EQ(twoLines->claimInProgress(), claims[4]); // an unknown status reads as in progress
    EXPECT_TRUE(oneLine->rejectedClaims().empty());
    // A goal without claims gives null, not a new claim.
    EXPECT_EQ(oneLine->claimInProgress(), nullptr);

    // The goal in play: the first by order that is neither closed nor skipped.
    twoLines->setStatus(TargetStatus::closed);
    lastGoal->setStatus(TargetStatus::skipped);
    EXPECT_EQ(classic->activeTarget(), oneLine);
    // An unknown status text does not count as closed, so the goal stays in play until the real
    // status is set.
    oneLine->setStatusRaw(QStringLiteral("Closed"));
    EXPECT_EQ(classic->activeTarget(), oneLine);
    oneLine->setStatus(TargetStatus::closed);
    EXPECT_EQ(classic->activeTarget(), nullptr);
    // A game without goals has none in play, just like one whose goals are all over.
    EXPECT_EQ(context.make<Game>(1, GameFormat::classic, 1)->activeTarget(), nullptr);
}
