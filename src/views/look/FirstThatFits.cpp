/*
 * Picks one of several alternative items by natural width and gives only that one a rectangle with
 * any area. The height query and the geometry pass both go through chosen(), which reads the
 * items' size hints afresh, so the same width leads both to the same item while the hints stay as
 * they are. The order in which items are added is the order of preference.
 */
#include "views/look/FirstThatFits.h"

#include "views/look/RowOrColumn.h"

std::optional<size_t> firstThatFits(const std::vector<qreal>& naturalWidths, std::optional<qreal> width)
{
    if (naturalWidths.empty()) {
        return std::nullopt;
    }
    if (!width) {
        return 0;
    }
    for (size_t i = 0; i < naturalWidths.size(); ++i) {
        // With widths 300, 200 and 80 and a limit of 199.6 the second is taken, since 200 <=
        // 200.1.
        if (naturalWidths[i] <= *width + layoutFitTolerance) {
            return i;
        }
    }
    return std::nullopt;
}

FirstThatFits::FirstThatFits(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

FirstThatFits::~FirstThatFits()
{
    qDeleteAll(m_items);
}

void FirstThatFits::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FirstThatFits::itemAt(int index) const
{
    // value() gives null for an index out of range, which Qt's walks over a layout take as the
    // end.
    return m_items.value(index);
}

QLayoutItem* FirstThatFits::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

std::optional<size_t> FirstThatFits::chosen(std::optional<qreal> width) const
{
    std::vector<qreal> widths;
    for (const QLayoutItem* item : m_items) {
        widths.push_back(item->sizeHint().width());
    }
    return firstThatFits(widths, width);
}

QSize FirstThatFits::sizeHint() const
{
    const std::optional<size_t> first = chosen(std::nullopt);
    return first ? m_items[static_cast<qsizetype>(*first)]->sizeHint() : QSize(0, 0);
}

int FirstThatFits::heightForWidth(int width) const
{
    const std::optional<size_t> shown = chosen(width);
    return shown ? m_items[static_cast<qsizetype>(*shown)]->sizeHint().height() : 0;
}

void FirstThatFits::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const std::optional<size_t> shown = chosen(rect.width());
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        QLayoutItem* item = m_items[i];
        if (shown && static_cast<size_t>(i) == *shown) {
            const QSize natural = item->sizeHint();
            // An item 20 high in a rectangle 40 high starts 10 below its top.
            item->setGeometry(QRect(QPoint(rect.left(), rect.top() + (rect.height() - natural.height()) / 2), natural));
        } else {
            // The item is shrunk rather than hidden, so it keeps its place in the list and can be
            // chosen at a later width.
            item->setGeometry(QRect(QPoint(rect.left(), rect.top() + rect.height() / 2), QSize(0, 0)));
        }
    }
}
