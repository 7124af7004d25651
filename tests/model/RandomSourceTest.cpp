#include "model/RandomSource.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// Hands out the given words in turn and counts how many were taken.
struct ScriptedWords
{
    std::vector<quint32> words;
    std::size_t taken = 0;
    quint32 operator()() { return words.at(taken++); }
};
} // namespace

TEST(RandomSource, WordsThatWouldFavourSomeValuesAreDrawnAgain)
{
    // 2^32 = 90 × 47,721,858 + 76: words whose scaled low half is below 76 are the surplus, 0 among them.
    ScriptedWords script{{0u, 0x80000001u}};
    EXPECT_EQ(unbiasedBelow(90, std::ref(script)), 45u);
    EXPECT_EQ(script.taken, 2u);

    // A word just past the surplus is kept: its low half, 90 × 1 = 90, is not below 76.
    ScriptedWords kept{{1u}};
    EXPECT_EQ(unbiasedBelow(90, std::ref(kept)), 0u);
    EXPECT_EQ(kept.taken, 1u);
}

TEST(RandomSource, EveryValueHasTheSameShareOfWords)
{
    // With a bound that divides 2^32 nothing is surplus; the top word maps to the top value.
    ScriptedWords script{{0u, 0x40000000u, 0x80000000u, 0xFFFFFFFFu}};
    std::vector<quint32> values;
    for (int i = 0; i < 4; ++i) {
        values.push_back(unbiasedBelow(4, std::ref(script)));
    }
    EXPECT_EQ(values, (std::vector<quint32>{0, 1, 2, 3}));
    EXPECT_EQ(script.taken, 4u);

    SystemRandomSource system;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LT(system.bounded(90), 90u);
    }
    EXPECT_EQ(system.bounded(1), 0u);
}
