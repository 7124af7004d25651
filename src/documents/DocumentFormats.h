#pragma once

#include "model/FrenchDates.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The French forms that documents write dates, times and amounts in. Times are of the local day.

// "20:05" on the 24-hour clock; "—" without a time.
QString timeText(const std::optional<QDateTime>& date);
// "14 mars 2025"; empty for an invalid date.
QString frenchDayMonthYear(const QDateTime& date);

// "1 234,50 €" and "-12,00 €": the grouping space is U+202F and the space before the sign U+00A0, as French
// typography writes them. Qt's own French currency format would put a negative amount in parentheses.
// "—" for a value that is not a number.
QString euroTextWithCents(double amount);
// The same without decimals when the amount, rounded to the cent, is a whole number of euros: "45 €", "-3 €",
// but "12,50 €". Rounded first, so that a sum such as 0.7 + 0.1 + 0.1 + 0.1 reads "1 €".
QString euroText(double amount);
