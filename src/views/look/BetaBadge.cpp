/*
 * Measures and paints small capsule tags, and builds the beta badge on top of them. Measuring and
 * drawing share one font helper, so the text fits the capsule computed for it. The badge's
 * painting is static and takes the theme as an argument, so another widget can draw the badge
 * within its own painting; the widget form merely places it.
 */
#include "views/look/BetaBadge.h"

#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QPainter>
#include <QPainterPath>

namespace
{
QFont tagFont()
{
    return adminFont(10, AdminWeight::heavy);
}
} // namespace

QSize tagSize(const QString& text)
{
    const QFontMetrics metrics(tagFont());
    return {metrics.horizontalAdvance(text) + 12, metrics.height() + 4};
}

void paintTag(QPainter& painter, const QPoint& topLeft, const QString& text, const QColor& ink, const QColor& fill)
{
    const QRectF box(topLeft, tagSize(text));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // A radius of half the height makes the ends full half circles.
    painter.drawRoundedRect(box, box.height() / 2.0, box.height() / 2.0);
    painter.setFont(tagFont());
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

BetaBadge::BetaBadge(AdminThemed& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
{
    setAccessibleName(QStringLiteral("Version bêta"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The size depends on text and font alone, so a new theme needs a repaint but no new layout.
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

QString BetaBadge::text()
{
    return QStringLiteral("BÊTA");
}

void BetaBadge::paint(QPainter& painter, const QPoint& topLeft, const AdminTheme& theme)
{
    paintTag(painter, topLeft, text(), theme.aiInk, theme.ai);
    // Half a pixel in on each side keeps the 1 px outline within the tag: a 42 × 16 tag gets a 41
    // × 15 path with a radius of 7.5.
    const QRectF box = QRectF(QRect(topLeft, tagSize(text()))).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.aiInk, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, box.height() / 2.0, box.height() / 2.0);
    painter.restore();
}

QSize BetaBadge::sizeHint() const
{
    return tagSize(text());
}

void BetaBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Centred vertically when the layout gives more height than the hint, and kept at the left
    // edge.
    paint(painter, QPoint(0, (height() - sizeHint().height()) / 2), m_look.theme());
}
