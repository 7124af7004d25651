#pragma once

#include "hall/HallFont.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

class HallTextImages;
class QPainter;

// How a hall text may be set: its size (px, already max(8, k·u)), its weight, how many lines it may take
// (0: as many as fit) and how far it may shrink before it is cut with "…". It never shrinks below 8 px.
struct TextStyle
{
    double size = 8;
    HallWeight weight = HallWeight::regular;
    int maxLines = 1;
    double minimumScale = 1;
};

// A text laid out in a box: the font it got, its lines (the last one cut with "…" when even the smallest
// size could not hold it), and the block's measures. Drawn as plain text: markup shows as typed.
struct FittedText
{
    QFont font;
    double size = 0;
    QStringList lines;
    double lineHeight = 0;
    double ascent = 0;
    double width = 0;         // of the widest line
    QList<double> lineWidths; // each line's, measured once rather than at every paint

    double height() const { return lineHeight * lines.size(); }
};

// The one way hall texts are fitted: the largest size between style.size × style.minimumScale and
// style.size at which the text, wrapped at blanks (a word too long for a line breaks anywhere; explicit
// line breaks are kept), takes at most style.maxLines lines inside `box`. When none does, the smallest size
// is used and the text is cut after the last line that fits, ending in "…". An empty box gives one cut line.
FittedText fitText(const QString& text, const TextStyle& style, const QSizeF& box);

// Draws the lines in `box`, aligned horizontally line by line and vertically as a block, in the pen's colour;
// from `images` when given.
void drawFittedText(QPainter& painter,
                    const FittedText& text,
                    const QRectF& box,
                    Qt::Alignment alignment,
                    HallTextImages* images = nullptr);
