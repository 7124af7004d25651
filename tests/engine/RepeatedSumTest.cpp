#include "engine/RepeatedSum.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{
double oneByOne(double sum, double value, qint64 times)
{
    for (qint64 i = 0; i < times; ++i) {
        sum += value;
    }
    return sum;
}

std::string bitsOf(double x)
{
    return std::to_string(std::bit_cast<quint64>(x)) + " (" + std::to_string(x) + ")";
}
} // namespace

TEST(RepeatedSum, GivesTheSumOfTheAdditionsOneByOne)
{
    const double p52 = std::ldexp(1.0, 52); // from here the spacing of doubles is 1, then 2
    const double smallest = std::numeric_limits<double>::denorm_min();
    // Odd multiples of the spacing near 2^52, reached directly or from the binade below, where halves round
    // to even and the first step differs from the next ones.
    const double starts[] = {
        0.0, -0.0, 1.0, -1.0, 0.1, 1e6, -2.5e3, p52 - 7, p52 - 0.5, p52 + 1, -p52 - 1, -p52, 1e-310, 1.7e308};
    // Among them values that fall half-way between two doubles near 2^52, values the sum absorbs, values
    // that make it change sign or overflow.
    const double values[] = {0.1, 0.3, 4.0, 2.0, 0.5, 1.5, 2.5, -0.7, -3.0, 1e-17, smallest, 3e300, 1e307};
    for (double start : starts) {
        for (double value : values) {
            for (qint64 times : {0, 1, 2, 3, 17, 1000, 100000}) {
                EXPECT_EQ(bitsOf(addRepeatedly(start, value, times)), bitsOf(oneByOne(start, value, times)))
                    << start << " + " << times << " × " << value;
            }
        }
    }
}

TEST(RepeatedSum, NonFiniteSumsStayWhatTheyBecome)
{
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(addRepeatedly(1.0, infinity, 5), infinity);
    EXPECT_EQ(addRepeatedly(-infinity, -infinity, 5), -infinity);
    EXPECT_TRUE(std::isnan(addRepeatedly(infinity, -infinity, 5)));
    EXPECT_TRUE(std::isnan(addRepeatedly(1.0, std::numeric_limits<double>::quiet_NaN(), 5)));
}

TEST(RepeatedSum, ManyAdditionsLandWhereTheRoundingsTakeThem)
{
    // 0.1 is no double: ten million additions drift from 10^6 one rounding at a time.
    EXPECT_EQ(bitsOf(addRepeatedly(0.0, 0.1, 10'000'000)), bitsOf(oneByOne(0.0, 0.1, 10'000'000)));
    // Whole euros stay exact below 2^53, however many additions.
    EXPECT_EQ(addRepeatedly(34.0, 4.0, 1'000'000'000), 4'000'000'034.0);
}
