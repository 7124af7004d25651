/*
 * Turns a size into the scale unit and font sizes, cleaning bad lengths first.
 */
#include "hall/HallScale.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double designWidth = 1600;
constexpr double designHeight = 900;
constexpr double fontFloor = 8;

double saneLength(double length)
{
    return std::isfinite(length) && length > 0 ? length : 0;
}
} // namespace

QSizeF saneSize(const QSizeF& size)
{
    return {saneLength(size.width()), saneLength(size.height())};
}

double atLeast(double lower, double value)
{
    return std::isnan(value) ? lower : std::max(lower, value);
}

double hallUnit(const QSizeF& size)
{
    const QSizeF sane = saneSize(size);
    // The tighter side decides: 1920 × 1200 gives min(1.2, 1.333) = 1.2.
    return std::min(sane.width() / designWidth, sane.height() / designHeight);
}

double hallFontSize(double k, double u)
{
    // At u = 0.1 a design size of 46 would give 4.6 and is raised to 8.
    return atLeast(fontFloor, k * u);
}
