#pragma once

#include <QGraphicsView>
#include <QSize>

class PublicView;

// The hall's own view laid out at a projector's size and painted scaled down into this widget. A hall view laid
// out at a few hundred pixels reaches the least size of its texts and elides them; laid out at the hall's size
// it shows the very texts and places the hall shows. Takes no clicks and no focus.
class ScaledHallView final : public QGraphicsView
{
    Q_OBJECT

public:
    // Takes `view` over; it is laid out at `hallSize`.
    ScaledHallView(PublicView* view, const QSize& hallSize, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ScaledHallView)

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize m_hallSize;
};
