#include "views/look/WrappedLabel.h"

#include <QEvent>

#include <algorithm>

WrappedLabel::WrappedLabel(QWidget* parent)
    : QLabel(parent)
{}

int WrappedLabel::heightForWidth(int width) const
{
    Measure now = measure();
    if (now != m_measured) {
        m_measured = std::move(now);
        m_heights.fill(Height());
    }
    const auto kept =
        std::find_if(m_heights.begin(), m_heights.end(), [width](const Height& h) { return h.width == width; });
    if (kept != m_heights.end()) {
        return kept->height;
    }
    const int height = QLabel::heightForWidth(width);
    m_heights[m_nextHeight] = {width, height};
    m_nextHeight = (m_nextHeight + 1) % m_heights.size();
    return height;
}

void WrappedLabel::changeEvent(QEvent* event)
{
    // A new style or screen may measure the same font otherwise.
    m_heights.fill(Height());
    QLabel::changeEvent(event);
}

WrappedLabel::Measure WrappedLabel::measure() const
{
    return {text(), font(), wordWrap(), margin(), indent(), contentsMargins(), alignment(), textFormat()};
}
