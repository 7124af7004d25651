/*
 * Paints a rounded surface with a 1 px border in the current theme's colours and repaints when the
 * theme changes.
 */
#include "views/look/AdminCard.h"

#include "views/look/AdminThemed.h"

#include <QPainter>

AdminCard::AdminCard(AdminThemed& look, int radius, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_radius(radius)
{
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void AdminCard::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.border, 1.0));
    painter.setBrush(theme.surface);
    // The half-pixel inset keeps the border, centred on its path, inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}
