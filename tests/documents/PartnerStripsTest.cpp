/*
 * Checks the strips that name a loto's partners, as text or as logos, from the wording and the
 * choice of logos to column widths, heights and the drawing itself. A logo map decides the form:
 * partners found in it are left out of the text and shown as images. The early tests compare
 * returned values; the last one draws into a PDF, renders the page and measures coloured areas, so
 * its logos are plain blocks of one colour.
 */
#include "documents/PartnerStrips.h"

#include "documents/PdfFrame.h"
#include "documents/VoucherList.h"
#include "model/GameNight.h"
#include "model/Text.h"

#include <QImage>

#include <gtest/gtest.h>

#include "PdfProbe.h"
#include "PrintableLoto.h"
#include "StyledLines.h"

namespace
{
QImage image(int width, int height, const QColor& colour = Qt::red)
{
    QImage result(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    result.fill(colour);
    return result;
}

PartnerLogoMap logoMap(std::initializer_list<std::pair<const char*, QImage>> logos)
{
    PartnerLogoMap map;
    for (const auto& [name, logo] : logos) {
        map.insert(utf8(name), logo);
    }
    return map;
}

// The pixels close to this colour within the region of a page rendered at 288 dots per inch, as a rectangle;
// both in points from the top-left corner.
QRectF colouredArea(const QImage& page, const QColor& colour, const QRectF& region)
{
    const auto near = [](int a, int b) {
        // A margin of 40 on each channel accepts pixels slightly altered by rendering, while red,
        // blue and white stay far apart.
        return std::abs(a - b) < 40;
    };
    // 288 dots per inch are 4 pixels to a point of 1/72 inch. The second corner belongs to the
    // rectangle, hence the loops that run up to and including its right and bottom.
    const QRect pixels(QPoint(int(region.left() * 4), int(region.top() * 4)),
                       QPoint(int(region.right() * 4), int(region.bottom() * 4)));
    QRect found;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            if (near(pixel.red(), colour.red()) && near(pixel.green(), colour.green()) &&
                near(pixel.blue(), colour.blue())) {
                // Uniting with an empty rectangle gives the other one, so the first match sets the
                // area and later ones widen it. When nothing matches, the result is an empty area
                // at 0, 0.
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return QRectF(found.x() / 4.0, found.y() / 4.0, found.width() / 4.0, found.height() / 4.0);
}
} // namespace

TEST(PartnerStrips, TextNamesOnlyThePartnersWithoutLogo)
{
    // Partners in this map vanish from the text. With logos only, the opening words stand alone;
    // when names and a logo are mixed, the text ends in "et", which leads on to the image; names
    // without any logo are joined by commas.
    const PartnerLogoMap logos = logoMap({{"Cave Martin", image(10, 10)}, {"Épicerie", image(10, 10)}});
    const struct
    {
        QStringList names;
        const char* text;
    } cases[] = {
        {{utf8("Cave Martin")}, "Offert par"},
        {{utf8("Cave Martin"), utf8("Ferme Roux")}, "Offert par Ferme Roux et"},
        {{utf8("Ferme Roux"), utf8("Boulangerie")}, "Offert par Ferme Roux, Boulangerie"},
        // "É" written as "E" and an accent is the same name.
        {{QStringLiteral("E\u0301picerie")}, "Offert par"},
        // Case matters.
        {{utf8("cave martin")}, "Offert par cave martin"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PartnerStrips::stripText(utf8("Offert par"), c.names, logos), utf8(c.text)) << c.text;
    }
}

TEST(PartnerStrips, LogosForStripsOrForEveryPartnerFirstLoadedNameWinning)
{
    PrintableLoto loto;
    loto.writeLogo(utf8("broken.png"), QSize(1, 1));
    QFile broken(loto.sponsors.folderURL(loto.night->id()) + utf8("/broken.png"));
    // Overwrites the small valid picture with plain text, giving a file that exists but cannot be
    // loaded. Each of the other logos has its own width, which tells later which file was taken.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not an image");
    broken.close();
    loto.savePartners({
        {.name = utf8("Fournisseur"),
         .logo = loto.writeLogo(utf8("a.png"), QSize(10, 10)),
         .role = Sponsor::Role::supplier},
        {.name = utf8("Donateur caché"), .logo = loto.writeLogo(utf8("b.png"), QSize(11, 10)), .showsLogo = false},
        {.name = utf8("Sponsor"), .logo = loto.writeLogo(utf8("c.png"), QSize(12, 10)), .role = Sponsor::Role::sponsor},
        // The same name twice: the first whose logo loads gives it.
        {.name = utf8(" Cave\u00A0"), .logo = utf8("broken.png")},
        {.name = utf8("Cave"), .logo = loto.writeLogo(utf8("d.png"), QSize(13, 10))},
        {.name = utf8("Cave"), .logo = loto.writeLogo(utf8("e.png"), QSize(14, 10))},
        // A logo is read only through a bare file name of the partner folder.
        {.name = utf8("Chemin"), .logo = utf8("../sponsors/a.png")},
        {.name = utf8("   "), .logo = utf8("a.png")},
    });

    const PartnerLogoMap strips = PartnerStrips::partnerLogos(*loto.night, loto.sponsors, true);
    // For strips, the partner whose logo is hidden and the one with the sponsor role are left out,
    // which leaves "Fournisseur" and "Cave". The latter has width 13: the broken file is skipped,
    // and the next one wins over the one of width 14.
    EXPECT_EQ(strips.size(), 2);
    ASSERT_TRUE(strips.find(utf8("Fournisseur")));
    ASSERT_TRUE(strips.find(utf8("Cave")));
    EXPECT_EQ(strips.find(utf8("Cave"))->width(), 13);

    const PartnerLogoMap all = PartnerStrips::partnerLogos(*loto.night, loto.sponsors, false);
    // Without the restriction to strips, the hidden logo and the sponsor come back: 2 + 2 = 4. The
    // blank name and the path still give no entry.
    EXPECT_EQ(all.size(), 4);
    EXPECT_TRUE(all.contains(utf8("Donateur caché")));
    EXPECT_TRUE(all.contains(utf8("Sponsor")));
    EXPECT_FALSE(all.contains(utf8("Chemin")));
}

TEST(PartnerStrips, LogosKeyedByTheRuleTheCallerNamesPartnersBy)
{
    PrintableLoto loto;
    loto.savePartners({
        {.name = utf8("Cave\u00A0"), .logo = loto.writeLogo(utf8("a.png"), QSize(10, 10))},
        {.name = utf8("Cave"), .logo = loto.writeLogo(utf8("b.png"), QSize(11, 10))},
        {.name = QStringLiteral("E\u0301picerie"), .logo = loto.writeLogo(utf8("c.png"), QSize(12, 10))},
    });

    // The strips' rule: horizontal blanks trimmed, canonically equivalent forms being one name.
    const PartnerLogoMap strips = PartnerStrips::partnerLogos(*loto.night, loto.sponsors, false);
    EXPECT_EQ(strips.size(), 2);
    ASSERT_TRUE(strips.find(utf8("Cave")));
    // Both spellings of "Cave" become one name once the no-break space is trimmed, and the first,
    // of width 10, keeps it.
    EXPECT_EQ(strips.find(utf8("Cave"))->width(), 10);
    EXPECT_TRUE(strips.contains(utf8("Épicerie")));

    // Spaces and tabs alone trimmed, the rest compared as it stands.
    const PartnerLogoMap exact = PartnerStrips::partnerLogos(*loto.night, loto.sponsors, false, trimSpacesAndTabs);
    EXPECT_EQ(exact.size(), 3);
    ASSERT_TRUE(exact.find(utf8(" Cave\t")));
    // The map trims the looked-up name by the same rule as its keys, so " Cave" with a tab finds
    // "Cave". The no-break space is not trimmed here, so the other spelling is a key of its own.
    EXPECT_EQ(exact.find(utf8(" Cave\t"))->width(), 11);
    ASSERT_TRUE(exact.find(utf8("Cave\u00A0")));
    EXPECT_EQ(exact.find(utf8("Cave\u00A0"))->width(), 10);
    EXPECT_FALSE(exact.contains(utf8("Épicerie")));
}

TEST(PartnerStrips, ColumnWidthsNaturalWhenTheyFitElseSharedOrShrunk)
{
    const PartnerLogoMap logos = logoMap({{"Logo large", image(1000, 100)}, {"Logo carré", image(50, 50)}});
    // Natural widths: 22 and 25 characters of 4.6 pt; the logos' rows, 80 pt and 26 + 10 + 26 pt.
    const std::vector<StripGroup> texts{{utf8("Offert par"), {utf8("Cave Martin")}},
                                        {utf8("Acheté chez"), {utf8("Épicerie Roux")}}};
    const std::vector<StripGroup> withLogos{{utf8("Offert par"), {utf8("Logo large")}},
                                            {utf8("Acheté chez"), {utf8("Logo carré"), utf8("Logo carré")}}};
    const std::vector<StripGroup> unequal{{utf8("Offert par"), {QString(100, u'x')}},
                                          {utf8("Acheté chez"), {utf8("Roux")}}};
    const struct
    {
        const char* name;
        // The first case binds this reference to a temporary list. It lives as long as the array,
        // because brace initialisation of an aggregate extends it.
        const std::vector<StripGroup>& groups;
        Qt::AlignmentFlag alignment;
        double available;
        std::vector<double> widths;
    } cases[] = {
        {"one group", {texts[0]}, Qt::AlignLeft, 200, {200}},
        {"fit", texts, Qt::AlignHCenter, 260, {22 * 4.6, 25 * 4.6}},
        {"logo rows", withLogos, Qt::AlignLeft, 400, {80, 62}},
        {"equal shares", texts, Qt::AlignRight, 200, {86, 86}},
        {"in proportion", texts, Qt::AlignLeft, 200, {101.2 * 172 / 216.2, 115 * 172 / 216.2}},
        // 111 × 4.6 = 510.6 and 16 × 4.6 = 73.6: the narrow one stops at 60, the wide one takes the rest.
        {"never below 60", unequal, Qt::AlignLeft, 228, {140, 60}},
    };
    for (const auto& c : cases) {
        const std::vector<double> widths = PartnerStrips::stripColumnWidths(c.groups, logos, c.alignment, c.available);
        ASSERT_EQ(widths.size(), c.widths.size()) << c.name;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            EXPECT_NEAR(widths[i], c.widths[i], 1e-9) << c.name << " " << i;
        }
    }
}

TEST(PartnerStrips, HeightsOfTextsAndBlocks)
{
    PdfFrame frame(PdfFrame::a4Portrait, QStringLiteral("Bandeaux"));
    const PartnerLogoMap logos = logoMap({{"Logo", image(100, 100)}});
    const QStringList many{utf8("Boulangerie Martin"), utf8("Ferme des Quatre Vents"), utf8("Cave du Château")};
    // The text has 70 characters, roughly 322 points at 4.6 each: one line within 400, and two
    // within 120. One line takes 11 points and a second adds 9.
    EXPECT_EQ(PartnerStrips::stripTextHeight(frame, utf8("Offert par"), many, logos, 400), 11);
    EXPECT_EQ(PartnerStrips::stripTextHeight(frame, utf8("Offert par"), many, logos, 120), 20);

    const std::vector<StripGroup> plain{{utf8("Offert par"), many}};
    const std::vector<StripGroup> logo{{utf8("Offert par"), {utf8("Logo")}}, {utf8("Acheté chez"), many}};
    EXPECT_EQ(PartnerStrips::stripBlockHeight(frame, plain, logos, 400, false), 11);
    EXPECT_EQ(PartnerStrips::stripBlockHeight(frame, plain, logos, 120, false), 20);
    // With the last argument true, the text counts as one line however narrow the width, even 0 in
    // the next check.
    EXPECT_EQ(PartnerStrips::stripBlockHeight(frame, plain, logos, 120, true), 11);
    // The logos add 30 points to the tallest text of the block: 11 + 30 = 41 here, and 20 + 30 =
    // 50 once the second column needs two lines.
    EXPECT_EQ(PartnerStrips::stripBlockHeight(frame, logo, logos, 0, true), 41);
    // The second column, shrunk beside the first, takes two lines.
    EXPECT_EQ(PartnerStrips::stripBlockHeight(frame, logo, logos, 200, false), 50);
    // Only one width is given for two groups, and one height comes back: the result has as many
    // entries as both lists can supply.
    EXPECT_EQ(PartnerStrips::stripTextHeights(frame, logo, {400}, logos), std::vector<double>{11});
}

TEST(PartnerStrips, LogosSizedInTheirBandAndTextCutAfterTwoLines)
{
    const PartnerLogoMap logos = logoMap({{"Large", image(1000, 100, Qt::red)}, {"Haut", image(100, 1000, Qt::blue)}});
    PdfFrame frame(PdfFrame::a4Portrait, QStringLiteral("Bandeaux"));
    // From the bottom: the band of 26 pt, then the text.
    PartnerStrips::drawStrip(
        frame, utf8("Offert par"), {utf8("Large")}, logos, Qt::AlignLeft, QRectF(100, 500, 300, 37));
    PartnerStrips::drawStrip(
        frame, utf8("Acheté chez"), {utf8("Haut")}, logos, Qt::AlignRight, QRectF(100, 400, 300, 37));
    QStringList names;
    for (int i = 1; i <= 12; ++i) {
        names.append(QStringLiteral("Partenaire%1").arg(i));
    }
    PartnerStrips::drawStrip(frame, utf8("Offert par"), names, logos, Qt::AlignLeft, QRectF(100, 300, 150, 20));
    const PdfProbe probe(frame.finish(), QStringLiteral("strips.pdf"));

    // The resolution has to be 288, since colouredArea converts with a fixed factor of 4.
    const QImage page(probe.renderPng(1, 288));
    // Strips are placed from the bottom of the page and the image is read from the top, hence the
    // 842 minus a height.
    const QRectF wide = colouredArea(page, Qt::red, QRectF(90, 842 - 540, 320, 50));
    EXPECT_NEAR(wide.x(), 100, 0.5);
    EXPECT_NEAR(wide.width(), 80, 0.5);
    EXPECT_NEAR(wide.height(), 8, 0.5);
    // A logo of 1000 by 100 is limited by the width of 80 and becomes 80 by 8. In the band of 26
    // it is centred with (26 - 8) / 2 = 9 points above it.
    EXPECT_NEAR(wide.y(), 842 - 500 - 26 + 9, 0.5);
    const QRectF tall = colouredArea(page, Qt::blue, QRectF(90, 842 - 440, 320, 50));
    EXPECT_NEAR(tall.x() + tall.width(), 400, 0.5);
    // The tall logo is limited by the height instead: 26 points high, so 2.6 wide, with its right
    // edge on that of the strip, 100 + 300.
    EXPECT_NEAR(tall.width(), 2.6, 0.5);
    EXPECT_NEAR(tall.height(), 26, 0.5);

    const QString text = probe.text(1);
    EXPECT_TRUE(text.contains(utf8("Offert par\n"))) << text.toStdString();
    // Twelve names do not fit in two lines of 150 points, so the text ends in an ellipsis and the
    // last name is gone.
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_FALSE(text.contains(utf8("Partenaire12"))) << text.toStdString();
}
