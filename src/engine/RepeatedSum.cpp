#include "engine/RepeatedSum.h"

#include <cmath>
#include <limits>

namespace
{
bool inOneBinade(double a, double b, double c)
{
    if (!std::isnormal(a) || !std::isnormal(b) || !std::isnormal(c) || std::signbit(a) != std::signbit(b) ||
        std::signbit(a) != std::signbit(c)) {
        return false;
    }
    int ea = 0;
    int eb = 0;
    int ec = 0;
    std::frexp(a, &ea);
    std::frexp(b, &eb);
    std::frexp(c, &ec);
    return ea == eb && ea == ec;
}

// How many more additions of `step` can follow `from` (positive and normal) while each sum stays inside from's
// binade above its lowest double: there every double is a multiple of one unit in the last place, so each
// sum is rounded on that one grid and moves by the same step.
qint64 stepsInsideBinade(double from, double step)
{
    int exponent = 0;
    std::frexp(from, &exponent); // from lies in [2^(exponent - 1), 2^exponent)
    const double unit = std::ldexp(1.0, exponent - 53);
    const double lowest = std::ldexp(1.0, exponent - 1) + unit;
    const double highest = std::ldexp(2.0 - std::ldexp(1.0, -52), exponent - 1);
    const double room = step > 0 ? highest - from : from - lowest;
    if (room <= 0) {
        return 0;
    }
    return static_cast<qint64>(room / unit) / static_cast<qint64>(std::abs(step) / unit);
}
} // namespace

double addRepeatedly(double sum, double value, qint64 times)
{
    // The sum before `sum`; NaN while there is none.
    double before = std::numeric_limits<double>::quiet_NaN();
    while (times > 0) {
        double next = sum + value;
        --times;
        if (next == sum || !std::isfinite(next)) {
            // Further additions change nothing: the value is absorbed, or the sum stays infinite or NaN.
            return next;
        }
        // Once two additions in a row stayed inside one binade, every later addition inside it adds the same
        // step (even where the value falls half-way between two doubles: the first rounding made the sum even).
        if (inOneBinade(before, sum, next)) {
            const double step = next - sum;
            const bool negative = std::signbit(next);
            const qint64 steps = std::min(times, stepsInsideBinade(negative ? -next : next, negative ? -step : step));
            next += static_cast<double>(steps) * step;
            times -= steps;
            before = next - step;
        } else {
            before = sum;
        }
        sum = next;
    }
    return sum;
}
