/*
 * Paints a named symbol with drawSymbol(), taking the colour from the theme at each paint, so a
 * change of theme only needs a repaint. The symbol's size and its square are independent: the
 * settings header puts 22 in 28.
 */
#include "views/settings/ThemedSymbol.h"

#include "hall/Symbols.h"
#include "views/look/AdminThemed.h"

#include <QPainter>

ThemedSymbol::ThemedSymbol(
    AdminThemed& look, const QString& name, int pixelSize, int side, QColor AdminTheme::*ink, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_name(name)
    , m_pixelSize(pixelSize)
    , m_ink(ink)
{
    setFixedSize(side, side);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void ThemedSymbol::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSymbol(painter, m_name, rect(), m_pixelSize, m_look.theme().*m_ink);
}
