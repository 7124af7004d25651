/*
 * Draws one named symbol in a theme colour; the colour is kept as a pointer to an AdminTheme
 * member and read at each paint, so a theme change needs only a repaint.
 */
#include "views/end/TintedSymbol.h"

#include "hall/Symbols.h"
#include "views/look/AdminThemed.h"

#include <QPainter>

TintedSymbol::TintedSymbol(
    AdminThemed& look, const QString& name, int pixelSize, QColor AdminTheme::*ink, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_name(name)
    , m_pixelSize(pixelSize)
    , m_ink(ink)
{
    setFixedSize(pixelSize + 2, pixelSize + 2);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void TintedSymbol::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSymbol(painter, m_name, rect(), m_pixelSize, m_look.theme().*m_ink);
}
