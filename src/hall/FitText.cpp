/*
 * Fits a text into a box by trying font sizes, and draws the result. fitText tries the largest
 * size, then the smallest, and searches between them when the smallest fits and the largest does
 * not; attempt lays the text out at one size, wrapping it and cutting it when it does not fit.
 * drawFittedText places the lines with the measures stored in FittedText, so these must belong to
 * the font stored beside them.
 */
#include "hall/FitText.h"

#include "hall/HallScale.h"
#include "hall/HallTextImages.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double fontFloor = 8;
constexpr int searchSteps = 10;
// Measures are rounded by the text engine: a hair of room keeps a text that exactly fits on its line.
constexpr double slack = 0.01;
const QString ellipsis = QStringLiteral("…");

// Breaks a word that is wider than the line anywhere, keeping at least one character per line.
void breakLongWord(const QString& word, const QFontMetricsF& metrics, double width, QStringList& lines)
{
    QString line;
    for (const QChar c : word) {
        // Tested before the character is added, and not on an empty line, so a width of 0 still
        // moves on by one character per line.
        if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > width + slack) {
            lines << line;
            line.clear();
        }
        line += c;
    }
    if (!line.isEmpty()) {
        lines << line;
    }
}

// Greedy wrapping at ordinary blanks (a no-break space stays inside its word). Stops once `limit` lines are
// exceeded, since the caller only asks whether the text fits.
QStringList wrap(const QString& text, const QFontMetricsF& metrics, double width, qsizetype limit)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (metrics.horizontalAdvance(candidate) <= width + slack) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) {
                lines << line;
                line.clear();
            }
            if (metrics.horizontalAdvance(word) <= width + slack) {
                line = word;
            } else {
                breakLongWord(word, metrics, width, lines);
                // The word's last piece becomes the current line again, so the next word can
                // follow it.
                line = lines.isEmpty() ? QString() : lines.takeLast();
            }
            if (lines.size() > limit) {
                return lines;
            }
        }
        // Also reached with an empty line, so an empty paragraph keeps its line and an empty text
        // gives one.
        lines << line;
        if (lines.size() > limit) {
            return lines;
        }
    }
    return lines;
}

struct Attempt
{
    FittedText text;
    bool fits = false;
};

Attempt attempt(const QString& text, const TextStyle& style, double size, const QSizeF& box)
{
    Attempt a;
    a.text.size = size;
    a.text.font = hallFont(size, style.weight);
    const QFontMetricsF metrics(a.text.font);
    a.text.lineHeight = metrics.height();
    a.text.ascent = metrics.ascent();
    // A box 100 high with lines of 30 holds 3. If not even one line fits in height, limit is still
    // 1, so there is a line to return, but a byHeight of 0 makes the attempt fail.
    const qsizetype byHeight = static_cast<qsizetype>(std::floor((box.height() + slack) / a.text.lineHeight));
    const qsizetype limit =
        std::max<qsizetype>(1, style.maxLines > 0 ? std::min<qsizetype>(style.maxLines, byHeight) : byHeight);
    a.text.lines = wrap(text, metrics, box.width(), limit);
    a.fits = a.text.lines.size() <= limit && a.text.lines.size() <= byHeight;
    if (a.fits) {
        // Wrapping can leave a line that is too wide, since a single character wider than the box
        // keeps its line.
        for (const QString& line : a.text.lines) {
            a.fits = a.fits && metrics.horizontalAdvance(line) <= box.width() + slack;
        }
    }
    if (!a.fits) {
        // Keep what fits and cut the rest: the line after the last one kept starts with the cut text. A box
        // without room keeps a single cut line rather than a column of lone letters.
        const bool noRoom = box.width() <= 0 || box.height() <= 0;
        const qsizetype kept = noRoom ? 1 : std::min(limit, a.text.lines.size());
        QString last = a.text.lines.value(kept - 1);
        if (a.text.lines.size() > kept || metrics.horizontalAdvance(last) > box.width() + slack) {
            // The ellipsis is added before eliding because the last line may fit by itself: the
            // cut must show even when only later lines were dropped.
            last = metrics.elidedText(last + ellipsis, Qt::ElideRight, std::max(0.0, box.width()));
            if (!last.endsWith(ellipsis)) {
                last += ellipsis;
            }
        }
        a.text.lines = a.text.lines.mid(0, kept);
        a.text.lines.back() = last;
    }
    // Measured after the cut, so the widths belong to the lines kept.
    for (const QString& line : a.text.lines) {
        a.text.lineWidths << metrics.horizontalAdvance(line);
        a.text.width = std::max(a.text.width, a.text.lineWidths.back());
    }
    return a;
}
} // namespace

FittedText fitText(const QString& text, const TextStyle& style, const QSizeF& box)
{
    const QSizeF sane = saneSize(box);
    const double largest = atLeast(fontFloor, style.size);
    // A size of 40 with a scale of 0.5 may shrink to 20; a size of 10 stops at 8, not 5.
    const double smallest = std::min(largest, atLeast(fontFloor, largest * std::clamp(style.minimumScale, 0.0, 1.0)));
    Attempt best = attempt(text, style, largest, sane);
    if (best.fits || smallest >= largest) {
        return best.text;
    }
    Attempt low = attempt(text, style, smallest, sane);
    if (!low.fits) {
        return low.text;
    }
    double lo = smallest;
    double hi = largest;
    // Halving keeps lo at a size that fits and low at its layout. Ten steps narrow a range of 20
    // to 40 down to about 0.02 px, and the result is a layout already tried, so it fits.
    for (int i = 0; i < searchSteps; ++i) {
        const double mid = (lo + hi) / 2;
        Attempt a = attempt(text, style, mid, sane);
        if (a.fits) {
            lo = mid;
            low = std::move(a);
        } else {
            hi = mid;
        }
    }
    return low.text;
}

void drawFittedText(
    QPainter& painter, const FittedText& text, const QRectF& box, Qt::Alignment alignment, HallTextImages* images)
{
    painter.setFont(text.font);
    double top = box.top();
    if (alignment & Qt::AlignVCenter) {
        top = box.center().y() - text.height() / 2;
    } else if (alignment & Qt::AlignBottom) {
        top = box.bottom() - text.height();
    }
    const QFontMetricsF metrics(text.font);
    const bool measured = text.lineWidths.size() == text.lines.size();
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        const QString& line = text.lines[i];
        const double width = measured ? text.lineWidths[i] : metrics.horizontalAdvance(line);
        double x = box.left();
        if (alignment & Qt::AlignHCenter) {
            x = box.center().x() - width / 2;
        } else if (alignment & Qt::AlignRight) {
            x = box.right() - width;
        }
        // drawText takes the baseline, hence the ascent: with top 10, line height 30 and ascent
        // 24, the second line is drawn at 64.
        const QPointF origin(x, top + static_cast<double>(i) * text.lineHeight + text.ascent);
        if (images) {
            images->draw(painter, origin, text.font, line, painter.pen().color());
        } else {
            painter.drawText(origin, line);
        }
    }
}
