/*
 * Arranges children in one row or in a stacked column. The free functions work on plain
 * LayoutChild values: rowOrColumnSize() tells how much room is needed and rowOrColumnPlacement()
 * where each child goes, and both decide through fitsRow(), so they change from row to column at
 * the same width. The layout class turns its non-empty items into such values at each query and
 * hands them to these functions, keeping no measurements in between.
 */
#include "views/look/RowOrColumn.h"

#include <QWidget>

#include <cmath>

namespace
{
qreal rowWidth(const std::vector<LayoutChild>& children, qreal spacing)
{
    // Without this return, the unsigned size() - 1 below would wrap round to a huge number of
    // gaps.
    if (children.empty()) {
        return 0;
    }
    // Three children 100, 60 and 40 wide with a spacing of 8 need 2 * 8 + 200 = 216.
    qreal width = spacing * static_cast<qreal>(children.size() - 1);
    for (const LayoutChild& child : children) {
        width += child.natural.width();
    }
    return width;
}

qreal rowHeight(const std::vector<LayoutChild>& children)
{
    qreal height = 0;
    for (const LayoutChild& child : children) {
        height = std::max(height, child.natural.height());
    }
    return height;
}

// In a column a child keeps its natural size when it fits the width, else it is held to the width.
std::vector<QSizeF> columnSizes(const std::vector<LayoutChild>& children, qreal width, bool even)
{
    qreal widest = 0;
    for (const LayoutChild& child : children) {
        widest = std::max(widest, child.natural.width());
    }
    std::vector<QSizeF> sizes;
    sizes.reserve(children.size());
    for (const LayoutChild& child : children) {
        // No tolerance applies here, unlike in fitsRow(): a child even slightly too wide is
        // measured again at the column's width.
        QSizeF size = child.natural.width() <= width ? child.natural : child.sizeForWidth(width);
        // Only the width is evened out; the height stays as measured above. Natural widths 120 and
        // 80 both become 100 in a column 100 wide, and both 120 in one 200 wide.
        if (even) {
            size.setWidth(std::min(widest, width));
        }
        sizes.push_back(size);
    }
    return sizes;
}

bool fitsRow(const std::vector<LayoutChild>& children, qreal width, qreal spacing)
{
    return rowWidth(children, spacing) <= width + layoutFitTolerance;
}
} // namespace

QSizeF
rowOrColumnSize(const std::vector<LayoutChild>& children, std::optional<qreal> width, const RowOrColumnSpacing& spacing)
{
    const qreal row = rowWidth(children, spacing.spacing);
    if (!width || fitsRow(children, *width, spacing.spacing)) {
        // A spread row claims the whole proposed width, but at least its own, which may exceed the
        // proposal by the tolerance.
        const qreal shown = spacing.spread ? std::max(width.value_or(row), row) : row;
        return {shown, rowHeight(children)};
    }
    const std::vector<QSizeF> sizes = columnSizes(children, *width, spacing.evenColumn);
    qreal widest = 0;
    // An empty list is 0 wide and so counts as a row unless the width is below -0.5; the check
    // keeps size() - 1 from wrapping in that case.
    qreal height = sizes.empty() ? 0 : spacing.lineSpacing * static_cast<qreal>(sizes.size() - 1);
    for (const QSizeF& size : sizes) {
        widest = std::max(widest, size.width());
        height += size.height();
    }
    return {spacing.spread ? std::max(widest, *width) : widest, height};
}

std::vector<QRectF>
rowOrColumnPlacement(const std::vector<LayoutChild>& children, const QRectF& bounds, const RowOrColumnSpacing& spacing)
{
    std::vector<QRectF> frames;
    frames.reserve(children.size());
    if (fitsRow(children, bounds.width(), spacing.spacing)) {
        const qreal height = rowHeight(children);
        qreal x = bounds.left();
        for (const LayoutChild& child : children) {
            // Children are centred on the tallest one, not on the bounds, so a row in bounds that
            // are too high stays at the top. Beside a child 30 high, one 20 high starts 5 lower.
            const qreal top = bounds.top() + (height - child.natural.height()) / 2.0;
            frames.emplace_back(QPointF(x, top), child.natural);
            x += child.natural.width() + spacing.spacing;
        }
        // The free width opens up before the last child: with children 100 and 60 wide, a spacing
        // of 8 and bounds from 0 to 300, the second moves from 108 to 240. A lone child stays at
        // the left.
        if (spacing.spread && frames.size() >= 2) {
            frames.back().moveRight(bounds.right());
        }
        return frames;
    }
    qreal y = bounds.top();
    for (const QSizeF& size : columnSizes(children, bounds.width(), spacing.evenColumn)) {
        frames.emplace_back(QPointF(bounds.left(), y), size);
        y += size.height() + spacing.lineSpacing;
    }
    return frames;
}

// The returned function keeps a pointer to the item and asks it again when called, so it may only
// be used while the item lives. The natural size is a copy taken now.
LayoutChild layoutChild(const QLayoutItem& item)
{
    const QSizeF natural = item.sizeHint();
    const QLayoutItem* measured = &item;
    return {natural, [measured, natural](qreal width) {
                if (measured->hasHeightForWidth()) {
                    // Rounded down because heightForWidth() takes whole pixels: at 99.7 the text
                    // is measured at 99, so its height is not worked out for more width than there
                    // is.
                    const int held = static_cast<int>(std::floor(width));
                    return QSizeF(held, measured->heightForWidth(held));
                }
                return QSizeF(std::min(width, natural.width()), natural.height());
            }};
}

RowOrColumn::RowOrColumn(const RowOrColumnSpacing& spacing, QWidget* parent)
    : QLayout(parent)
    , m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

RowOrColumn::~RowOrColumn()
{
    // Deletes the items still held; the widgets behind them belong to their parent widget.
    qDeleteAll(m_items);
}

void RowOrColumn::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* RowOrColumn::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem* RowOrColumn::takeAt(int index)
{
    // An item taken out is the caller's to delete. Null for a bad index ends the usual loop that
    // takes item 0 until none is left.
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

std::vector<QLayoutItem*> RowOrColumn::shownItems() const
{
    // A hidden child takes no place and no spacing.
    std::vector<QLayoutItem*> shown;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty()) {
            shown.push_back(item);
        }
    }
    return shown;
}

std::vector<LayoutChild> RowOrColumn::children() const
{
    std::vector<LayoutChild> measured;
    for (const QLayoutItem* item : shownItems()) {
        measured.push_back(layoutChild(*item));
    }
    return measured;
}

QSize RowOrColumn::sizeHint() const
{
    return rowOrColumnSize(children(), std::nullopt, m_spacing).toSize();
}

QSize RowOrColumn::minimumSize() const
{
    // The height a width needs comes from heightForWidth. A stacked height here would become the holding
    // widget's minimum, and so its height in a row too, leaving a band under the row.
    QSize least;
    // Width and height grow separately: minimums of 50 by 20 and 30 by 40 give 50 by 40.
    for (const QLayoutItem* item : shownItems()) {
        least = least.expandedTo(item->minimumSize());
    }
    return least;
}

Qt::Orientations RowOrColumn::expandingDirections() const
{
    return m_spacing.spread ? Qt::Horizontal : Qt::Orientations();
}

int RowOrColumn::heightForWidth(int width) const
{
    // Rounded up, so that a fraction of a pixel is not cut off the bottom.
    return static_cast<int>(std::ceil(rowOrColumnSize(children(), width, m_spacing).height()));
}

void RowOrColumn::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const std::vector<QRectF> frames = rowOrColumnPlacement(children(), QRectF(rect), m_spacing);
    const std::vector<QLayoutItem*> shown = shownItems();
    // Both lists come from shownItems() in the same order, and a row and a column each yield one
    // frame per child, so frames[i] belongs to shown[i].
    for (size_t i = 0; i < shown.size(); ++i) {
        shown[i]->setGeometry(frames[i].toRect());
    }
}
