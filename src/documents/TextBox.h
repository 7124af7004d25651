#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class PdfFrame;

// The look of a text set in a box of a drawn page: the document font at a size and weight, a colour, the
// alignment of its lines, the extra space between two lines in points, and what the last line shown holds when
// text is left over.
struct BoxTextStyle
{
    double pointSize = 12;
    QFont::Weight weight = QFont::Normal;
    QColor colour = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    double lineSpacing = 0;
    // False: the rest of its own paragraph, so that "…" also tells of the paragraphs hidden after it. True: the
    // rest of the whole text, its line breaks read as spaces, so that a box of one line still shows what follows
    // a line break.
    bool cutRunsOn = false;
};

// Text in a box of a drawn page (vouchers, labels, the host's sheet, attestations): wrapped at word boundaries
// within the box's width, hanging from its top edge. Boxes are in PDF points with the origin at the lower-left
// corner. Line feeds in the text start new lines.
class TextBox
{
public:
    TextBox() = delete;

    // The height of every line of the text at this width; 0 for an empty text.
    static double height(PdfFrame& frame, const QString& text, const BoxTextStyle& style, double width);
    // Draws the lines that fit in the box's height, the last one shown ending in "…" when text is left over.
    // The first line is drawn even in a box too low for it.
    static void draw(PdfFrame& frame, const QRectF& box, const QString& text, const BoxTextStyle& style);
};
