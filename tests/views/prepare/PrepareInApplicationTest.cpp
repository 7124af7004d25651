/*
 * Runs the preparation step inside the whole application, at the size of a laptop screen, and
 * checks that the layout holds under large or awkward contents. A helper fills a loto with
 * partners, products and prizes; another opens the step, clicks its tabs and saves screen renders.
 * The tests then measure labels, rows, tiles and dialogs after the event loop has settled. The
 * logo search tests talk to a loopback HTTP server whose address must be put in the settings
 * before the first search.
 */
#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/BoardQueries.h"
#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/Prize.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScreenRender.h"
#include "support/TestImages.h"
#include "views/frame/AdminView.h"
#include "views/frame/CompactLabel.h"
#include "views/frame/SheetPresenter.h"
#include "views/look/AdminButton.h"
#include "views/partners/LogoSearchSheet.h"
#include "views/partners/PartnerCard.h"
#include "views/partners/PartnersPanel.h"
#include "views/prepare/ClampedLabel.h"
#include "views/prepare/GameCard.h"
#include "views/prepare/ItemLine.h"
#include "views/prepare/PartCard.h"
#include "views/prepare/PrepareHeader.h"
#include "views/prepare/PrepareStepView.h"
#include "views/prepare/PrepareTabButton.h"
#include "views/prepare/PrizeCard.h"
#include "views/prepare/ProgramAccordion.h"
#include "views/prepare/SearchField.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "LudoraStand.h"

namespace
{
// A label as long as an imported list or a dictation may bring one.
const QString longLabel = QStringLiteral(
    "Coffret gourmand de la ferme des Trois Chênes avec terrine de campagne, confiture de figues, miel de "
    "lavande, biscuits au beurre salé, pâte de fruits et une bouteille de cidre brut artisanal");

// The second name is meant to be too long for its field, and a later test relies on that. Products
// take their donors from this list in turn.
const QStringList partnerNames{QStringLiteral("Boulangerie Martin"),
                               QStringLiteral("Bar-Tabac du Centre et de la Place de la Mairie réunis"),
                               QStringLiteral("Garage Central"),
                               QStringLiteral("Primeur des Halles"),
                               QStringLiteral("Fleurs de Lise"),
                               QStringLiteral("Boucherie Lemoine"),
                               QStringLiteral("Cave du Château"),
                               QStringLiteral("Librairie des Deux Rives"),
                               QStringLiteral("Pharmacie du Marché"),
                               QStringLiteral("Coiffure Élodie")};

// The loto a new user prepares: 10 partners, 300 received products (two with a very long label), the complete
// 31-prize program placed automatically.
void prepareFullLoto(GameNightController& ctl)
{
    ctl.createNight(QStringLiteral("Grand loto de Noël"),
                    QStringLiteral("Salle des fêtes"),
                    QDateTime::currentDateTime().addDays(7),
                    false);
    for (qsizetype i = 0; i < partnerNames.size(); ++i) {
        // Indexes 2, 5 and 8 become suppliers and the other seven donors.
        ctl.addSponsor(partnerNames[i], i % 3 == 2 ? Sponsor::Role::supplier : Sponsor::Role::donor, std::nullopt);
    }
    // The program comes first, because the automatic placement at the end needs prizes to put the
    // products in.
    ctl.addCompleteLoto();
    for (int i = 0; i < 300; ++i) {
        InventoryProduct* product = ctl.addProduct();
        // The remainder is 7 for i = 7 and i = 157, so exactly two of the 300 products get the
        // long label. The full-loto test counts on both being placed on the board.
        ctl.setProductLabel(product, i % 150 == 7 ? longLabel : QStringLiteral("Panier garni n° %1").arg(i + 1));
        ctl.setProductQuantity(product, 1);
        // The two long-labelled products cost 45; the others run from 3 to 13, as i % 11 goes from
        // 0 to 10.
        ctl.setProductUnitPrice(product, i % 150 == 7 ? 45.0 : 3.0 + i % 11);
        ctl.setProductDonor(product, partnerNames[i % partnerNames.size()]);
    }
    ctl.placeProductsAutomatically();
}

// Owns the running application and offers the moves the tests share. The references it hands out
// point into the stand, so they must not be used once this object is gone.
struct StepTwo
{
    StepTwo()
    {
        stand.start();
        // The laptop's screen, as the organiser meets the window.
        stand.run().adminWindow().resize(1440, 900);
        LudoraStand::settle();
    }

    GameNightController& ctl() { return stand.run().environment().ctl(); }
    Interface& ui() { return stand.run().environment().interface(); }

    // Needs an open loto: without one the application does not show this view, as the first test
    // checks.
    PrepareStepView& open()
    {
        stand.run().environment().navigator().show(GameNightStep::prepare);
        return stand.find<PrepareStepView>(QStringLiteral("prepareStepView"));
    }

    void choose(PrepareStepView& step, PrepareSection section)
    {
        // The tab is clicked like a user would, so the header's own wiring is tested along with
        // the section change.
        QTest::mouseClick(&step.header().tab(section), Qt::LeftButton);
        LudoraStand::settle();
    }

    ProgramAccordion& board() { return stand.find<ProgramAccordion>(QStringLiteral("programAccordion")); }

    // The logo search of the first sponsor, in its sheet; none when the sheet did not open.
    LogoSearchSheet* openLogoSearch()
    {
        // The partner is chosen before the sheet opens, so that the sheet finds it when it is
        // built. At least one sponsor must exist, since front() on an empty list is undefined.
        ui().setLogoSearchPartner(ctl().sponsors().front().id);
        ui().setActiveSheet(AdminSheet::logoSearch);
        LudoraStand::settle();
        // Both the dialog and the search sheet inside it may be absent; the caller gets a null
        // pointer and has to assert on it.
        QDialog* dialog = stand.run().adminView().coordinatorSheet().sheet();
        return dialog != nullptr ? dialog->findChild<LogoSearchSheet*>() : nullptr;
    }

    void render(const QString& area, const QString& state)
    {
        // Pending layout and paint work is let through first, or the picture could show a
        // half-arranged window.
        LudoraStand::settle();
        saveScreenRender(stand.run().adminWindow(), area, state);
    }

    LudoraStand stand;
};

// Flattens parts, games and prizes into one list in board order. The pointers belong to the board,
// so the tests ask for the list again after a change instead of keeping it.
std::vector<PrizeCard*> prizeCards(ProgramAccordion& board)
{
    std::vector<PrizeCard*> cards;
    for (PartCard* part : board.partCards()) {
        for (GameCard* game : part->gameCards()) {
            for (PrizeCard* card : game->prizeCards()) {
                cards.push_back(card);
            }
        }
    }
    return cards;
}
} // namespace

// Without an open loto the window never shows step 2: the nearest state is a loto just made.
TEST(PrepareInApplicationTest, ANewLotoOpensStepTwoOnItsPartners)
{
    StepTwo s;
    s.stand.run().environment().navigator().show(GameNightStep::prepare);
    LudoraStand::settle();
    // findShown is used because absence is the expected result here, which the null pointer
    // expresses.
    EXPECT_EQ(s.stand.findShown<PrepareStepView>(QStringLiteral("prepareStepView")), nullptr);
    s.ctl().createNight(QStringLiteral("Loto de printemps"), QString(), QDateTime::currentDateTime(), false);
    PrepareStepView& step = s.open();
    EXPECT_EQ(step.section(), PrepareSection::partners);
    EXPECT_NE(step.findChild<PartnersPanel*>(), nullptr) << "the panel itself, not a stand-in";
    s.render(QStringLiteral("prepare"), QStringLiteral("partners-new-loto"));
}

TEST(PrepareInApplicationTest, AFullLotoShowsUnstretchedAndKeepsItsBoardBetweenVisits)
{
    StepTwo s;
    prepareFullLoto(s.ctl());
    PrepareStepView& step = s.open();

    // Long names end with "…" and give their full text; a sponsor's name still shows from its start.
    auto* panel = step.findChild<PartnersPanel*>();
    ASSERT_NE(panel, nullptr);
    // A local copy of the list, so the ids stay usable while the calls below change the sponsors
    // themselves.
    const std::vector<Sponsor> partners = s.ctl().sponsors();
    s.ctl().setSponsorKind(partners[0].id, Sponsor::Kind::sponsor);
    s.ctl().setSponsorKind(partners[1].id, Sponsor::Kind::sponsor);
    LudoraStand::settle();
    for (int i : {0, 1}) {
        QLineEdit& field = panel->card(partners[std::size_t(i)].id)->nameEdit();
        // A line edit scrolls to keep its cursor in view. With the cursor at 0 a long name shows
        // its beginning rather than its end.
        EXPECT_EQ(field.cursorPosition(), 0);
        // The expected tooltip depends on the width the field really got: the full name followed
        // by a line break when the text is cut, and no such start when it fits. Comparing with the
        // bool checks both directions.
        const bool cut = field.width() < field.fontMetrics().horizontalAdvance(partnerNames[i]);
        EXPECT_EQ(field.toolTip().startsWith(partnerNames[i] + QLatin1Char('\n')), cut);
    }
    QLineEdit& bar = panel->card(partners[1].id)->nameEdit();
    // Makes sure that the second name really is cut, so the check above has run on a shortened
    // field.
    EXPECT_LT(bar.width(), bar.fontMetrics().horizontalAdvance(partnerNames[1]));
    s.render(QStringLiteral("prepare"), QStringLiteral("partners-full-loto"));

    s.choose(step, PrepareSection::lots);
    ProgramAccordion& board = s.board();
    const std::vector<PrizeCard*> cards = prizeCards(board);
    ASSERT_EQ(cards.size(), 31U);
    // An item line takes two lines at most, however long its label: no card stretches its game's row.
    int longLines = 0;
    PrizeCard* longCard = nullptr;
    for (PrizeCard* card : cards) {
        for (auto* text : card->findChildren<ClampedLabel*>(QStringLiteral("itemLineText"))) {
            // The number of lines and the height are checked separately: a label could report two
            // lines and still claim more room in its row.
            EXPECT_LE(text->shownLines().size(), 2);
            EXPECT_LE(text->height(), 2 * text->fontMetrics().lineSpacing());
            // endsWith allows for text that the item line may put before the product's label.
            if (text->text().endsWith(longLabel)) {
                ++longLines;
                longCard = card;
                EXPECT_TRUE(text->elided());
                EXPECT_TRUE(text->tooltipText().startsWith(text->text() + QLatin1Char('\n')));
            }
        }
    }
    // Both long products, i = 7 and i = 157, must have been met, or the checks on shortened text
    // would have passed without testing anything.
    EXPECT_EQ(longLines, 2);
    ASSERT_NE(longCard, nullptr);
    board.scrollArea().ensureWidgetVisible(longCard);
    s.render(QStringLiteral("prepare"), QStringLiteral("lots-editable"));

    // Another step and back: the same board, shown at once.
    const ProgramAccordion* built = &board;
    s.stand.run().environment().navigator().show(GameNightStep::night);
    LudoraStand::settle();
    PrepareStepView& again = s.open();
    s.choose(again, PrepareSection::lots);
    EXPECT_EQ(&s.board(), built);
    EXPECT_EQ(prizeCards(s.board()).size(), 31U);

    // Every prize emptied while a word filters: the field stays to clear the word.
    s.board().search().setText(QStringLiteral("Panier"));
    LudoraStand::settle();
    s.ctl().clearPrizes();
    LudoraStand::settle();
    EXPECT_TRUE(s.board().noMatch().isVisible());
    EXPECT_TRUE(s.board().search().isVisible());
    s.render(QStringLiteral("prepare"), QStringLiteral("lots-search-after-clearing"));
    QTest::mouseClick(&s.board().search().clearButton(), Qt::LeftButton);
    LudoraStand::settle();
    // Emptied prizes still belong to the program, so its three parts come back as soon as the word
    // is cleared.
    EXPECT_EQ(s.board().partCards().size(), 3U);
    s.ctl().placeProductsAutomatically();

    // The first real number locks the board: no column to place, the cards read-only.
    GameNight* night = s.ctl().night();
    // A game must be current, rehearsal and pacing off and the welcome over before the draw, so
    // that this single number counts as a real one and locks the board.
    night->setCurrentGameID(night->sortedGames().front()->id());
    s.ctl().setRehearsalInAdminMode(false);
    s.ctl().setDrawPacing(false);
    s.ctl().endWelcome();
    s.ctl().drawNumber(7);
    s.stand.run().environment().navigator().show(GameNightStep::prepare);
    LudoraStand::settle();
    PrepareStepView& locked = s.stand.find<PrepareStepView>(QStringLiteral("prepareStepView"));
    // The step may come back on either section, so the tab is clicked only when needed.
    if (locked.section() != PrepareSection::lots) {
        s.choose(locked, PrepareSection::lots);
    }
    // The column of products to place must be gone, not just disabled.
    EXPECT_EQ(locked.toPlace(), nullptr);
    EXPECT_TRUE(locked.header().lockText().startsWith(QStringLiteral("Verrouillé depuis ")));
    for (PrizeCard* card : prizeCards(s.board())) {
        EXPECT_TRUE(card->showsLock());
    }
    s.render(QStringLiteral("prepare"), QStringLiteral("lots-locked-frame"));
}

TEST(PrepareInApplicationTest, ALongLabelTakesTwoLinesInTheColumnToPlace)
{
    StepTwo s;
    prepareFullLoto(s.ctl());
    // Emptying the prizes sends the placed products back to the column, so the long-labelled ones
    // can be found there.
    s.ctl().clearPrizes();
    PrepareStepView& step = s.open();
    s.choose(step, PrepareSection::lots);
    auto& list = s.stand.find<QListView>(QStringLiteral("poolList"));
    QModelIndex longRow;
    // The loop ends at the first long label; an index that stays invalid means that none was
    // found, which the assertion catches.
    for (int row = 0; row < list.model()->rowCount() && !longRow.isValid(); ++row) {
        const QModelIndex index = list.model()->index(row, 0);
        if (index.data().toString().endsWith(longLabel)) {
            longRow = index;
        }
    }
    ASSERT_TRUE(longRow.isValid());
    const QModelIndex shortRow = list.model()->index(0, 0);
    // The long row must be taller than a one-line row yet less than twice its height. The upper
    // bound keeps a label of any length from stretching the list.
    EXPECT_GT(list.visualRect(longRow).height(), list.visualRect(shortRow).height());
    EXPECT_LT(list.visualRect(longRow).height(), 2 * list.visualRect(shortRow).height());
    list.scrollTo(longRow, QAbstractItemView::PositionAtCenter);
    s.render(QStringLiteral("prepare"), QStringLiteral("lots-to-place-long-label"));
}

TEST(PrepareInApplicationTest, ManyLogosKeepTheirTilesAndScroll)
{
    // Declared before the application so that it is destroyed after it, and is still there for
    // requests while the window closes.
    LoopbackHttpServer server;
    StepTwo s;
    s.stand.run().environment().defaults().setValue(QStringLiteral("webServiceAddress"), server.url().toString());
    prepareFullLoto(s.ctl());
    s.open();
    // Five logos make one full row and a partial one; 400 cannot fit, so the tiles have to scroll
    // rather than shrink.
    for (const int count : {5, 400}) {
        QStringList logos;
        for (int i = 0; i < count; ++i) {
            // The first arg() fills both %1 places, domain and label; the second then fills %2
            // with the image data.
            logos << QStringLiteral(R"({"domain":"boulangerie-martin-%1.fr","label":"Boulangerie Martin %1",)"
                                    R"("contentType":"image/png","data":"%2"})")
                         .arg(i + 1)
                         .arg(QString::fromLatin1(pngBytes({90, 40}).toBase64()));
        }
        server.respond(200, QStringLiteral(R"({"ok":true,"model":"m","logos":[%1]})").arg(logos.join(u',')).toUtf8());
        LogoSearchSheet* sheet = s.openLogoSearch();
        ASSERT_NE(sheet, nullptr);
        QDialog* dialog = s.stand.run().adminView().coordinatorSheet().sheet();
        sheet->search();
        // The answer arrives through the event loop, so the tiles are awaited by their number
        // before anything is measured.
        LudoraStand::waitFor([&] { return sheet->tiles().size() == std::size_t(count); }, QStringLiteral("the tiles"));
        LudoraStand::settle();
        for (LogoTile* tile : sheet->tiles()) {
            EXPECT_EQ(tile->size(), tile->sizeHint()) << "a tile keeps its size, domain and label included";
        }
        QScrollArea& area = sheet->tilesArea();
        const QRect firstTile = sheet->tiles().front()->geometry();
        // The viewport has room for three tiles, and the one at index 3 starts at the same left
        // edge as the first, which shows that the row wraps after three.
        EXPECT_GE(area.viewport()->width(), 3 * firstTile.width()) << "three tiles a row";
        EXPECT_EQ(sheet->tiles().at(3)->geometry().left(), firstTile.left()) << "the fourth opens a row";
        if (count > 6) {
            EXPECT_GT(area.verticalScrollBar()->maximum(), 0);
        }
        s.render(QStringLiteral("partners"), QStringLiteral("logo-search-%1-logos").arg(count));
        // The dialog is closed and the active sheet reset, so that the next round's setActiveSheet
        // is a real change and opens a new sheet.
        dialog->reject();
        s.ui().setActiveSheet(std::nullopt);
        LudoraStand::settle();
    }
}

// A service that answers floods of line breaks: a code of a hundred of them stays a short message above the
// buttons, domains and labels stay on their tile's line, a comment of 199 short lines shows a few, and the
// journal's lines hold no line break.
TEST(PrepareInApplicationTest, FloodsOfLineBreaksKeepTheLogoSearchInItsLayout)
{
    LoopbackHttpServer server;
    StepTwo s;
    s.stand.run().environment().defaults().setValue(QStringLiteral("webServiceAddress"), server.url().toString());
    prepareFullLoto(s.ctl());
    s.open();
    LogoSearchSheet* sheet = s.openLogoSearch();
    ASSERT_NE(sheet, nullptr);
    QDialog* dialog = s.stand.run().adminView().coordinatorSheet().sheet();
    // The size before any answer is the reference: neither the error nor the comment may make the
    // dialog grow.
    const QSize size = dialog->size();
    // isVisible() stays true for a widget pushed past the edge, so its rectangle is also mapped to
    // the dialog's coordinates and must lie wholly inside.
    const auto standsInside = [dialog](QWidget& widget) {
        return widget.isVisible() && dialog->rect().contains(QRect(widget.mapTo(dialog, QPoint(0, 0)), widget.size()));
    };

    // The doubled backslash puts the two characters \n into the JSON text, and the parser on the
    // other side turns them into a hundred real line breaks.
    const QString code = QStringLiteral("x\\n").repeated(100);
    server.respond(503, QStringLiteral(R"({"ok":false,"error":"%1"})").arg(code).toUtf8());
    sheet->search();
    LudoraStand::waitFor([&] { return sheet->failureLabel().isVisible(); }, QStringLiteral("the failure"));
    LudoraStand::settle();
    EXPECT_FALSE(sheet->failureLabel().text().contains(u'\n'));
    // The breaks become spaces instead of being dropped, so the pieces of the code stay apart.
    EXPECT_TRUE(sheet->failureLabel().text().contains(QStringLiteral("x x x")));
    EXPECT_EQ(dialog->size(), size);
    for (QWidget* shown : std::initializer_list<QWidget*>{
             &sheet->failureLabel(), &sheet->searchButton(), &sheet->useButton(), &sheet->nameEdit()}) {
        EXPECT_TRUE(standsInside(*shown)) << shown->objectName().toStdString();
    }
    s.render(QStringLiteral("partners"), QStringLiteral("logo-search-flood-code-lines"));

    // 198 short lines and a last one of 104 letters make 199 lines, which tests a limit on lines
    // and not only on characters.
    const QString comment = QStringLiteral("Vu\\n").repeated(198) + QString(104, u'c');
    QStringList logos;
    for (int i = 0; i < 3; ++i) {
        // In a raw string these escapes reach the JSON unchanged, so the parsed domain holds real
        // breaks, also at its end, and the label holds U+2028, a line separator that a search for
        // \n alone would miss.
        logos << QStringLiteral(R"({"domain":"boulangerie\n-martin-%1.fr\r\n","label":"Boulangerie\u2028Martin %2",)"
                                R"("contentType":"image/png","data":"%3"})")
                     .arg(i + 1)
                     .arg(code)
                     .arg(QString::fromLatin1(pngBytes({90, 40}).toBase64()));
    }
    // The three texts go in with one arg() call, so nothing inside an inserted text can be taken
    // for a place marker.
    server.respond(200,
                   QStringLiteral(R"({"ok":true,"model":"%1","logos":[%2],"comment":"%3"})")
                       .arg(code, logos.join(u','), comment)
                       .toUtf8());
    sheet->search();
    LudoraStand::waitFor([&] { return sheet->tiles().size() == 3U; }, QStringLiteral("the tiles"));
    LudoraStand::settle();
    // The label keeps two lines and the tooltip four, each ending with "…" to show that more was
    // cut.
    EXPECT_EQ(sheet->commentLabel().text(), QStringLiteral("Vu\nVu…"));
    EXPECT_EQ(sheet->commentLabel().toolTip(), QStringLiteral("Vu\nVu\nVu\nVu…")) << "the whole comment";
    // The comment takes its room from the same dialog, so the tile area must still keep the height
    // of one full tile.
    EXPECT_GE(sheet->tilesArea().viewport()->height(), sheet->tiles().front()->height())
        << "a whole row of tiles, domains and labels included";
    for (LogoTile* tile : sheet->tiles()) {
        EXPECT_FALSE(tile->logo().domain.contains(u'\n'));
        EXPECT_FALSE(tile->logo().label.contains(u'\n'));
        EXPECT_EQ(tile->size(), tile->sizeHint()) << "a tile keeps its size, domain and label included";
        EXPECT_TRUE(standsInside(*tile));
    }
    EXPECT_EQ(dialog->size(), size);
    for (QWidget* shown : std::initializer_list<QWidget*>{&sheet->commentLabel(), &sheet->useButton()}) {
        EXPECT_TRUE(standsInside(*shown)) << shown->objectName().toStdString();
    }
    s.render(QStringLiteral("partners"), QStringLiteral("logo-search-flood-comment-lines"));

    // The chosen logo has to be used, not just shown, for its domain to reach the journal checked
    // below.
    QTest::mouseClick(sheet->tiles().front(), Qt::LeftButton);
    QTest::mouseClick(&sheet->useButton(), Qt::LeftButton);
    LudoraStand::settle();
    for (const LogEntry* entry : s.ctl().night()->sortedLog()) {
        EXPECT_FALSE(entry->label().contains(u'\n')) << entry->label().toStdString();
    }
    // The break inside the domain has become one space, which proves that the newest journal line
    // comes from this logo and was flattened.
    EXPECT_TRUE(s.ctl().night()->sortedLog().back()->label().contains(QStringLiteral("boulangerie -martin-1.fr")));
}
