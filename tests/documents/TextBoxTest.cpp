/*
 * Draws two lines of text into a box with room for one and reads back what the PDF shows for both
 * settings of cutRunsOn.
 */
#include "documents/TextBox.h"

#include "documents/PdfFrame.h"

#include <gtest/gtest.h>

#include "PdfProbe.h"
#include "StyledLines.h"

TEST(TextBox, LineCutAtALineBreakEndsItsParagraphOrRunsOn)
{
    const struct
    {
        // False ends the shown line with an ellipsis at the break; true joins the next line on
        // with a space.
        bool cutRunsOn;
        const char* shown;
        const char* fileName;
    } cases[] = {
        {false, "Nom : Claire…", "text-box-cut-paragraph.pdf"},
        {true, "Nom : Claire Martin", "text-box-cut-runs-on.pdf"},
    };
    for (const auto& c : cases) {
        PdfFrame frame(PdfFrame::a4Portrait, QStringLiteral("Boîte"));
        // Room for one line of the two.
        TextBox::draw(frame,
                      QRectF(60, 700, 250, 14),
                      utf8("Nom : Claire\nMartin"),
                      {.pointSize = 10.5, .cutRunsOn = c.cutRunsOn});
        const PdfProbe probe(frame.finish(), QLatin1String(c.fileName));
        EXPECT_EQ(joined(probe.lines(1)), c.shown) << c.fileName;
    }
}
