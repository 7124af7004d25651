#include "documents/PdfFrame.h"

#include "documents/DocumentFont.h"

#include <gtest/gtest.h>

#include "PdfProbe.h"
#include "StyledLines.h"

namespace
{
// Draws a word whose baseline starts at the point, given in PDF points from the lower-left corner.
void drawWord(PdfFrame& frame, const QPointF& point, const QString& word)
{
    frame.painter().setFont(documentFont(12));
    frame.painter().drawText(frame.toDevice(point), word);
}
} // namespace

TEST(PdfFrame, LandscapePagesWithTheInformationEntriesAndLowerLeftCoordinates)
{
    PdfFrame frame(PdfFrame::a4Landscape, utf8("Étiquettes des lots — Loto de printemps"));
    ASSERT_TRUE(frame.isValid());
    drawWord(frame, QPointF(100, 500), QStringLiteral("haut"));
    frame.painter().fillRect(frame.toDevice(QRectF(700, 40, 100, 20)), Qt::black);
    frame.newPage();
    drawWord(frame, QPointF(20, 20), QStringLiteral("bas"));
    const PdfProbe pdf(frame.finish(), QStringLiteral("frame-landscape.pdf"));

    EXPECT_EQ(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.pageSize(), QSizeF(842, 595));
    EXPECT_EQ(pdf.title(), utf8("Étiquettes des lots — Loto de printemps"));
    EXPECT_EQ(pdf.creator(), utf8("Ludora"));
    const PdfProbe::Word high = pdf.word(1, QStringLiteral("haut"));
    EXPECT_NEAR(high.xMin, 100, 0.5);
    // pdftotext measures from the top; the baseline sits a little above the bottom of the glyph box.
    EXPECT_NEAR(high.yMax, 595 - 500, 4);
    EXPECT_GT(high.yMax, 595 - 500);
    const PdfProbe::Word low = pdf.word(2, QStringLiteral("bas"));
    EXPECT_NEAR(low.xMin, 20, 0.5);
    EXPECT_NEAR(low.yMax, 595 - 20, 4);
}

TEST(PdfFrame, FinishingTwiceGivesNoSecondDocument)
{
    PdfFrame frame(PdfFrame::a4Portrait, QStringLiteral("Un"));
    EXPECT_TRUE(frame.finish().startsWith("%PDF-"));
    EXPECT_FALSE(frame.isValid());
    EXPECT_TRUE(frame.finish().isEmpty());
}
