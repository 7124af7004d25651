/*
 * Fills a widget with one colour of the current theme and draws border lines over it along the
 * chosen edges.
 */
#include "views/documents/ThemedPanel.h"

#include "views/look/AdminThemed.h"

#include <QPainter>

ThemedPanel::ThemedPanel(AdminThemed& look, QColor AdminTheme::*fill, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_fill(fill)
{
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void ThemedPanel::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void ThemedPanel::setBorderEdges(Qt::Edges edges)
{
    m_edges = edges;
    update();
}

void ThemedPanel::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The member pointer picks the colour out of the theme at each paint, so a change of theme
    // needs no more than a repaint.
    painter.setBrush(theme.*m_fill);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    if (m_edges & Qt::TopEdge) {
        painter.fillRect(QRect(0, 0, width(), 1), theme.border);
    }
    if (m_edges & Qt::BottomEdge) {
        // The bottommost pixel row is height() - 1.
        painter.fillRect(QRect(0, height() - 1, width(), 1), theme.border);
    }
}
