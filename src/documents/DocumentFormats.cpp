#include "documents/DocumentFormats.h"

#include <cmath>

QString timeText(const std::optional<QDateTime>& date)
{
    if (!date || !date->isValid()) {
        return QStringLiteral("—");
    }
    return frenchLocale().toString(date->toLocalTime(), QStringLiteral("HH:mm"));
}

QString frenchDayMonthYear(const QDateTime& date)
{
    if (!date.isValid()) {
        return {};
    }
    return frenchLocale().toString(date.toLocalTime(), QStringLiteral("d MMMM yyyy"));
}

QString euroText(double amount)
{
    if (!std::isfinite(amount)) {
        return QStringLiteral("—");
    }
    // Rounded first, so that -0.001 does not read "-0,00 €".
    const double cents = std::round(amount * 100) / 100;
    const QString digits = frenchLocale().toString(std::fabs(cents), 'f', 2);
    return (cents < 0 ? QStringLiteral("-") : QString()) + digits + QStringLiteral("\u00A0€");
}
