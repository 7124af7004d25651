#pragma once

#include <QSizeF>

// Every hall length is a multiple of a scale unit: the points per unit of a 1600 × 900 design, so that the
// hall looks alike on any display and in the admin window's miniature.

// u = min(w / 1600, h / 900); 0 for an empty, negative or non-finite size, never NaN.
double hallUnit(const QSizeF& size);

// The font size of a design size k at unit u: max(8, k·u). Fractions are kept.
double hallFontSize(double k, double u);

// The size with negative or non-finite sides taken as 0, so that no layout divides by garbage.
QSizeF saneSize(const QSizeF& size);

// max(lower, value), where a NaN value gives lower.
double atLeast(double lower, double value);
