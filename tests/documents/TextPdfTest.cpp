/*
 * Checks how a styled text becomes a PDF by reading the finished pages back: their words and
 * positions, their images and their number. Two helpers build the input, a style with indents and
 * tab stops and a text of numbered lines. The tests cover the footer and the credit line, the flow
 * over pages and the layout of paragraphs. Positions are in points from the top left of a 595 ×
 * 842 page with margins of 50 at the left and right.
 */
#include "documents/TextPdf.h"

#include "documents/PdfFrame.h"
#include "documents/StyledText.h"

#include <gtest/gtest.h>

#include "PdfProbe.h"
#include "StyledLines.h"

namespace
{
const QString credit = QStringLiteral("Loto animé avec l’app Ludora");

// Indents and tab stops count from the left margin, not from the page edge, and headIndent applies
// to the lines after the first. A paragraph indented throughout therefore needs both indents.
TextStyle style(double pointSize, double headIndent = 0, double firstLineHeadIndent = 0, QList<double> tabStops = {})
{
    TextStyle style;
    style.pointSize = pointSize;
    style.paragraph.headIndent = headIndent;
    style.paragraph.firstLineHeadIndent = firstLineHeadIndent;
    style.paragraph.tabStops = tabStops;
    return style;
}

StyledText linesOfText(int count)
{
    StyledText text;
    for (int i = 1; i <= count; ++i) {
        text.appendLine(QStringLiteral("Ligne %1").arg(i), style(12));
    }
    return text;
}
} // namespace

TEST(TextPdf, EmptyTextGivesOnePageWithItsFooterAndCredit)
{
    const PdfProbe pdf(textPDF(StyledText(), QStringLiteral("Loto de printemps"), true), QStringLiteral("empty.pdf"));
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.pageSize(), QSizeF(595, 842));
    EXPECT_EQ(pdf.title(), QStringLiteral("Loto de printemps"));
    EXPECT_EQ(pdf.creator(), QStringLiteral("Ludora"));
    EXPECT_EQ(joined(pdf.lines()), joined({QStringLiteral("Loto de printemps — page 1"), credit}));
    EXPECT_EQ(pdf.imageCount(1), 1);
}

TEST(TextPdf, FooterSitsOnItsBaselineWithTheCreditEndingAtTheRightMargin)
{
    const PdfProbe pdf(textPDF(linesOfText(1), QStringLiteral("Titre"), true), QStringLiteral("footer.pdf"));
    const PdfProbe::Word title = pdf.word(1, QStringLiteral("Titre"));
    const PdfProbe::Word last = pdf.word(1, QStringLiteral("Ludora"));
    EXPECT_NEAR(title.xMin, 50, 1);
    // Baseline 30 pt above the bottom edge: the glyphs of a 9 pt line end a little below it.
    EXPECT_NEAR(title.yMax, 842 - 30, 3);
    // The right margin is at 595 − 50 = 545.
    EXPECT_NEAR(last.xMax, 545, 1);
    EXPECT_NEAR(last.yMax, title.yMax, 0.5);
    const PdfProbe::Word first = pdf.word(1, QStringLiteral("Ligne"));
    EXPECT_NEAR(first.xMin, 50, 1);
    EXPECT_NEAR(first.yMin, 50, 2);
}

TEST(TextPdf, CreditLineStaysInPlaceWithoutTheLogo)
{
    const StyledText text = linesOfText(3);
    const PdfProbe withLogo(textPDF(text, QStringLiteral("Titre"), true, PdfFrame::appLogo()),
                            QStringLiteral("credit-logo.pdf"));
    const PdfProbe withoutLogo(textPDF(text, QStringLiteral("Titre"), true, QImage()),
                               QStringLiteral("credit-no-logo.pdf"));
    EXPECT_EQ(withLogo.imageCount(1), 1);
    EXPECT_EQ(withoutLogo.imageCount(1), 0);
    // Same words and same start of the credit: the space for the logo stays reserved when there is
    // no image.
    EXPECT_EQ(withoutLogo.text(0, true), withLogo.text(0, true));
    EXPECT_NEAR(withoutLogo.word(1, QStringLiteral("Loto")).xMin, withLogo.word(1, QStringLiteral("Loto")).xMin, 0.01);
}

TEST(TextPdf, WithoutCreditPagesCarryTheFooterAlone)
{
    const PdfProbe pdf(textPDF(linesOfText(2), QStringLiteral("Journal — Loto"), false),
                       QStringLiteral("no-credit.pdf"));
    EXPECT_EQ(
        joined(pdf.lines()),
        joined({QStringLiteral("Ligne 1"), QStringLiteral("Ligne 2"), QStringLiteral("Journal — Loto — page 1")}));
    EXPECT_EQ(pdf.imageCount(1), 0);
}

TEST(TextPdf, EmptyTitleGivesAFooterThatBeginsWithTheDash)
{
    const PdfProbe pdf(textPDF(StyledText(), QString(), false), QStringLiteral("empty-title.pdf"));
    EXPECT_EQ(pdf.text().trimmed(), QStringLiteral("— page 1"));
    EXPECT_EQ(pdf.title(), QString());
}

TEST(TextPdf, LongTextFlowsOverNumberedPagesWithoutLosingALine)
{
    const int count = 150;
    const PdfProbe pdf(textPDF(linesOfText(count), QStringLiteral("Long"), true), QStringLiteral("long.pdf"));
    const int pages = pdf.pageCount();
    ASSERT_GE(pages, 3);
    // Runs on from page to page, so a line lost, repeated or out of order at a page break breaks
    // the sequence.
    int next = 1;
    for (int page = 1; page <= pages; ++page) {
        QStringList lines = pdf.lines(page);
        ASSERT_GE(lines.size(), 2);
        // The credit reads last and the footer just before it, so taking them off in this order
        // leaves the body lines.
        EXPECT_EQ(lines.takeLast(), credit);
        EXPECT_EQ(lines.takeLast(), QStringLiteral("Long — page %1").arg(page));
        EXPECT_EQ(pdf.imageCount(page), 1);
        for (const QString& line : lines) {
            EXPECT_EQ(line, QStringLiteral("Ligne %1").arg(next++));
        }
        // Nothing is drawn below the text frame but the footer.
        for (const PdfProbe::Word& word : pdf.words(page)) {
            if (word.text == QStringLiteral("Ligne")) {
                // The text frame ends 60 pt above the bottom edge, at 782, with 1 pt of tolerance.
                EXPECT_LE(word.yMax, 842 - 60 + 1);
            }
        }
    }
    EXPECT_EQ(next, count + 1);
}

TEST(TextPdf, ParagraphStylesIndentAndWrap)
{
    StyledText text;
    const QString longLine = QStringLiteral("mot ").repeated(60).trimmed();
    text.appendLine(QStringLiteral("retrait"), style(12, 16, 16));
    text.appendLine(QStringLiteral("début ") + longLine, style(10, 110, 0));
    text.appendLine(QStringLiteral("a\tb\tc"), style(10, 0, 0, {60, 110}));
    const PdfProbe pdf(textPDF(text, QStringLiteral("Styles"), false), QStringLiteral("styles.pdf"));

    EXPECT_NEAR(pdf.word(1, QStringLiteral("retrait")).xMin, 66, 1);
    EXPECT_NEAR(pdf.word(1, QStringLiteral("début")).xMin, 50, 1);
    // Both start beyond the page width so that the first word found replaces them. Words level
    // with « début » count for firstMot, the others for continuation, and each keeps the leftmost
    // position.
    double firstMot = 1000;
    double continuation = 1000;
    const double firstLineTop = pdf.word(1, QStringLiteral("début")).yMin;
    int words = 0;
    for (const PdfProbe::Word& word : pdf.words(1)) {
        if (word.text == QStringLiteral("mot")) {
            ++words;
            (std::abs(word.yMin - firstLineTop) < 1 ? firstMot : continuation) =
                std::min(std::abs(word.yMin - firstLineTop) < 1 ? firstMot : continuation, word.xMin);
            EXPECT_LE(word.xMax, 545 + 1);
        }
    }
    EXPECT_EQ(words, 60);
    // On the first line the words follow « début » at the margin, while wrapped lines start at 50
    // + 110 = 160.
    EXPECT_LT(firstMot, 110);
    EXPECT_NEAR(continuation, 160, 1);
    // Tab stops of 60 and 110 land at 50 + 60 = 110 and 50 + 110 = 160.
    EXPECT_NEAR(pdf.word(1, QStringLiteral("b")).xMin, 110, 1);
    EXPECT_NEAR(pdf.word(1, QStringLiteral("c")).xMin, 160, 1);
}

TEST(TextPdf, LineTallerThanTheFrameGetsAPageOfItsOwnAndTheLoopEnds)
{
    StyledText text;
    text.appendLine(QStringLiteral("avant"), style(12));
    // At 900 pt the line is taller than the 842 pt page and can never fit. It must still be
    // placed, or a loop that waits for enough room would not end.
    text.appendLine(QStringLiteral("X"), style(900));
    text.appendLine(QStringLiteral("après"), style(12));
    const PdfProbe pdf(textPDF(text, QStringLiteral("Grand"), false), QStringLiteral("tall.pdf"));
    EXPECT_EQ(pdf.pageCount(), 3);
    EXPECT_EQ(pdf.lines(1).first(), QStringLiteral("avant"));
    EXPECT_EQ(pdf.lines(3).first(), QStringLiteral("après"));
}
