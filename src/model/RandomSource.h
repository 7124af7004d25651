#pragma once

#include <QtGlobal>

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
