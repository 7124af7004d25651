/*
 * Drives the program column of the preparation step with real clicks, typing and drops, and checks
 * that what the cards show agrees with the engine behind them. Most tests start from BoardStep,
 * which puts the real column, unassigned pool and prize editor over a new, empty loto. They act on
 * a widget, let the stand settle, then read widget texts and engine objects side by side.
 * Confirmations and open sheets pass through the stand's shared interface state, where the tests
 * run or drop them as a user would. Two tests need no view and check the text and summary
 * functions directly on an engine.
 */
#include "app/PrepareTexts.h"
#include "documents/DocumentFormats.h"
#include "engine/BoardQueries.h"
#include "engine/PrizeDrop.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Store.h"
#include "model/Target.h"
#include "views/frame/SheetPresenter.h"
#include "views/look/AdminButton.h"
#include "views/prepare/AddGameBar.h"
#include "views/prepare/BoardIconButton.h"
#include "views/prepare/EmptyProgram.h"
#include "views/prepare/EmptyTargetCard.h"
#include "views/prepare/FoldToggle.h"
#include "views/prepare/GameCard.h"
#include "views/prepare/MakePrizesButton.h"
#include "views/prepare/PartCard.h"
#include "views/prepare/PrepareHeader.h"
#include "views/prepare/PrepareTabButton.h"
#include "views/prepare/PrizeBoard.h"
#include "views/prepare/PrizeCard.h"
#include "views/prepare/ProgramAccordion.h"
#include "views/prepare/ProgramTexts.h"
#include "views/prepare/RulesLine.h"
#include "views/prepare/SearchField.h"
#include "views/prepare/UnassignedPool.h"
#include "views/sheets/PrizeEditor.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "PlayHelpers.h"
#include "PrepareStand.h"

namespace
{
// The editor of the sheet shown; those of closed sheets wait for their deletion.
PrizeEditor* shownEditor(PrepareStand& s)
{
    for (PrizeEditor* editor : s.view->findChildren<PrizeEditor*>()) {
        if (editor->window()->isVisible()) {
            return editor;
        }
    }
    // Null means that no sheet is on screen, so callers assert the result before they use it.
    return nullptr;
}

// Plays a whole drag in one call and returns whether the drop was accepted. The enter event has to
// go first, because Qt delivers a drop to the widget that accepted the enter before it. Both
// events are sent synchronously, so the mime data on the stack outlives their handling.
bool dropText(QWidget& target, const QString& text)
{
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

// Step 2 on its lots tab with the real program column and "À placer", over a new empty loto.
struct BoardStep : PrepareStand
{
    // The factories are installed here because the view is opened later, by openLots() or by the
    // test itself. They capture this, so a stand must stay where it was built. The night created
    // at the end has no part and no game, which is the state the empty program card is tested on.
    BoardStep()
    {
        tabs.program = [this] {
            return new ProgramAccordion(services);
        };
        tabs.toPlace = [this] {
            return new UnassignedPool(services.look, services.interface);
        };
        prizeEditor = [this](QDialog& sheet, const PrizeEditing& editing) {
            return new PrizeEditor(f.look, h.engine(), editing, sheet);
        };
        h.engine().setPreparationLocked(false);
        h.engine().createNight(QStringLiteral("Loto de Noël"), QString(), QDateTime(), false);
    }

    void openLots()
    {
        // The window is activated because several tests check keyboard focus, which a widget in an
        // inactive window doesn't report.
        open();
        view->activateWindow();
        QTest::mouseClick(&page().header().tab(PrepareSection::lots), Qt::LeftButton);
        settle();
    }

    // Looked up again at each call and dereferenced without a check, so the lots tab must already
    // be open.
    ProgramAccordion& accordion() const { return *view->findChild<ProgramAccordion*>(); }
    UnassignedPool& pool() const { return *view->findChild<UnassignedPool*>(); }

    void addProducts()
    {
        // Thirteen labels with four units each give the 52 received products that the summary
        // texts count. Unit prices rise from 2 by 1.5 per product up to 20, so no two products
        // cost the same.
        const char* labels[] = {"Pâtes",
                                "Café",
                                "Chocolat",
                                "Vin rouge",
                                "Jambon",
                                "Savon",
                                "Thé",
                                "Confiture",
                                "Miel",
                                "Cidre",
                                "Biscuits",
                                "Huile d’olive",
                                "Bougie"};
        double price = 2;
        for (const char* label : labels) {
            InventoryProduct* product = h.engine().addProduct();
            // The labels are plain char literals with accents, so they have to be decoded as
            // UTF-8.
            h.engine().setProductLabel(product, QString::fromUtf8(label));
            h.engine().setProductQuantity(product, 4);
            h.engine().setProductUnitPrice(product, price);
            price += 1.5;
        }
        settle();
    }

    // The index counts the cards on the board, not the parts of the night: during a search, parts
    // without a match have no card and the later ones move up. An index past the end throws
    // instead of reading out of range.
    PartCard& part(std::size_t index) const { return *accordion().partCards().at(index); }

    // The organiser pauses: the cards a search left dozing below the view are shown.
    void awaitWholeProgram()
    {
        // Gives the board up to five seconds to show its remaining cards. On a timeout the
        // expectation fails but the test goes on, so later failures in the same test may come from
        // here.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !accordion().hasDozingCards(); }, 5000));
        settle();
    }

    // A complete program placed from the products.
    void placeCompleteProgram()
    {
        // The order matters: the goals must exist and the products must be in stock before the
        // place button can distribute anything. The result is 3 parts, 15 games and 31 goals,
        // filled from 52 units.
        accordion().emptyProgram().addCompleteButton().click();
        addProducts();
        pool().buttons().placeButton().click();
        settle();
    }
};

// Row counts read back from the file, compared at the end of a test with what the engine should
// have saved.
struct StoredProgram
{
    std::size_t parts = 0;
    std::size_t games = 0;
    std::size_t prizes = 0;
};

StoredProgram reopened(EngineHarness& h)
{
    // Opens the harness's file through a second store, so the counts come from what was written to
    // disk and not from the engine's objects in memory. The clock is declared before the store and
    // so is destroyed after it.
    FixedClock clock;
    std::unique_ptr<Store> store = Store::openFile(h.storePath(), clock);
    return {store->context().fetch<GamePart>().size(),
            store->context().fetch<Game>().size(),
            store->context().fetch<Prize>().size()};
}
} // namespace

TEST(ProgramBoardTest, AProgramIsBuiltFilledFoldedSearchedAndLocked)
{
    BoardStep s;
    s.openLots();
    ProgramAccordion& board = s.accordion();
    EXPECT_TRUE(board.emptyProgram().isVisible());
    // With no part there is nothing to sum up or to search, so the empty card stands alone.
    EXPECT_FALSE(board.summaryRow().isVisible());
    EXPECT_FALSE(board.search().isVisible());

    board.emptyProgram().addCompleteButton().click();
    s.settle();
    ASSERT_EQ(board.partCards().size(), 3u);
    EXPECT_EQ(s.h.engine().night()->games().size(), 15u);
    // Counts goals, not prizes: the complete program brings 31 draws to fill but no prize yet.
    EXPECT_EQ(drawCounts(*s.h.engine().night()).targets, 31);
    EXPECT_FALSE(board.emptyProgram().isVisible());
    // The two halves of the summary turn separately: three parts are enough for the first, while
    // the second still waits because no goal has a prize.
    EXPECT_TRUE(board.partsPieceReached());
    EXPECT_FALSE(board.lotsPieceReached());
    s.addProducts();
    EXPECT_EQ(board.summaryText(),
              QStringLiteral("3 parties · 15 jeux · 31 lots (tirages) · 0 produit dans les lots sur 52 reçus"));

    // An automatic placing fills every draw goal: the lots piece turns to the accent.
    s.pool().buttons().placeButton().click();
    s.settle();
    EXPECT_TRUE(board.lotsPieceReached());
    EXPECT_TRUE(board.search().isVisible());
    EXPECT_TRUE(board.rulesLine().isVisible());
    EXPECT_EQ(board.summaryText(),
              QStringLiteral("3 parties · 15 jeux · 31 lots (tirages) · 52 produits dans les lots sur 52 reçus"));
    // The expected text is computed from the engine's first part, so this checks that the card
    // shows the right part's figures without fixing how the placing shared out the products.
    EXPECT_EQ(s.part(0).summaryText(),
              partSummary(s.h.engine().night()->sortedParts().front()->sortedGames(),
                          programPrizes(s.h.engine().night()->sortedParts().front()->sortedGames())));

    // Folds: a part and a game of another part.
    QTest::mouseClick(&s.part(0).foldButton(), Qt::LeftButton);
    s.settle();
    EXPECT_TRUE(s.part(0).folded());
    // A folded part has no game cards at all, rather than hidden ones, so code that walks the
    // cards must expect an empty list here.
    EXPECT_TRUE(s.part(0).gameCards().empty());
    // Taken in the second part because the first is folded and has no card left to click. The
    // reference is used again after the fold, so the card has to survive its own folding.
    GameCard& game = *s.part(1).gameCards().front();
    QTest::mouseClick(&game.foldButton(), Qt::LeftButton);
    s.settle();
    EXPECT_FALSE(game.expanded());
    EXPECT_TRUE(game.prizeCards().empty());
    EXPECT_TRUE(game.detailLine().startsWith(QStringLiteral("Classique · Lots ")));

    // A search unfolds all and keeps only what holds a match; clearing it brings the folds back.
    board.search().edit().setFocus();
    // Typed with blanks around it, in capitals and without the accent, it must still find "Pâtes".
    // If one of these differences counted, no part would match and part(0) below would throw.
    QTest::keyClicks(&board.search().edit(), QStringLiteral("  PATES "));
    s.settle();
    const std::vector<Prize*> prizes = programPrizes(s.h.engine().night()->sortedGames());
    // The expected count uses the bare word, so it also proves that the blanks typed around it are
    // dropped. The total stays at 31, the prizes of the whole program and not only of the games
    // shown.
    const auto matching = static_cast<qint64>(std::count_if(
        prizes.begin(), prizes.end(), [](const Prize* p) { return prizeMatchesSearch(*p, QStringLiteral("PATES")); }));
    EXPECT_EQ(board.search().count().text(), searchCountText(matching, 31));
    EXPECT_FALSE(s.part(0).folded());
    EXPECT_FALSE(board.rulesLine().isVisible());
    for (PartCard* part : board.partCards()) {
        // The add bars go away during a search, as the list is then only a selection of the
        // program.
        EXPECT_FALSE(part->addGameBar().isVisible());
        for (GameCard* shown : part->gameCards()) {
            EXPECT_TRUE(shown->expanded());
        }
    }
    EXPECT_TRUE(board.search().edit().hasFocus());
    // Folding a part during the search folds it afterwards.
    board.search().setText(QStringLiteral("e"));
    s.settle();
    // A single common letter is used so that each of the three parts keeps a match and the last
    // one can be clicked.
    ASSERT_EQ(board.partCards().size(), 3u);
    PartCard* toggled = board.partCards().back();
    // The model part is kept because the next search leaves no card on the board, while the part's
    // id is still needed to check the stored folds.
    GamePart* toggledPart = toggled->part();
    QTest::mouseClick(&toggled->foldButton(), Qt::LeftButton);
    s.settle();
    // The click is remembered but not shown: a search keeps its results unfolded, and the fold
    // takes effect once the word is cleared.
    EXPECT_FALSE(toggled->folded());
    board.search().setText(QStringLiteral("pâtes introuvables"));
    s.settle();
    EXPECT_TRUE(board.partCards().empty());
    EXPECT_EQ(board.noMatch().text(), QStringLiteral("Aucun lot ne contient «\u00A0pâtes introuvables\u00A0»."));
    EXPECT_EQ(board.search().count().text(), QStringLiteral("0 lot sur 31"));
    QTest::mouseClick(&board.search().clearButton(), Qt::LeftButton);
    s.settle();
    // The first part gets back the fold made before the search, the last one the fold clicked
    // during it. The game folded in the second part is restored as well.
    EXPECT_TRUE(s.part(0).folded());
    EXPECT_TRUE(s.part(2).folded());
    EXPECT_TRUE(board.folds().collapsed.contains(toggledPart->id()));
    EXPECT_FALSE(s.part(1).gameCards().front()->expanded());
    // Both parts are unfolded again because the next steps need their game and prize cards.
    QTest::mouseClick(&s.part(0).foldButton(), Qt::LeftButton);
    QTest::mouseClick(&s.part(2).foldButton(), Qt::LeftButton);
    s.settle();

    // A game deleted after its confirmation, with its journal line.
    GameCard& doomed = *s.part(0).gameCards().at(1);
    doomed.deleteButton().click();
    // The button deletes nothing by itself, it only files a request in the interface state. The
    // test then plays the dialog: it runs the stored action and clears the request.
    ASSERT_TRUE(s.interface.confirmation().has_value());
    EXPECT_EQ(s.interface.confirmation()->title, QStringLiteral("Supprimer le jeu 2 ?"));
    EXPECT_TRUE(s.interface.confirmation()->destructive);
    s.interface.confirmation()->action();
    s.interface.setConfirmation(std::nullopt);
    s.settle();
    EXPECT_EQ(s.h.engine().night()->games().size(), 14u);
    EXPECT_TRUE(s.h.engine().night()->sortedLog().back()->label().endsWith(QStringLiteral("retirée du programme")));
    // The first part had four games. The night goes from 15 to 14 with this single deletion.
    EXPECT_EQ(s.part(0).gameCards().size(), 3u);

    // A part moved down: the numbers follow, and a burst of changes redraws once.
    const QUuid first = s.part(0).part()->id();
    // Read just before the click. A move renumbers two parts, yet the board must redraw once for
    // the whole burst and not once per changed object.
    const qint64 refreshes = board.refreshCount();
    s.part(0).downButton().click();
    s.settle();
    EXPECT_EQ(board.refreshCount(), refreshes + 1);
    // The part is followed by its id, because the card at a given index shows another part after
    // the move.
    EXPECT_EQ(s.part(1).part()->id(), first);
    EXPECT_EQ(s.part(1).part()->number(), 2);
    // The part now on top can't go higher and the one at the bottom can't go lower. A disabled
    // arrow must also take the theme's inactive colour.
    EXPECT_FALSE(s.part(0).upButton().isEnabled());
    EXPECT_EQ(s.part(0).upButton().symbolColour(), s.f.look.theme().inactive);
    EXPECT_FALSE(s.part(2).downButton().isEnabled());

    // The scroll position and the focus survive a drop.
    board.search().edit().setFocus();
    board.scrollArea().verticalScrollBar()->setValue(300);
    // Finds the first prize card of a part, passing over games that have none. The final null is
    // cast because a lambda's return statements must agree on one type, and a bare nullptr would
    // not.
    auto shownPrize = [](PartCard& part) {
        for (GameCard* card : part.gameCards()) {
            if (!card->prizeCards().empty()) {
                return card->prizeCards().front();
            }
        }
        return static_cast<PrizeCard*>(nullptr);
    };
    ASSERT_NE(shownPrize(s.part(1)), nullptr);
    ASSERT_NE(shownPrize(s.part(2)), nullptr);
    PrizeCard& target = *shownPrize(s.part(1));
    // The payload names one unit of a prize in the third part, so the drop moves it from one part
    // to another and changes both of them.
    const QString unit = unitPayload(*shownPrize(s.part(2))->prize()->items().front());
    EXPECT_TRUE(dropText(target, unit));
    s.settle();
    // The drop makes the board refresh, which must neither jump back to the top nor take the
    // keyboard from the search field.
    EXPECT_EQ(board.scrollArea().verticalScrollBar()->value(), 300);
    EXPECT_TRUE(board.search().edit().hasFocus());
    board.scrollArea().verticalScrollBar()->setValue(0);

    // A rehearsal number: no control that changes the program is left, folding still works.
    s.h.engine().endWelcome();
    drawByHand(s.h, {9});
    s.settle();
    EXPECT_FALSE(board.addPartButton().isVisible());
    for (PartCard* part : board.partCards()) {
        EXPECT_FALSE(part->deleteButton().isVisible());
        EXPECT_FALSE(part->upButton().isVisible());
        EXPECT_FALSE(part->addGameBar().isVisible());
        for (GameCard* shown : part->gameCards()) {
            EXPECT_FALSE(shown->deleteButton().isVisible());
            EXPECT_FALSE(shown->upButton().isVisible());
            // While the program is locked there is no menu at all, so whoever asks for one must be
            // ready for null.
            EXPECT_EQ(shown->makeContextMenu(nullptr), nullptr);
        }
    }
    QTest::mouseClick(&s.part(2).foldButton(), Qt::LeftButton);
    s.settle();
    EXPECT_TRUE(s.part(2).folded());

    const StoredProgram stored = reopened(s.h);
    EXPECT_EQ(stored.parts, 3u);
    EXPECT_EQ(stored.games, 14u);
    // The 31 prizes less the three of the deleted classic game, one for each of its goals. Moving
    // the unit between two prizes changed no count.
    EXPECT_EQ(stored.prizes, 28u);
}

TEST(ProgramBoardTest, AWordLeftInTheSearchNeverHidesTheProgramForGood)
{
    BoardStep s;
    s.openLots();
    ProgramAccordion& board = s.accordion();
    s.placeCompleteProgram();
    board.search().setText(QStringLiteral("Pâtes"));
    s.settle();

    // Every prize emptied while the word filters: the field stays, and clearing it shows the goals again.
    s.pool().buttons().clearButton().click();
    // Emptying the prizes also waits for a confirmation, so the click alone changes nothing on the
    // board.
    ASSERT_TRUE(s.interface.confirmation().has_value());
    s.interface.confirmation()->action();
    s.interface.setConfirmation(std::nullopt);
    s.settle();
    EXPECT_TRUE(board.partCards().empty());
    EXPECT_TRUE(board.noMatch().isVisible());
    // The field must stay while it holds a word, even with no prize left to search. Hidden now, it
    // would leave the filter on with no way to clear it.
    ASSERT_TRUE(board.search().isVisible());
    QTest::mouseClick(&board.search().clearButton(), Qt::LeftButton);
    s.settle();
    // With the word gone and no prize in the program, the field has no more use and goes away.
    EXPECT_FALSE(board.search().isVisible());
    ASSERT_EQ(board.partCards().size(), 3u);
    // The goals come back as empty cards, since clearing took the prizes away but not the games.
    EXPECT_FALSE(s.part(0).gameCards().front()->emptyCards().empty());
}

// A letter only relights the cards it keeps; a card it brings back shows its prize as it is now, even when the
// prize changed while the search left it out.
TEST(ProgramBoardTest, ACardTheSearchBringsBackShowsWhatChangedWhileItWasLeftOut)
{
    BoardStep s;
    s.openLots();
    ProgramAccordion& board = s.accordion();
    s.placeCompleteProgram();
    // Walks the cards on the board and returns the one showing the given prize, or null when a
    // search or a fold leaves it without a card.
    const auto cardOf = [&board](const Prize* prize) -> PrizeCard* {
        for (PartCard* part : board.partCards()) {
            for (GameCard* game : part->gameCards()) {
                for (PrizeCard* card : game->prizeCards()) {
                    if (card->prize() == prize) {
                        return card;
                    }
                }
            }
        }
        return nullptr;
    };
    PrizeSearch cafe;
    cafe.setTerm(QStringLiteral("café"));
    const std::vector<Prize*> prizes = programPrizes(s.h.engine().night()->sortedGames());
    // The search keeps or drops whole games, so the prize must come from a game with no match at
    // all; next to a matching prize it would keep its card. It must also hold something, so that
    // one more unit makes the plural in the footer certain.
    const auto outside = std::find_if(prizes.begin(), prizes.end(), [&cafe](const Prize* prize) {
        return !cafe.matches(*prize->target()->game()) && !prize->items().empty();
    });
    ASSERT_NE(outside, prizes.end());
    Prize& changed = **outside;

    board.search().setText(QStringLiteral("café"));
    s.settle();
    EXPECT_EQ(cardOf(&changed), nullptr);
    // A unit of "Bougie" moved onto the prize the search leaves out.
    const PrizeItem* candle = nullptr;
    // Runs through to the end and keeps the last candle found. The chosen prize is skipped,
    // because a unit moved onto its own prize would change nothing.
    for (const Prize* prize : prizes) {
        for (const PrizeItem* item : prize->items()) {
            if (prize != &changed && item->productLabel() == QStringLiteral("Bougie")) {
                candle = item;
            }
        }
    }
    ASSERT_NE(candle, nullptr);
    // Applied straight to the engine, because the prize has no card to drop on while the search
    // leaves it out.
    ASSERT_TRUE(applyDrop({unitPayload(*candle)}, &changed, s.h.engine()));
    s.settle();

    // Read after the drop has settled, so the one redraw counted below belongs to the new word
    // alone.
    const qint64 redraws = board.refreshCount();
    board.search().setText(QStringLiteral("bougie"));
    s.settle();
    EXPECT_EQ(board.refreshCount(), redraws + 1);
    PrizeCard* card = cardOf(&changed);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->matches());
    // The brought-back card must count the candle that arrived while it was away. The figures come
    // from the prize itself, so an outdated card would differ.
    EXPECT_EQ(card->footerText(), QString::number(changed.unitCount()) + QStringLiteral(" produits"));
    EXPECT_EQ(card->accessibleName(),
              PrizeCard::numberText(changed) + QStringLiteral(", ") + euroTextWithCents(changed.value()) +
                  QStringLiteral(", ") + changed.contentLines().join(QStringLiteral(", ")));
    // The cards kept by both words only relight: a card holding no candle fades.
    s.awaitWholeProgram();
    for (PartCard* part : board.partCards()) {
        for (GameCard* game : part->gameCards()) {
            for (PrizeCard* shown : game->prizeCards()) {
                PrizeSearch candles;
                candles.setTerm(QStringLiteral("bougie"));
                EXPECT_EQ(shown->matches(), candles.matches(*shown->prize()));
                // A game is kept whole when one of its prizes matches. Its other prizes stay on
                // the board but faded, so opacity must follow the match exactly, both ways.
                EXPECT_EQ(shown->opacity() < 1, !shown->matches());
            }
        }
    }
}

// A search that brings back more cards than the view holds shows at once only those on screen; the others
// come as they are scrolled to, or once the organiser pauses, and the program then stands as if shown whole.
TEST(ProgramBoardTest, CardsTheSearchBringsBackBelowTheViewComeAsTheyAreSeen)
{
    BoardStep s;
    s.openLots();
    ProgramAccordion& board = s.accordion();
    s.placeCompleteProgram();
    // Emptying the board first makes the next word bring back its cards all at once, more than the
    // view can hold.
    board.search().setText(QStringLiteral("Pâtes introuvables"));
    s.settle();
    ASSERT_TRUE(board.partCards().empty());

    board.search().setText(QStringLiteral("e"));
    s.settle();
    ASSERT_TRUE(board.hasDozingCards());
    QWidget& viewport = *board.scrollArea().viewport();
    // The card's rectangle is moved into the viewport's coordinates before the comparison, as the
    // two widgets sit at different depths and the content scrolls.
    const auto onScreen = [&viewport](const QWidget& card) {
        return QRect(card.mapTo(&viewport, QPoint(0, 0)), card.size()).intersects(viewport.rect());
    };
    // Cards not yet shown are held by placeholder widgets, found here by their object name. One
    // that is visible on screen would be a hole the organiser can see.
    const auto dozingOnScreen = [&] {
        const QList<QWidget*> rooms = board.findChildren<QWidget*>(QStringLiteral("dozingGameCard"));
        return std::count_if(
            rooms.begin(), rooms.end(), [&](QWidget* room) { return room->isVisible() && onScreen(*room); });
    };
    // Checks the cards on screen and also returns how many there were. Callers require at least
    // one, otherwise the checks inside could pass without having looked at a card.
    const auto inViewShown = [&] {
        qint64 seen = 0;
        for (PartCard* part : board.partCards()) {
            for (GameCard* game : part->gameCards()) {
                if (game->isVisible() && onScreen(*game)) {
                    EXPECT_NE(game->game(), nullptr);
                    EXPECT_TRUE(game->expanded());
                    ++seen;
                }
            }
        }
        return seen;
    };
    EXPECT_GE(inViewShown(), 1);
    EXPECT_EQ(dozingOnScreen(), 0);

    // Scrolled to the end before the pause: what comes on screen is shown before it is painted.
    QScrollBar& bar = *board.scrollArea().verticalScrollBar();
    bar.setValue(bar.maximum());
    // Checked before the events are processed: the cards must be filled in while the scroll bar is
    // being moved, not in a later pass.
    EXPECT_EQ(dozingOnScreen(), 0);
    s.settle();
    EXPECT_GE(inViewShown(), 1);
    EXPECT_EQ(dozingOnScreen(), 0);

    // After the pause every card shows its game, one under the other with nothing left between them.
    s.awaitWholeProgram();
    PrizeSearch search;
    search.setTerm(QStringLiteral("e"));
    for (PartCard* part : board.partCards()) {
        const std::vector<GameCard*> games = part->gameCards();
        for (std::size_t i = 0; i < games.size(); ++i) {
            EXPECT_TRUE(games[i]->isVisible());
            EXPECT_TRUE(search.matches(*games[i]->game()));
            if (i >= 1) {
                // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the
                // real edge, then 12 for the gap. A card at 0 with a height of 100 has its bottom
                // at 99, and the next one starts at 112.
                EXPECT_EQ(games[i]->y(), games[i - 1]->geometry().bottom() + 1 + 12);
            }
        }
    }
}

TEST(ProgramBoardTest, PartsAndGamesAddDeleteAndMoveThroughTheEngine)
{
    BoardStep s;
    s.openLots();
    ProgramAccordion& board = s.accordion();
    board.emptyProgram().addPartButton().click();
    s.settle();
    ASSERT_EQ(board.partCards().size(), 1u);
    PartCard& part = s.part(0);
    EXPECT_EQ(part.summaryText(), QStringLiteral("0 jeu · 0 lot · 0 produit · 0\u00a0€"));
    // A part that is alone is both first and last, so it can move neither way.
    EXPECT_FALSE(part.upButton().isEnabled());
    EXPECT_FALSE(part.downButton().isEnabled());
    part.deleteButton().click();
    ASSERT_TRUE(s.interface.confirmation().has_value());
    EXPECT_EQ(s.interface.confirmation()->title, QStringLiteral("Supprimer la partie 1 ?"));
    EXPECT_EQ(s.interface.confirmation()->message,
              QStringLiteral(
                  "Ses 0 jeu et leurs lots seront supprimés ; les produits retourneront dans «\u00A0À placer\u00A0»."));
    // The request is dropped without running its action, so the part stays and the rest of the
    // test can fill it.
    s.interface.setConfirmation(std::nullopt);

    // The bar adds at the end of its part.
    part.addGameBar().button(0).click();
    part.addGameBar().button(2).click();
    s.settle();
    ASSERT_EQ(part.gameCards().size(), 2u);
    GameCard& classic = *part.gameCards()[0];
    GameCard& unlucky = *part.gameCards()[1];
    EXPECT_EQ(classic.detailLine(), QStringLiteral("Classique · 1 ligne, 2 lignes, carton plein"));
    EXPECT_EQ(classic.lotsLine(), QStringLiteral("0 lot · 0 produit · 0\u00a0€"));
    EXPECT_EQ(unlucky.detailLine(), QStringLiteral("Malchanceux"));
    EXPECT_EQ(unlucky.lotsLine(), QStringLiteral("0 produit · 0\u00a0€"));
    // One empty card for each goal of a classic game: one line, two lines and full card.
    EXPECT_EQ(classic.emptyCards().size(), 3u);
    EXPECT_EQ(part.addGameBar().button(1).toolTip(),
              QStringLiteral("Ajouter un jeu «\u00A0Carton plein seul\u00A0» à la partie 1"));
    EXPECT_FALSE(classic.upButton().isEnabled());
    EXPECT_TRUE(classic.downButton().isEnabled());
    EXPECT_TRUE(unlucky.upButton().isEnabled());
    EXPECT_FALSE(unlucky.downButton().isEnabled());
    EXPECT_EQ(unlucky.downButton().symbolColour(), s.f.look.theme().inactive);

    // The context menu offers the same moves and the deletion.
    std::unique_ptr<QMenu> menu(unlucky.makeContextMenu(nullptr));
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts << action->text();
    }
    // The empty string is the separator, which QMenu lists among its actions. It counts in the
    // indexes used below.
    EXPECT_EQ(
        texts,
        (QStringList{
            QStringLiteral("Monter"), QStringLiteral("Descendre"), QString(), QStringLiteral("Supprimer le jeu 2…")}));
    EXPECT_FALSE(menu->actions().at(1)->isEnabled());
    menu->actions().at(0)->trigger();
    s.settle();
    EXPECT_EQ(s.part(0).gameCards().front()->detailLine(), QStringLiteral("Malchanceux"));

    // A classic game folded once a prize holds products.
    InventoryProduct* pasta = s.h.engine().addProduct();
    s.h.engine().setProductLabel(pasta, QStringLiteral("Pâtes"));
    s.h.engine().setProductQuantity(pasta, 2);
    s.h.engine().setProductUnitPrice(pasta, 6.25);
    s.settle();
    // Fetched again by position, since the move swapped the two games and the classic one is now
    // second.
    GameCard& classicNow = *s.part(0).gameCards()[1];
    // The first drop lands on an empty goal and creates the prize, the second on the card of that
    // new prize. Together they use both units: 2 × 6.25 = 12.50 €.
    EXPECT_TRUE(dropText(*classicNow.emptyCards().front(), productPayload(*pasta)));
    s.settle();
    EXPECT_TRUE(dropText(*s.part(0).gameCards()[1]->prizeCards().front(), productPayload(*pasta)));
    s.settle();
    EXPECT_EQ(s.part(0).gameCards()[1]->lotsLine(), QStringLiteral("1 lot · 2 produits · 12,50\u00a0€"));
    QTest::mouseClick(&s.part(0).gameCards()[1]->foldButton(), Qt::LeftButton);
    s.settle();
    EXPECT_EQ(s.part(0).gameCards()[1]->detailLine(), QStringLiteral("Classique · Lots 1"));
    // A folded game loses its move arrows but can still be deleted.
    EXPECT_FALSE(s.part(0).gameCards()[1]->upButton().isVisible());
    EXPECT_TRUE(s.part(0).gameCards()[1]->deleteButton().isVisible());
    // A refused move shows the engine's message.
    s.h.engine().endWelcome();
    drawByHand(s.h, {4});
    s.settle();
    EXPECT_TRUE(board.emptyProgram().isHidden());
}

TEST(ProgramBoardTest, TheDetailAndLotsLinesFollowFormatAndFolding)
{
    EngineHarness h;
    h.engine().setPreparationLocked(false);
    h.engine().createNight(QStringLiteral("Loto"), QString(), QDateTime(), false);
    h.engine().addCompleteLoto();
    const std::vector<Game*> games = h.engine().night()->sortedGames();
    Game* classic = games.front();
    Game* fullCard = games.at(3);
    Game* unlucky = nullptr;
    // Without a break, the last unlucky game wins; the assertion below covers a program that has
    // none.
    for (Game* game : games) {
        if (game->format() == GameFormat::unlucky) {
            unlucky = game;
        }
    }
    ASSERT_EQ(fullCard->format(), GameFormat::fullCardOnly);
    ASSERT_NE(unlucky, nullptr);
    InventoryProduct* pasta = h.engine().addProduct();
    h.engine().setProductLabel(pasta, QStringLiteral("Pâtes"));
    h.engine().setProductQuantity(pasta, 9);
    h.engine().setProductUnitPrice(pasta, 15);
    InventoryProduct* coffee = h.engine().addProduct();
    h.engine().setProductLabel(coffee, QStringLiteral("Café"));
    h.engine().setProductQuantity(coffee, 9);
    h.engine().setProductUnitPrice(coffee, 7.5);
    // One pasta at 15 and two coffees at 7.50 make the 30 € expected for the full card. Below,
    // each of the three classic goals gets one pasta, 3 × 15 = 45 €.
    Prize* full = h.engine().addEmptyPrize(fullCard->sortedTargets().front());
    h.engine().placeProductUnit(pasta, full);
    h.engine().placeProductUnit(coffee, full);
    h.engine().placeProductUnit(coffee, full);
    for (Target* target : classic->sortedTargets()) {
        h.engine().placeProductUnit(pasta, h.engine().addEmptyPrize(target));
    }
    // Read only once the classic prizes exist. Numbers follow the order of the program and not of
    // creation: the classic prizes were added later, yet they are expected to be 1, 2 and 3.
    const QString fullNumber = QString::number(*full->number());
    // The detail line depends on folding, the lots line does not. A game with a single goal names
    // its prize and contents when folded and leaves the number of lots out of its second line,
    // while a classic game lists prize numbers.
    const struct
    {
        const Game* game;
        bool expanded;
        QString detail;
        QString lots;
    } cases[] = {
        {classic,
         true,
         QStringLiteral("Classique · 1 ligne, 2 lignes, carton plein"),
         QStringLiteral("3 lots · 3 produits · 45\u00a0€")},
        {classic, false, QStringLiteral("Classique · Lots 1, 2, 3"), QStringLiteral("3 lots · 3 produits · 45\u00a0€")},
        {fullCard,
         false,
         QStringLiteral("Carton plein seul · Lot ") + fullNumber + QStringLiteral(" : 1 Pâtes, 2 Café"),
         QStringLiteral("3 produits · 30\u00a0€")},
        {fullCard, true, QStringLiteral("Carton plein seul"), QStringLiteral("3 produits · 30\u00a0€")},
        {unlucky, false, QStringLiteral("Malchanceux · aucun lot"), QStringLiteral("0 produit · 0\u00a0€")},
        {games.at(1), false, QStringLiteral("Classique · aucun lot"), QStringLiteral("0 lot · 0 produit · 0\u00a0€")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gameDetailLine(*c.game, c.expanded), c.detail);
        EXPECT_EQ(gameLotsLine(*c.game), c.lots);
    }
    // Moves: first, middle, last of a part; a game without a part is alone.
    const std::vector<Game*> first = h.engine().night()->sortedParts().front()->sortedGames();
    // Positions start at 0 and count within the part, so the last game sits at the sibling count
    // less one.
    EXPECT_EQ(GameCard::position(*first.front()), 0);
    EXPECT_EQ(GameCard::position(*first.back()), static_cast<qint64>(first.size()) - 1);
    EXPECT_EQ(GameCard::siblingCount(*first.back()), static_cast<qint64>(first.size()));
    // Inserted without a part, the game has no neighbours: it is first and alone, so neither move
    // applies to it.
    Game* loose = h.engine().insertGame(99, GameFormat::classic, nullptr);
    EXPECT_EQ(GameCard::position(*loose), 0);
    EXPECT_EQ(GameCard::siblingCount(*loose), 1);
    EXPECT_EQ(gameStatusText(GameStatus::upcoming), QString());
    EXPECT_EQ(gameStatusText(GameStatus::notPlayed), QStringLiteral("non jouée"));
    EXPECT_EQ(searchCountText(1, 31), QStringLiteral("1 lot sur 31"));
}

TEST(ProgramBoardTest, TheSummaryTurnsToTheAccentAtThreePartsAndThirtyOneLots)
{
    // Both goals are exact. Two parts and four parts fail alike, and so do 30 prizes out of 31
    // goals and 32 out of 32. The row with four parts shows that the lots can be reached while the
    // parts are not.
    const struct
    {
        int parts;
        int extraGoals; // full-card games added to the complete loto's 31 goals, or goals left without a prize
        bool fill;
        bool partsReached;
        bool lotsReached;
    } cases[] = {
        {2, 0, false, false, false},
        {3, 0, true, true, true},
        {3, 0, false, true, false},
        {4, 0, true, false, true},
        {3, 1, true, true, false},
    };
    for (const auto& c : cases) {
        EngineHarness h;
        h.engine().setPreparationLocked(false);
        GameNight* night = h.engine().createNight(QStringLiteral("Loto"), QString(), QDateTime(), false);
        h.engine().addCompleteLoto();
        // The complete loto starts with three parts. Removing the last one also takes its games
        // away, while an added part is empty and leaves the 31 goals as they are.
        if (c.parts == 2) {
            h.engine().removePart(night->sortedParts().back());
        } else if (c.parts == 4) {
            h.engine().addPart();
        }
        if (c.extraGoals > 0) {
            h.engine().addGame(GameFormat::fullCardOnly, night->sortedParts().back());
        }
        // Collected after the changes above, so the list holds the goals of the final program.
        std::vector<Target*> goals = gameTargets(night->sortedGames());
        for (std::size_t i = 0; i < goals.size(); ++i) {
            // Without fill, the last goal alone stays empty: 31 goals then get 30 prizes. The test
            // is written as i + 1 < size so that it can't wrap on an unsigned zero.
            if (c.fill || i + 1 < goals.size()) {
                h.engine().addEmptyPrize(goals[i]);
            }
        }
        const ProgramSummary summary = programSummary(*night);
        EXPECT_EQ(summary.partsReached, c.partsReached) << c.parts;
        EXPECT_EQ(summary.lotsReached, c.lotsReached) << c.parts << c.extraGoals << c.fill;
        EXPECT_TRUE(summary.units.endsWith(QStringLiteral(" dans les lots")));
    }
}

TEST(ProgramBoardTest, ThePrizeEditorWritesAHandWrittenPrize)
{
    BoardStep s;
    s.h.engine().addCompleteLoto();
    Target* goal = s.h.engine().night()->sortedGames().front()->sortedTargets().at(1);
    s.h.engine().addPrize(goal, QStringLiteral("1 duvet 140/200"), false);
    // The sheet needs the open view but not the lots tab, so open() is enough here.
    s.open();
    Prize* prize = goal->sortedPrizes().front();
    PrizeEditing editing;
    editing.prize = prize;
    editing.target = goal;
    s.interface.setPrizeEditing(editing);
    s.settle();
    PrizeEditor* editor = shownEditor(s);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->width(), 520);
    // The only prize of the program is number 1, although it hangs on the second goal of the game.
    EXPECT_EQ(editor->numberText(), QStringLiteral("Lot 1"));
    EXPECT_EQ(editor->placeText(), QStringLiteral("Partie 1 · jeu 1 · 2 lignes"));
    EXPECT_FALSE(editor->showsLockLine());
    ASSERT_NE(editor->contentEdit(), nullptr);
    EXPECT_EQ(editor->contentEdit()->toPlainText(), QStringLiteral("1 duvet 140/200"));
    // The field takes the focus after a delay of its own. The extra 100 ms leave room for a slow
    // event loop.
    QTest::qWait(PrizeEditor::focusDelayMs + 100);
    EXPECT_TRUE(editor->contentEdit()->hasFocus());

    // Blanks only keep the save disabled; lines are stored trimmed.
    editor->contentEdit()->setPlainText(QStringLiteral("  \n \t\n"));
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    editor->contentEdit()->setPlainText(QStringLiteral("  1 duvet \n\n 1 pendule  \n"));
    ASSERT_TRUE(editor->saveButton()->isEnabled());
    // Read before saving, to prove that a successful save adds no report.
    const std::size_t reports = s.h.reports.size();
    editor->saveButton()->click();
    s.settle();
    // Each line is trimmed and the blank one between them disappears, so two lines are stored.
    EXPECT_EQ(prize->details(), QStringLiteral("1 duvet\n1 pendule"));
    EXPECT_FALSE(s.interface.prizeEditing().has_value());
    EXPECT_TRUE(editor->window()->isHidden());
    EXPECT_EQ(s.h.reports.size(), reports);
}

TEST(ProgramBoardTest, ThePrizeEditorShowsARefusalAndTheForcedEdit)
{
    BoardStep s;
    s.h.engine().addCompleteLoto();
    Target* goal = s.h.engine().night()->sortedGames().front()->sortedTargets().front();
    s.h.engine().addPrize(goal, QStringLiteral("1 pendule"), false);
    s.open();
    Prize* prize = goal->sortedPrizes().front();
    PrizeEditing editing;
    editing.prize = prize;
    editing.target = goal;
    s.interface.setPrizeEditing(editing);
    s.settle();
    PrizeEditor* editor = shownEditor(s);
    ASSERT_NE(editor, nullptr);
    // The goal closed after the sheet opened: the refusal shows in the sheet, which keeps the text.
    goal->setStatus(TargetStatus::closed);
    editor->contentEdit()->setPlainText(QStringLiteral("1 horloge"));
    const std::size_t reports = s.h.reports.size();
    editor->saveButton()->click();
    s.settle();
    EXPECT_EQ(editor->errorLabel().text(), QStringLiteral("Le tirage est clôturé : ses lots sont verrouillés."));
    EXPECT_TRUE(editor->errorLabel().isVisible());
    EXPECT_EQ(editor->contentEdit()->toPlainText(), QStringLiteral("1 horloge"));
    // The refusal belongs to the sheet alone: it must reach neither the engine's reports nor the
    // general error message, and the sheet must stay open.
    EXPECT_EQ(s.h.reports.size(), reports);
    EXPECT_FALSE(s.interface.errorMessage().has_value());
    editor->cancelButton().click();
    s.settle();
    EXPECT_FALSE(s.interface.prizeEditing().has_value());

    // Starts from a fresh value, then asks for the forced edit. The goal is still closed, so the
    // same text that was just refused must now be saved.
    editing = PrizeEditing();
    editing.prize = prize;
    editing.target = goal;
    editing.force = true;
    s.interface.setPrizeEditing(editing);
    s.settle();
    editor = shownEditor(s);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->showsLockLine());
    editor->contentEdit()->setPlainText(QStringLiteral("1 horloge"));
    editor->saveButton()->click();
    s.settle();
    EXPECT_EQ(prize->details(), QStringLiteral("1 horloge"));
    // A forced edit leaves a trace in the journal, unlike a silent overwrite.
    EXPECT_TRUE(s.h.engine().night()->sortedLog().back()->label().endsWith(
        QStringLiteral("— modifié quand même après clôture")));

    // Escape cancels.
    s.interface.setPrizeEditing(editing);
    s.settle();
    ASSERT_NE(shownEditor(s), nullptr);
    // The key is sent to the dialog that holds the editor, because QDialog is what turns Escape
    // into a rejection.
    auto* sheet = qobject_cast<QDialog*>(shownEditor(s)->window());
    ASSERT_NE(sheet, nullptr);
    QTest::keyClick(sheet, Qt::Key_Escape);
    s.settle();
    EXPECT_FALSE(s.interface.prizeEditing().has_value());
}

TEST(ProgramBoardTest, AComposedPrizeOpensReadOnly)
{
    BoardStep s;
    s.h.engine().addCompleteLoto();
    Target* goal = s.h.engine().night()->sortedGames().front()->sortedTargets().front();
    InventoryProduct* pasta = s.h.engine().addProduct();
    s.h.engine().setProductLabel(pasta, QStringLiteral("Pâtes"));
    s.h.engine().setProductQuantity(pasta, 3);
    s.h.engine().setProductUnitPrice(pasta, 2.5);
    InventoryProduct* wine = s.h.engine().addProduct();
    s.h.engine().setProductLabel(wine, QStringLiteral("Vin"));
    // No quantity is set for the wine, so placing one unit relies on a new product having at least
    // one.
    s.h.engine().setProductUnitPrice(wine, 7.5);
    Prize* prize = s.h.engine().addEmptyPrize(goal);
    s.h.engine().placeProductUnit(pasta, prize);
    s.h.engine().placeProductUnit(pasta, prize);
    s.h.engine().placeProductUnit(wine, prize);
    s.open();
    PrizeEditing editing;
    editing.prize = prize;
    editing.target = goal;
    s.interface.setPrizeEditing(editing);
    s.settle();
    PrizeEditor* editor = shownEditor(s);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->composed());
    // A prize made of products has neither a text field nor a save button. Both accessors return
    // null, which callers must check.
    EXPECT_EQ(editor->saveButton(), nullptr);
    EXPECT_EQ(editor->contentEdit(), nullptr);
    // Units of one product share a line, and the order isn't that of placing: the pasta went in
    // first but comes second.
    EXPECT_EQ(editor->shownLines(), (QStringList{QStringLiteral("1 Vin"), QStringLiteral("2 Pâtes")}));
    EXPECT_NE(editor->findChild<QLabel*>()->text(), QString());
    bool headline = false;
    for (const QLabel* label : editor->findChildren<QLabel*>()) {
        // Two pastas at 2.50 and one wine at 7.50 make 12.50 €. The labels are scanned because the
        // headline is recognised by its text alone.
        headline = headline || label->text() == QStringLiteral("Contenu du lot (12,50\u00a0€)");
    }
    EXPECT_TRUE(headline);

    // Without a number: the place after the goal's last prize.
    PrizeEditing fresh;
    fresh.target = s.h.engine().night()->sortedGames().front()->sortedTargets().at(1);
    // The first goal holds prize 1 and the second has none, so a new prize on the second goal
    // would be number 2.
    EXPECT_EQ(PrizeEditor::lotNumber(s.h.engine(), fresh), 2);
}
