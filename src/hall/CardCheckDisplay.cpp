/*
 * Turns a card check into a grid of number cells with a header and, when there is a verdict, a row
 * for it at the bottom. layoutCardCheck settles the geometry and copies each cell's state into the
 * layout, so painting needs the layout and the theme but not the check. Painting reduces each cell
 * to a CellLook, blended with the look it had in an earlier layout while a change is under way,
 * and paintCell draws that look. The earlier layout is borrowed through a pointer and must outlive
 * the paint call.
 */
#include "hall/CardCheckDisplay.h"

#include "hall/HallFont.h"
#include "hall/HallPaint.h"
#include "hall/HallScale.h"
#include "hall/HallTheme.h"
#include "hall/Symbols.h"
#include "hall/TargetDots.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{
QString countText(const CardCheck& check)
{
    return QString::number(check.numbers.size()) + QLatin1Char('/') + QString::number(check.expected);
}

// Extra numbers do not spoil the verdict, but a single undrawn one does: with 5 expected, 5
// declared and 1 of them not drawn gives false.
bool verdictIsOk(const CardCheck& check)
{
    return check.numbers.size() >= check.expected && check.numbersNotDrawn().isEmpty();
}

struct CellColours
{
    QColor background;
    QColor text;
};

CellColours coloursOf(const CardCheckCell& cell, const HallTheme& theme)
{
    if (!cell.declared) {
        return {theme.cardBackground, theme.undrawnText};
    }
    return cell.drawn ? CellColours{theme.drawnBackground, theme.drawnText}
                      : CellColours{theme.missBackground, theme.missText};
}

// How one cell is drawn: where, how large its lengths are (s × scale) and in which colours.
struct CellLook
{
    QRectF rect;
    double size = 0;
    CellColours colours;
    double opacity = 1;
};

// A declared cell grows into the room the layout keeps around every cell.
CellLook lookOf(const CardCheckCell& cell, double s, const HallTheme& theme)
{
    // The same factor goes to the rectangle and to the size, so corners, digits and marks grow
    // with the cell: a declared cell of 50 is drawn as one of 53.
    const double k = cell.declared ? CardCheckLayout::declaredScale : 1;
    return {cell.declared ? scaledAroundCentre(cell.rect, k) : cell.rect, s * k, coloursOf(cell, theme), 1};
}

double mix(double a, double b, double t)
{
    return a + (b - a) * t;
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(static_cast<float>(mix(a.redF(), b.redF(), t)),
                            static_cast<float>(mix(a.greenF(), b.greenF(), t)),
                            static_cast<float>(mix(a.blueF(), b.blueF(), t)),
                            static_cast<float>(mix(a.alphaF(), b.alphaF(), t)));
}

// The look of a cell on its way from its place in the earlier layout; a cell that was not there fades in.
CellLook movingLook(const CardCheckCell& cell,
                    const CardCheckLayout& layout,
                    const CardCheckChange& change,
                    const HallTheme& theme)
{
    const CellLook to = lookOf(cell, layout.cellSize, theme);
    if (!change.from || change.progress >= 1) {
        return to;
    }
    const double t = std::clamp(change.progress, 0.0, 1.0);
    // Cells are matched by value because their index can shift: withdrawing an undrawn number
    // moves those after it up by one place.
    const auto earlier = std::find_if(change.from->cells.begin(),
                                      change.from->cells.end(),
                                      [&](const CardCheckCell& c) { return c.value == cell.value; });
    if (earlier == change.from->cells.end()) {
        CellLook look = to;
        look.opacity = t;
        return look;
    }
    // The earlier cell keeps its own declared flag and cell size, so declaring a number also
    // animates its growth: with cells of 100 in both layouts, the size halfway is 103.
    const CellLook from = lookOf(*earlier, change.from->cellSize, theme);
    const QRectF rect(QPointF(mix(from.rect.left(), to.rect.left(), t), mix(from.rect.top(), to.rect.top(), t)),
                      QSizeF(mix(from.rect.width(), to.rect.width(), t), mix(from.rect.height(), to.rect.height(), t)));
    return {rect,
            mix(from.size, to.size, t),
            {mix(from.colours.background, to.colours.background, t), mix(from.colours.text, to.colours.text, t)},
            1};
}

void paintCell(QPainter& painter, const CardCheckCell& cell, const CellLook& look, const HallTheme& theme)
{
    const QRectF rect = look.rect;
    const double s = look.size;
    painter.save();
    // Multiplied into the opacity already set, so a fade applied by the caller still counts;
    // restore() puts it back for the next cell.
    painter.setOpacity(painter.opacity() * look.opacity);
    fillRounded(painter, rect, 0.18 * s, look.colours.background);
    if (!cell.declared) {
        strokeRoundedInside(painter, rect, 0.18 * s, theme.border, std::max(1.0, 0.025 * s));
    }
    painter.setFont(hallFont(hallFontSize(0.5 * s, 1), cell.declared ? HallWeight::black : HallWeight::semibold));
    painter.setPen(look.colours.text);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextDontClip, QString::number(cell.value));
    if (cell.dots > 0) {
        const double d = std::max(3.0, 0.08 * s);
        paintTargetDots(
            painter, QPointF(rect.center().x(), rect.bottom() - 0.08 * s - d / 2), cell.dots, look.colours.text, d);
    }
    if (cell.declared) {
        const double markSize = hallFontSize(0.14 * s, 1);
        const double pad = 0.06 * s;
        const QRectF mark(rect.right() - pad - markSize, rect.top() + pad, markSize, markSize);
        drawSymbol(painter,
                   cell.drawn ? QStringLiteral("checkmark") : QStringLiteral("xmark"),
                   mark,
                   markSize,
                   look.colours.text);
    }
    painter.restore();
}
} // namespace

// Undrawn numbers go behind the drawn ones: with 3, 12 and 40 drawn, and 12 and 7 declared, the
// order is 3, 12, 40, 7.
std::vector<qint64> cardCheckOrder(const CardCheck& check)
{
    std::vector<qint64> order(check.drawn.begin(), check.drawn.end());
    for (const qint64 missing : check.numbersNotDrawn()) {
        order.push_back(missing);
    }
    return order;
}

QString cardCheckAccessibleText(const CardCheck& check)
{
    QString text = QStringLiteral("Contrôle du carton, ") + countText(check);
    if (const std::optional<QString> verdict = check.verdict()) {
        text += QStringLiteral(", ") + *verdict;
    }
    return text;
}

CardCheckLayout layoutCardCheck(const CardCheck& check, const QSizeF& size)
{
    CardCheckLayout layout;
    const QSizeF sane = saneSize(size);
    const double w = sane.width();
    const double h = sane.height();
    const std::vector<qint64> values = cardCheckOrder(check);
    const std::optional<QString> verdict = check.verdict();
    const double hdr = 0.12 * h;
    const double vh = verdict ? 0.15 * h : 0;
    const double g = 0.01 * w;
    // One gap lies under the header and, with a verdict, another above its row. For 1600 × 900
    // without a verdict, that leaves 900 − 108 − 16 = 776 for the grid.
    const double room = h - hdr - vh - (verdict ? 2 : 1) * g;
    const auto n = static_cast<double>(values.size());
    // Every cell keeps room around it to grow into when declared: inside the panel, its rounded corners whole,
    // and the whole gap still between two grown neighbours.
    const double growth = CardCheckLayout::declaredScale - 1;
    double best = -1;
    // Each candidate is the smaller of what the height and the width allow, growth included. For
    // 20 numbers in that 1600 × 776 room, 7 columns make 3 rows: the height allows 744 / 3.18 ≈
    // 234, the width 1504 / 7.42 ≈ 203, and 203 beats the 172 of 6 columns and the 175 of 8.
    for (int c = 5; c <= 15; ++c) {
        // Without numbers the count of rows would be 0, and the height would be divided by it.
        const double rows = std::max(1.0, std::ceil(n / c));
        const double cell =
            std::min((room - (rows - 1) * g) / (rows * (1 + growth)), (w - (c - 1) * g) / (c * (1 + growth)));
        if (cell > best) {
            best = cell;
            layout.columns = c;
        }
    }
    layout.cellSize = std::max(10.0, std::min(best, 0.25 * h));
    // With g at 16 and cells of 100, the gap is 22: two declared neighbours each grow 3 into it
    // and leave 16. The margin gives the outer cells the same 3.
    layout.gap = g + growth * layout.cellSize;
    const double margin = growth / 2 * layout.cellSize;

    layout.headerRect = QRectF(0, 0, w, hdr);
    // The count is fitted first and at a fixed size; the title gets the width it leaves and may
    // shrink to half.
    layout.count = fitText(countText(check), {hallFontSize(0.75 * hdr, 1), HallWeight::black, 1, 1}, {w, hdr});
    layout.title = fitText(QStringLiteral("Contrôle du carton"),
                           {hallFontSize(0.55 * hdr, 1), HallWeight::heavy, 1, 0.5},
                           {atLeast(0, w - layout.count.width - g), hdr});

    const double s = layout.cellSize;
    const double pitch = s + layout.gap;
    const QList<qint64>& declared = check.numbers;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto column = static_cast<double>(i % static_cast<std::size_t>(layout.columns));
        const auto row = static_cast<double>(i / static_cast<std::size_t>(layout.columns));
        const qint64 value = values[i];
        layout.cells.push_back({value,
                                QRectF(margin + column * pitch, hdr + g + margin + row * pitch, s, s),
                                declared.contains(value),
                                check.isDrawn(value),
                                check.tirageBand(value)});
    }
    if (verdict) {
        layout.verdictOk = verdictIsOk(check);
        layout.verdictRect = QRectF(0, h - vh, w, vh);
        // Room for the symbol and the space after it, taken from the text's width together with
        // 0.8 × vh of blank, which centring the content splits between the two ends.
        const double symbolRoom = hallFontSize(0.5 * vh, 1) + 0.25 * vh;
        layout.verdict = fitText(*verdict,
                                 {hallFontSize(0.5 * vh, 1), HallWeight::black, 1, 0.5},
                                 {atLeast(0, w - 0.8 * vh - symbolRoom), vh});
    }
    return layout;
}

void paintCardCheck(QPainter& painter,
                    const CardCheckLayout& layout,
                    const HallTheme& theme,
                    double verdictArrival,
                    const CardCheckChange& change)
{
    painter.setPen(theme.text);
    // Title and count share their first baseline.
    const double baseline = layout.headerRect.top() + (layout.headerRect.height() + layout.count.ascent) / 2;
    // AlignTop uses the top edge alone, so a height of 0 is enough; each top sits one ascent above
    // the common baseline.
    drawFittedText(painter,
                   layout.title,
                   QRectF(0, baseline - layout.title.ascent, layout.headerRect.width(), 0),
                   Qt::AlignLeft | Qt::AlignTop);
    drawFittedText(painter,
                   layout.count,
                   QRectF(0, baseline - layout.count.ascent, layout.headerRect.width(), 0),
                   Qt::AlignRight | Qt::AlignTop);
    // Declared cells last: enlarged, they lie above their neighbours.
    for (const bool declared : {false, true}) {
        for (const CardCheckCell& cell : layout.cells) {
            if (cell.declared == declared) {
                paintCell(painter, cell, movingLook(cell, layout, change, theme), theme);
            }
        }
    }
    paintCardCheckVerdict(painter, layout, theme, verdictArrival);
}

void paintCardCheckVerdict(QPainter& painter, const CardCheckLayout& layout, const HallTheme& theme, double presence)
{
    if (!layout.verdict || presence <= 0) {
        return;
    }
    const QRectF row = layout.verdictRect;
    const double vh = row.height();
    const double t = std::clamp(presence, 0.0, 1.0);
    painter.save();
    painter.setOpacity(painter.opacity() * t);
    const double scale = 0.9 + 0.1 * t;
    // Moving the centre to the origin and back makes the row shrink around its middle; scaling
    // alone would also pull it towards the painter's origin.
    painter.translate(row.center());
    painter.scale(scale, scale);
    painter.translate(-row.center());
    const QColor background = layout.verdictOk ? theme.drawnBackground : theme.missBackground;
    const QColor text = layout.verdictOk ? theme.drawnText : theme.missText;
    fillRounded(painter, row, 0.3 * vh, background);
    // The size fitText settled on, so the symbol shrinks with the text. Symbol, space and text are
    // centred as one: for a row 100 high, 40 + 25 + 300 makes 365, and the symbol starts 182.5
    // left of the centre.
    const double symbolSize = layout.verdict->size;
    const double contentWidth = symbolSize + 0.25 * vh + layout.verdict->width;
    const double left = row.center().x() - contentWidth / 2;
    drawSymbol(painter,
               layout.verdictOk ? QStringLiteral("checkmark.seal.fill") : QStringLiteral("xmark.octagon.fill"),
               QRectF(left, row.top(), symbolSize, vh),
               symbolSize,
               text);
    painter.setPen(text);
    drawFittedText(painter,
                   *layout.verdict,
                   QRectF(left + symbolSize + 0.25 * vh, row.top(), layout.verdict->width, vh),
                   Qt::AlignLeft | Qt::AlignVCenter);
    painter.restore();
}
