#include "model/RandomSource.h"

#include <QRandomGenerator>

quint32 SystemRandomSource::bounded(quint32 bound)
{
    return unbiasedBelow(bound, [] { return QRandomGenerator::system()->generate(); });
}

quint32 unbiasedBelow(quint32 bound, const std::function<quint32()>& nextWord)
{
    Q_ASSERT(bound > 0);
    quint64 product = quint64(nextWord()) * bound;
    auto low = quint32(product);
    if (low < bound) {
        // 2^32 mod bound: the words whose low half falls below it are the surplus of some values.
        const quint32 surplus = (0u - bound) % bound;
        while (low < surplus) {
            product = quint64(nextWord()) * bound;
            low = quint32(product);
        }
    }
    return quint32(product >> 32);
}
