#pragma once

#include <QRect>
#include <QWidget>

class AdminThemed;
class QPainterPath;

// Where a popover stands beside its anchor (global coordinates): under it when it fits inside the bounds, else
// above it, else on the side with more room; shifted sideways to stay inside; `arrowX` is where its arrow
// points, in the popover's own coordinates, on the anchor's middle.
struct PopoverPlacement
{
    QRect geometry;
    bool above = false;
    int arrowX = 0;
};
PopoverPlacement placePopover(const QRect& anchor, const QSize& size, const QRect& bounds);

// A small panel of controls that opens from a control of the window and closes at a click outside it: a
// rounded card with an arrow on the anchor's edge, kept inside the anchor's window and screen. Its content is
// the layout its owner gives it.
class Popover final : public QWidget
{
    Q_OBJECT

public:
    Popover(AdminThemed& look, QWidget* parent);
    Q_DISABLE_COPY_MOVE(Popover)

    void showBy(const QWidget& anchor);
    bool opensAbove() const { return m_placement.above; }

    static constexpr int arrowHeight = 8;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPainterPath outline() const;

    AdminThemed& m_look;
    PopoverPlacement m_placement;
};
