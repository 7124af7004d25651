/*
 * Formats instants with a fixed French locale after converting them to local time.
 */
#include "model/FrenchDates.h"

namespace
{
QString format(const QDateTime& date, const QString& pattern)
{
    // An instant of 20:05 UTC reads "21:05" on a computer set one hour ahead; an invalid date
    // gives an empty text.
    return date.isValid() ? frenchLocale().toString(date.toLocalTime(), pattern) : QString();
}
} // namespace

QLocale frenchLocale()
{
    return QLocale(QLocale::French, QLocale::France);
}

QString frenchLongDate(const QDateTime& date)
{
    return format(date, QStringLiteral("dddd d MMMM yyyy"));
}

QString frenchTimeWithSeconds(const QDateTime& date)
{
    return format(date, QStringLiteral("HH:mm:ss"));
}

QString frenchTime(const QDateTime& date)
{
    return format(date, QStringLiteral("HH:mm"));
}
