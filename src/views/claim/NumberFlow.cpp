/*
 * Implements a wrapping layout whose height follows from its width. The row breaking is done once,
 * in a static function that works on plain sizes, and both the size queries and the real placement
 * go through it, so the height promised to the parent matches the rows drawn. Sizes and items are
 * matched by index.
 */
#include "views/claim/NumberFlow.h"

#include <QWidget>

#include <algorithm>

NumberFlow::NumberFlow(int spacing, QWidget* parent)
    : QLayout(parent)
    , m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

NumberFlow::~NumberFlow()
{
    // The layout owns its items, and QLayout leaves their deletion to the subclass. The widgets
    // inside them belong to their parent widget and are not deleted here.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

std::vector<NumberFlow::Row> NumberFlow::rows(const std::vector<QSize>& sizes, int spacing, std::optional<int> maxWidth)
{
    // Starting with one empty row keeps back() valid, and lets sizeThatFits subtract one from the
    // row count even without any items.
    std::vector<Row> made(1);
    for (size_t i = 0; i < sizes.size(); ++i) {
        const QSize size = sizes[i];
        // With spacing 6 and a limit of 100, two widgets of 44 take 94 and share a row; a third
        // would need 144 and starts the next.
        if (!made.back().indices.empty() && maxWidth && made.back().width + spacing + size.width() > *maxWidth) {
            made.emplace_back();
        }
        Row& row = made.back();
        row.width += row.indices.empty() ? size.width() : spacing + size.width();
        row.height = std::max(row.height, size.height());
        row.indices.push_back(static_cast<int>(i));
    }
    return made;
}

QSize NumberFlow::sizeThatFits(const std::vector<QSize>& sizes, int spacing, std::optional<int> width)
{
    const std::vector<Row> made = rows(sizes, spacing, width);
    int height = 0;
    int widest = 0;
    for (const Row& row : made) {
        height += row.height;
        widest = std::max(widest, row.width);
    }
    height += spacing * static_cast<int>(made.size() - 1);
    return {width.value_or(widest), height};
}

std::vector<QSize> NumberFlow::idealSizes() const
{
    std::vector<QSize> sizes;
    for (const QLayoutItem* item : m_items) {
        // A hidden widget keeps its place with a zero size, so that the indices in the rows still
        // point at the right items.
        sizes.push_back(item->isEmpty() ? QSize(0, 0) : item->sizeHint());
    }
    return sizes;
}

void NumberFlow::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

int NumberFlow::count() const
{
    return static_cast<int>(m_items.size());
}

QLayoutItem* NumberFlow::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* NumberFlow::takeAt(int index)
{
    if (index < 0 || index >= m_items.size()) {
        return nullptr;
    }
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

int NumberFlow::heightForWidth(int width) const
{
    return sizeThatFits(idealSizes(), m_spacing, width).height();
}

QSize NumberFlow::sizeHint() const
{
    return sizeThatFits(idealSizes(), m_spacing, std::nullopt);
}

QSize NumberFlow::minimumSize() const
{
    // At least the widest widget, which sits alone on its row when room is short.
    QSize smallest(0, 0);
    for (const QSize& size : idealSizes()) {
        smallest = smallest.expandedTo(size);
    }
    return smallest;
}

void NumberFlow::setGeometry(const QRect& rect)
{
    // The base class records the rectangle that geometry() returns.
    QLayout::setGeometry(rect);
    const std::vector<QSize> sizes = idealSizes();
    int y = rect.top();
    for (const Row& row : rows(sizes, m_spacing, rect.width())) {
        int x = rect.left();
        for (const int index : row.indices) {
            m_items.at(index)->setGeometry(QRect(QPoint(x, y), sizes[static_cast<size_t>(index)]));
            x += sizes[static_cast<size_t>(index)].width() + m_spacing;
        }
        y += row.height + m_spacing;
    }
}
