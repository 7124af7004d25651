/*
 * Forwards bounded draws to a generator seeded once, at construction.
 */
#include "support/SeededRandomSource.h"

SeededRandomSource::SeededRandomSource(quint32 seed)
    : m_generator(seed)
{}

quint32 SeededRandomSource::bounded(quint32 bound)
{
    return m_generator.bounded(bound);
}
