/*
 * Shows one symbol as a button, with an optional circular outline that also narrows the clickable
 * area. The ink is kept as a pointer to a member of AdminTheme, not as a colour, so each paint
 * looks it up in the current theme and a theme change needs only a repaint.
 */
#include "views/partners/SymbolButton.h"

#include "hall/Symbols.h"
#include "views/look/AdminThemed.h"

#include <QPainter>

SymbolButton::SymbolButton(AdminThemed& look,
                           const QString& symbol,
                           int symbolSize,
                           QColor AdminTheme::*ink,
                           const QSize& frame,
                           bool circled,
                           QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
    , m_symbol(symbol)
    , m_symbolSize(symbolSize)
    , m_ink(ink)
    , m_frame(frame)
    , m_circled(circled)
{
    setFixedSize(frame);
    setCursor(Qt::PointingHandCursor);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void SymbolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AdminTheme& theme = m_look.theme();
    painter.setOpacity(!isEnabled() ? 0.35 : isDown() ? 0.6 : 1.0);
    if (m_circled) {
        painter.setPen(QPen(theme.border, 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel in on each side keeps the 1 px outline within the widget.
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    drawSymbol(painter, m_symbol, rect(), m_symbolSize, theme.*m_ink);
}

bool SymbolButton::hitButton(const QPoint& pos) const
{
    if (!m_circled) {
        return rect().contains(pos);
    }
    // In a 30 px frame the radius is 15: a click at (1, 1) is 14 off both ways, 392 against 225,
    // and misses.
    const QPointF offset = QPointF(pos) - QRectF(rect()).center();
    const qreal radius = width() / 2.0;
    return offset.x() * offset.x() + offset.y() * offset.y() <= radius * radius;
}
