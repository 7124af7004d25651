/*
 * Paints a fixed-size icon button by hand: a rounded surface, its border, then the symbol on top.
 * Colours are read from the theme at each paint, so none are cached here and a repaint is enough
 * to pick up a new theme.
 */
#include "views/prepare/BoardIconButton.h"

#include "hall/Symbols.h"
#include "views/look/AdminThemed.h"

#include <QPainter>
#include <QPainterPath>

BoardIconButton::BoardIconButton(
    AdminThemed& look, const QString& symbol, bool alert, const QString& help, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
    , m_symbol(symbol)
    , m_alert(alert)
{
    setFixedSize(30, 30);
    setCursor(Qt::PointingHandCursor);
    setToolTip(help);
    setAccessibleName(help);
}

QColor BoardIconButton::symbolColour() const
{
    const AdminTheme& theme = m_look.theme();
    // Alert is tested first, so an alert button keeps its alert colour even while disabled.
    if (m_alert) {
        return theme.alert;
    }
    return isEnabled() ? theme.ink : theme.inactive;
}

void BoardIconButton::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // A pen 1 wide straddles its path. With the half-pixel inset the path runs from 0.5 to 29.5,
    // and the stroke fills 0 to 30 without being clipped at the edges.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(shape, theme.surface);
    painter.strokePath(shape, QPen(theme.borderStrong, 1));
    drawSymbol(painter, m_symbol, QRectF(rect()), 13, symbolColour());
}
