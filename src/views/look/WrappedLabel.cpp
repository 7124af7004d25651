/*
 * Remembers a wrapping label's heights for recent widths, and forgets them when the label no
 * longer matches the snapshot they were measured with.
 */
#include "views/look/WrappedLabel.h"

#include <QEvent>

WrappedLabel::WrappedLabel(QWidget* parent)
    : QLabel(parent)
{}

int WrappedLabel::heightForWidth(int width) const
{
    Measure now = measure();
    // Compared at each query because QLabel's setters are not virtual and cannot be overridden to
    // clear the heights.
    if (now != m_measured) {
        m_measured = std::move(now);
        m_heights.clear();
    }
    if (const std::optional<int> kept = m_heights.find(width)) {
        return *kept;
    }
    const int height = QLabel::heightForWidth(width);
    m_heights.keep(width, height);
    return height;
}

void WrappedLabel::changeEvent(QEvent* event)
{
    // A new style or screen may measure the same font otherwise.
    m_heights.clear();
    QLabel::changeEvent(event);
}

WrappedLabel::Measure WrappedLabel::measure() const
{
    // A property that affects the height but is left out here would let an outdated height be
    // returned.
    return {text(), font(), wordWrap(), margin(), indent(), contentsMargins(), alignment(), textFormat()};
}
