#include "views/frame/CompactLabel.h"

#include "views/look/AdminFonts.h"
#include "views/look/BusyIcon.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>

namespace
{
constexpr int symbolSize = 10;
constexpr int gap = 4;
} // namespace

// A wrapped text's height for a width, worked out once per width and text: the layouts of a board ask the
// same few widths again at every change, and a plain label measures its text anew each time.
class CompactLabel::WrappingText final : public QLabel
{
public:
    WrappingText(const QString& text, QWidget* parent)
        : QLabel(text, parent)
    {}

    void forget() { m_heights.clear(); }

    int heightForWidth(int width) const override
    {
        const auto found = m_heights.constFind(width);
        if (found != m_heights.constEnd()) {
            return *found;
        }
        const int height = QLabel::heightForWidth(width);
        m_heights.insert(width, height);
        return height;
    }

protected:
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange) {
            forget();
        }
    }

private:
    mutable QHash<int, int> m_heights;
};

CompactLabel::CompactLabel(
    AdminThemed& look, const QString& symbol, const QString& text, int pixelSize, const QColor& colour, QWidget* parent)
    : QWidget(parent)
    , m_icon(new BusyIcon(look, symbol, this))
    , m_text(new WrappingText(text, this))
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
    m_text->forget();
    m_text->setText(text);
    setAccessibleName(text);
}

void CompactLabel::setWrapping(bool wraps)
{
    m_text->forget();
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
