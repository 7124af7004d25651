/*
 * Turns dates and amounts into French text, with a dash or an empty string where a value is absent
 * or invalid. Both euro functions first round to the cent through the same helper and then share
 * one digit formatter, so they differ only in the number of decimals they ask for.
 */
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

namespace
{
QString euroDigits(double cents, int decimals)
{
    const QString digits = frenchLocale().toString(std::fabs(cents), 'f', decimals);
    // The sign is put in front of the absolute value by hand, so -12 with two decimals gives
    // "-12,00 €".
    return (cents < 0 ? QStringLiteral("-") : QString()) + digits + QStringLiteral("\u00A0€");
}

// Rounded to the cent, so that -0.001 does not read "-0,00 €"; none for a value that is not a number.
std::optional<double> roundedToCents(double amount)
{
    if (!std::isfinite(amount)) {
        return std::nullopt;
    }
    const double cents = std::round(amount * 100) / 100;
    return cents == 0 ? 0.0 : cents;
}
} // namespace

QString euroTextWithCents(double amount)
{
    const std::optional<double> cents = roundedToCents(amount);
    return cents ? euroDigits(*cents, 2) : QStringLiteral("—");
}

QString euroText(double amount)
{
    const std::optional<double> cents = roundedToCents(amount);
    if (!cents) {
        return QStringLiteral("—");
    }
    // 12.5 differs from its rounded value 13 and keeps two decimals; 45.001 has already become 45
    // and shows none.
    return euroDigits(*cents, *cents == std::round(*cents) ? 0 : 2);
}
