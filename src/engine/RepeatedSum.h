#pragma once

#include <QtGlobal>

// The sum that adding `value` to `sum` `times` times gives in double arithmetic, one addition after the
// other, bit for bit, in a few steps per binade the sum passes through instead of one step per addition:
// a product of 10^9 units adds its unit price 10^9 times.
double addRepeatedly(double sum, double value, qint64 times);
