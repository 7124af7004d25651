/*
 * Places a themed card with an arrow beside an anchor widget and paints it. showBy() sets the
 * order: measure with room for the arrow, choose the bounds, place, move the arrow's strip to the
 * anchor's side, then apply geometry and mask. The result stays in m_placement, which outline()
 * reads; the mask and the painting both come from outline(), so the visible shape and the one that
 * takes clicks agree.
 */
#include "views/look/Popover.h"

#include "views/look/AdminThemed.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>

namespace
{
constexpr int radius = 10;
constexpr int arrowHalfWidth = 9;
// Between the popover and the edge of its window or screen.
constexpr int edgeMargin = 8;

// The anchor's window and screen where the popover fits in both, else its screen alone.
QRect boundsFor(const QWidget& anchor, const QSize& size)
{
    const QScreen* screen = anchor.screen() ? anchor.screen() : QGuiApplication::primaryScreen();
    const QRect available =
        screen ? screen->availableGeometry().marginsRemoved(QMargins(edgeMargin, edgeMargin, edgeMargin, edgeMargin))
               : QRect();
    // The intersection with the screen's area leaves out the part of a window that hangs off the
    // screen.
    const QRect window =
        anchor.window()->geometry().marginsRemoved(QMargins(edgeMargin, edgeMargin, edgeMargin, edgeMargin)) &
        available;
    const QRect pill(anchor.mapToGlobal(QPoint(0, 0)), anchor.size());
    // The popover must fit the window's width and stand wholly under or over the anchor within it;
    // in a small window this fails and the screen alone sets the limits.
    const bool fitsWindow = size.width() <= window.width() && (pill.bottom() + size.height() <= window.bottom() ||
                                                               pill.top() - size.height() >= window.top());
    return fitsWindow ? window : available;
}
} // namespace

PopoverPlacement placePopover(const QRect& anchor, const QSize& size, const QRect& bounds)
{
    const int roomBelow = bounds.bottom() - anchor.bottom();
    const int roomAbove = anchor.top() - bounds.top();
    // With a height of 200, 150 free below and 180 above, neither side suffices and the popover
    // goes above, the larger one.
    const bool above = size.height() > roomBelow && (size.height() <= roomAbove || roomAbove > roomBelow);
    int y = above ? anchor.top() - size.height() : anchor.bottom() + 1;
    // std::clamp needs its upper limit at or over the lower one. The inner std::max ensures that
    // for a popover taller than the bounds, whose top edge then stays in view.
    y = std::clamp(y, bounds.top(), std::max(bounds.top(), bounds.bottom() + 1 - size.height()));
    const int middle = anchor.center().x();
    const int x = std::clamp(
        middle - size.width() / 2, bounds.left(), std::max(bounds.left(), bounds.right() + 1 - size.width()));
    // The arrow's base stays off the rounded corners: its middle is at least 10 + 9 = 19 from
    // either side. In a popover 300 wide, an anchor middle 5 from the left edge gives an arrow at
    // 19.
    const int edge = radius + arrowHalfWidth;
    const int arrowX = std::clamp(middle - x, edge, std::max(edge, size.width() - edge));
    return {QRect(QPoint(x, y), size), above, arrowX};
}

Popover::Popover(AdminThemed& look, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
    , m_look(look)
{
    // The corners and the arrow's sides show what lies under the popover.
    setAttribute(Qt::WA_TranslucentBackground);
    connect(&look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void Popover::showBy(const QWidget& anchor)
{
    // The side is not known before the size is, so the strip is reserved at the top for measuring;
    // moving it to the bottom later leaves the total height as it was.
    setContentsMargins(0, arrowHeight, 0, 0);
    adjustSize();
    const QRect anchorRect(anchor.mapToGlobal(QPoint(0, 0)), anchor.size());
    m_placement = placePopover(anchorRect, size(), boundsFor(anchor, size()));
    // The arrow's strip goes on the anchor's side.
    setContentsMargins(0, m_placement.above ? 0 : arrowHeight, 0, m_placement.above ? arrowHeight : 0);
    setGeometry(m_placement.geometry);
    // Set here as well as in resizeEvent(), because a new side or arrow position at an unchanged
    // size brings no resize event.
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
    show();
    update();
}

void Popover::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A control whose text changes while the popover is open (full screen and back) may widen it.
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
}

QPainterPath Popover::outline() const
{
    const QRectF card = QRectF(rect())
                            .adjusted(0.5, 0.5, -0.5, -0.5)
                            .adjusted(0, m_placement.above ? 0 : arrowHeight, 0, m_placement.above ? -arrowHeight : 0);
    QPainterPath path;
    path.addRoundedRect(card, radius, radius);
    const qreal tip = m_placement.above ? card.bottom() + arrowHeight : card.top() - arrowHeight;
    // The base reaches one pixel into the card, so that united() merges both shapes and no border
    // line runs between them.
    const qreal base = m_placement.above ? card.bottom() - 1 : card.top() + 1;
    QPainterPath arrow;
    arrow.moveTo(m_placement.arrowX - arrowHalfWidth, base);
    arrow.lineTo(m_placement.arrowX, tip);
    arrow.lineTo(m_placement.arrowX + arrowHalfWidth, base);
    arrow.closeSubpath();
    return path.united(arrow);
}

void Popover::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    painter.drawPath(outline());
}
