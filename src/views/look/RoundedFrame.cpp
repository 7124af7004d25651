/*
 * Cuts a widget to a rounded rectangle and strokes a themed hairline round such a shape. The mask
 * is made of whole pixels, while the hairline is painted antialiased.
 */
#include "views/look/RoundedFrame.h"

#include "views/look/AdminThemed.h"

#include <QPainter>
#include <QPainterPath>

void clipRoundedFrame(QWidget& frame, const QSize& size, int radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
    frame.setMask(QRegion(path.toFillPolygon().toPolygon()));
    // Deeper descendants are left out, as their positions are relative to their own parents.
    for (QWidget* child : frame.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        child->setGeometry(frame.rect());
    }
}

RoundedHairline::RoundedHairline(AdminThemed& look, int radius, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_radius(radius)
{
    // Lying over the other children, the hairline would otherwise take their clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void RoundedHairline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_look.theme().border, 1));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel inwards, the one-pixel pen falls wholly inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}
