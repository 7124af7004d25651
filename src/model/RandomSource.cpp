#include "model/RandomSource.h"

#include <QRandomGenerator>

quint32 SystemRandomSource::bounded(quint32 bound)
{
    Q_ASSERT(bound > 0);
    return QRandomGenerator::system()->bounded(bound);
}
