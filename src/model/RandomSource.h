#pragma once

#include <QtGlobal>

#include <functional>

// Where random choices come from, so that tests can replay a seeded sequence.
class RandomSource
{
public:
    RandomSource() = default;
    virtual ~RandomSource() = default;
    Q_DISABLE_COPY_MOVE(RandomSource)

    // A uniformly distributed value in [0, bound), without modulo bias; bound must be positive.
    virtual quint32 bounded(quint32 bound) = 0;
};

// The operating system's cryptographically secure source.
class SystemRandomSource final : public RandomSource
{
public:
    quint32 bounded(quint32 bound) override;
};

// A value in [0, bound) from uniform 32-bit words, every value equally likely: the word is scaled by a
// widening multiplication and the few words that would favour some values are drawn again. (Qt's own
// bounded() scales without drawing again, so a bound that does not divide 2^32 is slightly biased.)
quint32 unbiasedBelow(quint32 bound, const std::function<quint32()>& nextWord);
