#include "views/settings/ThemedLabel.h"

#include "views/look/AdminThemed.h"

#include <QEvent>

#include <algorithm>

ThemedLabel::ThemedLabel(
    AdminThemed& look, const QString& text, const QFont& font, QColor AdminTheme::*role, QWidget* parent)
    : QLabel(parent)
    , m_look(look)
    , m_role(role)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(font);
    recolour();
    connect(&m_look, &AdminThemed::themeChanged, this, &ThemedLabel::recolour);
}

void ThemedLabel::setRole(QColor AdminTheme::*role)
{
    m_role = role;
    recolour();
}

void ThemedLabel::recolour()
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, m_look.theme().*m_role);
    colours.setColor(QPalette::Disabled, QPalette::WindowText, m_look.theme().*m_role);
    setPalette(colours);
}

int ThemedLabel::heightForWidth(int width) const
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

void ThemedLabel::changeEvent(QEvent* event)
{
    // A new style or screen may measure the same font otherwise.
    m_heights.fill(Height());
    QLabel::changeEvent(event);
}

ThemedLabel::Measure ThemedLabel::measure() const
{
    return {text(), font(), wordWrap(), margin(), indent(), contentsMargins(), alignment(), textFormat()};
}
