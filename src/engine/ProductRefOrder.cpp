/*
 * Configures the collator once at construction; comparisons and sorts then only read it.
 */
#include "engine/ProductRefOrder.h"

#include <QLocale>

ProductRefOrder::ProductRefOrder()
    : m_collator(QLocale(QLocale::French, QLocale::France))
{
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}
