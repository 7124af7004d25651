/*
 * Shared helpers of the document tests: one compares a styled text with expected lines, the others
 * turn literals and line lists into strings.
 */
#include "StyledLines.h"

#include "documents/StyledText.h"

#include <gtest/gtest.h>

#include "PdfProbe.h"

void expectLines(const StyledText& text, const std::vector<StyledLine>& expected)
{
    const std::vector<StyledParagraph>& actual = text.paragraphs();
    EXPECT_EQ(actual.size(), expected.size());
    // A different count is reported but does not stop the comparison; the shorter length keeps
    // both indexes in range.
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        const TextStyle& style = actual[i].style;
        EXPECT_EQ(actual[i].text, expected[i].text) << "line " << i;
        EXPECT_EQ(style.pointSize, expected[i].pointSize) << "line " << i << ": " << expected[i].text.toStdString();
        EXPECT_EQ(style.weight, expected[i].weight) << "line " << i << ": " << expected[i].text.toStdString();
        // Grey here means any colour but black.
        EXPECT_EQ(style.colour != QColor(Qt::black), expected[i].grey)
            << "line " << i << ": " << expected[i].text.toStdString();
    }
}

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

std::string joined(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}
