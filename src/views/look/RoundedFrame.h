#pragma once

#include <QWidget>

class AdminThemed;
class QSize;

// The parts of a rounded frame round a picture of the hall (the steps column's miniature, the settings'
// sample): the frame clips its children to its shape, and a hairline child drawn above them borders it.

// Masks the frame to a rounded rectangle of that size and lays its direct children over all of it; called
// from the frame's resize event.
void clipRoundedFrame(QWidget& frame, const QSize& size, int radius);

// A one-pixel border in the theme's border colour, inside the rounded rectangle of its own size.
class RoundedHairline final : public QWidget
{
    Q_OBJECT

public:
    RoundedHairline(AdminThemed& look, int radius, QWidget* parent);
    Q_DISABLE_COPY_MOVE(RoundedHairline)

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
    int m_radius;
};
