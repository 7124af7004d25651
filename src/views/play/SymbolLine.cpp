/*
 * Pairs a symbol label with a wrapping text label in one row. setLine() replaces both at once and
 * gives the text to the whole widget as its accessible name, so the symbol is not part of what is
 * read.
 */
#include "views/play/SymbolLine.h"

#include "hall/Symbols.h"
#include "views/look/AdminThemed.h"

#include <QHBoxLayout>
#include <QLabel>

SymbolLine::SymbolLine(const QFont& textFont, double symbolSize, QWidget* parent)
    : QWidget(parent)
    , m_symbol(new QLabel(this))
    , m_text(new QLabel(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_symbol->setFont(symbolFont(symbolSize));
    m_symbol->setTextFormat(Qt::PlainText);
    m_symbol->setAlignment(Qt::AlignCenter);
    m_symbol->setAccessibleName(QString());
    m_text->setFont(textFont);
    // Names and prize contents come from the user or from imported files: never read as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    row->addWidget(m_symbol, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
}

void SymbolLine::setLine(const QString& symbol, const QString& text)
{
    m_symbolName = symbol;
    // A name without a glyph gives an empty label that still takes its place in the row; only an
    // empty name hides the label, and the text then starts at the left edge.
    m_symbol->setText(symbolGlyph(symbol).value_or(QString()));
    m_symbol->setVisible(!symbol.isEmpty());
    m_text->setText(text);
    setAccessibleName(text);
}

void SymbolLine::setSymbolWidth(int width)
{
    m_symbol->setFixedWidth(width);
}

QString SymbolLine::text() const
{
    return m_text->text();
}

void SymbolLine::setSymbolColour(const QColor& colour)
{
    setForeground(*m_symbol, colour);
}
