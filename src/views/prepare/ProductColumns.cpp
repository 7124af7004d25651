/*
 * Cuts a row into cells from its right edge inwards, so that the shown columns keep their fixed
 * widths and the label gets the rest.
 */
#include "views/prepare/ProductColumns.h"

std::array<QRect, 5> ProductColumns::cells(int width, int top, int height) const
{
    std::array<QRect, 5> cells;
    int right = width - inset;
    auto takeFromRight = [&right, top, height](int cellWidth) {
        const QRect cell(right - cellWidth, top, cellWidth, height);
        right -= cellWidth + spacing;
        return cell;
    };
    if (editable) {
        cells[4] = takeFromRight(removeWidth);
    }
    if (showsOrigins) {
        // Takes 230 px and gives the left 10 back, leaving a 220 px cell.
        cells[3] = takeFromRight(originInset + originWidth).adjusted(originInset, 0, 0, 0);
    }
    cells[2] = takeFromRight(priceWidth);
    cells[1] = takeFromRight(quantityWidth);
    // In too narrow a row the label is empty instead of negative in width.
    cells[0] = QRect(inset, top, std::max(0, right + spacing - inset), height);
    return cells;
}
