#pragma once

#include <QRectF>
#include <QSizeF>

class QWidget;

// The hall's content area is a share of its window (0.92 of each side), so its sides fall between pixels. The
// views that fill it lie on whole pixels, rounded out, yet lay out at the area's exact size: the scale unit is
// the one the window's size gives (1.104 on 1920 × 1080, not 1.1044 from 994 rounded pixels).
namespace HallContentArea
{
// Places `view` over `exact`, rounded out to whole pixels, and keeps `exact`'s size for it.
void place(QWidget& view, const QRectF& exact);
// The size `view` lays out at: the exact size place() gave it, or its own once it was resized otherwise.
QSizeF of(const QWidget& view);
} // namespace HallContentArea
