/*
 * Lays out a small painted symbol beside a wrapping label and keeps both in the colours of the
 * current theme. The line stores theme roles rather than colours, and one private step resolves
 * them for the label's palette and the icon. That step runs at construction, on a new look and on
 * every theme change. Text and symbol opacity go straight to the child widgets and need no
 * recolouring.
 */
#include "views/assistant/ThemedSymbolLine.h"

#include "hall/Symbols.h"
#include "views/look/AdminThemed.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace
{
constexpr int symbolGap = 6;
} // namespace

// The symbol, as tall as the first line of the text.
class ThemedSymbolLine::Icon final : public QWidget
{
public:
    explicit Icon(const QFont& font)
    {
        const int side = QFontMetrics(font).height();
        setFixedSize(side, side);
        // pixelSize() is -1 for a font sized in points; three quarters of the line height then
        // stands in, so a height of 18 gives 13.
        m_pixelSize = font.pixelSize() > 0 ? font.pixelSize() : side * 3 / 4;
    }

    void set(const QString& symbol, const QColor& colour)
    {
        m_symbol = symbol;
        m_colour = colour;
        update();
    }
    void setOpacity(qreal opacity)
    {
        m_opacity = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(m_opacity);
        drawSymbol(painter, m_symbol, QRectF(rect()), m_pixelSize, m_colour);
    }

private:
    QString m_symbol;
    QColor m_colour;
    int m_pixelSize = 13;
    qreal m_opacity = 1.0;
};

// The text starts empty until setText() is called. The look is kept by reference and must outlive
// the line, and the text role must not be null, since it is dereferenced at once.
ThemedSymbolLine::ThemedSymbolLine(AdminThemed& look,
                                   const QString& symbol,
                                   const QFont& font,
                                   QColor AdminTheme::*textRole,
                                   QColor AdminTheme::*symbolRole,
                                   QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_symbol(symbol)
    , m_textRole(textRole)
    , m_symbolRole(symbolRole)
    , m_icon(new Icon(font))
    , m_label(new QLabel)
{
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setFont(font);
    // Inside a button a label would take the button's text role, and its dimmed disabled colour.
    m_label->setForegroundRole(QPalette::WindowText);
    m_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(symbolGap);
    // Top alignment keeps the symbol beside the first line when the text wraps onto several.
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addWidget(m_label, 1, Qt::AlignTop);
    recolour();
    connect(&m_look, &AdminThemed::themeChanged, this, &ThemedSymbolLine::recolour);
}

QString ThemedSymbolLine::text() const
{
    return m_label->text();
}

void ThemedSymbolLine::setText(const QString& text)
{
    m_label->setText(text);
    // The text sits in a child label, so the line itself has to be given the name that assistive
    // tools read.
    setAccessibleName(text);
}

void ThemedSymbolLine::setLook(const QString& symbol, QColor AdminTheme::*textRole, QColor AdminTheme::*symbolRole)
{
    m_symbol = symbol;
    m_textRole = textRole;
    m_symbolRole = symbolRole;
    recolour();
}

void ThemedSymbolLine::setSymbolOpacity(qreal opacity)
{
    m_icon->setOpacity(opacity);
}

void ThemedSymbolLine::recolour()
{
    const AdminTheme& theme = m_look.theme();
    const QColor text = theme.*m_textRole;
    // The colour stays when disabled: a busy row keeps its look.
    QPalette colours = m_label->palette();
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::Disabled, QPalette::WindowText, text);
    m_label->setPalette(colours);
    // A null symbol role falls back to the text colour just resolved.
    m_icon->set(m_symbol, m_symbolRole ? theme.*m_symbolRole : text);
}
