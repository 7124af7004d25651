/*
 * Tests the presenter's sheet at two levels: first the parts and rows computed from a loto, then
 * the PDF drawn from them and read back with the probe. The small fixture builds odd programs by
 * hand, with games set aside, draw goals without a prize or an oversized row. The last test uses
 * the complete program made by the engine to check page breaks and numbering over several pages.
 */
#include "documents/ProgramSheetDocument.h"

#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "support/FixedClock.h"
#include "support/ProgramBuilder.h"

#include <gtest/gtest.h>

#include "PdfProbe.h"
#include "PrintableLoto.h"
#include "StyledLines.h"

namespace
{
// In PDF points, for an A4 page on its side. Table text has to end above 595 - 56 = 539, measured
// from the top.
constexpr double pageHeight = 595;
constexpr double bottomMargin = 56;

PdfProbe sheetPdf(const GameNight& night, const QString& fileName)
{
    return PdfProbe(ProgramSheetDocument::programSheetPDF(night), fileName);
}
} // namespace

class ProgramSheetDocumentTest : public ::testing::Test
{
protected:
    ProgramSheetDocumentTest()
    {
        // The loto has no valid date, and its title "Loto" returns in capitals in the page
        // headers.
        night = context.make<GameNight>(utf8("Loto"), utf8("Salle"), QDateTime(), false);
        context.insert(night);
    }

    GamePart* addPart(qint64 number, qint64 order)
    {
        GamePart* part = context.make<GamePart>(number, order);
        night->appendPart(part);
        return part;
    }

    Prize* addPrize(Target* target, qint64 order, const QString& details = QString())
    {
        Prize* prize = context.make<Prize>(QString(), details, QString(), std::nullopt, order);
        target->appendPrize(prize);
        return prize;
    }

    FixedClock clock;
    ObjectContext context{clock};
    GameNight* night = nullptr;
};

TEST_F(ProgramSheetDocumentTest, RowsInPlayOrderWithoutTheGamesSetAside)
{
    // The second part is added before the first, so the expected result holds only if parts are
    // sorted by their order.
    GamePart* second = addPart(2, 2);
    GamePart* first = addPart(1, 1);
    Game* classic = addGame(context, night, first, 1, GameFormat::classic, 1);
    Game* aside = addGame(context, night, first, 2, GameFormat::fullCardOnly, 2);
    Game* unlucky = addGame(context, night, first, 3, GameFormat::unlucky, 3);
    // The only game of part 2 is set aside, yet the part itself stays, with no rows.
    addGame(context, night, second, 4, GameFormat::fullCardOnly, 4)->setStatus(GameStatus::notPlayed);
    // A game outside any part appears nowhere on the sheet.
    addGame(context, night, nullptr, 5, GameFormat::fullCardOnly, 5);
    aside->setStatus(GameStatus::notPlayed);
    // This prize must neither be listed nor use up a lot number.
    addPrize(targetOfOrder(aside, 1), 1, utf8("Mis de côté"));

    Prize* cider = addPrize(targetOfOrder(classic, 1), 1);
    InventoryProduct* bottles = context.make<InventoryProduct>(utf8("Bouteille de cidre"), 10, 4.5, QString());
    InventoryProduct* basket = context.make<InventoryProduct>(utf8("Panier garni"), 2, 25.0, QString());
    night->appendProduct(bottles);
    night->appendProduct(basket);
    // The bottles are placed first but the sheet names the basket first: the order of placing is
    // not kept.
    placeUnits(context, cider, bottles, 2);
    placeUnits(context, cider, basket, 1);
    Target* fullCard = targetOfOrder(classic, 3);
    // Added in reverse: the prize of order 1, "Vélo", must come out before "Télévision".
    addPrize(fullCard, 2, utf8("Télévision"));
    addPrize(fullCard, 1, utf8("Vélo"));
    // A kind outside the vocabulary is printed as a full card.
    targetOfOrder(unlucky, 1)->setKindRaw(utf8("mystery"));

    const std::vector<ProgramSheetPart> parts = ProgramSheetDocument::programSheetParts(*night);
    // Lot numbers count prizes, not draw goals. The classic game's first goal takes 1, its second
    // has no prize and gets a dash without a number, and the two full-card prizes take 2 and 3.
    // The unlucky game's goal has no prize either.
    const std::vector<ProgramSheetPart> expected{
        {1,
         {{utf8("1"), utf8("1"), utf8("1 Panier garni + 2 Bouteille de cidre")},
          {QString(), utf8("2"), utf8("—")},
          {utf8("2"), utf8("CARTON PLEIN"), utf8("Vélo")},
          {utf8("3"), utf8("CARTON PLEIN"), utf8("Télévision")},
          {QString(), utf8("CARTON PLEIN"), utf8("—")}}},
        {2, {}},
    };
    EXPECT_EQ(parts, expected);
    // The same goal with a known kind gets its own wording; it is the fifth row, index 4.
    targetOfOrder(unlucky, 1)->setKindRaw(rawText(TargetKind::unlucky));
    EXPECT_EQ(ProgramSheetDocument::programSheetParts(*night)[0].rows[4].target, utf8("MALCHANCEUX"));
}

TEST_F(ProgramSheetDocumentTest, NoPartGivesOnePageSayingSo)
{
    const PdfProbe probe = sheetPdf(*night, utf8("sheet-empty.pdf"));
    EXPECT_EQ(probe.pageCount(), 1);
    EXPECT_EQ(probe.pageSize(), QSizeF(842, 595));
    EXPECT_EQ(probe.title(), utf8("Feuille de l’animateur — Loto"));
    EXPECT_EQ(probe.lines(), (QStringList{utf8("LOTO"), utf8("Aucune partie dans le programme."), utf8("Page 1")}));
}

TEST_F(ProgramSheetDocumentTest, RowTallerThanAPageIsCutAtTheFootOfItsPage)
{
    Game* game = addGame(context, night, addPart(1, 1), 1, GameFormat::classic, 1);
    // 600 names, one to a line in the prize details, come out joined by " + " and are far too long
    // for one page.
    QStringList products;
    for (int i = 1; i <= 600; ++i) {
        products.append(QStringLiteral("Produit%1").arg(i));
    }
    // The first row of its part: no empty page before it, and nothing drawn past the bottom margin.
    addPrize(targetOfOrder(game, 1), 1, products.join(u'\n'));
    addPrize(targetOfOrder(game, 2), 1, utf8("Après"));

    const PdfProbe probe = sheetPdf(*night, utf8("sheet-oversized-row.pdf"));
    // Two pages show that the tall row starts on page 1 and is not continued: the next row opens
    // page 2.
    ASSERT_EQ(probe.pageCount(), 2);
    EXPECT_TRUE(probe.text(1).contains(utf8("Produit1 + Produit2")));
    EXPECT_FALSE(probe.text().contains(utf8("Produit600")));
    for (const PdfProbe::Word& word : probe.words(1)) {
        // The footer "Page 1" stands below the margin, so its two words are left out of the check.
        if (word.text != utf8("Page") && word.text != utf8("1")) {
            EXPECT_LT(word.yMax, pageHeight - bottomMargin) << word.text.toStdString();
        }
    }
    // The second page repeats the header and the part title, then goes on with lot 2 on goal 2.
    // The full-card goal has no prize, hence the dash.
    EXPECT_EQ(
        probe.lines(2, true),
        (QStringList{
            utf8("1ERE PARTIE LOTO"), utf8("1ère PARTIE"), utf8("2 2 Après"), utf8("CARTON PLEIN —"), utf8("Page 2")}));
}

// The 31 prizes start pages at lots 1, 11, 21 and 31: the first two parts have ten each and the
// third has eleven, one more than its first page takes.
TEST(ProgramSheetDocument, CompleteProgramContinuesItsThirdPartOnAFourthPage)
{
    PrintableLoto loto;
    loto.addCompleteProgram();
    const PdfProbe probe = sheetPdf(*loto.night, utf8("sheet-complete.pdf"));
    ASSERT_EQ(probe.pageCount(), 4);
    const struct
    {
        const char* header;
        const char* title;
        const char* firstLot;
    } pages[] = {{"1ERE PARTIE LOTO", "1ère PARTIE", "1"},
                 {"2EME PARTIE LOTO", "2ème PARTIE", "11"},
                 {"3EME PARTIE LOTO", "3ème PARTIE", "21"},
                 {"3EME PARTIE LOTO", "3ème PARTIE", "31"}};
    for (int page = 1; page <= 4; ++page) {
        const QStringList lines = probe.lines(page, true);
        const auto& expected = pages[page - 1];
        // Guards the fixed indexes below; a shorter page ends the test with its number in the
        // message.
        ASSERT_GE(lines.size(), 3) << page;
        EXPECT_EQ(lines.first(), utf8(expected.header)) << joined(lines);
        EXPECT_EQ(lines[1], utf8(expected.title)) << joined(lines);
        // The space after the number keeps "1" from matching a row that starts with "11".
        EXPECT_TRUE(lines[2].startsWith(utf8(expected.firstLot) + u' ')) << joined(lines);
        EXPECT_EQ(lines.last(), QStringLiteral("Page %1").arg(page)) << joined(lines);
    }
    // Lot 1, goal 1, then the 2 units that addCompleteProgram() places on each prize.
    EXPECT_TRUE(probe.lines(1, true).contains(utf8("1 1 2 Bouteille de cidre"))) << joined(probe.lines(1, true));
}
