/*
 * Computes the number board, paints it, and keeps a painted copy that is updated cell by cell.
 * layoutPublicGrid turns the drawn numbers and the latest one into rectangles and flags, and
 * paintPublicGrid draws them, whole or restricted to some places. PublicGridImage compares a key
 * of everything but the cell states: a new key rebuilds the image, while an equal key repaints
 * only the cells that differ from the stored layout. The key, the image, its offset and the stored
 * layout describe the same picture and must change together.
 */
#include "hall/PublicGrid.h"

#include "hall/HallFont.h"
#include "hall/HallPaint.h"
#include "hall/HallScale.h"
#include "hall/HallTheme.h"

#include <QDataStream>
#include <QIODevice>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace
{
// Their product must stay equal to the size of the cells array in PublicGridLayout, which the
// layout loop fills by index.
constexpr int columns = 10;
constexpr int rows = 9;
constexpr double undrawnOutlineOpacity = 0.45;

// The fonts of the three kinds of cell, made once per paint rather than once per cell.
struct CellFonts
{
    QFont undrawn;
    QFont drawn;
    QFont latest;
};

// Enlarged over the gaps around it, but kept inside the grid's frame: at the board's edge there is no gap, and
// what lies beyond (the hall's margin) is not the grid's to paint on.
QRectF latestCellRect(const PublicGridLayout& layout, const PublicGridCell& cell)
{
    QRectF rect = scaledAroundCentre(cell.rect, PublicGridLayout::latestScale);
    const QRectF frame(QPointF(0, 0), layout.size);
    // In each direction the first term pushes the rectangle in from the left or top edge, the
    // second from the right or bottom, and both are 0 inside. A cell from 0 to 100 grows to −6 to
    // 106 and is moved to 0 to 112.
    rect.translate(std::max(0.0, frame.left() - rect.left()) + std::min(0.0, frame.right() - rect.right()),
                   std::max(0.0, frame.top() - rect.top()) + std::min(0.0, frame.bottom() - rect.bottom()));
    return rect;
}

void paintCell(QPainter& painter,
               const PublicGridLayout& layout,
               const PublicGridCell& cell,
               const HallTheme& theme,
               const CellFonts& fonts)
{
    const QRectF rect = cell.isLatest ? latestCellRect(layout, cell) : cell.rect;
    const double scale = cell.isLatest ? PublicGridLayout::latestScale : 1;
    const double radius = layout.cornerRadius * scale;
    QColor text = theme.undrawnText;
    const QFont* font = &fonts.undrawn;
    // Tested before isDrawn, since the latest number is normally drawn as well and must not take
    // the ordinary drawn look.
    if (cell.isLatest) {
        fillRounded(painter, rect, radius, theme.latestBackground);
        strokeRoundedInside(painter, rect, radius, theme.latestBorder, layout.latestOutline * scale);
        text = theme.latestText;
        font = &fonts.latest;
    } else if (cell.isDrawn) {
        fillRounded(painter, rect, radius, theme.drawnBackground);
        text = theme.drawnText;
        font = &fonts.drawn;
    } else {
        // The grid lies on the view's background.
        strokeRoundedInside(
            painter, rect, radius, opaqueOver(theme.border, undrawnOutlineOpacity, theme.background), 1);
    }
    painter.setFont(*font);
    painter.setPen(text);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextDontClip, QString::number(cell.number));
}
} // namespace

PublicGridLayout layoutPublicGrid(const std::set<qint64>& drawn, std::optional<qint64> latest, const QSizeF& size)
{
    PublicGridLayout layout;
    layout.size = saneSize(size);
    const double w = layout.size.width();
    const double h = layout.size.height();
    layout.gap = std::max(2.0, 0.006 * w);
    const double g = layout.gap;
    // For 1000 × 498 the gap is 6, so cells are 94.6 wide and 50 high. The floor at 0 covers a
    // board smaller than its gaps.
    layout.cellSize =
        QSizeF(std::max(0.0, (w - (columns - 1) * g) / columns), std::max(0.0, (h - (rows - 1) * g) / rows));
    const double cw = layout.cellSize.width();
    const double ch = layout.cellSize.height();
    layout.cornerRadius = 0.18 * ch;
    // The smaller bound wins, so a number fits both ways: cells of 94.6 × 50 give min(47.3, 33) =
    // 33.
    layout.fontSize = hallFontSize(std::min(0.5 * cw, 0.66 * ch), 1);
    layout.latestOutline = std::max(2.0, 0.09 * ch);
    // Centred: only a size too small for the gaps leaves a margin.
    const double left = (w - (columns * cw + (columns - 1) * g)) / 2;
    const double top = (h - (rows * ch + (rows - 1) * g)) / 2;
    for (int n = 1; n <= columns * rows; ++n) {
        // Number 37 lands in row 3, column 6, both counted from 0, and is stored at index 36.
        const int r = (n - 1) / columns;
        const int c = (n - 1) % columns;
        PublicGridCell& cell = layout.cells[static_cast<std::size_t>(n - 1)];
        cell.number = n;
        cell.rect = QRectF(left + c * (cw + g), top + r * (ch + g), cw, ch);
        cell.isLatest = latest == n;
        cell.isDrawn = drawn.contains(n);
    }
    // Out-of-range values are ignored because paintPublicGrid uses this number, less one, as an
    // index into cells. No cell is flagged as latest for them either.
    if (latest && *latest >= 1 && *latest <= columns * rows) {
        layout.latest = static_cast<int>(*latest);
    }
    return layout;
}

std::vector<QRectF> changedPublicGridCells(const PublicGridLayout& before, const PublicGridLayout& after)
{
    // Equal sizes give equal cell rectangles, so below this point only the flags need comparing,
    // and the rectangles of either layout serve.
    if (before.size != after.size) {
        return {QRectF(QPointF(0, 0), after.size)};
    }
    std::vector<QRectF> changed;
    for (std::size_t i = 0; i < after.cells.size(); ++i) {
        const PublicGridCell& was = before.cells[i];
        const PublicGridCell& is = after.cells[i];
        if (was.isDrawn != is.isDrawn || was.isLatest != is.isLatest) {
            // The latest cell reaches over its neighbours: the place it leaves or takes is the enlarged one.
            changed.push_back(latestCellRect(after, is).united(is.rect));
        }
    }
    return changed;
}

void paintPublicGrid(QPainter& painter,
                     const PublicGridLayout& layout,
                     const HallTheme& theme,
                     const std::vector<QRectF>* only)
{
    const CellFonts fonts{hallFont(layout.fontSize, HallWeight::regular),
                          hallFont(layout.fontSize, HallWeight::heavy),
                          hallFont(layout.fontSize * PublicGridLayout::latestScale, HallWeight::black)};
    // A null list means the whole grid, whereas an empty list paints nothing. The latest cell is
    // tested at its enlarged size, since it can reach into a place its plain rectangle does not
    // touch.
    const auto wanted = [&](const PublicGridCell& cell) {
        const QRectF rect = cell.isLatest ? latestCellRect(layout, cell) : cell.rect;
        return !only ||
               std::any_of(only->begin(), only->end(), [&](const QRectF& place) { return place.intersects(rect); });
    };
    for (const PublicGridCell& cell : layout.cells) {
        if (!cell.isLatest && wanted(cell)) {
            paintCell(painter, layout, cell, theme, fonts);
        }
    }
    // Last, so that it lies above its neighbours.
    if (layout.latest) {
        const PublicGridCell& latest = layout.cells[static_cast<std::size_t>(*layout.latest - 1)];
        if (wanted(latest)) {
            paintCell(painter, layout, latest, theme, fonts);
        }
    }
}

namespace
{
// Everything the grid's pixels depend on but its cells' states.
QByteArray gridKey(const PublicGridLayout& layout, const HallTheme& theme, const QPointF& fraction, int dpi)
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << layout.size << layout.gap << layout.cellSize << layout.cornerRadius << layout.fontSize
        << layout.latestOutline << fraction << dpi;
    for (const QColor& colour : {theme.background,
                                 theme.border,
                                 theme.drawnBackground,
                                 theme.drawnText,
                                 theme.undrawnText,
                                 theme.latestBackground,
                                 theme.latestBorder,
                                 theme.latestText}) {
        out << colour.rgba();
    }
    return key;
}
} // namespace

void PublicGridImage::paint(QPainter& painter, const PublicGridLayout& layout, const HallTheme& theme)
{
    const std::optional<PixelPlace> place = pixelPlace(painter, QPointF(0, 0));
    if (!place) {
        paintPublicGrid(painter, layout, theme);
        return;
    }
    const QPaintDevice* device = painter.device();
    const QPointF fraction = place->fraction;
    const QByteArray key = gridKey(layout, theme, fraction, device->logicalDpiY());
    // The stored key starts empty and a computed one never is, so the first paint builds the
    // image.
    if (key == m_key) {
        repaintChangedCells(painter, layout, theme, fraction);
    } else {
        // Room for the latest cell, enlarged over its neighbours and over the grid's edge.
        const double grown = (PublicGridLayout::latestScale - 1) / 2;
        const QPoint margin(2 + static_cast<int>(std::ceil(layout.cellSize.width() * grown)),
                            2 + static_cast<int>(std::ceil(layout.cellSize.height() * grown)));
        const QSize size(static_cast<int>(std::ceil(layout.size.width() + fraction.x())) + 2 * margin.x(),
                         static_cast<int>(std::ceil(layout.size.height() + fraction.y())) + 2 * margin.y());
        m_image = QImage(size, QImage::Format_RGB32);
        // The device's resolution, so that the numbers take the same pixel size in the image.
        m_image.setDotsPerMeterX(qRound(device->logicalDpiX() / 0.0254));
        m_image.setDotsPerMeterY(qRound(device->logicalDpiY() / 0.0254));
        m_image.fill(theme.background);
        QPainter image(&m_image);
        image.setRenderHints(painter.renderHints());
        // The grid's corner sits at the margin plus the same fraction of a pixel as on the target,
        // so antialiased edges fall as they would when painted directly.
        image.translate(QPointF(margin) + fraction);
        paintPublicGrid(image, layout, theme);
        image.end();
        // Drawing the image this far up and left of the pixel cancels the margin and puts the
        // grid's corner back in its place.
        m_offset = -margin;
        m_key = key;
        m_layout = layout;
    }
    drawPixels(painter, place->pixel + m_offset, m_image);
}

// Needs an image already built under the current key, because it reuses its size, offset and
// untouched pixels. Equal keys imply equal sizes, so the comparison yields single cells here.
void PublicGridImage::repaintChangedCells(const QPainter& painter,
                                          const PublicGridLayout& layout,
                                          const HallTheme& theme,
                                          const QPointF& fraction)
{
    const std::vector<QRectF> places = changedPublicGridCells(m_layout, layout);
    m_layout = layout;
    if (places.empty()) {
        return;
    }
    QPainter image(&m_image);
    image.setRenderHints(painter.renderHints());
    image.translate(QPointF(-m_offset) + fraction);
    // Each place cleared to the background, then every cell that reaches into it painted again there.
    QRegion area;
    for (const QRectF& place : places) {
        // Rounded outwards to whole pixels and widened by one, so that the blended edges of the
        // old cells are cleared too.
        area += place.toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    // Neighbours are repainted whole but may only touch the cleared pixels. Without the clip their
    // antialiased edges would be blended a second time over themselves and grow heavier.
    image.setClipRegion(area);
    for (const QRect& band : area) {
        image.fillRect(band, theme.background);
    }
    // The cleared bands, not the changed cells, select what to paint: a neighbour partly erased
    // where the enlarged cell lay is itself unchanged, yet must be drawn again.
    std::vector<QRectF> repainted;
    for (const QRect& band : area) {
        repainted.push_back(band);
    }
    paintPublicGrid(image, layout, theme, &repainted);
}
