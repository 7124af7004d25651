/*
 * Paints a rounded panel in a look computed from the current theme at each paint, so a new theme
 * or style needs only a repaint. The region helper stands apart and uses the overlay card's fixed
 * radius.
 */
#include "views/claim/ClaimPanel.h"

#include "views/look/AdminThemed.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace
{
// The radius of the claim overlay's card frame.
constexpr double cardRadius = 18;
} // namespace

QRegion roundedRegion(const QRect& rect)
{
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect), cardRadius, cardRadius);
    // The curve is flattened and rounded to whole pixels, as a QRegion holds integer coordinates.
    return QRegion(outline.toFillPolygon().toPolygon());
}

ClaimPanel::ClaimPanel(AdminThemed& look, Style style, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_style(std::move(style))
{
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void ClaimPanel::setStyle(Style style)
{
    m_style = std::move(style);
    update();
}

ClaimPanel::Look ClaimPanel::currentLook() const
{
    return m_style(m_look.theme());
}

void ClaimPanel::paintEvent(QPaintEvent*)
{
    const Look look = currentLook();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = look.borderWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // Capped at half the shorter side: a radius of 18 on a box 30 high becomes 15.
    const double radius = std::min({look.radius, box.width() / 2, box.height() / 2});
    painter.setBrush(look.fill);
    painter.setPen(look.borderWidth > 0 ? QPen(look.border, look.borderWidth) : QPen(Qt::NoPen));
    painter.drawRoundedRect(box, radius, radius);
}
