/*
 * Renders the prize labels of a loto to PDF and reads them back through PdfProbe to check paging,
 * order, text, placement and type size. Each test builds its own PrintableLoto, fills it with
 * prizes and, where needed, products, partners or a claim, and only then calls labelsPdf, which
 * prints the night as it stands.
 */
#include "documents/LabelDocument.h"

#include "model/Claim.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"

#include <gtest/gtest.h>

#include "PdfProbe.h"
#include "PrintableLoto.h"
#include "StyledLines.h"

namespace
{
PdfProbe labelsPdf(PrintableLoto& loto, const QString& fileName)
{
    return PdfProbe(LabelDocument::labelsPDF(*loto.night, loto.sponsors), fileName);
}

} // namespace

TEST(LabelDocument, CompleteProgramFourLabelsAPageInReadingOrder)
{
    PrintableLoto loto;
    loto.addCompleteProgram();
    const PdfProbe probe = labelsPdf(loto, utf8("labels-complete.pdf"));
    // With four labels a page and a single one on the last, eight pages stand for 7 × 4 + 1 = 29
    // lots.
    EXPECT_EQ(probe.pageCount(), 8);
    EXPECT_EQ(probe.pageSize(), QSizeF(842, 595));
    EXPECT_EQ(probe.title(), utf8("Étiquettes des lots — Loto d’hiver"));

    // Lots 1 to 4 top left, top right, bottom left, bottom right; lot 5 starts the second page at the top left.
    const struct
    {
        int page;
        const char* number;
        bool right;
        bool bottom;
    } places[] = {{1, "1", false, false},
                  {1, "2", true, false},
                  {1, "3", false, true},
                  {1, "4", true, true},
                  {2, "5", false, false}};
    for (const auto& place : places) {
        const PdfProbe::Word number = probe.word(place.page, utf8(place.number));
        // Ends the test if the word has no text, since its coordinates would then say nothing
        // about the layout.
        ASSERT_FALSE(number.text.isEmpty()) << place.number;
        // The page measures 842 by 595 points, so 421 and 297.5 are its middle lines. Positions
        // are counted from the top: a larger yMin is lower on the page.
        EXPECT_EQ(number.xMin > 421, place.right) << place.number;
        EXPECT_EQ(number.yMin > 297.5, place.bottom) << place.number;
    }
    const QStringList lines = probe.lines(1);
    EXPECT_EQ(lines.count(utf8("LOTO")), 4) << joined(lines);
    EXPECT_EQ(lines.count(utf8("2 Bouteille de cidre")), 4) << joined(lines);
    EXPECT_TRUE(lines.contains(utf8("Partie 1 · jeu 1 · 1 ligne"))) << joined(lines);
    EXPECT_TRUE(lines.contains(utf8("Partie 1 · jeu 2 · 1 ligne"))) << joined(lines);
    // The last lot, on the last page, alone.
    EXPECT_TRUE(probe.lines(8).contains(utf8("Partie 3 · jeu 7 · Carton plein"))) << joined(probe.lines(8));
}

TEST(LabelDocument, NoPrizeGivesOnePageWithItsSentence)
{
    PrintableLoto loto;
    const PdfProbe probe = labelsPdf(loto, utf8("labels-empty.pdf"));
    EXPECT_EQ(probe.pageCount(), 1);
    // The lines of the whole document are compared, so the sentence must stand alone, with no
    // heading or empty label around it.
    EXPECT_EQ(probe.lines(), QStringList{utf8("Aucun lot saisi dans le programme.")});
}

TEST(LabelDocument, TwoCentredStripsAndNeverTheWinners)
{
    PrintableLoto loto;
    Prize* prize = loto.addPrize(loto.addLoneGame());
    loto.addUnits(prize, loto.addProduct(utf8("Bouteille de cidre"), utf8("Cave Martin"), 4.5), 2);
    loto.addUnits(prize, loto.addProduct(utf8("Panier garni"), utf8("Épicerie Roux"), 25), 1);
    // One partner has a logo and the other has none, which gives both forms of strip: "Offert par"
    // followed by an image, and "Acheté chez" followed by the name in words.
    loto.savePartners({{.name = utf8("Cave Martin"), .logo = loto.writeLogo(utf8("cave.png"), QSize(200, 100))},
                       {.name = utf8("Épicerie Roux"), .role = Sponsor::Role::supplier}});
    // The prize gets a validated claim with a name. As the full list of lines is compared below,
    // that name would break the test if it were printed anywhere on the label.
    Claim* winner = loto.context().make<Claim>(nullptr);
    winner->setStatus(ClaimStatus::validated);
    winner->setName(utf8("Martine"));
    prize->target()->appendClaim(winner);

    const PdfProbe probe = labelsPdf(loto, utf8("labels-strips.pdf"));
    const QStringList lines = probe.lines(1);
    // The basket comes before the bottles although it was added after them, so the label does not
    // simply follow the order of insertion.
    EXPECT_EQ(lines,
              (QStringList{utf8("LOTO"),
                           utf8("Lot 1"),
                           utf8("1 Panier garni"),
                           utf8("2 Bouteille de cidre"),
                           utf8("Offert par"),
                           utf8("Acheté chez Épicerie Roux"),
                           utf8("Partie 1 · Carton plein")}))
        << joined(lines);
    EXPECT_EQ(probe.imageCount(1), 1);
    // The block of the two columns is centred in the label.
    const double left = probe.word(1, utf8("Offert")).xMin;
    // 210.5 is the centre of the left-hand label, a quarter of 842. The outer edges of the words
    // are not exactly those of the columns, hence the tolerance of 25 points on their midpoint.
    const double right = probe.word(1, utf8("Roux")).xMax;
    EXPECT_LT(left, 210.5);
    EXPECT_GT(right, 210.5);
    EXPECT_NEAR((left + right) / 2, 210.5, 25);
}

TEST(LabelDocument, ContentSetIn14PointsShrinksPointByPointDownTo8)
{
    PrintableLoto loto;
    Target* target = loto.addLoneGame();
    loto.addPrize(target, 1)->setDetails(utf8("Court"));
    QStringList lines;
    for (int i = 1; i <= 30; ++i) {
        lines.append(QStringLiteral("Ligne%1").arg(i));
    }
    loto.addPrize(target, 2)->setDetails(lines.join(u'\n'));
    const PdfProbe probe = labelsPdf(loto, utf8("labels-long.pdf"));
    // The short label keeps 14 points while the long one goes down to 8, a ratio of about 0.571.
    // Both are on the same page, so the size is chosen label by label.
    EXPECT_NEAR(probe.wordHeight(1, utf8("Ligne1")) / probe.wordHeight(1, utf8("Court")), 8.0 / 14, 0.02);
    // Thirty lines do not fit even at 8 points: the size goes no lower and the end of the text is
    // left out.
    EXPECT_FALSE(probe.text(1).contains(utf8("Ligne30")));
}
