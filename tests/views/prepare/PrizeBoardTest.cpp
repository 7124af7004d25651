/*
 * Exercises composing prizes by drag and drop: units go from the pool to prize cards, between
 * cards and back, while the engine accepts or refuses each move. A BoardStand holds an open night,
 * the board shared by the cards, and a CardHost that draws them. Neither cards nor pool follow the
 * engine by themselves here, so a test changes data, calls rebuild() or refresh(), then reads the
 * widgets. A rebuild deletes the old cards, so pointers to them must be fetched again. What was
 * really saved is read from the store file through reopened().
 */
#include "views/prepare/PrizeBoard.h"

#include "engine/BoardChecks.h"
#include "engine/BoardQueries.h"
#include "engine/PrizeDrop.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Store.h"
#include "model/Target.h"
#include "views/look/AdminButton.h"
#include "views/prepare/EmptyTargetCard.h"
#include "views/prepare/ItemLine.h"
#include "views/prepare/MakePrizesButton.h"
#include "views/prepare/PoolModel.h"
#include "views/prepare/PrizeCard.h"
#include "views/prepare/UnassignedPool.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "PlayHelpers.h"
#include "PrepareStand.h"

namespace
{
// Sends a drag over the widget and drops the text; true when the widget took the drop.
bool dropText(QWidget& target, const QString& text, bool* lit = nullptr)
{
    // Both events keep a pointer to this object, so it has to outlive the two sendEvent calls.
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    if (lit != nullptr) {
        *lit = enter.isAccepted();
    }
    // The drop is sent even when the enter event was refused, so a locked widget must also refuse
    // in its drop handling and not count on the drag being stopped earlier.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

// The cards of every draw goal of the program, one column per game, until the program board shows them.
class CardHost final : public QWidget
{
public:
    // Keeps references only: the board and the controller must outlive the host.
    CardHost(PrizeBoard& board, GameNightController& ctl)
        : m_board(board)
        , m_ctl(ctl)
        , m_row(new QHBoxLayout(this))
    {
        resize(1200, 700);
    }

    // Draws the cards anew for at most the given number of games, from what the engine holds now.
    // A night must be open. The default of 1000 stands for the whole program.
    void rebuild(int games = 1000)
    {
        // takeAt() hands over the layout item but not its widget, so both are deleted. Deleting a
        // column deletes the cards inside it.
        while (QLayoutItem* item = m_row->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // The columns took their cards with them, so these pointers are dangling until they are
        // cleared.
        prizeCards.clear();
        emptyCards.clear();
        // Has to come before the cards are made: their item lines use the suppliers to tell a
        // purchase from a gift.
        m_board.readSuppliers();
        const GameNight* night = m_ctl.night();
        // Worked out once for the whole night, then handed to every prize card of this pass.
        const BoardChecks checks = BoardChecks::of(night);
        // Read once per pass: a card keeps this answer until the next rebuild, even if a goal
        // closes meanwhile.
        const bool editable = m_ctl.productsEditable();
        for (Game* game : night->sortedGames()) {
            // The test reads the counter before lowering it: rebuild(1) lets the first game
            // through with 1 and stops at the second with 0.
            if (games-- == 0) {
                break;
            }
            auto* column = new QWidget(this);
            auto* cards = new QVBoxLayout(column);
            for (Target* target : game->sortedTargets()) {
                for (Prize* prize : target->sortedPrizes()) {
                    auto* card = new PrizeCard(m_board, column);
                    card->showPrize(*prize, editable, checks);
                    cards->addWidget(card);
                    prizeCards.push_back(card);
                }
                // A goal with prizes gets one card per prize and a goal without any gets one empty
                // card, so each goal of a drawn game is present on the board.
                if (target->prizes().empty()) {
                    auto* card = new EmptyTargetCard(m_board, column);
                    card->showTarget(*target, editable);
                    cards->addWidget(card);
                    emptyCards.push_back(card);
                }
            }
            // Takes the spare height, so the cards stay together at the top of their column.
            cards->addStretch(1);
            m_row->addWidget(column);
        }
        // Widgets added to a shown host show on the next pass.
        QApplication::processEvents();
    }

    // The cards in program order: by game, then goal, then prize. The columns own them; these are
    // plain pointers, valid until the next rebuild.
    std::vector<PrizeCard*> prizeCards;
    std::vector<EmptyTargetCard*> emptyCards;

private:
    PrizeBoard& m_board;
    GameNightController& m_ctl;
    QHBoxLayout* m_row;
};

struct BoardStand : PrepareStand
{
    // The base has already built the engine and the interface that the two members need. The night
    // starts without games, which the tests add with addCompleteLoto().
    BoardStand()
        : board(f.look, interface)
        , host(board, h.engine())
    {
        h.engine().setPreparationLocked(false);
        h.engine().createNight(QStringLiteral("Loto de Noël"), QString(), QDateTime(), false);
        f.look.applyTo(host);
    }

    // Goes through the engine's own setters, as an edit would, so nothing has to be appended or
    // saved by hand.
    InventoryProduct* product(const QString& label, qint64 quantity, double price, const QString& donor = {})
    {
        InventoryProduct* made = h.engine().addProduct();
        h.engine().setProductLabel(made, label);
        h.engine().setProductQuantity(made, quantity);
        h.engine().setProductUnitPrice(made, price);
        h.engine().setProductDonor(made, donor);
        return made;
    }

    // Both indexes start at 0 and follow the sorted order: goal(0, 2) is the third goal of the
    // first game.
    Target* goal(std::size_t game, std::size_t target)
    {
        return h.engine().night()->sortedGames().at(game)->sortedTargets().at(target);
    }

    // Declared before the host, which keeps a reference to it: members are destroyed in reverse
    // order, so the host goes first.
    PrizeBoard board;
    CardHost host;
};

// What the store file holds now, read through an opening of its own.
struct Stored
{
    std::size_t prizes = 0;
    // The sum of the quantities of all prize items, not the number of items.
    qint64 units = 0;
};

// Opens a second store on the same path, so it sees only what reached the file. A change that
// lives in the engine's memory alone is not counted.
Stored reopened(EngineHarness& h)
{
    FixedClock clock;
    std::unique_ptr<Store> store = Store::openFile(h.storePath(), clock);
    Stored stored;
    stored.prizes = store->context().fetch<Prize>().size();
    for (const PrizeItem* item : store->context().fetch<PrizeItem>()) {
        stored.units += item->quantity();
    }
    return stored;
}

// Takes ownership of the menu and deletes it. A null menu gives an empty list, so that result does
// not tell "no menu" from "no entries".
QStringList menuTexts(QMenu* menu)
{
    QStringList texts;
    if (menu != nullptr) {
        for (const QAction* action : menu->actions()) {
            texts << action->text();
        }
    }
    delete menu;
    return texts;
}
} // namespace

// Follows units through a whole evening: placed, moved, sent back, then locked by a number. The
// first game has three goals; two get an empty prize and the third stays without one.
TEST(PrizeBoardTest, UnitsMoveByDropsBetweenCardsAndBackUntilTheFirstNumber)
{
    BoardStand s;
    s.h.engine().addCompleteLoto();
    InventoryProduct* pasta = s.product(QStringLiteral("Pâtes"), 5, 2);
    s.product(QStringLiteral("Café"), 3, 4.5);
    s.h.engine().placeProductsAutomatically();
    // Takes away the prizes just made and keeps the games, so the goals are bare before two prizes
    // are added by hand.
    s.h.engine().clearPrizes();
    s.h.engine().addEmptyPrize(s.goal(0, 0));
    s.h.engine().addEmptyPrize(s.goal(0, 1));
    s.host.rebuild(1);
    s.host.show();
    ASSERT_EQ(s.host.prizeCards.size(), 2u);
    EXPECT_EQ(s.host.emptyCards.size(), 1u);

    // A product dropped on a prize places one unit.
    EXPECT_TRUE(dropText(*s.host.prizeCards[0], productPayload(*pasta)));
    // Nothing calls save() here: the accepted drop must have written the file itself.
    EXPECT_EQ(reopened(s.h).units, 1);
    // The drop changed the data only. The card shows an item line once it is drawn again.
    s.host.rebuild(1);
    auto* line = s.host.prizeCards[0]->findChild<ItemLine*>();
    ASSERT_NE(line, nullptr);

    // The item line's payload moves that unit to the other card, then back to "À placer".
    const QString unit = line->payload();
    // The payload was copied into a string first, because the next rebuild deletes the line it
    // came from.
    EXPECT_TRUE(dropText(*s.host.prizeCards[1], unit));
    s.host.rebuild(1);
    EXPECT_EQ(s.host.prizeCards[1]->footerText(), QStringLiteral("1 produit"));
    EXPECT_EQ(s.host.prizeCards[0]->contentText(), QStringLiteral("Déposez des produits ici"));
    UnassignedPool pool(s.f.look, s.interface);
    // 5 Pâtes and 3 Café make 8 units; one lies on a prize, so 7 rows are left. Sending it back
    // brings the count to 8 below.
    EXPECT_EQ(pool.model().rowCount(), 7);
    EXPECT_TRUE(dropText(pool, s.host.prizeCards[1]->findChild<ItemLine*>()->payload()));
    pool.refresh();
    EXPECT_EQ(pool.model().rowCount(), 8);
    EXPECT_EQ(reopened(s.h).units, 0);

    // An empty draw goal makes its prize; foreign text creates nothing.
    EmptyTargetCard& empty = *s.host.emptyCards[0];
    EXPECT_FALSE(dropText(empty, QStringLiteral("Pâtes")));
    // One good line does not rescue a bad one: a drop that mixes a product with foreign text is
    // refused whole, and no prize is made.
    EXPECT_FALSE(dropText(empty, productPayload(*pasta) + QStringLiteral("\nPâtes")));
    EXPECT_EQ(reopened(s.h).prizes, 2u);
    EXPECT_TRUE(dropText(empty, productPayload(*pasta)));
    EXPECT_EQ(reopened(s.h).prizes, 3u);
    // The drop made the prize and placed its unit in one go, so no empty prize is left in between.
    EXPECT_EQ(s.goal(0, 2)->prizes().front()->unitCount(), 1);
    EXPECT_FALSE(dropText(*s.host.prizeCards[0], QStringLiteral("Bonjour")));
    // Foreign text is turned away in silence: none of the refused drops so far set an error
    // message.
    EXPECT_EQ(s.interface.errorMessage(), std::nullopt);

    // After a rehearsal number the cards are locked: no light, no drop, but "Modifier quand même…".
    s.h.engine().endWelcome();
    // The welcome has to end before a number can be drawn. This one makes the products read-only.
    drawByHand(s.h, {7});
    ASSERT_FALSE(s.h.engine().productsEditable());
    s.host.rebuild(1);
    PrizeCard& locked = *s.host.prizeCards[0];
    // Starts as true, so the false checked below proves that dropText wrote to it.
    bool lit = true;
    EXPECT_FALSE(dropText(locked, productPayload(*pasta), &lit));
    EXPECT_FALSE(lit);
    EXPECT_FALSE(locked.targeted());
    EXPECT_TRUE(locked.showsLock());
    EXPECT_FALSE(locked.showsHandle());
    // The prize is still empty, but the invitation to drop products is replaced because no drop
    // would be taken.
    EXPECT_EQ(locked.contentText(), QStringLiteral("Lot à préciser"));
    EXPECT_EQ(menuTexts(locked.makeContextMenu(nullptr)), QStringList{QStringLiteral("Modifier quand même…")});
    EXPECT_FALSE(dropText(pool, unit));
    // The one unit is the Pâtes placed on the third goal earlier; the two refused drops added and
    // removed nothing.
    EXPECT_EQ(reopened(s.h).units, 1);

    // An open draw goal opens the editor at once; a closed one asks first.
    locked.editAnyway();
    ASSERT_TRUE(s.interface.prizeEditing().has_value());
    // The goal is still open, so the editor needs no force even though the products are locked.
    EXPECT_FALSE(s.interface.prizeEditing()->force);
    EXPECT_EQ(s.interface.prizeEditing()->prize, locked.prize());
    // Cleared so that the check further down can tell whether the closed goal opened the editor
    // without waiting for the answer.
    s.interface.setPrizeEditing(std::nullopt);
    s.goal(0, 0)->setStatus(TargetStatus::closed);
    locked.editAnyway();
    ASSERT_TRUE(s.interface.confirmation().has_value());
    EXPECT_EQ(s.interface.confirmation()->title, QStringLiteral("Modifier quand même ?"));
    EXPECT_FALSE(s.interface.prizeEditing().has_value());
    // Built by hand, since rebuild(1) drew the first game only and this goal belongs to the
    // second.
    EmptyTargetCard lockedEmpty(s.board);
    lockedEmpty.showTarget(*s.goal(1, 0), false);
    EXPECT_EQ(lockedEmpty.text(), QStringLiteral("Aucun lot"));
    EXPECT_FALSE(dropText(lockedEmpty, productPayload(*pasta)));

    // A closed loto offers no edit that its save would refuse.
    s.interface.setConfirmation(std::nullopt);
    s.h.engine().night()->setStatusRaw(rawText(GameNightStatus::closed));
    // The card is not redrawn after the night closes: the menu looks at the night's status when it
    // is asked for.
    EXPECT_EQ(s.host.prizeCards[0]->makeContextMenu(nullptr), nullptr);
}

// Covers cards that are out of date: they were drawn as editable, and the goal closes before the
// drop arrives.
TEST(PrizeBoardTest, ARefusedDropShowsTheEngineMessage)
{
    BoardStand s;
    s.h.engine().addCompleteLoto();
    InventoryProduct* pasta = s.product(QStringLiteral("Pâtes"), 2, 2);
    Prize* prize = s.h.engine().addEmptyPrize(s.goal(0, 0));
    s.host.rebuild(1);
    // A closed goal after the cards were drawn: the engine refuses, the box says why.
    s.goal(0, 0)->setStatus(TargetStatus::closed);
    // The card still takes itself for editable, so the refusal comes from the engine and is shown
    // to the user.
    EXPECT_FALSE(dropText(*s.host.prizeCards[0], productPayload(*pasta)));
    EXPECT_EQ(s.interface.errorMessage(), QStringLiteral("Le tirage est clôturé : ses lots sont verrouillés."));
    EXPECT_EQ(s.h.reports.back().event, QStringLiteral("erreur"));
    EXPECT_EQ(prize->unitCount(), 0);
    // The empty goal beside it refuses a closed goal before making anything.
    s.goal(0, 1)->setStatus(TargetStatus::skipped);
    // goal(0, 0) has a prize, so the first empty card of this pass is the one for goal(0, 1).
    s.host.rebuild(1);
    EXPECT_FALSE(dropText(*s.host.emptyCards[0], productPayload(*pasta)));
    // The goal is checked before a prize is created; the other order would leave an empty prize
    // behind the refused unit.
    EXPECT_TRUE(s.goal(0, 1)->prizes().empty());
}

// Uses four kinds of prize: several products, a single product, text typed by hand, and an empty
// one.
TEST(PrizeBoardTest, APrizeCardShowsItsContentFooterAndSearch)
{
    BoardStand s;
    s.h.engine().addCompleteLoto();
    InventoryProduct* pasta = s.product(QStringLiteral("Pâtes"), 5, 2);
    InventoryProduct* coffee = s.product(QStringLiteral("Café"), 3, 12.5);
    InventoryProduct* wine = s.product(QStringLiteral("Vin"), 1, 40);
    Prize* composed = s.h.engine().addEmptyPrize(s.goal(0, 0));
    s.h.engine().placeProductUnit(pasta, composed);
    s.h.engine().placeProductUnit(coffee, composed);
    s.h.engine().placeProductUnit(coffee, composed);
    Prize* single = s.h.engine().addEmptyPrize(s.goal(0, 1));
    s.h.engine().placeProductUnit(wine, single);
    // Typed text is trimmed line by line: the spaces around "1 pendule" are gone in the content
    // checked below.
    s.h.engine().addPrize(s.goal(0, 2), QStringLiteral("1 duvet\n 1 pendule "), false);
    s.h.engine().addEmptyPrize(s.goal(1, 0));
    s.host.rebuild(2);
    s.host.show();
    ASSERT_EQ(s.host.prizeCards.size(), 4u);
    PrizeCard& first = *s.host.prizeCards[0];
    EXPECT_EQ(first.numberText(), QStringLiteral("Lot 1"));
    // 1 × 2 + 2 × 12.5 = 27. The card leaves out zero cents, while the accessible name spells out
    // 27,00.
    EXPECT_EQ(first.valueText(), QStringLiteral("27\u00a0€"));
    // Counts units, not products: one Pâtes and two Café make 3.
    EXPECT_EQ(first.footerText(), QStringLiteral("3 produits"));
    EXPECT_TRUE(first.showsHandle());
    EXPECT_FALSE(first.showsLock());
    EXPECT_EQ(s.host.prizeCards[1]->footerText(), QStringLiteral("1 produit"));
    EXPECT_EQ(s.host.prizeCards[1]->issues(),
              QStringList{lotIssues(*single, BoardChecks::of(s.h.engine().night()).bestBelow)});
    // Keeps the comparison above from passing on two empty lists.
    EXPECT_FALSE(s.host.prizeCards[1]->issues().isEmpty());
    EXPECT_EQ(s.host.prizeCards[2]->contentText(), QStringLiteral("1 duvet\n1 pendule"));
    EXPECT_EQ(s.host.prizeCards[2]->footerText(), QStringLiteral("saisi à la main"));
    EXPECT_EQ(s.host.prizeCards[3]->contentText(), QStringLiteral("Déposez des produits ici"));
    // Café comes first although Pâtes was placed first, so the order is not that of placing.
    EXPECT_EQ(first.accessibleName(), QStringLiteral("Lot 1, 27,00\u00a0€, 2 Café, 1 Pâtes"));
    // The wine reaches the dear threshold: its line bears the star.
    EXPECT_TRUE(s.host.prizeCards[1]->findChild<ItemLine*>()->expensive());

    // One search term reaches every card: the matches are outlined, the others fade.
    s.board.setSearch(QStringLiteral("pates"));
    // Cards take the search term when they are drawn, so setting it on the board is not enough
    // here.
    s.host.rebuild(2);
    EXPECT_TRUE(s.host.prizeCards[0]->matches());
    EXPECT_EQ(s.host.prizeCards[0]->opacity(), 1);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_FALSE(s.host.prizeCards[i]->matches());
        EXPECT_DOUBLE_EQ(s.host.prizeCards[i]->opacity(), 0.35);
    }
    // Only the line that matches lights up, not the whole prize: Pâtes is the last line of this
    // card, after Café.
    EXPECT_TRUE(s.host.prizeCards[0]->findChildren<ItemLine*>().back()->highlighted());
    s.board.setSearch(QString());

    // A prize outside the program has no number.
    auto* loose = s.h.context().make<Prize>();
    PrizeCard looseCard(s.board);
    // Checks can be made without a night, which a prize outside any program needs.
    looseCard.showPrize(*loose, false, BoardChecks::of(nullptr));
    EXPECT_EQ(looseCard.numberText(), QStringLiteral("Lot"));
    EXPECT_EQ(looseCard.contentText(), QStringLiteral("Lot à préciser"));
    EXPECT_EQ(looseCard.footerText(), QStringLiteral("saisi à la main"));

    s.h.engine().endWelcome();
    drawByHand(s.h, {3});
    s.host.rebuild(2);
    EXPECT_TRUE(s.host.prizeCards[0]->showsLock());
    // Once locked, the two Café share one line; an editable card would give each unit its own so
    // that it can be dragged.
    EXPECT_EQ(s.host.prizeCards[0]->findChild<ItemLine*>()->lineTexts(), QStringList{QStringLiteral("2 Café")});
}

// Runs one prize item per case through an editable line and a locked one, then covers an item
// without a product and the search by donor.
TEST(PrizeBoardTest, ItemLinesShowOneLinePerUnitWithOriginAndMenu)
{
    BoardStand s;
    s.h.engine().addCompleteLoto();
    s.h.engine().addSponsor(QStringLiteral("Dupont"), Sponsor::Role::supplier, std::nullopt);
    // No rebuild takes place in this test, so the supplier just added must be read in by hand
    // before any line is made.
    s.board.readSuppliers();
    Prize* prize = s.h.engine().addEmptyPrize(s.goal(0, 0));
    const struct
    {
        const char* label;
        // The units in the prize. The product itself is received 10 times in each case. The 0
        // shows that a line never disappears: it counts as one unit.
        qint64 quantity;
        // Spaces around the name are dropped, the non-breaking one included, and a blank name
        // counts as no donor. Letter case matters: "Dupont" is the supplier, so a purchase, while
        // "dupont" is a gift.
        const char* donor;
        // A label that already starts with a number gets no "1 " before it, as "2 kg de pommes"
        // shows.
        QStringList lines;
        const char* origin;
        // An empty list means that the menu is not compared for this case, not that the line has
        // none. The entry for all units appears only from two units on.
        QStringList menu;
    } cases[] = {
        {"Pâtes",
         3,
         " Dupont\u00a0",
         {"1 Pâtes", "1 Pâtes", "1 Pâtes"},
         "achat · Dupont",
         {"Remettre dans «\u00A0Produits à placer\u00A0»", "Remettre les 3 dans «\u00A0Produits à placer\u00A0»"}},
        {"Café", 1, "dupont", {"1 Café"}, "don · dupont", {"Remettre dans «\u00A0Produits à placer\u00A0»"}},
        {"Thé", 0, "Mairie", {"1 Thé"}, "don · Mairie", {"Remettre dans «\u00A0Produits à placer\u00A0»"}},
        {"2 kg de pommes", 2, " \t", {"2 kg de pommes", "2 kg de pommes"}, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto* product =
            s.h.context().make<InventoryProduct>(QString::fromUtf8(c.label), 10, 2.0, QString::fromUtf8(c.donor));
        // Product and item are attached directly, without the engine, so a case can hold values
        // such as a quantity of 0.
        s.h.engine().night()->appendProduct(product);
        auto* item = s.h.context().make<PrizeItem>(c.quantity);
        item->setProduct(product);
        prize->appendItem(item);
        ItemLine line(s.board, *item, true, false);
        EXPECT_EQ(line.lineTexts(), c.lines);
        EXPECT_EQ(line.origin(), QString::fromUtf8(c.origin));
        EXPECT_EQ(line.payload(), unitPayload(*item));
        if (!c.menu.isEmpty()) {
            EXPECT_EQ(menuTexts(line.makeContextMenu(nullptr)), c.menu);
        }
        // The same item when locked: the stored content line in one piece, and no menu at all.
        ItemLine locked(s.board, *item, false, false);
        EXPECT_EQ(locked.lineTexts(), QStringList{item->contentLine()});
        EXPECT_EQ(locked.makeContextMenu(nullptr), nullptr);
    }

    // A deleted product: no origin, no star, never found.
    auto* orphan = s.h.context().make<PrizeItem>(2);
    prize->appendItem(orphan);
    s.board.setSearch(QStringLiteral("produit"));
    ItemLine orphanLine(s.board, *orphan, false, true);
    EXPECT_EQ(orphanLine.lineTexts(), QStringList{QStringLiteral("2 produit supprimé")});
    EXPECT_EQ(orphanLine.origin(), QString());
    EXPECT_FALSE(orphanLine.expensive());
    // The words "produit supprimé" only fill in for the missing product. The search term "produit"
    // must not match them.
    EXPECT_FALSE(orphanLine.highlighted());
    // The donor's name finds the line even when the label does not hold it.
    s.board.setSearch(QStringLiteral("DUPONT"));
    ItemLine found(s.board, *prize->items().front(), true, false);
    // Unlike the supplier check, the search ignores case: DUPONT finds the donor written "Dupont".
    EXPECT_TRUE(found.highlighted());
}

// Triggers the menu entries themselves: the first takes 3 units down to 2, the second takes the
// remaining 2 down to 0.
TEST(PrizeBoardTest, ASendBackEntryReturnsOneOrAllUnits)
{
    BoardStand s;
    s.h.engine().addCompleteLoto();
    InventoryProduct* pasta = s.product(QStringLiteral("Pâtes"), 5, 2);
    Prize* prize = s.h.engine().addEmptyPrize(s.goal(0, 0));
    for (int i = 0; i < 3; ++i) {
        s.h.engine().placeProductUnit(pasta, prize);
    }
    {
        // The line and its menu live in a block of their own, so they are gone before the next
        // line is made from the changed item.
        ItemLine line(s.board, *prize->items().front(), true, false);
        std::unique_ptr<QMenu> menu(line.makeContextMenu(nullptr));
        menu->actions().at(0)->trigger();
    }
    EXPECT_EQ(prize->unitCount(), 2);
    {
        ItemLine line(s.board, *prize->items().front(), true, false);
        std::unique_ptr<QMenu> menu(line.makeContextMenu(nullptr));
        // The second entry exists only while more than one unit is left, so this has to run with
        // the 2 units still there.
        menu->actions().at(1)->trigger();
    }
    EXPECT_EQ(prize->unitCount(), 0);
    EXPECT_EQ(reopened(s.h).units, 0);
}

// One item with 100000 units must not turn into as many widgets, neither on the card nor in the
// pool.
TEST(PrizeBoardTest, AHugeQuantityFoldsItsLinesAndRows)
{
    BoardStand s;
    s.h.engine().addCompleteLoto();
    InventoryProduct* pasta = s.product(QStringLiteral("Pâtes"), 200000, 1);
    Prize* prize = s.h.engine().addEmptyPrize(s.goal(0, 0));
    // Created with its full quantity in one step, since placing goes unit by unit.
    auto* item = s.h.context().make<PrizeItem>(100000);
    item->setProduct(pasta);
    prize->appendItem(item);
    s.h.engine().save();

    ItemLine line(s.board, *item, true, false);
    const QStringList texts = line.lineTexts();
    ASSERT_EQ(texts.size(), ItemLine::shownUnitLines);
    EXPECT_EQ(texts.front(), QStringLiteral("1 Pâtes"));
    // The folding line counts towards the limit: 100000 − 99989 = 11 units have a line of their
    // own, and this one makes 12.
    EXPECT_EQ(texts.back(), QStringLiteral("… et 99989 de plus"));
    EXPECT_EQ(line.findChildren<QWidget*>(QStringLiteral("itemUnitLine")).size(), ItemLine::shownUnitLines);

    UnassignedPool pool(s.f.look, s.interface);
    pool.resize(300, 800);
    pool.show();
    // 200000 received less 100000 placed. The model has a row for each unit left, however many
    // there are.
    EXPECT_EQ(pool.model().rowCount(), 100000);
    EXPECT_EQ(pool.status().text(), QStringLiteral("100000 produits"));
    // The rows are painted by the list and are not widgets, so the number of children stays small
    // whatever the row count.
    EXPECT_LT(pool.findChildren<QWidget*>().size(), 40);
    EXPECT_EQ(pool.model().index(99999).data(PoolModel::payloadRole).toString(), productPayload(*pasta));
}

// Compares received and placed units: each missing unit gives a row, and any surplus gives a
// single warning row that cannot be dragged.
TEST(PrizeBoardTest, ThePoolCountsWhatIsLeftToPlace)
{
    const struct
    {
        const char* name;
        // The quantity entered after placing. With 5 received and 2 placed, 3 rows remain; with 2
        // received and 3 placed, one row reports 1 too many.
        qint64 received;
        qint64 placed;
        bool prize;
        qint64 rows;
        const char* status;
        // Stays false for the surplus case although the status says that all is placed: the
        // warning row takes up the list.
        bool allPlacedLabel;
        const char* title;
    } cases[] = {
        {"five received, two placed", 5, 2, true, 3, "3 produits", false, "1 Pâtes"},
        {"one left", 3, 2, true, 1, "1 produit", false, "1 Pâtes"},
        {"over-placed", 2, 3, true, 1, "tout est placé", false, "Pâtes : 1 en trop"},
        {"all placed", 2, 2, true, 0, "tout est placé", true, ""},
        {"nothing at all", 0, 0, true, 0, "", false, ""},
        {"no prize", 0, 0, false, 0, "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardStand s;
        s.h.engine().addCompleteLoto();
        // Starts at 10 so that every placement finds a unit. The real quantity is set afterwards,
        // which is how more can be placed than received.
        InventoryProduct* pasta = s.product(QStringLiteral("Pâtes"), 10, 2, QStringLiteral("Dupont"));
        if (c.prize) {
            Prize* prize = s.h.engine().addEmptyPrize(s.goal(0, 0));
            for (qint64 i = 0; i < c.placed; ++i) {
                s.h.engine().placeProductUnit(pasta, prize);
            }
        }
        s.h.engine().setProductQuantity(pasta, c.received);
        UnassignedPool pool(s.f.look, s.interface);
        EXPECT_EQ(pool.model().rowCount(), c.rows);
        EXPECT_EQ(pool.status().text(), QString::fromUtf8(c.status));
        // The pool is never shown, so isVisible() would be false throughout. isVisibleTo() asks
        // whether the label would show along with its pool.
        EXPECT_EQ(pool.allPlacedLabel().isVisibleTo(&pool), c.allPlacedLabel);
        if (c.rows > 0) {
            const QModelIndex row = pool.model().index(0);
            EXPECT_EQ(row.data().toString(), QString::fromUtf8(c.title));
            const bool over = c.placed > c.received;
            EXPECT_EQ(row.data(PoolModel::originRole).toString(), over ? QString() : QStringLiteral("don · Dupont"));
            // The warning row stands for no unit that could be placed, so it must not start a
            // drag.
            EXPECT_EQ(bool(pool.model().flags(row) & Qt::ItemIsDragEnabled), !over);
            EXPECT_EQ(row.data(Qt::ToolTipRole).toString(),
                      over ? QStringLiteral("Plus d’unités placées que la quantité saisie.")
                           : QStringLiteral("Glissez vers un lot."));
        }
    }
    // Without a loto: no rows, no status, the buttons still there.
    LookFixture f;
    EngineHarness h;
    ScreenManager screens(h.scheduler());
    MessageBoxPrompts prompts;
    Interface interface(h.engine(), screens, f.defaults, h.scheduler(), prompts);
    UnassignedPool empty(f.look, interface);
    // A separate engine without a night: the pool has to cope with having nothing to read.
    EXPECT_EQ(empty.model().rowCount(), 0);
    EXPECT_TRUE(empty.status().text().isEmpty());
    EXPECT_FALSE(empty.buttons().placeButton().isEnabled());
}

TEST(PrizeBoardTest, ThePoolRendersItsRowsAndTheAllPlacedState)
{
    BoardStand s;
    s.h.engine().addCompleteLoto();
    s.h.engine().addSponsor(QStringLiteral("Super U"), Sponsor::Role::supplier, std::nullopt);
    InventoryProduct* pasta = s.product(QStringLiteral("Pâtes"), 3, 2, QStringLiteral("Super U"));
    s.product(QStringLiteral("Bouteille de cidre brut"), 2, 4.5, QStringLiteral("Ferme Martin"));
    s.product(QStringLiteral("Panier garni"), 1, 35);
    Prize* prize = s.h.engine().addEmptyPrize(s.goal(0, 0));
    // Only 3 units were received, so the fourth call places nothing. The surplus shown below
    // confirms it: 3 placed less 2 received is 1.
    for (int i = 0; i < 4; ++i) {
        s.h.engine().placeProductUnit(pasta, prize);
    }
    s.h.engine().setProductQuantity(pasta, 2);
    UnassignedPool pool(s.f.look, s.interface);
    s.f.look.applyTo(pool);
    pool.resize(300, 760);
    pool.show();
    EXPECT_EQ(pool.model().index(0).data().toString(), QStringLiteral("Pâtes : 1 en trop"));
    // One warning row, two bottles and one basket make 4 rows. The status says 3, since the
    // warning is not a product to place.
    EXPECT_EQ(pool.model().rowCount(), 4);
    EXPECT_EQ(pool.status().text(), QStringLiteral("3 produits"));

    // With 4 received and 3 placed, one unit is left again, so the automatic placing has work to
    // do for this product too.
    s.h.engine().setProductQuantity(pasta, 4);
    s.h.engine().placeProductsAutomatically();
    pool.refresh();
    EXPECT_EQ(pool.status().text(), QStringLiteral("tout est placé"));
    EXPECT_TRUE(pool.allPlacedLabel().isVisible());
}

// Sends the enter event and no drop: the card must light up while the drag is still over it.
TEST(PrizeBoardTest, TheEmptyGoalCardLightsUpUnderADrag)
{
    BoardStand s;
    s.h.engine().addCompleteLoto();
    EmptyTargetCard card(s.board);
    s.f.look.applyTo(card);
    card.showTarget(*s.goal(0, 0), true);
    EXPECT_EQ(card.text(), QStringLiteral("Aucun lot : déposez des produits ici"));
    QMimeData data;
    data.setText(QStringLiteral("product:00000000-0000-0000-0000-000000000000"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&card, &enter);
    EXPECT_TRUE(card.targeted());
    card.resize(260, 90);
}

// The texts come from static functions of plain numbers, so neither an engine nor a window is
// needed.
TEST(PrizeBoardTest, ThePrizeButtonsSayWhatTheyWouldDo)
{
    const struct
    {
        // Games are checked before products: with 0 games and 4 units the tip asks for the games
        // first.
        qint64 games, draws, units;
        // True when prizes already hold products; the tip then adds that they will be redone.
        bool placed;
        const char* tip;
    } tips[] = {
        {0, 0, 4, false, "Créez d’abord les parties du programme."},
        {1, 1, 0, false, "Saisissez d’abord les produits reçus."},
        {1,
         1,
         1,
         false,
         "1 produit répartis dans les 1 lot du programme : 2 à 6 produits par lot, les plus beaux lots pour les "
         "tirages les plus difficiles."},
        {15,
         31,
         52,
         true,
         "52 produits répartis dans les 31 lots du programme : 2 à 6 produits par lot, les plus beaux lots pour "
         "les tirages les plus difficiles. Les lots actuels sont refaits."},
    };
    for (const auto& t : tips) {
        EXPECT_EQ(MakePrizesButton::placeToolTip(t.games, t.draws, t.units, t.placed), QString::fromUtf8(t.tip));
    }
    // The arguments are the prizes made, those left empty and the units left over. (31, 0, 2)
    // reports 2 products to place by hand, (31, 1, 0) one empty prize.
    EXPECT_EQ(MakePrizesButton::placedNotice(1, 0, 0), QStringLiteral("1 lots faits : tous les produits sont placés."));
    EXPECT_EQ(MakePrizesButton::placedNotice(31, 0, 1),
              QStringLiteral("31 lots faits : 1 produit à placer à la main."));
    EXPECT_EQ(MakePrizesButton::placedNotice(31, 0, 2),
              QStringLiteral("31 lots faits : 2 produits à placer à la main."));
    EXPECT_EQ(MakePrizesButton::placedNotice(31, 1, 0),
              QStringLiteral("31 lots faits, dont 1 lot vide : pas assez de produits. Ajoutez des produits ou "
                             "retirez des jeux pour passer au jeu."));
    EXPECT_EQ(MakePrizesButton::clearedNotice(1), QStringLiteral("1 lot effacé : tous les produits sont à placer."));
    EXPECT_EQ(MakePrizesButton::clearedNotice(3), QStringLiteral("3 lots effacés : tous les produits sont à placer."));
}

// Goes through all the buttons in turn: placing with a question first, clearing, then opening the
// assistant.
TEST(PrizeBoardTest, PlacingAsksBeforeRedoingWhatADropJustFilled)
{
    BoardStand s;
    s.h.engine().addCompleteLoto();
    MakePrizesButton buttons(s.f.look, s.interface);
    EXPECT_FALSE(buttons.placeButton().isEnabled());
    EXPECT_EQ(buttons.placeButton().toolTip(), QStringLiteral("Saisissez d’abord les produits reçus."));
    // This button is handed out as a pointer, unlike the other two, so it is checked before use.
    ASSERT_NE(buttons.finishButton(), nullptr);
    EXPECT_FALSE(buttons.finishButton()->isEnabled());
    EXPECT_EQ(buttons.clearButton().toolTip(), QStringLiteral("Aucun produit n’est encore placé dans les lots."));
    InventoryProduct* pasta = s.product(QStringLiteral("Pâtes"), 40, 2);
    // The buttons do not notice the new product by themselves in this test.
    buttons.refresh();
    EXPECT_TRUE(buttons.placeButton().isEnabled());

    // A drop after the last redraw: the click still asks before redoing the prizes.
    s.h.engine().placeProductUnit(pasta, s.h.engine().addEmptyPrize(s.goal(0, 0)));
    // No refresh since the drop: the click has to look at the engine's present state, because what
    // the button last showed knew of no prize.
    buttons.placeButton().click();
    ASSERT_TRUE(s.interface.confirmation().has_value());
    EXPECT_EQ(s.interface.confirmation()->title, QStringLiteral("Refaire tous les lots ?"));
    EXPECT_FALSE(s.interface.confirmation()->destructive);
    // Stands for the user's yes: nothing is redone until the action is called.
    s.interface.confirmation()->action();
    // The program has 31 goals. One unit in each leaves 40 − 31 = 9 of the only product, and no
    // prize is empty.
    EXPECT_EQ(s.interface.information(), QStringLiteral("31 lots faits : 9 produits à placer à la main."));
    // Removed so that the next check sees the question from the clear button and not this one.
    s.interface.setConfirmation(std::nullopt);
    buttons.refresh();
    EXPECT_TRUE(buttons.finishButton()->isEnabled());
    EXPECT_TRUE(buttons.clearButton().isEnabled());

    buttons.clearButton().click();
    ASSERT_TRUE(s.interface.confirmation().has_value());
    EXPECT_EQ(s.interface.confirmation()->title, QStringLiteral("Effacer tous les lots ?"));
    // Clearing is marked as destructive while redoing was not, although both replace the present
    // prizes.
    EXPECT_TRUE(s.interface.confirmation()->destructive);
    s.interface.confirmation()->action();
    EXPECT_EQ(s.interface.information(), QStringLiteral("31 lots effacés : tous les produits sont à placer."));
    // The prizes themselves are gone from the file, not just their contents.
    EXPECT_EQ(reopened(s.h).prizes, 0u);
    buttons.finishButton()->click();
    EXPECT_EQ(s.interface.activeSheet(), AdminSheet::lotAssistant);
}
