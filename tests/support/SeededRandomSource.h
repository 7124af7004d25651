/*
 * Random source whose draws repeat for the same seed and the same calls.
 */
#pragma once

#include "model/RandomSource.h"

#include <QRandomGenerator>

// A repeatable sequence for tests.
class SeededRandomSource final : public RandomSource
{
public:
    explicit SeededRandomSource(quint32 seed = 42);

    quint32 bounded(quint32 bound) override;

private:
    QRandomGenerator m_generator;
};
