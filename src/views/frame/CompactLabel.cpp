#include "views/frame/CompactLabel.h"

#include "views/look/AdminFonts.h"
#include "views/look/BusyIcon.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

namespace
{
constexpr int symbolSize = 10;
constexpr int gap = 4;
} // namespace

CompactLabel::CompactLabel(
    AdminThemed& look, const QString& symbol, const QString& text, int pixelSize, const QColor& colour, QWidget* parent)
    : QWidget(parent)
    , m_icon(new BusyIcon(look, symbol, this))
    , m_text(new QLabel(text, this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    m_icon->setFont(adminFont(symbolSize));
    m_text->setTextFormat(Qt::PlainText);
    setTextFont(adminFont(pixelSize));
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    setColour(colour);
    setAccessibleName(text);
}

QString CompactLabel::text() const
{
    return m_text->text();
}

void CompactLabel::setText(const QString& text)
{
    m_text->setText(text);
    setAccessibleName(text);
}

void CompactLabel::setWrapping(bool wraps)
{
    m_text->setWordWrap(wraps);
}

void CompactLabel::setTextAlignment(Qt::Alignment alignment)
{
    m_text->setAlignment(alignment);
}

void CompactLabel::setColour(const QColor& colour)
{
    for (QWidget* part : {static_cast<QWidget*>(m_icon), static_cast<QWidget*>(m_text)}) {
        QPalette palette = part->palette();
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::ButtonText, colour); // inside a button
        part->setPalette(palette);
    }
}

void CompactLabel::setTextFont(const QFont& font)
{
    m_text->setFont(font);
    // As tall as the first line, so that the symbol sits centred on it rather than above it.
    m_icon->setMinimumHeight(QFontMetrics(font).height());
}
