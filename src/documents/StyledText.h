#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <vector>

// How a paragraph sits on the page; lengths in PDF points. Every field has an initialiser, so that a designated
// initialiser may leave any of them out.
struct ParagraphStyle
{
    // Space after the paragraph.
    double paragraphSpacing = 0;
    // Each line takes this multiple of its natural height, the extra above the text.
    double lineHeightMultiple = 1;
    // Left indent of the lines after the first, and of the first line.
    double headIndent = 0;
    double firstLineHeadIndent = 0;
    // Left-aligned tab stops, from the left edge of the text.
    QList<double> tabStops{};

    bool operator==(const ParagraphStyle&) const = default;
};

// The look of a run of text: the document font at a size and weight, a colour and a paragraph style.
struct TextStyle
{
    double pointSize = 12;
    QFont::Weight weight = QFont::Normal;
    QColor colour = Qt::black;
    ParagraphStyle paragraph{};

    bool operator==(const TextStyle&) const = default;
};

struct StyledParagraph
{
    QString text;
    TextStyle style;
};

// A styled text made of paragraphs, each in one style: what the text renderer lays out over pages.
class StyledText
{
public:
    // Appends the text and ends its paragraph, as a line followed by a line break. Line breaks inside the
    // text (a label typed on two lines) end paragraphs too, all in the same style.
    void appendLine(const QString& text, const TextStyle& style);

    const std::vector<StyledParagraph>& paragraphs() const { return m_paragraphs; }
    bool isEmpty() const { return m_paragraphs.empty(); }

private:
    std::vector<StyledParagraph> m_paragraphs;
};
