/*
 * Keeps a fractional size on the widget itself, in two dynamic properties, so that painting can
 * use it although the widget's geometry holds whole pixels.
 */
#include "hall/HallContentArea.h"

#include <QVariant>
#include <QWidget>

namespace
{
const char* const exactSize = "hallContentExactSize";
const char* const placedSize = "hallContentPlacedSize";
} // namespace

void HallContentArea::place(QWidget& view, const QRectF& exact)
{
    const QRect pixels = exact.toAlignedRect();
    view.setProperty(exactSize, exact.size());
    view.setProperty(placedSize, pixels.size());
    view.setGeometry(pixels);
}

QSizeF HallContentArea::of(const QWidget& view)
{
    // A view never placed has no such property; it reads as an invalid size, which no widget has.
    if (view.property(placedSize).toSize() == view.size()) {
        return view.property(exactSize).toSizeF();
    }
    return QSizeF(view.size());
}
