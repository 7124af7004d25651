#pragma once

#include <QRect>

#include <array>

// Where the cells of a product row stand, shared by the column headers and the rows so that each header
// stands over its column: the label takes what the others leave, then the quantity (48), the price (80),
// the origin (220, inset 10) and the delete button (26), 6 px apart, inside 20 px on both sides.
struct ProductColumns
{
    static constexpr int inset = 20;
    static constexpr int spacing = 6;
    static constexpr int quantityWidth = 48;
    static constexpr int priceWidth = 80;
    static constexpr int originInset = 10;
    static constexpr int originWidth = 220;
    static constexpr int removeWidth = 26;
    static constexpr int rowHeight = 40;

    bool showsOrigins = false;
    bool editable = false;

    // The horizontal extent of each cell, label first, in a row `width` wide; a hidden cell is empty.
    std::array<QRect, 5> cells(int width, int top = 0, int height = rowHeight) const;
};
