/*
 * Builds small lotos, prints their vouchers and reads the PDF back to check text, word positions,
 * images and QR codes. A test fills a PrintableLoto, calls ensureCode when it wants QR codes, and
 * only then vouchersPdf, which renders the night as it stands and hands the result to a PdfProbe.
 * Anything added to the loto after that call would not be in the probed document. Page numbers
 * given to the probe start at 1.
 */
#include "documents/VoucherDocument.h"

#include "documents/PlayerCode.h"
#include "documents/VoucherLink.h"
#include "model/Claim.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "support/SeededRandomSource.h"

#include <gtest/gtest.h>
#include <tuple>

#include "PdfProbe.h"
#include "PrintableLoto.h"
#include "StyledLines.h"

namespace
{
// The content box of the top voucher, in points from the top-left corner as pdftotext measures.
constexpr double contentLeft = 56;
// The page is 595 pt wide, so the content box keeps the same 56 pt margin on both sides: 595 - 56
// = 539.
constexpr double contentRight = 539;

// Both the rendering and the expected voucherURL values use this one address, so a link can differ
// only by its code and numbers.
const QUrl service = defaultServiceAddress();

PdfProbe vouchersPdf(PrintableLoto& loto, const QString& fileName)
{
    // Callers pass a different file name for each loto, and tests that loop build it from the case
    // value.
    return PdfProbe(VoucherDocument::vouchersPDF(*loto.night, loto.sponsors, loto.location(), service), fileName);
}

QString ensureCode(PrintableLoto& loto)
{
    // The result is dereferenced without a check, so a code must come back. The callback saves
    // through the loto's own engine.
    SeededRandomSource random;
    return *ensurePlayerCode(*loto.night, random, [&loto] { loto.engine().save(); });
}

// A full-card game alone in its part, with `count` prizes of one product on its draw goal.
Target* addLoneGame(PrintableLoto& loto, int count)
{
    Target* target = loto.addLoneGame();
    InventoryProduct* cider = loto.addProduct(utf8("Bouteille de cidre"), QString());
    // Orders start at 1, and each prize gets one unit, so `count` prizes give `count` vouchers
    // with some content to print.
    for (int i = 1; i <= count; ++i) {
        loto.addUnits(loto.addPrize(target, i), cider, 1);
    }
    return target;
}

qsizetype scissorsCount(const QString& text)
{
    // U+2702 is the scissors character. The document prints one on each cut line, so counting it
    // counts the cut lines.
    return text.count(QChar(0x2702));
}

} // namespace

// 31 vouchers at three a page fill ten pages and leave one over, hence 11 pages. Partner names
// equal the products' donor names, and that match turns the cider into a gift and the chocolate
// into a purchase.
TEST(VoucherDocument, CompleteProgramOnElevenPagesEachCodeLinkingItsVoucher)
{
    PrintableLoto loto;
    InventoryProduct* cider = loto.addProduct(utf8("Bouteille de cidre"), utf8("Cave Martin"), 4.5);
    InventoryProduct* chocolate = loto.addProduct(utf8("Tablette de chocolat"), utf8("Épicerie Roux"), 3);
    // Only the donor has a logo. The supplier has none, so its name has to appear in the text,
    // while the donor's name must not.
    loto.savePartners({{.name = utf8("Cave Martin"), .logo = loto.writeLogo(utf8("cave.png"), QSize(300, 100))},
                       {.name = utf8("Épicerie Roux"), .role = Sponsor::Role::supplier}});
    // Adding chocolate to each prize of the program gives each voucher both kinds of strip, the
    // gift and the purchase.
    for (Prize* prize : loto.addCompleteProgram(cider)) {
        loto.addUnits(prize, chocolate, 1);
    }
    const QString code = ensureCode(loto);

    const PdfProbe probe = vouchersPdf(loto, utf8("vouchers-complete.pdf"));
    EXPECT_EQ(probe.pageCount(), 11);
    // A4 in whole points: 210 × 297 mm is about 595 × 842 pt.
    EXPECT_EQ(probe.pageSize(), QSizeF(595, 842));
    EXPECT_EQ(probe.title(), utf8("Bons de lot — Loto d’hiver"));
    // The last page holds lot 31 alone, the first page lots 1 to 3.
    EXPECT_EQ(probe.qrCodes(11), QStringList{voucherURL(service, code, 31, 31)});
    // Sorting makes the comparison independent of the order in which the probe finds the codes.
    // Lots 1 to 3 differ by a single digit, so text order is also number order.
    QStringList firstPage = probe.qrCodes(1);
    firstPage.sort();
    EXPECT_EQ(firstPage,
              (QStringList{voucherURL(service, code, 1, 31),
                           voucherURL(service, code, 2, 31),
                           voucherURL(service, code, 3, 31)}));

    const QStringList lines = probe.lines(1);
    const QString text = lines.join(u'\n');
    for (const QString& expected : {utf8("BON DE LOT · LOT 1"),
                                    utf8("Loto d’hiver — 19 décembre 2026"),
                                    utf8("Partie 1"),
                                    utf8("Jeu 1 · 1 ligne"),
                                    utf8("Jeu 1 · 2 lignes"),
                                    utf8("Jeu 1 · Carton plein"),
                                    utf8("2 Bouteille de cidre"),
                                    utf8("1 Tablette de chocolat"),
                                    utf8("Gagnant ? Scannez-moi"),
                                    utf8("ludora.app/q/") + code + utf8("-1-31"),
                                    utf8("Offert par"),
                                    utf8("Acheté chez Épicerie Roux"),
                                    // The line to write the winner on, in the three columns pdftotext sees.
                                    utf8("Gagnant : ………………………………………"),
                                    utf8("Table : ………"),
                                    utf8("N° carton : ………"),
                                    utf8("À présenter à la table des lots à la fin du loto."),
                                    utf8("Loto animé avec l’app Ludora")}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << joined(lines);
    }
    // The donor's logo stands for its name, on each voucher.
    EXPECT_FALSE(text.contains(utf8("Cave Martin")));
    // One logo on each of the three vouchers. The page also holds three QR codes, so this count
    // shows that the codes are not embedded as images.
    EXPECT_EQ(probe.imageCount(1), 3);
    // Rendering must leave the stored code as it was, otherwise vouchers printed earlier would
    // carry another code than the night.
    EXPECT_EQ(loto.night->playerCode(), code);
}

TEST(VoucherDocument, ThreeVouchersAPageWithACutLineUnderTheFirstTwo)
{
    const struct
    {
        int vouchers;
        // One entry per expected page. With four vouchers, page 1 holds three with cut lines under
        // the first two, and page 2 holds the fourth with its own cut line, giving {2, 1}. Zero
        // vouchers still give one page, which carries only a message and no cut line.
        std::vector<qsizetype> cutLinesPerPage;
    } cases[] = {{0, {0}}, {1, {1}}, {3, {2}}, {4, {2, 1}}};
    for (const auto& c : cases) {
        PrintableLoto loto;
        if (c.vouchers > 0) {
            addLoneGame(loto, c.vouchers);
        }
        const PdfProbe probe = vouchersPdf(loto, QStringLiteral("vouchers-%1.pdf").arg(c.vouchers));
        // The loop below asks for the text of each expected page, so a wrong page count has to
        // stop the test here.
        ASSERT_EQ(probe.pageCount(), int(c.cutLinesPerPage.size())) << c.vouchers;
        for (std::size_t page = 0; page < c.cutLinesPerPage.size(); ++page) {
            EXPECT_EQ(scissorsCount(probe.text(int(page) + 1)), c.cutLinesPerPage[page]) << c.vouchers;
        }
        EXPECT_EQ(probe.text().contains(utf8("Aucun lot saisi dans le programme.")), c.vouchers == 0);
    }
}

TEST(VoucherDocument, WinnersByClaimTimeAndTheDrawGoalOfALoneGame)
{
    PrintableLoto loto;
    Target* target = addLoneGame(loto, 2);
    // Paul is added first but claimed at 21:40, five minutes after Martine, so insertion order and
    // time order differ. Each of them lacks one detail, the table or the card number.
    for (const auto& [name, table, card, minute] :
         {std::tuple{"Paul", "", "7", 40}, std::tuple{"Martine", "12", "", 35}}) {
        Claim* claim = loto.context().make<Claim>(nullptr);
        claim->setStatus(ClaimStatus::validated);
        claim->setName(utf8(name));
        claim->setTable(utf8(table));
        claim->setCardNumber(utf8(card));
        claim->setTimestamp(QDateTime(QDate(2026, 12, 19), QTime(21, minute)));
        target->appendClaim(claim);
    }
    const QStringList lines = vouchersPdf(loto, utf8("vouchers-winners.pdf")).lines(1);
    // Both prizes hang on the same draw goal, so each of the two vouchers names both winners. An
    // empty table or card number is left out together with its label.
    EXPECT_EQ(lines.count(utf8("Gagnant : Martine · table 12 ; Paul · carton 7")), 2) << joined(lines);
    // A game alone in its part names its draw goal alone.
    EXPECT_EQ(lines.count(utf8("Carton plein")), 2) << joined(lines);
    EXPECT_FALSE(lines.join(u'\n').contains(utf8("Jeu ")));
}

TEST(VoucherDocument, NoQrCodeWhenTheSettingIsOffOrNoCodeIsStored)
{
    // Each pass removes one of the two conditions. With false, a code is stored but the setting is
    // off; with true, the setting keeps its initial value and no code was ever stored. Rendering
    // must not create the missing code.
    for (const bool settingOn : {false, true}) {
        PrintableLoto loto;
        addLoneGame(loto, 1);
        if (!settingOn) {
            ensureCode(loto);
            loto.night->setVoucherQRCode(false);
        }
        const PdfProbe probe = vouchersPdf(loto, QStringLiteral("vouchers-no-qr-%1.pdf").arg(settingOn));
        EXPECT_TRUE(probe.qrCodes(1).isEmpty()) << settingOn;
        EXPECT_FALSE(probe.text().contains(utf8("Scannez-moi"))) << settingOn;
    }
}

TEST(VoucherDocument, StripsBesideTheContentWithoutQrCodeAndUnderItWithOne)
{
    // Long enough to wrap, so that its lines come near the right edge of the text column and
    // reveal the column's width.
    const QString label = utf8("Panier garni de produits régionaux, confitures, miel et biscuits");
    for (const bool withCode : {false, true}) {
        PrintableLoto loto;
        Target* target = loto.addLoneGame();
        loto.addUnits(loto.addPrize(target), loto.addProduct(label, utf8("Épicerie Roux")), 1);
        loto.savePartners({{.name = utf8("Épicerie Roux"), .role = Sponsor::Role::supplier}});
        if (withCode) {
            ensureCode(loto);
        }
        const PdfProbe probe = vouchersPdf(loto, QStringLiteral("vouchers-strips-%1.pdf").arg(withCode));
        double contentRightEdge = 0;
        double contentBottom = 0;
        // Finds the right and bottom edges of the content from the words of the label alone.
        // Splitting on spaces keeps the commas attached, as in the words the probe returns.
        for (const PdfProbe::Word& word : probe.words(1)) {
            if (label.split(u' ').contains(word.text)) {
                contentRightEdge = std::max(contentRightEdge, word.xMax);
                contentBottom = std::max(contentBottom, word.yMax);
            }
        }
        const PdfProbe::Word bought = probe.word(1, utf8("Acheté"));
        if (withCode) {
            // Under the content text, from the content box's left edge, the text column ending 152 pt left of
            // the content box's right edge.
            EXPECT_NEAR(bought.xMin, contentLeft, 1);
            EXPECT_GT(bought.yMin, contentBottom);
            // The limit is 539 - 152 = 387 pt from the left of the page.
            EXPECT_LT(contentRightEdge, contentRight - 152);
        } else {
            // Right-aligned in the lower right corner, the content kept 12 pt left of the 200 pt strip area.
            EXPECT_NEAR(probe.word(1, utf8("Roux")).xMax, contentRight, 1.5);
            EXPECT_LT(contentRightEdge, contentRight - 212);
            // Together the two bounds place the edge between 239 and 327 pt. The lower one shows
            // that the text really uses its column instead of wrapping much earlier.
            EXPECT_GT(contentRightEdge, contentRight - 300);
        }
    }
}

TEST(VoucherDocument, PictureMovesTheTextRightEvenWhenItCannotBeRead)
{
    PrintableLoto loto;
    Target* target = loto.addLoneGame();
    const struct
    {
        const char* content;
        std::optional<QString> imageName;
        // A picture moves the text from 56 to 160 pt. The file only has to exist under a bare
        // name: broken.png cannot be decoded yet still gets the space, whereas missing.png leaves
        // the text at the margin.
        double textLeft;
    } prizes[] = {
        {"Photo", loto.writePrizePicture(utf8("photo.png"), QSize(800, 600)), contentLeft + 104},
        {"Illisible", utf8("broken.png"), contentLeft + 104},
        // Not a bare file name: never opened, even though the file exists outside the folder.
        {"Dehors", utf8("../prizes/photo.png"), contentLeft},
        {"Absente", utf8("missing.png"), contentLeft},
    };
    // QFile creates no folders, so the night's picture folder must exist by now for the open to
    // succeed.
    QFile broken(loto.location().prizeImagesFolder(loto.night->id()) + utf8("/broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not an image");
    // Closing flushes the bytes to disk before the document is rendered.
    broken.close();
    qint64 order = 1;
    for (const auto& prize : prizes) {
        Prize* record = loto.addPrize(target, order++);
        record->setDetails(utf8(prize.content));
        record->setImageName(prize.imageName);
    }
    const PdfProbe probe = vouchersPdf(loto, utf8("vouchers-pictures.pdf"));
    for (const auto& prize : prizes) {
        // The prizes keep the array's order, so the fourth one, "Absente", opens page 2. Building
        // a std::string compares the characters, not the pointers.
        const int page = prize.content == std::string("Absente") ? 2 : 1;
        EXPECT_NEAR(probe.word(page, utf8(prize.content)).xMin, prize.textLeft, 1) << prize.content;
    }
    // Only photo.png can be drawn. The unreadable file takes up space but adds no image.
    EXPECT_EQ(probe.imageCount(1), 1);
    EXPECT_EQ(probe.imageCount(2), 0);
}

TEST(VoucherDocument, LongContentShrinksToItsSmallestSizeThenIsCut)
{
    for (const bool withCode : {false, true}) {
        PrintableLoto loto;
        Target* target = loto.addLoneGame();
        loto.addPrize(target, 1)->setDetails(utf8("Court"));
        QStringList many;
        // Three vouchers share 842 pt, about 280 pt each, while 40 lines at 7.5 pt need at least
        // 300 pt. The text therefore overflows at the smallest size too and has to be cut.
        for (int i = 1; i <= 40; ++i) {
            many.append(QStringLiteral("Ligne%1").arg(i));
        }
        loto.addPrize(target, 2)->setDetails(many.join(u'\n'));
        if (withCode) {
            ensureCode(loto);
        }
        const PdfProbe probe = vouchersPdf(loto, QStringLiteral("vouchers-long-%1.pdf").arg(withCode));
        const double smallest = withCode ? 7.5 : 9;
        // The short prize on the same page serves as the 15 pt reference, so the ratio gives the
        // font size whatever the font's own metrics are: 9 / 15 = 0.6 without a code, 7.5 / 15 =
        // 0.5 with one.
        EXPECT_NEAR(probe.wordHeight(1, utf8("Ligne1")) / probe.wordHeight(1, utf8("Court")), smallest / 15, 0.02)
            << withCode;
        EXPECT_FALSE(probe.text(1).contains(utf8("Ligne40"))) << withCode;
    }
}
